// The container's part of an active document's shared menu: its groups, and its help menu as a
// cascade that the object's help menu joins.
#include <corvexwin/ole/doc_object_item.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/ole/frame_hook.h>
#include <corvexwin/ole/ole_document.h>

#include <memory>

namespace Ryk {
namespace {

enum MenuGroup { FileGroup = 0, ContainerGroup = 2, WindowGroup = 4, HelpGroup = 5 };
/// The cascade stands right after the container's File menu.
constexpr UINT HelpCascadePosition = 1;
constexpr int ContainerFirstGroup = 0;

/// "Application Help" from the application's name and the help menu's text, without mnemonics.
CString TearOffName(const CString& helpText)
{
    CString name = CString(YexGetAppName()) + L" " + helpText;
    name.Remove(L'&');
    return name;
}

} // namespace

CMenu* COleDocObjectItem::GetHelpMenu(UINT& index)
{
    CFrameWnd* frame = m_pView ? m_pView->GetTopLevelFrame() : nullptr;
    HMENU menu = frame ? frame->m_hMenuDefault : nullptr;
    if (!menu)
        return nullptr;
    index = static_cast<UINT>(GetMenuItemCount(menu) - 1);
    return CMenu::FromHandle(menu);
}

void COleDocObjectItem::OnInsertMenus(CMenu* sharedMenu, OLEMENUGROUPWIDTHS* widths)
{
    widths->width[FileGroup] = 1;
    widths->width[ContainerGroup] = 0;
    widths->width[WindowGroup] = 0;
    CDocTemplate* docTemplate = GetDocument()->m_pDocTemplate;
    HMENU inPlaceMenu = docTemplate ? docTemplate->m_hMenuInPlace : nullptr;
    if (!inPlaceMenu)
        return;

    UINT index = 0;
    if (CMenu* menu = GetHelpMenu(index)) {
        CString helpText;
        menu->GetMenuString(index, helpText, MF_BYPOSITION);
        if (helpText.IsEmpty())
            return;
        if (!m_pHelpPopupMenu) {
            auto cascade = std::make_unique<CMenu>();
            if (!cascade->Attach(CreatePopupMenu()))
                return;
            m_pHelpPopupMenu = cascade.release();
        }
        HMENU cascade = m_pHelpPopupMenu->m_hMenuHandle;
        // The container's help popup is the cascade's only entry; it may have changed since.
        for (int entry = GetMenuItemCount(cascade) - 1; entry >= 0; --entry)
            RemoveMenu(cascade, static_cast<UINT>(entry), MF_BYPOSITION);
        HMENU containerHelp = GetSubMenu(menu->m_hMenuHandle, static_cast<int>(index));
        InsertMenuW(cascade, static_cast<UINT>(-1), MF_BYPOSITION | MF_POPUP,
                    reinterpret_cast<UINT_PTR>(containerHelp), TearOffName(helpText));
        InsertMenuW(sharedMenu->m_hMenuHandle, HelpCascadePosition, MF_BYPOSITION | MF_POPUP,
                    reinterpret_cast<UINT_PTR>(cascade), helpText);
        widths->width[HelpGroup] = 1;
    }
    YexMergeMenus(sharedMenu->m_hMenuHandle, inPlaceMenu, widths->width, ContainerFirstGroup);
}

void COleDocObjectItem::OnRemoveMenus(CMenu* sharedMenu)
{
    HMENU shared = sharedMenu->m_hMenuHandle;
    const int count = GetMenuItemCount(shared);
    if (count > 0 && m_pHelpPopupMenu) {
        HMENU last = GetSubMenu(shared, count - 1);
        HMENU cascade = m_pHelpPopupMenu->m_hMenuHandle;
        // Only the cascade is ours to empty: any other popup belongs to a menu of the template.
        if (last == cascade) {
            for (int entry = GetMenuItemCount(cascade) - 1; entry > 0; --entry)
                RemoveMenu(cascade, static_cast<UINT>(entry), MF_BYPOSITION);
            RemoveMenu(shared, static_cast<UINT>(count - 1), MF_BYPOSITION);
        }
    }
    CDocTemplate* docTemplate = GetDocument()->m_pDocTemplate;
    if (docTemplate && docTemplate->m_hMenuInPlace)
        YexUnmergeMenus(shared, docTemplate->m_hMenuInPlace);
}

} // namespace Ryk
