// What the answers to an update question do to a menu item or a control.
#include <corvexwin/framework/cmd_ui.h>

#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/wnd.h>

namespace Ryk {
namespace {

/// The kinds of menu item that a new text replaces.
constexpr UINT NotTextKinds = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR;

} // namespace

HMENU CCmdUI::MenuItemHandle() const
{
    return m_pMenu && !m_pSubMenu ? m_pMenu->m_hMenuHandle : nullptr;
}

HWND CCmdUI::ControlHandle() const
{
    return !m_pMenu && m_pOther ? m_pOther->m_hWnd : nullptr;
}

void CCmdUI::Enable(BOOL on)
{
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        const UINT state = on ? MF_ENABLED : MF_DISABLED | MF_GRAYED;
        EnableMenuItem(MenuItemHandle(), m_nIndex, MF_BYPOSITION | state);
    } else if (const HWND control = ControlHandle()) {
        // The focus must never rest on a disabled control.
        if (!on && GetFocus() == control) {
            const HWND parent = GetParent(control);
            if (CWnd* next = CWnd::FromHandle(GetNextDlgTabItem(parent, control, FALSE)))
                next->SetFocus();
        }
        m_pOther->EnableWindow(on);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int state)
{
    if (const HMENU menu = MenuItemHandle()) {
        CheckMenuItem(menu, m_nIndex, MF_BYPOSITION | (state ? MF_CHECKED : MF_UNCHECKED));
    } else if (const HWND control = ControlHandle()) {
        if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
            SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    }
}

void CCmdUI::SetRadio(BOOL on)
{
    SetCheck(on ? 1 : 0);
    if (const HMENU menu = MenuItemHandle()) {
        if (const HBITMAP dot = YexGetRadioDotBitmap())
            SetMenuItemBitmaps(menu, m_nIndex, MF_BYPOSITION, nullptr, dot);
    }
}

void CCmdUI::SetText(const wchar_t* text)
{
    if (const HMENU menu = MenuItemHandle()) {
        UINT state = GetMenuState(menu, m_nIndex, MF_BYPOSITION);
        state &= ~NotTextKinds;
        state |= MF_BYPOSITION;
        ModifyMenuW(menu, m_nIndex, state, m_nId, text);
    } else if (const HWND control = ControlHandle()) {
        YexSetWindowTextIfChanged(control, text);
    }
}

} // namespace Ryk
