// What a window does while one of its menus is open.
#include "framework/menus/open_menu.h"

#include <corvexwin/core/resources.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

namespace Ryk::OpenMenu {
namespace {

constexpr UINT SystemCommandFirst = 0xF000;
constexpr UINT SystemCommandLast = 0xF1EF;
/// Sixteen system commands share a prompt.
constexpr UINT SystemCommandStep = 16;
constexpr UINT FirstWindowListItem = 0xFF00;
/// Items from here on are the system's; the auto-disable leaves them alone.
constexpr UINT FirstSystemItem = SystemCommandFirst;
/// The id that GetMenuItemID gives for a pop-up entry.
constexpr UINT PopupItem = static_cast<UINT>(-1);
constexpr int PromptLength = 256;

/// A pop-up entry stands for the first item of its sub-menu, when that is a command.
void UpdatePopupEntry(CCmdTarget& target, CCmdUI& item, HMENU popup, int index)
{
    const HMENU submenu = GetSubMenu(popup, index);
    item.m_pSubMenu = submenu ? CMenu::FromHandle(submenu) : nullptr;
    const UINT first = submenu ? GetMenuItemID(submenu, 0) : 0;
    if (first == 0 || first == PopupItem)
        return;
    item.m_nId = first;
    target.RouteCommand(first, RouteCode::Update, &item, nullptr);
}

} // namespace

UINT PromptIdOf(UINT item, UINT flags, UINT silentFlags)
{
    if (item == 0 || (flags & silentFlags))
        return 0;
    if (item >= SystemCommandFirst && item <= SystemCommandLast)
        return YEX_STR_SYSTEM_COMMAND_FIRST + (item - SystemCommandFirst) / SystemCommandStep;
    if (item >= FirstWindowListItem)
        return YEX_STR_ACTIVATE_WINDOW;
    return item;
}

CString PromptText(UINT id)
{
    wchar_t text[PromptLength];
    if (YexLoadString(id, text, PromptLength) > 0) {
        if (wchar_t* lineFeed = wcschr(text, L'\n'))
            *lineFeed = L'\0';
    }
    return CString(text);
}

HMENU ParentOf(HMENU popup, CWnd* top)
{
    if (YexGetThreadState()->m_hTrackedMenu == popup)
        return popup;
    const HMENU bar = top ? ::GetMenu(top->m_hWnd) : nullptr;
    if (!bar)
        return nullptr;
    const int count = GetMenuItemCount(bar);
    for (int position = 0; position < count; ++position) {
        if (GetSubMenu(bar, position) == popup)
            return bar;
    }
    return nullptr;
}

void UpdateItems(CCmdTarget& target, CMenu& popup, HMENU parentMenu, BOOL autoDisable)
{
    const HMENU menu = popup.m_hMenuHandle;
    CCmdUI item;
    item.m_pMenu = &popup;
    item.m_pParentMenu = parentMenu ? CMenu::FromHandle(parentMenu) : nullptr;
    int limit = GetMenuItemCount(menu);
    for (int index = 0; index < limit; ++index) {
        item.m_nIndex = static_cast<UINT>(index);
        item.m_nIndexLimit = static_cast<UINT>(limit);
        item.m_nId = GetMenuItemID(menu, index);
        if (item.m_nId == 0)
            continue;
        if (item.m_nId == PopupItem) {
            UpdatePopupEntry(target, item, menu, index);
        } else {
            item.m_pSubMenu = nullptr;
            item.RouteUpdate(&target, autoDisable && item.m_nId < FirstSystemItem);
        }
        // A handler may have removed items; step back by the loss, then past the items that
        // still carry the id just handled.
        const int count = GetMenuItemCount(menu);
        if (count < limit) {
            index -= limit - count;
            while (index + 1 < count && GetMenuItemID(menu, index + 1) == item.m_nId)
                ++index;
        }
        limit = count;
    }
}

} // namespace Ryk::OpenMenu
