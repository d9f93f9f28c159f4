// Window services that work the same way with and without a window: a windowless control has
// them from its site, in the container's coordinates.
#include <corvexwin/framework/dc.h>
#include <corvexwin/olectl/control_site.h>
#include <corvexwin/olectl/windowless_dc.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

bool TakesClientPoint(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) || message == WM_CONTEXTMENU;
}

RECT Moved(const RECT& rect, POINT by)
{
    RECT moved = rect;
    ::OffsetRect(&moved, by.x, by.y);
    return moved;
}

} // namespace

// Coordinates.

void COleControl::GetClientOffset(long* cx, long* cy) const
{
    const int borders = (m_sBorderStyle == StockBorderFixedSingle ? FixedSingleBorderWidths : 0) +
                        (m_sAppearance == StockAppearanceThreeD ? ThreeDBorderWidths : 0);
    *cx = borders * GetSystemMetrics(SM_CXBORDER);
    *cy = borders * GetSystemMetrics(SM_CYBORDER);
}

UINT COleControl::ParentToClient(const RECT* position, POINT* point, BOOL hitTest) const
{
    long cx = 0;
    long cy = 0;
    GetClientOffset(&cx, &cy);
    UINT hit = HTNOWHERE;
    if (hitTest && ::PtInRect(position, *point)) {
        hit = HTCLIENT;
        RECT client = *position;
        ::InflateRect(&client, -cx, -cy);
        if ((cx >= 1 || cy >= 1) && !::PtInRect(&client, *point))
            hit = HTBORDER;
    }
    point->x -= position->left + cx;
    point->y -= position->top + cy;
    return hit;
}

void COleControl::ClientToParent(const RECT* position, POINT* point) const
{
    long cx = 0;
    long cy = 0;
    GetClientOffset(&cx, &cy);
    point->x += position->left + cx;
    point->y += position->top + cy;
}

POINT COleControl::ClientOriginInParent() const
{
    POINT origin{0, 0};
    ClientToParent(&m_rcPos, &origin);
    return origin;
}

// Window services.

void COleControl::GetClientRect(RECT* rect) const
{
    if (IsWindowless()) {
        long cx = 0;
        long cy = 0;
        GetClientOffset(&cx, &cy);
        *rect = {0, 0, m_rcPos.right - m_rcPos.left - 2 * cx,
                 m_rcPos.bottom - m_rcPos.top - 2 * cy};
    } else if (m_hWnd) {
        ::GetClientRect(m_hWnd, rect);
    } else {
        ::SetRectEmpty(rect);
    }
}

CWnd* COleControl::SetCapture()
{
    if (!IsWindowless())
        return m_hWnd ? CWnd::FromHandle(::SetCapture(m_hWnd)) : nullptr;
    CWnd* previous = GetCapture();
    WindowlessSite()->SetCapture(TRUE);
    return previous;
}

BOOL COleControl::ReleaseCapture()
{
    if (!IsWindowless())
        return ::ReleaseCapture();
    return WindowlessSite()->SetCapture(FALSE) == S_OK;
}

CWnd* COleControl::GetCapture()
{
    if (!IsWindowless())
        return CWnd::FromHandle(::GetCapture());
    return WindowlessSite()->GetCapture() == S_OK ? this : nullptr;
}

CWnd* COleControl::SetFocus()
{
    if (!IsWindowless()) {
        // The site UI-activates a control that stands for its hosted control; a control that is
        // UI-active already takes the focus itself, since activating it again would not move it.
        if (m_pControlSite && !(m_nState & ControlState::UIActive))
            return m_pControlSite->SetFocus();
        return m_hWnd ? CWnd::FromHandle(::SetFocus(m_hWnd)) : nullptr;
    }
    CWnd* previous = GetFocus();
    WindowlessSite()->SetFocus(TRUE);
    return previous;
}

CWnd* COleControl::GetFocus()
{
    if (!IsWindowless())
        return CWnd::FromHandle(::GetFocus());
    return WindowlessSite()->GetFocus() == S_OK ? this : nullptr;
}

CDC* COleControl::GetDC(const RECT* rect, DWORD flags)
{
    if (!IsWindowless())
        return m_hWnd ? CDC::FromHandle(::GetDC(m_hWnd)) : nullptr;
    const POINT origin = ClientOriginInParent();
    RECT moved{};
    if (rect)
        moved = Moved(*rect, origin);
    HDC dc = nullptr;
    if (FAILED(WindowlessSite()->GetDC(rect ? &moved : nullptr, flags, &dc)) || !dc)
        return nullptr;
    try {
        return new CWindowlessDC(dc, origin);
    } catch (Cvx::CException* failure) {
        failure->Delete();
        WindowlessSite()->ReleaseDC(dc);
        return nullptr;
    }
}

int COleControl::ReleaseDC(CDC* dc)
{
    if (!dc)
        return 0;
    if (!IsWindowless())
        return ::ReleaseDC(m_hWnd, dc->GetSafeHdc());
    auto* windowless = static_cast<CWindowlessDC*>(dc);
    const HDC handle = windowless->DetachSiteDC();
    delete windowless;
    return WindowlessSite()->ReleaseDC(handle);
}

void COleControl::InvalidateRgn(CRgn* region, BOOL erase)
{
    const HRGN handle = region ? static_cast<HRGN>(region->GetSafeHandle()) : nullptr;
    if (!IsWindowless()) {
        // Without a window there is nothing to invalidate; a null window would be all of them.
        if (m_hWnd)
            ::InvalidateRgn(m_hWnd, handle, erase);
        return;
    }
    HRGN copy = nullptr;
    if (handle) {
        copy = ::CreateRectRgn(0, 0, 0, 0);
        if (copy) {
            ::CombineRgn(copy, handle, nullptr, RGN_COPY);
            const POINT origin = ClientOriginInParent();
            ::OffsetRgn(copy, origin.x, origin.y);
        }
    }
    WindowlessSite()->InvalidateRgn(copy, erase);
    if (copy)
        ::DeleteObject(copy);
}

void COleControl::ScrollWindow(int dx, int dy, const RECT* scroll, const RECT* clip)
{
    if (!IsWindowless()) {
        if (m_hWnd)
            CWnd::ScrollWindow(dx, dy, scroll, clip);
        return;
    }
    const POINT origin = ClientOriginInParent();
    RECT movedScroll{};
    RECT movedClip{};
    if (scroll)
        movedScroll = Moved(*scroll, origin);
    if (clip)
        movedClip = Moved(*clip, origin);
    WindowlessSite()->ScrollRect(dx, dy, scroll ? &movedScroll : nullptr,
                                 clip ? &movedClip : nullptr);
}

BOOL COleControl::ClipCaretRect(RECT* rect)
{
    if (!IsWindowless())
        return FALSE;
    const POINT origin = ClientOriginInParent();
    ::OffsetRect(rect, origin.x, origin.y);
    const HRESULT adjusted = WindowlessSite()->AdjustRect(rect);
    ::OffsetRect(rect, -origin.x, -origin.y);
    return adjusted == S_OK;
}

// Messages that the container routes to a windowless control.

BOOL COleControl::OnWindowlessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (TakesClientPoint(message)) {
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ParentToClient(&m_rcPos, &point, FALSE);
        lParam = MAKELPARAM(point.x, point.y);
    }
    return OnWndMsg(message, wParam, lParam, result);
}

IDropTarget* COleControl::GetWindowlessDropTarget()
{
    return nullptr;
}

// Inactive controls under the mouse.

void COleControl::OnInactiveMouseMove(const RECT* bounds, long x, long y, DWORD keyState)
{
    POINT point{x, y};
    ParentToClient(bounds, &point, FALSE);
    OnWndMsg(WM_MOUSEMOVE, keyState, MAKELPARAM(point.x, point.y), nullptr);
}

BOOL COleControl::OnInactiveSetCursor(const RECT* bounds, long x, long y, DWORD mouseMessage,
                                      BOOL setAlways)
{
    POINT point{x, y};
    const UINT hit = ParentToClient(bounds, &point, TRUE);
    // As WM_SETCURSOR comes from the system: the window, then the hit code and the message.
    LRESULT answer = 0;
    const BOOL handled = OnWndMsg(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd),
                                  MAKELPARAM(hit, mouseMessage), &answer) &&
                         answer != 0;
    if (setAlways && !handled)
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return setAlways || handled;
}

STDMETHODIMP COleControl::XPointerInactive::GetActivationPolicy(DWORD* policy)
{
    return ComMethod([&](COleControl& control) {
        *policy = control.GetActivationPolicy();
        return S_OK;
    });
}

STDMETHODIMP COleControl::XPointerInactive::OnInactiveMouseMove(LPCRECT bounds, LONG x, LONG y,
                                                                DWORD keyState)
{
    return ComMethod([&](COleControl& control) {
        control.OnInactiveMouseMove(bounds, x, y, keyState);
        return S_OK;
    });
}

STDMETHODIMP COleControl::XPointerInactive::OnInactiveSetCursor(LPCRECT bounds, LONG x, LONG y,
                                                                DWORD mouseMessage, BOOL setAlways)
{
    return ComMethod([&](COleControl& control) {
        return control.OnInactiveSetCursor(bounds, x, y, mouseMessage, setAlways) ? S_OK : S_FALSE;
    });
}

// The device context.

YEX_DEFINE_CLASS(CWindowlessDC)

CWindowlessDC::CWindowlessDC(HDC dc, POINT origin)
{
    m_hOutputDC = dc;
    m_hAttributeDC = dc;
    ::GetViewportOrgEx(dc, &m_ptViewportOrigin);
    ::SetViewportOrgEx(dc, m_ptViewportOrigin.x + origin.x, m_ptViewportOrigin.y + origin.y,
                       nullptr);
}

HDC CWindowlessDC::DetachSiteDC()
{
    const HDC dc = m_hOutputDC;
    ::SetViewportOrgEx(dc, m_ptViewportOrigin.x, m_ptViewportOrigin.y, nullptr);
    m_hOutputDC = nullptr;
    m_hAttributeDC = nullptr;
    return dc;
}

} // namespace Ryk
