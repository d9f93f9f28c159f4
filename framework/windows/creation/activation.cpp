// Activation across top-level windows, and the procedures of foreign top-level windows.
#include "framework/windows/creation/activation.h"
#include <corvexwin/core/module_state.h>

#include <corvexwin/core/bridge.h>

namespace Ryk {

void YexNotifyTopLevelActivation(CWnd* window, HWND other, UINT state)
{
    if (window->GetStyle() & WS_CHILD)
        return;
    CWnd* top = window->GetTopLevelParent();
    HWND otherTop = other ? CWnd::FromHandle(other)->GetTopLevelParent()->GetSafeHwnd() : nullptr;
    if (top->GetSafeHwnd() == otherTop)
        return;
    HWND pair[] = {window->m_hWnd, other};
    top->SendMessage(WM_YEX_ACTIVATETOPLEVEL, state, reinterpret_cast<LPARAM>(pair));
}

BOOL YexActivateLastPopup(HWND window, UINT hitTest, UINT mouseMessage)
{
    if (hitTest != LOWORD(HTERROR))
        return FALSE;
    if (mouseMessage != WM_LBUTTONDOWN && mouseMessage != WM_RBUTTONDOWN &&
        mouseMessage != WM_MBUTTONDOWN)
        return FALSE;

    HWND top = window;
    while (HWND next = YexGetParentOrOwner(top))
        top = next;
    HWND popup = GetLastActivePopup(top);
    if (!popup || popup == GetForegroundWindow() || !CWnd::FromHandle(popup)->IsWindowEnabled())
        return FALSE;
    SetForegroundWindow(popup);
    return TRUE;
}

CInitDialogPlacement::CInitDialogPlacement(CWnd* window) : m_dwStyle(window->GetStyle())
{
    window->GetWindowRect(&m_rect);
}

void CInitDialogPlacement::CenterUnlessPlaced(CWnd* window) const
{
    if (m_dwStyle & WS_VISIBLE)
        return;
    if (window->GetStyle() & (WS_CHILD | WS_VISIBLE))
        return;
    Cvx::CRect now;
    window->GetWindowRect(&now);
    if (!(now.TopLeft() == m_rect.TopLeft()))
        return;
    if (HWND owner = GetWindow(window->m_hWnd, GW_OWNER)) {
        if (CWnd::FromHandle(owner)->IsWindowEnabled())
            return;
    }
    if (window->CheckAutoCenter())
        window->CenterWindow();
}

namespace {

constexpr const wchar_t* OldProcedureProperty = L"YexOldWndProc423";

WNDPROC SavedProcedure(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetPropW(window, OldProcedureProperty));
}

LRESULT ForeignMessage(WNDPROC saved, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        YexNotifyTopLevelActivation(CWnd::FromHandle(window), reinterpret_cast<HWND>(lParam),
                                    static_cast<UINT>(wParam));
        break;
    case WM_SETCURSOR:
        if (YexActivateLastPopup(window, LOWORD(lParam), HIWORD(lParam)))
            return 0;
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
        RemovePropW(window, OldProcedureProperty);
        GlobalDeleteAtom(GlobalFindAtomW(OldProcedureProperty));
        break;
    case WM_INITDIALOG: {
        CWnd* object = CWnd::FromHandle(window);
        const CInitDialogPlacement placement(object);
        const LRESULT result = CallWindowProcW(saved, window, message, wParam, lParam);
        placement.CenterUnlessPlaced(object);
        return result;
    }
    default:
        break;
    }
    return CallWindowProcW(saved, window, message, wParam, lParam);
}

LRESULT CALLBACK ActivationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = SavedProcedure(window);
    try {
        return ForeignMessage(saved, window, message, wParam, lParam);
    } catch (...) {
        return YexHandleWndProcException(MSG{window, message, wParam, lParam, 0, {}});
    }
}

LRESULT CALLBACK GrayBackgroundProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HBRUSH brush = YexGetWindowSystemState()->m_hDialogBrush;
    if (brush && message >= WM_CTLCOLORLISTBOX && message <= WM_CTLCOLORSTATIC) {
        const COLORREF text = YexGetWindowSystemState()->m_crDialogText;
        if (YexSetControlColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                                message - WM_CTLCOLORMSGBOX, brush, text))
            return reinterpret_cast<LRESULT>(brush);
    }
    return ActivationProcedure(window, message, wParam, lParam);
}

} // namespace

/// Foreign top-level windows of a framework thread get the activation procedure, and keep their
/// own in a property.
void YexSubclassForeignWindow(HWND window)
{
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (!current || GetPropW(window, OldProcedureProperty))
        return;
    SetPropW(window, OldProcedureProperty, reinterpret_cast<HANDLE>(current));
    if (SavedProcedure(window) != current)
        return;
    GlobalAddAtomW(OldProcedureProperty);
    const WNDPROC procedure =
        YexGetThreadState()->m_bGrayForeignWindows ? GrayBackgroundProcedure : ActivationProcedure;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

} // namespace Ryk
