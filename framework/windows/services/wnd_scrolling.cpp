// Scroll bars, which a scroll-bar control may stand in for, and scrolling.
#include <corvexwin/framework/wnd.h>

#include <corvexwin/framework/sys_data.h>
#include <corvexwin/olectl/control_container.h>

namespace Ryk {
namespace {

/// Scroll information needs this system version, as (major << 8) | minor.
constexpr WORD ScrollInfoVersion = 0x0333;

bool HasScrollInfo()
{
    return YexSystemData.m_wSystemVersion >= ScrollInfoVersion;
}

/// The window and bar that a call goes to.
struct CScrollTarget {
    HWND window;
    int bar;
};

CScrollTarget TargetOf(const CWnd& window, int bar)
{
    if (CWnd* control = window.GetScrollBarCtrl(bar))
        return {control->m_hWnd, SB_CTL};
    return {window.m_hWnd, bar};
}

} // namespace

int CWnd::SetScrollPos(int bar, int position, BOOL redraw)
{
    const CScrollTarget target = TargetOf(*this, bar);
    return ::SetScrollPos(target.window, target.bar, position, redraw);
}

int CWnd::GetScrollPos(int bar) const
{
    const CScrollTarget target = TargetOf(*this, bar);
    return ::GetScrollPos(target.window, target.bar);
}

void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw)
{
    const CScrollTarget target = TargetOf(*this, bar);
    ::SetScrollRange(target.window, target.bar, minimum, maximum, redraw);
}

void CWnd::GetScrollRange(int bar, int* minimum, int* maximum) const
{
    const CScrollTarget target = TargetOf(*this, bar);
    ::GetScrollRange(target.window, target.bar, minimum, maximum);
}

void CWnd::ShowScrollBar(UINT bar, BOOL show)
{
    if (bar == SB_BOTH) {
        ShowScrollBar(SB_HORZ, show);
        ShowScrollBar(SB_VERT, show);
        return;
    }
    // A control cannot be hidden for its window: it is disabled instead.
    if (CWnd* control = GetScrollBarCtrl(static_cast<int>(bar)))
        control->EnableWindow(show);
    else
        ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show);
}

BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw)
{
    if (!HasScrollInfo())
        return FALSE;
    info->cbSize = sizeof(SCROLLINFO);
    const CScrollTarget target = TargetOf(*this, bar);
    ::SetScrollInfo(target.window, target.bar, info, redraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask)
{
    if (!HasScrollInfo())
        return FALSE;
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    const CScrollTarget target = TargetOf(*this, bar);
    return ::GetScrollInfo(target.window, target.bar, info);
}

int CWnd::GetScrollLimit(int bar)
{
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(bar, &minimum, &maximum);
    SCROLLINFO info{};
    // Without a page the last position is the maximum itself.
    if (GetScrollInfo(bar, &info, SIF_PAGE) && info.nPage > 0)
        maximum -= static_cast<int>(info.nPage) - 1;
    return maximum;
}

void CWnd::ScrollWindow(int dx, int dy, const RECT* scroll, const RECT* clip)
{
    if (IsWindowVisible() || scroll || clip) {
        ::ScrollWindow(m_hWnd, dx, dy, scroll, clip);
    } else {
        for (HWND child = GetTopWindow(m_hWnd); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
            Cvx::CRect rect;
            ::GetWindowRect(child, &rect);
            ScreenToClient(&rect);
            ::SetWindowPos(child, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The controls move with the contents unless only a part of the window scrolls.
    if (m_pControlContainer && !scroll)
        m_pControlContainer->ScrollChildren(dx, dy);
}

} // namespace Ryk
