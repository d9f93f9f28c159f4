// The dialog that chooses a new source for a link.
#include <corvexwin/ole/links_dialog.h>

#include "ole/dialogs/dialog_steps.h"

namespace Ryk {

YEX_DEFINE_CLASS(COleChangeSourceDialog)

COleChangeSourceDialog::COleChangeSourceDialog(COleClientItem* item, CWnd* parent)
    : COleDialog(parent), m_record{}, m_linkInfo(nullptr)
{
    m_nIDHelp = ChangeSourceHelpId;
    m_record.cbStruct = sizeof(m_record);
    if (YexHasHelpHandler())
        m_record.dwFlags |= CSF_SHOWHELP;
    m_record.lpfnHook = YexOleDialogHook;
    m_record.lpOleUILinkContainer = &m_linkInfo;
    m_record.dwLink = reinterpret_cast<DWORD>(item);
}

COleChangeSourceDialog::~COleChangeSourceDialog()
{
    CoTaskMemFree(m_record.lpszDisplayName);
    CoTaskMemFree(m_record.lpszFrom);
    CoTaskMemFree(m_record.lpszTo);
}

int COleChangeSourceDialog::DoModal()
{
    return RunSystemDialog(m_record.hWndOwner, [this] { return OleUIChangeSourceW(&m_record); });
}

void COleChangeSourceDialog::PreInitDialog()
{
    if (!(GetStyle() & WS_CHILD))
        CenterWindow();
}

} // namespace Ryk
