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
    if (!centre) {
        centre = (style & WS_CHILD) ? ::GetParent(m_hWnd) : GetWindow(m_hWnd, GW_OWNER);
        if (centre) {
            if (auto asked =
                    reinterpret_cast<HWND>(::SendMessageW(centre, WM_YEX_QUERYCENTERWND, 0, 0)))
                centre = asked;
        }
    }

    Cvx::CRect area;
    Cvx::CRect centreRect;
    if (style & WS_CHILD) {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        ::GetClientRect(centre, &centreRect);
        MapWindowPoints(centre, parent, reinterpret_cast<POINT*>(&centreRect), 2);
    } else {
        if (centre) {
            const auto centreStyle = static_cast<DWORD>(GetWindowLongW(centre, GWL_STYLE));
            if (!(centreStyle & WS_VISIBLE) || (centreStyle & WS_MINIMIZE))
                centre = nullptr;
        }
        if (centre) {
            area =
                Cvx::CRect(MonitorOf(MonitorFromWindow(centre, MONITOR_DEFAULTTONEAREST)).rcWork);
            ::GetWindowRect(centre, &centreRect);
        } else {
            const HMONITOR monitor =
                MonitorFromWindow(YexThreadMainWindow()->GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY);
            area = Cvx::CRect(MonitorOf(monitor).rcWork);
            centreRect = area;
        }
    }

    Cvx::CRect own;
    GetWindowRect(&own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int x =
        Clamp((centreRect.left + centreRect.right) / 2 - width / 2, width, area.left, area.right);
    const int y =
        Clamp((centreRect.top + centreRect.bottom) / 2 - height / 2, height, area.top, area.bottom);
    SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Ryk
