// The keyboard of a dialog that hosts ActiveX controls: accelerators of the active control, Tab,
// arrows, Enter, Escape and mnemonics, and the focus changes that activate controls.
#include <corvexwin/olectl/occ_manager.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>

#include <olectl.h>

#include "olectl/navigation/navigation_internal.h"

namespace Ryk {
namespace {

using namespace Navigation;

/// What a step did with the message.
enum class Outcome {
    Handled,
    /// The system's dialog handling decides.
    System,
};

/// The last keyboard message that the active control may translate; WM_UNICHAR after it is not
/// one of them.
constexpr UINT LastTranslatedKeyMessage = 0x0108;

bool IsInput(UINT message) noexcept
{
    return (message >= WM_KEYFIRST && message <= LastTranslatedKeyMessage) ||
           (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK);
}

bool KeyIsDown(int key) noexcept
{
    return ::GetKeyState(key) < 0;
}

/// The first window from the focus up that is a control or a child of the dialog, and its site.
COleControlSite* FocusControl(HWND dialog, HWND focus)
{
    for (HWND window = focus; window; window = ::GetParent(window)) {
        if (COleControlSite* site = SiteOf(window))
            return site;
        if (::GetParent(window) == dialog)
            break;
    }
    return nullptr;
}

/// The control wants Enter or Escape for itself.
bool ControlEatsKey(const COleControlSite& site, const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP && message.message != WM_CHAR)
        return false;
    const DWORD flags = site.m_controlInfo.dwFlags;
    return (message.wParam == VK_RETURN && (flags & CTRLINFO_EATS_RETURN)) ||
           (message.wParam == VK_ESCAPE && (flags & CTRLINFO_EATS_ESCAPE));
}

void GiveFocus(HWND window)
{
    if (DialogCodeOf(window) & DLGC_HASSETSEL)
        ::SendMessageW(window, EM_SETSEL, 0, -1);
    if (COleControlSite* site = SiteOf(window))
        site->SetFocus();
    else
        ::SetFocus(window);
}

/// A control is clicked through its DoClick method; an ordinary window by the system.
Outcome ClickWindow(HWND window)
{
    if (!window)
        return Outcome::System;
    if (!IsItemEnabled(window)) {
        ::MessageBeep(0);
        return Outcome::System;
    }
    COleControlSite* site = SiteOf(window);
    if (!site)
        return Outcome::System;
    try {
        site->InvokeHelper(DISPID_DOCLICK, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
    }
    return Outcome::Handled;
}

Outcome OnTab(HWND dialog, const MSG& message, UINT code)
{
    if (code & DLGC_WANTTAB)
        return Outcome::System;
    CWnd* dialogObject = CWnd::FromHandle(dialog);
    CWnd* next =
        dialogObject->GetNextDlgTabItem(CWnd::FromHandle(message.hwnd), KeyIsDown(VK_SHIFT));
    if (next)
        GiveFocus(next->m_hWnd);
    return Outcome::Handled;
}

Outcome OnArrow(HWND dialog, HWND focus, const MSG& message, bool previous)
{
    if (DialogCodeOf(focus, &message) & DLGC_WANTARROWS)
        return Outcome::System;
    HWND next = ::GetNextDlgGroupItem(dialog, focus, previous);
    if (!next || !SiteOf(next))
        return Outcome::System;
    GiveFocus(next);
    return Outcome::Handled;
}

Outcome OnEnter(HWND dialog, HWND focus)
{
    if (DefButtonCodeOf(focus) & DLGC_DEFPUSHBUTTON)
        return ClickWindow(focus);
    return ClickWindow(FindItemById(dialog, DefaultIdOf(dialog)));
}

Outcome OnKeyDown(HWND dialog, HWND focus, const MSG& message)
{
    const UINT code = DialogCodeOf(message.hwnd, &message);
    switch (message.wParam) {
    case VK_CANCEL:
    case VK_ESCAPE:
        return ClickWindow(FindItemById(dialog, IDCANCEL));
    case VK_TAB:
        return OnTab(dialog, message, code);
    case VK_LEFT:
    case VK_UP:
        return OnArrow(dialog, focus, message, true);
    case VK_RIGHT:
    case VK_DOWN:
        return OnArrow(dialog, focus, message, false);
    case VK_RETURN:
    case VK_EXECUTE:
        return OnEnter(dialog, focus);
    default:
        return Outcome::System;
    }
}

Outcome OnCharacter(HWND dialog, const MSG& message)
{
    const UINT code = DialogCodeOf(message.hwnd, &message);
    if (message.message == WM_CHAR && (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)))
        return Outcome::System;
    if (message.wParam == VK_TAB && (code & DLGC_WANTTAB))
        return Outcome::System;
    if (message.wParam == VK_SPACE)
        return Outcome::Handled;
    HWND target = FindMnemonicTarget(dialog, message.hwnd, &message);
    COleControlSite* site = target ? SiteOf(target) : nullptr;
    if (!site)
        return Outcome::System;
    MSG copy = message;
    site->SendMnemonic(&copy);
    return Outcome::Handled;
}

/// A control that the system's handling gave the focus is UI-activated.
void ActivateNewFocus(HWND newFocus)
{
    for (HWND window = newFocus; window; window = ::GetParent(window)) {
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (object && object->GetControlContainer())
            return;
        if (COleControlSite* site = SiteOf(window)) {
            site->SetFocus();
            if (::GetFocus() != newFocus)
                CWnd::FromHandle(newFocus)->SetFocus();
            return;
        }
    }
}

BOOL SystemHandling(HWND dialog, MSG* message, HWND oldFocus)
{
    const BOOL handled = ::IsDialogMessageW(dialog, message);
    if (handled) {
        HWND newFocus = ::GetFocus();
        if (newFocus != oldFocus)
            ActivateNewFocus(newFocus);
    }
    return handled;
}

/// Deactivates the UI-active control of the old focus's container when the focus has left it.
void DeactivateLostControl(HWND oldFocus, HWND newFocus)
{
    for (HWND window = ::GetParent(oldFocus); window; window = ::GetParent(window)) {
        CWnd* object = CWnd::FromHandlePermanent(window);
        COleControlContainer* container = object ? object->GetControlContainer() : nullptr;
        if (!container)
            continue;
        COleControlSite* active = container->m_pUIActiveSite;
        if (active && active->m_hWnd != newFocus && !::IsChild(active->m_hWnd, newFocus))
            container->OnUIActivate(nullptr);
        return;
    }
}

} // namespace

BOOL COccManager::IsDialogMessage(CWnd* dialogWindow, MSG* message)
{
    const HWND oldFocus = ::GetFocus();
    const HWND dialog = dialogWindow->m_hWnd;
    if (IsInput(message->message)) {
        if (COleControlSite* site = FocusControl(dialog, oldFocus)) {
            if (site->m_pActiveObject &&
                site->m_pActiveObject->TranslateAccelerator(message) == S_OK)
                return TRUE;
            if (ControlEatsKey(*site, *message))
                return FALSE;
        }
    }

    Outcome outcome = Outcome::System;
    switch (message->message) {
    case WM_KEYDOWN:
        outcome = OnKeyDown(dialog, oldFocus, *message);
        break;
    case WM_SYSCHAR:
        if (!(oldFocus || KeyIsDown(VK_MENU)) || message->wParam == VK_SPACE)
            break;
        [[fallthrough]];
    case WM_CHAR:
        if (message->hwnd == dialog)
            return TRUE;
        outcome = OnCharacter(dialog, *message);
        break;
    default:
        break;
    }
    const BOOL handled =
        outcome == Outcome::Handled ? TRUE : SystemHandling(dialog, message, oldFocus);

    if (oldFocus && ::IsWindow(oldFocus)) {
        const HWND newFocus = ::GetFocus();
        DeactivateLostControl(oldFocus, newFocus);
        if (::IsWindow(dialog))
            UpdateDefaultButton(dialog, oldFocus, newFocus);
    }
    return handled;
}

} // namespace Ryk
