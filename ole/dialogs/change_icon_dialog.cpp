// The change-icon dialog.
#include <corvexwin/ole/ole_dialogs.h>

#include <corvexwin/ole/client_item.h>

#include "ole/dialogs/dialog_steps.h"

namespace Ryk {

YEX_DEFINE_CLASS(COleChangeIconDialog)

COleChangeIconDialog::COleChangeIconDialog(COleClientItem* item, DWORD flags, CWnd* parent)
    : COleDialog(parent), m_record{}
{
    m_nIDHelp = ChangeIconHelpId;
    m_record.cbStruct = sizeof(m_record);
    m_record.dwFlags = flags | YexOleHelpFlag(CIF_SHOWHELP);
    m_record.lpfnHook = YexOleDialogHook;
    if (item) {
        item->GetClassID(&m_record.clsid);
        m_record.hMetaPict = item->GetIconicMetafile();
    }
}

COleChangeIconDialog::~COleChangeIconDialog()
{
    YexReleaseIconPicture(m_record.hMetaPict);
}

int COleChangeIconDialog::DoModal()
{
    return RunSystemDialog(m_record.hWndOwner, [this] { return OleUIChangeIconW(&m_record); });
}

BOOL COleChangeIconDialog::DoChangeIcon(COleClientItem* item)
{
    if (!item->SetIconicMetafile(m_record.hMetaPict))
        return FALSE;
    if (item->GetDrawAspect() == DVASPECT_ICON)
        item->OnChange(ItemChange::Changed, DVASPECT_ICON);
    return TRUE;
}

} // namespace Ryk
