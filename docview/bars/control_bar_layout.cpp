// A control bar's layout: the size it asks for, the room inside its borders, the space it takes
// from its frame's client area, and showing or hiding it with the next layout.

#include "bar_steps.h"

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/framework/sys_data.h>

#include <algorithm>

namespace Ryk {

Cvx::CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    return {stretch && horz ? StretchLength : 0, stretch && !horz ? StretchLength : 0};
}

Cvx::CSize CControlBar::CalcDynamicLayout(int /*length*/, DWORD mode)
{
    return CalcFixedLayout((mode & LAYOUT_STRETCH) != 0, (mode & LAYOUT_HORZ) != 0);
}

void CControlBar::CalcInsideRect(RECT& rect, BOOL horz) const
{
    const DWORD style = m_dwStyle;
    if (style & BAR_BORDER_LEFT)
        rect.left += YexSystemData.m_cxThinBorder;
    if (style & BAR_BORDER_TOP)
        rect.top += YexSystemData.m_cyThinBorder;
    if (style & BAR_BORDER_RIGHT)
        rect.right -= YexSystemData.m_cxThinBorder;
    if (style & BAR_BORDER_BOTTOM)
        rect.bottom -= YexSystemData.m_cyThinBorder;
    if (horz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
    if ((style & BAR_GRIPPER) && !(style & BAR_FLOATING)) {
        if (horz)
            rect.left += GripperSpace;
        else
            rect.top += GripperSpace;
    }
}

void CControlBar::DelayShow(BOOL show)
{
    m_nStateFlags &= ~(BarState::DelayHide | BarState::DelayShow);
    const BOOL visible = (GetStyle() & WS_VISIBLE) != 0;
    if (show && !visible)
        m_nStateFlags |= BarState::DelayShow;
    else if (!show && visible)
        m_nStateFlags |= BarState::DelayHide;
}

BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & BarState::DelayHide)
        return FALSE;
    return (m_nStateFlags & BarState::DelayShow) || (GetStyle() & WS_VISIBLE);
}

DWORD CControlBar::RecalcDelayShow(YEX_BAR_LAYOUT* layout)
{
    const DWORD visible = GetStyle() & WS_VISIBLE;
    DWORD style = (m_dwStyle & BAR_PLACEMENT) | visible;
    const UINT pending = m_nStateFlags & (BarState::DelayHide | BarState::DelayShow);
    if (!pending)
        return style;
    const bool change = ((pending & BarState::DelayHide) && visible) ||
                        ((pending & BarState::DelayShow) && !visible);
    if (!change) {
        m_nStateFlags &= ~pending;
        return style;
    }
    style ^= WS_VISIBLE;
    if (layout->m_hDeferredPositions) {
        m_nStateFlags &= ~pending;
        const UINT show = (style & WS_VISIBLE) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
        layout->m_hDeferredPositions = ::DeferWindowPos(
            layout->m_hDeferredPositions, m_hWnd, nullptr, 0, 0, 0, 0, BarSteps::QuietFlags | show);
    }
    return style;
}

LRESULT CControlBar::OnSizeParent(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* layout = reinterpret_cast<YEX_BAR_LAYOUT*>(lParam);
    const DWORD style = RecalcDelayShow(layout);
    if ((style & WS_VISIBLE) && (style & BAR_ALIGN_ANY))
        TakeLayoutSpace(layout, style);
    return 0;
}

void CControlBar::TakeLayoutSpace(YEX_BAR_LAYOUT* layout, DWORD style)
{
    Cvx::CRect& remaining = layout->m_remaining;
    const Cvx::CSize available(remaining.Width(), remaining.Height());
    const DWORD stretch = layout->m_bStretch ? LAYOUT_STRETCH : 0;
    Cvx::CSize size =
        CalcDynamicLayout(LAYOUT_OWN_LENGTH, stretch | BarSteps::DockedLayoutMode(m_dwStyle));
    size.cx = std::min(size.cx, available.cx);
    size.cy = std::min(size.cy, available.cy);

    Cvx::CRect rect(remaining.left, remaining.top, remaining.left + size.cx,
                    remaining.top + size.cy);
    if (style & BAR_ORIENT_HORZ) {
        layout->m_taken.cy += size.cy;
        layout->m_taken.cx = std::max(layout->m_taken.cx, size.cx);
        if (style & BAR_ALIGN_TOP) {
            remaining.top += size.cy;
        } else {
            rect.top = remaining.bottom - size.cy;
            rect.bottom = remaining.bottom;
            remaining.bottom -= size.cy;
        }
    } else {
        layout->m_taken.cx += size.cx;
        layout->m_taken.cy = std::max(layout->m_taken.cy, size.cy);
        if (style & BAR_ALIGN_LEFT) {
            remaining.left += size.cx;
        } else {
            rect.left = remaining.right - size.cx;
            rect.right = remaining.right;
            remaining.right -= size.cx;
        }
    }
    if (layout->m_hDeferredPositions)
        YexRepositionWindow(layout, m_hWnd, rect);
}

void CControlBar::CarryOutDelayedShow()
{
    const UINT pending = m_nStateFlags & (BarState::DelayHide | BarState::DelayShow);
    const BOOL visible = (GetStyle() & WS_VISIBLE) != 0;
    m_nStateFlags &= ~pending;
    if ((pending & BarState::DelayHide) && visible)
        SetWindowPos(nullptr, 0, 0, 0, 0, BarSteps::QuietFlags | SWP_HIDEWINDOW);
    else if ((pending & BarState::DelayShow) && !visible)
        SetWindowPos(nullptr, 0, 0, 0, 0, BarSteps::QuietFlags | SWP_SHOWWINDOW);
}

} // namespace Ryk
