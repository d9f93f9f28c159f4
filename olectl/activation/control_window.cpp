// The control's window: made in its container's window, or in a reflector between the two.
#include "olectl/window/window_internal.h"

#include <algorithm>
#include <array>

namespace Ryk {

namespace {

constexpr DWORD ControlWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD ReflectorStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

/// The notifications that a reflector hands to the control's window, moved as a container
/// that reflects them would.
constexpr std::array ReflectedByReflector{UINT{WM_DRAWITEM},        UINT{WM_MEASUREITEM},
                                          UINT{WM_DELETEITEM},      UINT{WM_VKEYTOITEM},
                                          UINT{WM_CHARTOITEM},      UINT{WM_COMPAREITEM},
                                          UINT{WM_NOTIFY},          UINT{WM_COMMAND},
                                          UINT{WM_HSCROLL},         UINT{WM_VSCROLL},
                                          UINT{WM_CTLCOLORMSGBOX},  UINT{WM_CTLCOLOREDIT},
                                          UINT{WM_CTLCOLORLISTBOX}, UINT{WM_CTLCOLORBTN},
                                          UINT{WM_CTLCOLORDLG},     UINT{WM_CTLCOLORSCROLLBAR},
                                          UINT{WM_CTLCOLORSTATIC},  UINT{WM_PARENTNOTIFY}};

} // namespace

CWnd* COleControl::GetOuterWindow() const
{
    if (m_pReflect)
        return m_pReflect;
    return const_cast<COleControl*>(this);
}

BOOL COleControl::CreateControlWindow(HWND parent, const RECT* position, const RECT* clip)
{
    if (m_hWnd) {
        const HWND outer = GetOuterWindow()->m_hWnd;
        if (::GetParent(outer) != parent)
            ReparentControlWindow(outer, parent);
        ::SetWindowPos(outer, nullptr, 0, 0, 0, 0, ShowInPlaceFlags);
        OnSetObjectRects(position, clip);
        return TRUE;
    }
    DWORD style = ControlWindowStyle;
    if (m_sBorderStyle)
        style |= WS_BORDER;
    if (!m_bEnabled)
        style |= WS_DISABLED;
    const DWORD exStyle = WS_EX_NOPARENTNOTIFY | (m_sAppearance ? WS_EX_CLIENTEDGE : 0);

    const bool needsReflector =
        (IsSubclassedControl() && !(m_nState & ControlState::MessageReflect)) ||
        !(m_nState & ControlState::AutoClip);
    if (needsReflector && PrepareReflector(parent, clip ? *clip : *position))
        CreateInReflector(exStyle, style, *position);
    else if (YexEnsureWndClassesRegistered(WndClass::OleControl))
        CreateEx(exStyle, ControlWindowClass, m_strText, style, position->left, position->top,
                 position->right - position->left, position->bottom - position->top, parent,
                 nullptr);
    OnFontChanged();
    return m_hWnd != nullptr;
}

BOOL COleControl::PrepareReflector(HWND parent, const RECT& area)
{
    if (m_pReflect) {
        ::SetParent(m_pReflect->m_hWnd, parent);
        ::SetWindowPos(m_pReflect->m_hWnd, nullptr, 0, 0, 0, 0, ShowInPlaceFlags);
        return TRUE;
    }
    auto* reflector = new CReflectorWnd;
    // A reflector whose window cannot be made has deleted itself.
    if (!reflector->Create(area, parent))
        return FALSE;
    reflector->SetControl(this);
    m_pReflect = reflector;
    return TRUE;
}

void COleControl::CreateInReflector(DWORD exStyle, DWORD style, const RECT& position)
{
    if (CreateEx(exStyle, nullptr, m_strText, style, m_ptOffset.x, m_ptOffset.y,
                 position.right - position.left, position.bottom - position.top, m_pReflect->m_hWnd,
                 nullptr))
        return;
    YexDestroyReflector(m_pReflect);
    m_pReflect = nullptr;
}

void YexDestroyReflector(CReflectorWnd* reflector)
{
    reflector->DestroyWindow();
}

// The reflector.

YEX_DEFINE_CLASS(CReflectorWnd)

BOOL CReflectorWnd::Create(const RECT& rect, HWND parent)
{
    if (!YexEnsureWndClassesRegistered(WndClass::OleControl)) {
        PostNcDestroy();
        return FALSE;
    }
    return CreateEx(0, ControlWindowClass, nullptr, ReflectorStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, nullptr);
}

LRESULT CReflectorWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pControl || !m_pControl->m_hWnd)
        return CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SETFOCUS) {
        m_pControl->SetFocus();
        return 0;
    }
    if (std::find(ReflectedByReflector.begin(), ReflectedByReflector.end(), message) !=
        ReflectedByReflector.end())
        return ::SendMessageW(m_pControl->m_hWnd, message + ReflectedNotificationOffset, wParam,
                              lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void CReflectorWnd::PostNcDestroy()
{
    if (m_pControl)
        m_pControl->OnReflectorDestroyed();
    delete this;
}

} // namespace Ryk
