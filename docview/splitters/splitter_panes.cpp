// Splitter windows: the active pane, moving between panes, and scrolling the panes that share a
// scroll bar together.
#include <corvexwin/docview/splitter_wnd.h>

#include "splitter_steps.h"

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/scroll_view.h>
#include <corvexwin/docview/view.h>

namespace Ryk {

using namespace SplitterSteps;

namespace {

// SB_CTL because the handle is the scroll bar control itself, not a window with a standard bar.
int BarPosition(const CWnd* bar)
{
    return ::GetScrollPos(bar->m_hWnd, SB_CTL);
}

void PutBarBack(const CWnd* bar, int position)
{
    ::SetScrollPos(bar->m_hWnd, SB_CTL, position, FALSE);
}

/// The vertical part of a ViewScroll code, in its high byte, with no horizontal scroll.
UINT VerticalPart(UINT code)
{
    return (code & ViewScroll::Vertical(ViewScroll::None)) | ViewScroll::None;
}

} // namespace

// The frame's active view comes first, and the focus window counts only when there is none. An
// active view outside this splitter therefore gives null, even if a pane has the focus.
CWnd* CSplitterWnd::GetActivePane(int* row, int* column)
{
    CFrameWnd* frame = GetParentFrame();
    CWnd* candidate = frame ? frame->GetActiveView() : nullptr;
    if (!candidate)
        candidate = CWnd::GetFocus();
    return IsChildPane(candidate, row, column) ? candidate : nullptr;
}

// A given window takes precedence over row and column. Views are activated through the frame, so
// that GetActivePane finds them again; other panes, or views without a frame, just get the focus.
void CSplitterWnd::SetActivePane(int row, int column, CWnd* window)
{
    CWnd* pane = window ? window : GetPane(row, column);
    if (!pane)
        return;
    auto* view = dynamic_cast<CView*>(pane);
    CFrameWnd* frame = GetParentFrame();
    if (view && frame) {
        frame->SetActiveView(view);
        return;
    }
    pane->SetFocus();
}

BOOL CSplitterWnd::CanActivateNext(BOOL /*previous*/)
{
    return GetActivePane() && (m_nRowCount > 1 || m_nColumnCount > 1);
}

// Moves in reading order and wraps at the ends. In a 2 by 2 grid, next goes from (0, 1) to (1, 0)
// and from (1, 1) to (0, 0); previous goes from (0, 0) to (1, 1).
void CSplitterWnd::ActivateNext(BOOL previous)
{
    int row = -1;
    int column = -1;
    if (!GetActivePane(&row, &column))
        return;
    if (previous) {
        if (--column < 0) {
            column = m_nColumnCount - 1;
            if (--row < 0)
                row = m_nRowCount - 1;
        }
    } else if (++column >= m_nColumnCount) {
        column = 0;
        if (++row >= m_nRowCount)
            row = 0;
    }
    SetActivePane(row, column);
}

void CSplitterWnd::OnHScroll(int code, int position, CWnd* scrollBar)
{
    ForwardScroll(WM_HSCROLL, code, position, scrollBar);
}

void CSplitterWnd::OnVScroll(int code, int position, CWnd* scrollBar)
{
    ForwardScroll(WM_VSCROLL, code, position, scrollBar);
}

// Every pane of the bar's column (or row) scrolls from the position that the bar had before.
void CSplitterWnd::ForwardScroll(UINT message, int code, int position, CWnd* scrollBar)
{
    // Only the shared bars, which are controls, scroll panes.
    if (!scrollBar)
        return;
    const bool horizontal = message == WM_HSCROLL;
    // The control id gives the column or row. The cast keeps the subtraction signed, so an id
    // below the first one turns out negative and is rejected below.
    const int line =
        scrollBar->GetDlgCtrlID() - static_cast<int>(horizontal ? FirstHorzBarId : FirstVertBarId);
    // The panes to scroll lie across the bar: a horizontal bar serves one column, so the loop runs
    // over the rows.
    const int count = horizontal ? m_nRowCount : m_nColumnCount;
    if (line < 0 || line >= (horizontal ? m_nColumnCount : m_nRowCount))
        return;
    // Read before any pane handles the message, since a pane may move the bar as it scrolls.
    const int start = BarPosition(scrollBar);
    const WPARAM wParam = MAKEWPARAM(code, position);
    for (int other = 0; other < count; ++other) {
        CWnd* pane = horizontal ? GetPane(other, line) : GetPane(line, other);
        if (!pane)
            continue;
        // Without this the second pane would start from where the first one left the bar. Nothing
        // is put back after the last pane, so its position stands.
        if (other > 0)
            PutBarBack(scrollBar, start);
        // Sent rather than posted: each pane must be finished before the bar is put back for the
        // next.
        pane->SendMessage(message, wParam, reinterpret_cast<LPARAM>(scrollBar->m_hWnd));
    }
}

// The view itself scrolls both ways. Panes in its row follow only the vertical part and panes in
// its column only the horizontal part, since those are the bars they share with it.
BOOL CSplitterWnd::DoScroll(CView* view, UINT code, BOOL doScroll)
{
    return ScrollTogether(view, [&](CView* pane, Scope scope) {
        switch (scope) {
        case Scope::Self:
            return pane->OnScroll(code, 0, doScroll);
        case Scope::Row:
            return pane->OnScroll(VerticalPart(code), 0, doScroll);
        case Scope::Column:
            break;
        }
        return pane->OnScroll(ViewScroll::Horizontal(code), 0, doScroll);
    });
}

BOOL CSplitterWnd::DoScrollBy(CView* view, Cvx::CSize by, BOOL doScroll)
{
    return ScrollTogether(view, [&](CView* pane, Scope scope) {
        switch (scope) {
        case Scope::Self:
            return pane->OnScrollBy(by, doScroll);
        case Scope::Row:
            return pane->OnScrollBy(Cvx::CSize(0, by.cy), doScroll);
        case Scope::Column:
            break;
        }
        return pane->OnScrollBy(Cvx::CSize(by.cx, 0), doScroll);
    });
}

// Scrolls the view first, then the panes that share its bars, and reports whether any of them
// scrolled. A view that is not a pane of this splitter is refused. Without a bar control in a
// direction, no other pane follows in that direction.
BOOL CSplitterWnd::ScrollTogether(CView* view, const std::function<BOOL(CView*, Scope)>& scroll)
{
    int row = -1;
    int column = -1;
    if (!IsChildPane(view, &row, &column))
        return FALSE;
    CWnd* vertical = view->GetScrollBarCtrl(SB_VERT);
    CWnd* horizontal = view->GetScrollBarCtrl(SB_HORZ);
    // Both positions are saved before the view's own scroll, which may already move the bars.
    const int verticalStart = vertical ? BarPosition(vertical) : 0;
    const int horizontalStart = horizontal ? BarPosition(horizontal) : 0;
    BOOL scrolled = scroll(view, Scope::Self);
    if (vertical) {
        for (int other = 0; other < m_nColumnCount; ++other) {
            auto* pane = dynamic_cast<CView*>(GetPane(row, other));
            if (other == column || !pane)
                continue;
            PutBarBack(vertical, verticalStart);
            // The |= runs the scroll for every pane; a short-circuiting || would stop at the first
            // one that succeeds.
            scrolled |= scroll(pane, Scope::Row);
        }
    }
    if (horizontal) {
        for (int other = 0; other < m_nRowCount; ++other) {
            auto* pane = dynamic_cast<CView*>(GetPane(other, column));
            if (other == row || !pane)
                continue;
            PutBarBack(horizontal, horizontalStart);
            scrolled |= scroll(pane, Scope::Column);
        }
    }
    return scrolled;
}

// Passes the wheel to each scroll view that has a bar control, wherever the pointer is, and
// reports the message as handled even if no pane took it.
BOOL CSplitterWnd::OnMouseWheel(UINT keys, short delta, Cvx::CPoint point)
{
    for (int row = 0; row < m_nRowCount; ++row) {
        for (int column = 0; column < m_nColumnCount; ++column) {
            auto* view = dynamic_cast<CScrollView*>(GetPane(row, column));
            if (!view)
                continue;
            // The vertical bar is preferred; the horizontal one stands in only when there is none.
            CWnd* bar = view->GetScrollBarCtrl(SB_VERT);
            if (!bar)
                bar = view->GetScrollBarCtrl(SB_HORZ);
            if (!bar)
                continue;
            const int start = BarPosition(bar);
            view->DoMouseWheel(keys, delta, point);
            // The panes of one row share the bar: each scrolls from the same place.
            if (column != m_nColumnCount - 1)
                PutBarBack(bar, start);
        }
    }
    return TRUE;
}

} // namespace Ryk
