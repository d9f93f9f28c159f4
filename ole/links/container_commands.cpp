// The commands of a container's Edit menu: paste, links, convert, change icon and the verbs of
// the selected object.
#include <corvexwin/ole/ole_document.h>

#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/links_dialog.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr OleClipboardFormat LinkFormats[] = {
    OleClipboardFormat::LinkSource,
    OleClipboardFormat::FileName,
    OleClipboardFormat::FileNameW,
    OleClipboardFormat::ObjectLink,
};

/// The item selected in the routing view; null without a view.
COleClientItem* SelectedItemOf(COleDocument& document)
{
    CView* view = YexGetRoutingView();
    return view ? document.GetPrimarySelectedItem(view) : nullptr;
}

bool ClipboardOffersLink()
{
    for (const OleClipboardFormat format : LinkFormats) {
        if (IsClipboardFormatAvailable(YexGetOleClipboardFormat(format)))
            return true;
    }
    return false;
}

} // namespace

void COleDocument::OnUpdatePasteMenu(CCmdUI* item)
{
    item->Enable(COleClientItem::CanPaste());
}

void COleDocument::OnUpdatePasteLinkMenu(CCmdUI* item)
{
    item->Enable(ClipboardOffersLink());
}

void COleDocument::OnUpdateEditLinksMenu(CCmdUI* item)
{
    BOOL hasLink = FALSE;
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* clientItem = GetNextClientItem(position)) {
        if (clientItem->GetType() == ClientItemType::Link) {
            hasLink = TRUE;
            break;
        }
    }
    item->Enable(hasLink);
}

void COleDocument::OnEditLinks()
{
    COleLinksDialog dialog(this, YexGetRoutingView());
    dialog.DoModal();
}

void COleDocument::OnEditConvert()
{
    COleClientItem* item = SelectedItemOf(*this);
    if (!item)
        return;
    COleConvertDialog dialog(item, CF_SELECTCONVERTTO);
    if (dialog.DoModal() == IDOK)
        dialog.DoConvert(item);
}

void COleDocument::OnUpdateEditChangeIcon(CCmdUI* item)
{
    item->Enable(SelectedItemOf(*this) != nullptr);
}

void COleDocument::OnEditChangeIcon()
{
    COleClientItem* item = SelectedItemOf(*this);
    if (!item)
        return;
    COleChangeIconDialog dialog(item, CIF_SELECTCURRENT);
    if (dialog.DoModal() == IDOK)
        dialog.DoChangeIcon(item);
}

void COleDocument::OnUpdateObjectVerbMenu(CCmdUI* item)
{
    if (!item->m_pMenu || !item->m_pParentMenu) {
        item->m_bContinueRouting = TRUE;
        return;
    }
    COleClientItem* selected = SelectedItemOf(*this);
    if (!selected || selected->GetType() == ClientItemType::Static)
        item->Enable(FALSE);
    YEX_CMDHANDLERINFO handler;
    const BOOL canConvert =
        RouteCommand(YEX_CMD_OLE_EDIT_CONVERT, RouteCode::Command, nullptr, &handler);
    YexOleSetEditMenu(selected, item->m_pMenu, item->m_nIndex, YEX_CMD_OLE_VERB_FIRST,
                      YEX_CMD_OLE_VERB_LAST, canConvert ? YEX_CMD_OLE_EDIT_CONVERT : 0);
}

} // namespace Ryk
