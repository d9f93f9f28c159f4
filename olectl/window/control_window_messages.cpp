// The window messages that a control's window handles itself, besides input, activation and
// painting: creation and destruction, focus, reflected colours, and the status-bar texts of the
// control's menus.
#include <corvexwin/core/resources.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/resource_ids.h>

#include "olectl/window/window_internal.h"

namespace Ryk {

namespace {

constexpr UINT MenuClosed = 0xFFFF;
/// Items that show no text: separators, pop-ups and breaks.
constexpr UINT NoTextItem = MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK;
constexpr UINT SystemCommandFirst = 0xF000;
constexpr UINT SystemCommandLast = 0xF1EF;
constexpr int SystemCommandShift = 4;
constexpr UINT FirstWindowListItem = 0xFF00;
constexpr UINT NoPopupItem = static_cast<UINT>(-1);
constexpr int MessageStringLength = 256;

UINT TrackedIdOf(UINT item, UINT flags)
{
    if (item == 0 || (flags & NoTextItem))
        return 0;
    if (item >= SystemCommandFirst && item <= SystemCommandLast)
        return YEX_STR_SYSTEM_COMMAND_FIRST + ((item - SystemCommandFirst) >> SystemCommandShift);
    if (item >= FirstWindowListItem)
        return YEX_STR_ACTIVATE_WINDOW;
    return item;
}

/// The menu above the pop-up: the pop-up itself when the thread tracks it, else the menu bar of
/// the top-level window when the pop-up hangs from it; null otherwise.
HMENU ParentMenuOf(HMENU popup, CWnd* top)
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

} // namespace

void COleControl::GetMessageString(UINT id, CString& message) const
{
    wchar_t text[MessageStringLength];
    YexLoadString(id, text, MessageStringLength);
    message = text;
    const int newline = message.Find(L"\n");
    if (newline >= 0)
        message = message.Left(newline);
}

BOOL COleControl::OnNcCreate(CREATESTRUCTW* /*create*/)
{
    if (m_pReflect)
        m_pReflect->SetControl(this);
    return static_cast<BOOL>(Default());
}

int COleControl::OnCreate(CREATESTRUCTW* /*create*/)
{
    return IsSubclassedControl() ? static_cast<int>(Default()) : 0;
}

void COleControl::OnSize(UINT /*type*/, int /*width*/, int /*height*/)
{
    if (IsSubclassedControl())
        Default();
}

LRESULT COleControl::OnMoveOrShow(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return IsSubclassedControl() ? Default() : 0;
}

void COleControl::OnDestroy()
{
    if (m_hFontPrev) {
        ::SendMessageW(m_hWnd, WM_SETFONT, 0, FALSE);
        if (m_pFont->m_pFont)
            m_pFont->m_pFont->ReleaseHfont(m_hFontPrev);
        m_hFontPrev = nullptr;
    }
    // Deletes the container of the controls that the control hosts in its window.
    CWnd::OnDestroy();
}

void COleControl::OnSetFocus(CWnd* /*previous*/)
{
    Default();
    if (m_pOleControlSite)
        m_pOleControlSite->OnFocus(TRUE);
}

void COleControl::OnKillFocus(CWnd* /*next*/)
{
    Default();
    if (m_pOleControlSite)
        m_pOleControlSite->OnFocus(FALSE);
}

LRESULT COleControl::OnReflectedCtlColor(WPARAM wParam, LPARAM lParam)
{
    const MSG* current = GetCurrentMessage();
    const UINT reflected = current->message - ReflectedNotificationOffset;
    return ::DefWindowProcW(m_hWnd, reflected, wParam, lParam);
}

UINT COleControl::OnGetDlgCode()
{
    UINT code = IsSubclassedControl() ? static_cast<UINT>(Default()) : 0;
    if (GetStockEventMask() & StockEvent::KeyPress)
        code |= DLGC_WANTCHARS;
    return code;
}

void COleControl::OnMenuSelect(UINT item, UINT flags, HMENU /*menu*/)
{
    if (flags == MenuClosed) {
        m_nIDTracking = YEX_STR_IDLE_MESSAGE;
        ::SendMessageW(m_hWnd, WM_YEX_SETMESSAGESTRING, m_nIDTracking, 0);
    } else {
        m_nIDTracking = TrackedIdOf(item, flags);
    }
    if (m_nIDTracking != m_nIDLastMessage && ::GetParent(m_hWnd))
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

void COleControl::OnEnterIdle(UINT reason, CWnd* /*window*/)
{
    if (reason == MSGF_MENU && m_nIDTracking != m_nIDLastMessage)
        ::SendMessageW(m_hWnd, WM_YEX_SETMESSAGESTRING, m_nIDTracking, 0);
}

LRESULT COleControl::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    if (m_pInPlaceFrame) {
        CString text;
        if (lParam)
            text = reinterpret_cast<const wchar_t*>(lParam);
        else if (wParam)
            GetMessageString(static_cast<UINT>(wParam), text);
        m_pInPlaceFrame->SetStatusText(text);
    }
    const UINT previous = m_nIDLastMessage;
    m_nIDTracking = static_cast<UINT>(wParam);
    m_nIDLastMessage = static_cast<UINT>(wParam);
    return static_cast<LRESULT>(previous);
}

void COleControl::OnInitMenuPopup(CMenu* popup, UINT /*index*/, BOOL systemMenu)
{
    YexCloseComboDropDown(m_hWnd);
    if (systemMenu)
        return;
    const HMENU menu = popup->m_hMenuHandle;
    const HMENU parent = ParentMenuOf(menu, GetTopLevelParent());
    CCmdUI item;
    item.m_pMenu = popup;
    item.m_pParentMenu = parent ? CMenu::FromHandle(parent) : nullptr;
    const int limit = GetMenuItemCount(menu);
    for (int index = 0; index < limit; ++index) {
        item.m_nIndex = static_cast<UINT>(index);
        item.m_nIndexLimit = static_cast<UINT>(limit);
        item.m_nId = GetMenuItemID(menu, index);
        if (item.m_nId == 0)
            continue;
        if (item.m_nId == NoPopupItem) {
            // A pop-up entry stands for its first item.
            const HMENU submenu = GetSubMenu(menu, index);
            item.m_pSubMenu = submenu ? CMenu::FromHandle(submenu) : nullptr;
            const UINT first = submenu ? GetMenuItemID(submenu, 0) : 0;
            if (first == 0 || first == NoPopupItem)
                continue;
            item.m_nId = first;
            RouteCommand(first, RouteCode::Update, &item, nullptr);
        } else {
            item.m_pSubMenu = nullptr;
            const BOOL disableUnhandled =
                (m_nState & ControlState::AutoMenuEnable) && item.m_nId < SystemCommandFirst;
            item.RouteUpdate(this, disableUnhandled);
        }
    }
}

} // namespace Ryk
