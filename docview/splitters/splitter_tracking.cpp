// Splitter windows: dragging split bars and boxes with the mouse or, in keyboard split mode, the
// arrow keys.
#include <corvexwin/docview/splitter_wnd.h>

#include "splitter_steps.h"

#include <corvexwin/docview/view.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>

#include <algorithm>

namespace Ryk {

using namespace SplitterSteps;

namespace {

/// The arrow keys move the cursor this far, or one pixel with Ctrl held.
constexpr int KeyboardStep = 16;

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

Cvx::CPoint ClampInto(Cvx::CPoint point, const RECT& limit)
{
    return {Clamp(point.x, limit.left, limit.right), Clamp(point.y, limit.top, limit.bottom)};
}

} // namespace

void CSplitterWnd::TakeTrackers(int hit)
{
    m_bTrackingBoth = FALSE;
    if (IsIntersection(hit) || hit == SplitterHit::BothBoxes) {
        const bool boxes = hit == SplitterHit::BothBoxes;
        GetHitRect(boxes ? SplitterHit::VerticalBox
                         : SplitterHit::FirstRowBar + IntersectionRow(hit),
                   m_tracker);
        const int offsetY = m_trackOffset.y;
        GetHitRect(boxes ? SplitterHit::HorizontalBox
                         : SplitterHit::FirstColumnBar + IntersectionColumn(hit),
                   m_tracker2);
        m_trackOffset.y = offsetY;
        m_bTrackingBoth = TRUE;
        if (boxes) {
            m_tracker.Offset(0, m_trackLimit.Height() / 2);
            m_tracker2.Offset(m_trackLimit.Width() / 2, 0);
        }
        return;
    }
    GetHitRect(hit, m_tracker);
}

void CSplitterWnd::StartTracking(int hit)
{
    if (hit == SplitterHit::None)
        return;
    GetInsideRect(m_trackLimit);
    TakeTrackers(hit);
    if (auto* view = dynamic_cast<CView*>(GetActivePane()))
        view->OnActivateFrame(WA_INACTIVE, GetParentFrame());
    ::SetCapture(m_hWnd);
    ::SetFocus(m_hWnd);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_bTracking = TRUE;
    OnInvertTracker(m_tracker);
    if (m_bTrackingBoth)
        OnInvertTracker(m_tracker2);
    m_nTrackedHit = hit;
    SetSplitCursor(hit);
}

void CSplitterWnd::StopTracking(BOOL accept)
{
    if (!m_bTracking)
        return;
    // Cleared first: giving up the capture may send messages that ask again.
    m_bTracking = FALSE;
    ::ReleaseCapture();
    OnInvertTracker(m_tracker);
    if (m_bTrackingBoth)
        OnInvertTracker(m_tracker2);
    // A handle, not the object: applying the drag may delete the pane.
    CWnd* active = GetActivePane();
    const HWND activeWindow = active ? active->m_hWnd : nullptr;
    m_tracker.Offset(-1, -1);
    m_tracker2.Offset(-1, -1);
    if (accept)
        ApplyTracker(m_nTrackedHit);
    CWnd* now = GetActivePane();
    if (activeWindow && now && now->m_hWnd == activeWindow) {
        SetActivePane(-1, -1, now);
        now->SetFocus();
    }
}

void CSplitterWnd::ApplyTracker(int hit)
{
    if (hit == SplitterHit::VerticalBox) {
        SplitRow(m_tracker.top);
    } else if (hit >= SplitterHit::FirstRowBar && hit <= SplitterHit::LastRowBar) {
        TrackRowSize(m_tracker.top, hit - SplitterHit::FirstRowBar);
        RecalcLayout();
    } else if (hit == SplitterHit::HorizontalBox) {
        SplitColumn(m_tracker.left);
    } else if (hit >= SplitterHit::FirstColumnBar && hit <= SplitterHit::LastColumnBar) {
        TrackColumnSize(m_tracker.left, hit - SplitterHit::FirstColumnBar);
        RecalcLayout();
    } else if (IsIntersection(hit)) {
        TrackRowSize(m_tracker.top, IntersectionRow(hit));
        TrackColumnSize(m_tracker2.left, IntersectionColumn(hit));
        RecalcLayout();
    } else if (hit == SplitterHit::BothBoxes) {
        SplitRow(m_tracker.top);
        SplitColumn(m_tracker2.left);
    }
}

BOOL CSplitterWnd::IsDynamic() const
{
    return (GetStyle() & SPLITTER_DYNAMIC_SPLIT) != 0;
}

void CSplitterWnd::TrackRowSize(int y, int row)
{
    POINT point = {0, y};
    if (CWnd* pane = GetPane(row, 0))
        ::MapWindowPoints(m_hWnd, pane->m_hWnd, &point, 1);
    m_pRows[row].m_nIdealSize = point.y;
    if (point.y < m_pRows[row].m_nMinSize) {
        m_pRows[row].m_nIdealSize = 0;
        if (IsDynamic())
            DeleteRow(row);
    } else if (row + 1 < m_nRowCount &&
               m_pRows[row].m_nCurrentSize + m_pRows[row + 1].m_nCurrentSize <
                   point.y + m_pRows[row + 1].m_nMinSize) {
        if (IsDynamic())
            DeleteRow(row + 1);
    }
}

void CSplitterWnd::TrackColumnSize(int x, int column)
{
    POINT point = {x, 0};
    if (CWnd* pane = GetPane(0, column))
        ::MapWindowPoints(m_hWnd, pane->m_hWnd, &point, 1);
    m_pColumns[column].m_nIdealSize = point.x;
    if (point.x < m_pColumns[column].m_nMinSize) {
        m_pColumns[column].m_nIdealSize = 0;
        if (IsDynamic())
            DeleteColumn(column);
    } else if (column + 1 < m_nColumnCount &&
               m_pColumns[column].m_nCurrentSize + m_pColumns[column + 1].m_nCurrentSize <
                   point.x + m_pColumns[column + 1].m_nMinSize) {
        if (IsDynamic())
            DeleteColumn(column + 1);
    }
}

void CSplitterWnd::MoveTracker(Cvx::CRect& tracker, Cvx::CPoint to, BOOL vertical)
{
    const int now = vertical ? tracker.top : tracker.left;
    const int wanted = vertical ? to.y : to.x;
    if (now == wanted)
        return;
    OnInvertTracker(tracker);
    if (vertical)
        tracker.Offset(0, wanted - now);
    else
        tracker.Offset(wanted - now, 0);
    OnInvertTracker(tracker);
}

void CSplitterWnd::OnMouseMove(UINT /*keys*/, Cvx::CPoint point)
{
    if (::GetCapture() != m_hWnd)
        StopTracking(FALSE);
    if (!m_bTracking) {
        SetSplitCursor(HitTest(point));
        return;
    }
    const Cvx::CPoint to =
        ClampInto(point + Cvx::CSize(m_trackOffset.x, m_trackOffset.y), m_trackLimit);
    switch (KindOf(m_nTrackedHit)) {
    case HitKind::Vertical:
        MoveTracker(m_tracker, to, TRUE);
        break;
    case HitKind::Horizontal:
        MoveTracker(m_tracker, to, FALSE);
        break;
    case HitKind::Both:
        MoveTracker(m_tracker, to, TRUE);
        MoveTracker(m_tracker2, to, FALSE);
        break;
    case HitKind::Other:
        break;
    }
}

void CSplitterWnd::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/)
{
    if (key == VK_RETURN) {
        StopTracking(TRUE);
        return;
    }
    if (key == VK_ESCAPE) {
        StopTracking(FALSE);
        return;
    }
    const HitKind kind = KindOf(m_nTrackedHit);
    const bool across = kind == HitKind::Horizontal || kind == HitKind::Both;
    const bool along = kind == HitKind::Vertical || kind == HitKind::Both;
    const int step = (::GetKeyState(VK_CONTROL) < 0) ? 1 : KeyboardStep;
    Cvx::CSize move(0, 0);
    if (key == VK_LEFT && across)
        move.cx = -step;
    else if (key == VK_RIGHT && across)
        move.cx = step;
    else if (key == VK_UP && along)
        move.cy = -step;
    else if (key == VK_DOWN && along)
        move.cy = step;
    const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    if (!arrow || !m_bTracking) {
        Default();
        return;
    }
    // The cursor moves; the mouse move that follows drags the tracker.
    Cvx::CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    cursor = ClampInto(cursor + move, m_trackLimit);
    ClientToScreen(&cursor);
    ::SetCursorPos(cursor.x, cursor.y);
}

BOOL CSplitterWnd::DoKeyboardSplit()
{
    int hit = SplitterHit::None;
    const bool rowsMaySplit = m_nRowCount < m_nRowLimit;
    const bool columnsMaySplit = m_nColumnCount < m_nColumnLimit;
    if (m_nRowCount > 1 && m_nColumnCount > 1)
        hit = SplitterHit::FirstIntersection;
    else if (m_nRowCount > 1)
        hit = SplitterHit::FirstRowBar;
    else if (m_nColumnCount > 1)
        hit = SplitterHit::FirstColumnBar;
    else if (rowsMaySplit && columnsMaySplit)
        hit = SplitterHit::BothBoxes;
    else if (rowsMaySplit)
        hit = SplitterHit::VerticalBox;
    else if (columnsMaySplit)
        hit = SplitterHit::HorizontalBox;
    else
        return FALSE;
    StartTracking(hit);
    const HitKind kind = KindOf(hit);
    Cvx::CPoint cursor = m_tracker.Center();
    if (kind == HitKind::Vertical || kind == HitKind::Both)
        cursor.y = m_tracker.top - m_trackOffset.y;
    if (kind == HitKind::Horizontal)
        cursor.x = m_tracker.left - m_trackOffset.x;
    if (kind == HitKind::Both)
        cursor.x = m_tracker2.left - m_trackOffset.x;
    ClientToScreen(&cursor);
    ::SetCursorPos(cursor.x, cursor.y);
    return TRUE;
}

void CSplitterWnd::OnLButtonDown(UINT /*keys*/, Cvx::CPoint point)
{
    if (!m_bTracking)
        StartTracking(HitTest(point));
}

void CSplitterWnd::OnLButtonUp(UINT /*keys*/, Cvx::CPoint /*point*/)
{
    StopTracking(TRUE);
}

void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
}

void CSplitterWnd::OnLButtonDblClk(UINT /*keys*/, Cvx::CPoint point)
{
    const int hit = HitTest(point);
    StopTracking(FALSE);
    if (!IsDynamic())
        return;
    if (hit == SplitterHit::VerticalBox) {
        SplitRow(m_pRows[0].m_nCurrentSize / 2);
    } else if (hit == SplitterHit::HorizontalBox) {
        SplitColumn(m_pColumns[0].m_nCurrentSize / 2);
    } else if (hit >= SplitterHit::FirstRowBar && hit <= SplitterHit::LastRowBar) {
        DeleteBesideBar(TRUE, hit - SplitterHit::FirstRowBar);
    } else if (hit >= SplitterHit::FirstColumnBar && hit <= SplitterHit::LastColumnBar) {
        DeleteBesideBar(FALSE, hit - SplitterHit::FirstColumnBar);
    } else if (IsIntersection(hit)) {
        DeleteBesideBar(TRUE, IntersectionRow(hit));
        DeleteBesideBar(FALSE, IntersectionColumn(hit));
    }
}

// The line before the bar goes, unless it holds the active pane: then the one after it.
void CSplitterWnd::DeleteBesideBar(BOOL rows, int bar)
{
    int activeRow = -1;
    int activeColumn = -1;
    GetActivePane(&activeRow, &activeColumn);
    const int activeLine = rows ? activeRow : activeColumn;
    const int doomed = activeLine == bar ? bar + 1 : bar;
    if (rows)
        DeleteRow(doomed);
    else
        DeleteColumn(doomed);
}

void CSplitterWnd::OnInvertTracker(const RECT& rect)
{
    // The tracker is in client coordinates; the window DC starts at the window's corner.
    Cvx::CRect window;
    GetWindowRect(&window);
    Cvx::CPoint origin(0, 0);
    ClientToScreen(&origin);
    Cvx::CRect target(rect);
    target.Offset(origin.x - window.left, origin.y - window.top);
    const HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc)
        return;
    const CBrush* brush = CDC::GetHalftoneBrush();
    const HGDIOBJ old = brush ? ::SelectObject(dc, brush->m_hGdiHandle) : nullptr;
    ::PatBlt(dc, target.left, target.top, target.Width(), target.Height(), PATINVERT);
    if (old)
        ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

} // namespace Ryk
