// The edit-links dialog and the dialog that brings links and embedded objects up to date.
#include <corvexwin/ole/links_dialog.h>

#include <corvexwin/ole/client_item.h>
#include <corvexwin/resource_ids.h>

#include "ole/dialogs/dialog_steps.h"

namespace Ryk {

YEX_DEFINE_CLASS(COleLinksDialog)

COleLinksDialog::COleLinksDialog(COleDocument* document, CView* view, DWORD flags, CWnd* parent)
    : COleDialog(parent), m_record{}, m_linkInfo(document)
{
    m_nIDHelp = LinksHelpId;
    m_record.cbStruct = sizeof(m_record);
    m_record.dwFlags = flags | YexOleHelpFlag(ELF_SHOWHELP);
    m_record.lpfnHook = YexOleDialogHook;
    m_record.lpOleUILinkContainer = &m_linkInfo;
    if (view)
        m_linkInfo.m_pSelectedItem = document->GetPrimarySelectedItem(view);
}

COleLinksDialog::~COleLinksDialog() = default;

int COleLinksDialog::DoModal()
{
    m_linkInfo.m_bUpdateLinks = TRUE;
    m_linkInfo.m_bUpdateEmbeddings = FALSE;
    return RunSystemDialog(m_record.hWndOwner, [this] { return OleUIEditLinksW(&m_record); });
}

YEX_DEFINE_CLASS(COleUpdateDialog)

COleUpdateDialog::COleUpdateDialog(COleDocument* document, BOOL updateLinks, BOOL updateEmbeddings,
                                   CWnd* parent)
    : COleLinksDialog(document, nullptr, 0, parent)
{
    m_linkInfo.m_bUpdateLinks = updateLinks;
    m_linkInfo.m_bUpdateEmbeddings = updateEmbeddings;
    m_strCaption.LoadString(YEX_STR_UPDATING_OBJECTS);
}

COleUpdateDialog::~COleUpdateDialog() = default;

int COleUpdateDialog::DoModal()
{
    int count = 0;
    for (DWORD link = m_linkInfo.GetNextLink(0); link != 0; link = m_linkInfo.GetNextLink(link))
        ++count;
    if (count == 0)
        return IDCANCEL;
    HWND owner = nullptr;
    // The system's function takes the caption as writable but does not change it.
    auto* caption = const_cast<wchar_t*>(static_cast<const wchar_t*>(m_strCaption));
    return RunSystemDialog(owner, [&] {
        return static_cast<UINT>(OleUIUpdateLinksW(&m_linkInfo, owner, caption, count));
    });
}

} // namespace Ryk
