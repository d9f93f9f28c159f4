// Laying out control bars in a parent, and centring windows.
#include <corvexwin/framework/wnd.h>

#include <algorithm>

#include "framework/windows/creation/current_thread.h"

namespace Ryk {
namespace {

constexpr int DeferredPositionsGuess = 8;
constexpr UINT KeepOrderAndActivation = SWP_NOZORDER | SWP_NOACTIVATE;

/// The child's rectangle in its parent's client coordinates.
Cvx::CRect PlaceInParent(HWND child)
{
    Cvx::CRect rect;
    ::GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

/// Keeps [start, start + length) inside [low, high): first the far edge, then the near one, so
/// that a window larger than the area starts at its near edge.
int Clamp(int start, int length, int low, int high)
{
    if (start + length > high)
        start = high - length;
    return std::max(start, low);
}

MONITORINFO MonitorOf(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof(MONITORINFO);
    GetMonitorInfoW(monitor, &info);
    return info;
}

/// Where a window is centred and the area that it must stay inside.
struct YEX_CENTRING {
    Cvx::CRect m_area;
    Cvx::CRect m_centre;
};

/// The parent of a child, else the owner, unless that names another window to centre on.
HWND AskedCentre(HWND window, DWORD style)
{
    HWND centre = (style & WS_CHILD) ? ::GetParent(window) : GetWindow(window, GW_OWNER);
    if (!centre)
        return nullptr;
    auto asked = reinterpret_cast<HWND>(::SendMessageW(centre, WM_YEX_QUERYCENTERWND, 0, 0));
    return asked ? asked : centre;
}

/// A child stays inside its parent's client area.
YEX_CENTRING CentringInParent(HWND window, HWND centre)
{
    HWND parent = ::GetParent(window);
    YEX_CENTRING centring;
    ::GetClientRect(parent, &centring.m_area);
    ::GetClientRect(centre, &centring.m_centre);
    MapWindowPoints(centre, parent, reinterpret_cast<POINT*>(&centring.m_centre), 2);
    return centring;
}

/// A top-level window stays inside the work area of the monitor of the window that it is centred
/// on; a hidden or minimised one does not count, and without one the work area is the centre.
YEX_CENTRING CentringOnScreen(HWND centre)
{
    if (centre) {
        const auto centreStyle = static_cast<DWORD>(GetWindowLongW(centre, GWL_STYLE));
        if (!(centreStyle & WS_VISIBLE) || (centreStyle & WS_MINIMIZE))
            centre = nullptr;
    }
    YEX_CENTRING centring;
    if (centre) {
        HMONITOR monitor = MonitorFromWindow(centre, MONITOR_DEFAULTTONEAREST);
        centring.m_area = Cvx::CRect(MonitorOf(monitor).rcWork);
        ::GetWindowRect(centre, &centring.m_centre);
    } else {
        HMONITOR monitor =
            MonitorFromWindow(YexThreadMainWindow()->GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY);
        centring.m_area = Cvx::CRect(MonitorOf(monitor).rcWork);
        centring.m_centre = centring.m_area;
    }
    return centring;
}

} // namespace

void YexRepositionWindow(YEX_BAR_LAYOUT* layout, HWND child, const RECT& rect)
{
    if (layout && !layout->m_hDeferredPositions)
        return;
    const Cvx::CRect target(rect);
    const Cvx::CRect now = PlaceInParent(child);
    if (EqualRect(&now, &target))
        return;
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    if (!layout) {
        ::SetWindowPos(child, nullptr, target.left, target.top, width, height,
                       KeepOrderAndActivation);
        return;
    }
    layout->m_hDeferredPositions =
        DeferWindowPos(layout->m_hDeferredPositions, child, nullptr, target.left, target.top, width,
                       height, KeepOrderAndActivation);
}

void CWnd::RepositionBars(UINT first, UINT last, UINT leftover, RepositionMode mode, RECT* rect,
                          const RECT* client, BOOL stretch)
{
    YEX_BAR_LAYOUT layout{};
    layout.m_bStretch = stretch;
    if (client)
        layout.m_remaining = Cvx::CRect(*client);
    else
        GetClientRect(&layout.m_remaining);
    if (mode != RepositionMode::Query)
        layout.m_hDeferredPositions = BeginDeferWindowPos(DeferredPositionsGuess);

    HWND leftoverWindow = nullptr;
    for (HWND child = GetTopWindow(m_hWnd); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
        const UINT id = LOWORD(::GetDlgCtrlID(child));
        if (id == leftover) {
            leftoverWindow = child;
            continue;
        }
        if (id >= first && id <= last && FromHandlePermanent(child))
            ::SendMessageW(child, WM_YEX_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }

    if (mode == RepositionMode::Query) {
        if (stretch)
            *rect = layout.m_remaining;
        else
            *rect = Cvx::CRect(0, 0, layout.m_taken.cx, layout.m_taken.cy);
        return;
    }

    if (leftover && leftoverWindow) {
        Cvx::CRect& remaining = layout.m_remaining;
        if (mode == RepositionMode::Extra) {
            remaining.left += rect->left;
            remaining.top += rect->top;
            remaining.right -= rect->right;
            remaining.bottom -= rect->bottom;
        }
        FromHandle(leftoverWindow)->CalcWindowRect(&remaining, 0);
        YexRepositionWindow(&layout, leftoverWindow, remaining);
    }
    if (layout.m_hDeferredPositions)
        EndDeferWindowPos(layout.m_hDeferredPositions);
}

void CWnd::CenterWindow(CWnd* over)
{
    const DWORD style = GetStyle();
    HWND centre = over->GetSafeHwnd();
    if (!centre)
        centre = AskedCentre(m_hWnd, style);

    const YEX_CENTRING centring =
        (style & WS_CHILD) ? CentringInParent(m_hWnd, centre) : CentringOnScreen(centre);
    Cvx::CRect own;
    GetWindowRect(&own);
    const Cvx::CRect& area = centring.m_area;
    const Cvx::CRect& middle = centring.m_centre;
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int x = Clamp((middle.left + middle.right) / 2 - width / 2, width, area.left, area.right);
    const int y =
        Clamp((middle.top + middle.bottom) / 2 - height / 2, height, area.top, area.bottom);
    SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Ryk
