// The window messages that a control's window handles itself, besides input, activation and
// painting: creation and destruction, focus, reflected colours, and the status-bar texts of the
// control's menus.
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/olectl/font_holder.h>
#include <corvexwin/resource_ids.h>

#include "framework/menus/open_menu.h"
#include "olectl/window/window_internal.h"

namespace Ryk {

namespace {

// Passes messages on to the original window procedure of a subclassed control, reports focus to
// the site and keeps the status-bar prompt in step with the control's menus. For the prompt,
// OnMenuSelect records the selected item in m_nIDTracking, OnEnterIdle sends it on if it differs
// from m_nIDLastMessage, and OnSetMessageString shows the text and makes both fields equal.
// Because of that delay, running quickly over several items shows only the one selected when the
// menu goes idle.
constexpr UINT MenuClosed = 0xFFFF;
/// Items that show no text: separators, pop-ups and breaks.
constexpr UINT NoTextItem = MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK;

} // namespace

void COleControl::GetMessageString(UINT id, CString& message) const
{
    message = OpenMenu::PromptText(id);
}

BOOL COleControl::OnNcCreate(CREATESTRUCTW* /*create*/)
{
    // Set before default handling goes on, so that m_pReflect knows its control by the time
    // WM_CREATE arrives.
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
    // The window gives up the font before the font object gets the handle back, so it isn't left
    // using a released font.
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
    // Undoes the offset that the reflecting parent added, so that DefWindowProcW sees the plain
    // WM_CTLCOLOR message and returns its default brush.
    const UINT reflected = current->message - ReflectedNotificationOffset;
    return ::DefWindowProcW(m_hWnd, reflected, wParam, lParam);
}

UINT COleControl::OnGetDlgCode()
{
    UINT code = IsSubclassedControl() ? static_cast<UINT>(Default()) : 0;
    // DLGC_WANTCHARS keeps a dialog from taking characters as mnemonics, so that WM_CHAR reaches
    // the control.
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
        m_nIDTracking = OpenMenu::PromptIdOf(item, flags, NoTextItem);
    }
    // WM_NULL does nothing itself but makes the message loop turn, so that idle handling can
    // notice the new id.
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
        // Text in lParam goes before the id in wParam; with both 0 the empty string clears the
        // status bar.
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
    // The items of the system menu aren't the control's commands, so their state is left alone.
    if (systemMenu)
        return;
    const HMENU parent = OpenMenu::ParentOf(popup->m_hMenuHandle, GetTopLevelParent());
    OpenMenu::UpdateItems(*this, *popup, parent, (m_nState & ControlState::AutoMenuEnable) != 0);
}

} // namespace Ryk
