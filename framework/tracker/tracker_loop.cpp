// Tracking: the modal mouse loop that moves or resizes the rectangle, with its drag frames.
#include <corvexwin/framework/rect_tracker.h>

#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/wnd.h>

#include "framework/tracker/tracker_handles.h"

#include <algorithm>
#include <cstdlib>

namespace Ryk {
namespace {

/// The coordinate on the other side of each moved one, and its direction from it.
struct YEX_OPPOSITE {
    LONG RECT::*m_pCoordinate;
    int m_nSign;
};

YEX_OPPOSITE OppositeOf(LONG RECT::*coordinate)
{
    if (coordinate == &RECT::left)
        return {&RECT::right, 1};
    if (coordinate == &RECT::top)
        return {&RECT::bottom, 1};
    if (coordinate == &RECT::right)
        return {&RECT::left, -1};
    return {&RECT::top, -1};
}

/// Keeps a moved coordinate at least `minimum` away from its opposite, on its current side.
void KeepMinimum(RECT* rect, LONG RECT::*moved, int minimum, BOOL allowInvert)
{
    const YEX_OPPOSITE opposite = OppositeOf(moved);
    const int extent = moved == &RECT::left || moved == &RECT::right ? rect->right - rect->left
                                                                     : rect->bottom - rect->top;
    const int size = allowInvert ? std::abs(extent) : extent;
    if (size >= minimum)
        return;
    const int direction = size == 0 ? 1 : extent / size;
    rect->*moved = rect->*opposite.m_pCoordinate - minimum * opposite.m_nSign * direction;
}

/// What tracking holds while it runs: the capture, a DC and a lock on the temporary maps.
class CTrackingScope : CNonCopyable {
public:
    CTrackingScope(CWnd* window, CWnd* clip) : m_pWindow(window), m_pClip(clip)
    {
        YexLockTempMaps();
        SetCapture(window->m_hWnd);
        window->UpdateWindow();
        if (clip)
            clip->UpdateWindow();
        m_hDC = clip ? GetDCEx(clip->m_hWnd, nullptr, DCX_CACHE) : GetDC(window->m_hWnd);
    }

    ~CTrackingScope()
    {
        ReleaseDC(m_pClip ? m_pClip->m_hWnd : m_pWindow->m_hWnd, m_hDC);
        ReleaseCapture();
        YexUnlockTempMaps(FALSE);
    }

    CDC* DC() const { return CDC::FromHandle(m_hDC); }

private:
    CWnd* m_pWindow;
    CWnd* m_pClip;
    HDC m_hDC;
};

} // namespace

BOOL CRectTracker::Track(CWnd* window, Cvx::CPoint point, BOOL allowInvert, CWnd* clip)
{
    const int handle = HitTestHandles(point);
    if (handle == TrackerHit::Nothing)
        return FALSE;
    m_bAllowInvert = allowInvert;
    return TrackHandle(handle, window, point, clip);
}

BOOL CRectTracker::TrackRubberBand(CWnd* window, Cvx::CPoint point, BOOL allowInvert)
{
    m_bAllowInvert = allowInvert;
    m_rect = Cvx::CRect(point, point);
    return TrackHandle(TrackerHit::BottomRight, window, point, nullptr);
}

/// What a drag keeps from its start: which coordinates follow the mouse, and how far from it.
struct CRectTracker::CDrag {
    int m_nHandle;
    LONG RECT::*m_pMovedX;
    LONG RECT::*m_pMovedY;
    int m_nOffsetX;
    int m_nOffsetY;
    /// The size that a moved rectangle keeps.
    Cvx::CSize m_size;
    /// Where the tracked frame is drawn.
    CWnd* m_pWindow;
    CWnd* m_pClip;
    CDC* m_pDC;
};

BOOL CRectTracker::TrackHandle(int handle, CWnd* window, Cvx::CPoint point, CWnd* clip)
{
    if (GetCapture())
        return FALSE;

    const Cvx::CRect saved = m_rect;
    // Moving the whole rectangle drags its top-left corner.
    const int dragged = handle == TrackerHit::Middle ? TrackerHit::TopLeft : handle;
    CDrag drag{handle, MovedX(dragged), MovedY(dragged), 0, 0, m_rect.Size(), window,
               clip,   nullptr};
    drag.m_nOffsetX = point.x - (drag.m_pMovedX ? m_rect.*drag.m_pMovedX : m_rect.Center().x);
    drag.m_nOffsetY = point.y - (drag.m_pMovedY ? m_rect.*drag.m_pMovedY : m_rect.Center().y);

    bool moved = false;
    {
        const CTrackingScope scope(window, clip);
        drag.m_pDC = scope.DC();
        while (TrackMessage(drag, saved, moved)) {
        }
    }

    if (!moved)
        m_rect = saved;
    m_bErase = FALSE;
    m_bFinalErase = FALSE;
    return !(m_rect == saved);
}

bool CRectTracker::TrackMessage(const CDrag& drag, const Cvx::CRect& saved, bool& moved)
{
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
        // The loop that called us is to end as well.
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    if (got == -1 || GetCapture() != drag.m_pWindow->m_hWnd)
        return false;

    if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP)
        return TrackMouse(drag, message, moved);

    const bool escape = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
    if (escape || message.message == WM_RBUTTONDOWN) {
        if (moved) {
            m_bErase = TRUE;
            m_bFinalErase = TRUE;
            DrawTrackerRect(&m_rect, drag.m_pClip, drag.m_pDC, drag.m_pWindow);
        }
        m_rect = saved;
        return false;
    }
    if (message.message != WM_KEYDOWN)
        DispatchMessageW(&message);
    return true;
}

bool CRectTracker::TrackMouse(const CDrag& drag, const MSG& message, bool& moved)
{
    const Cvx::CRect old = m_rect;
    const Cvx::CPoint mouse = Cvx::CPoint::Unpack(message.lParam);
    if (drag.m_pMovedX)
        m_rect.*drag.m_pMovedX = mouse.x - drag.m_nOffsetX;
    if (drag.m_pMovedY)
        m_rect.*drag.m_pMovedY = mouse.y - drag.m_nOffsetY;
    if (drag.m_nHandle == TrackerHit::Middle) {
        m_rect.right = m_rect.left + drag.m_size.cx;
        m_rect.bottom = m_rect.top + drag.m_size.cy;
    }
    AdjustRect(drag.m_nHandle, &m_rect);

    const bool released = message.message == WM_LBUTTONUP;
    m_bFinalErase = released;
    const bool changed = !(m_rect == old);
    if (changed || released) {
        if (moved) {
            m_bErase = TRUE;
            DrawTrackerRect(&old, drag.m_pClip, drag.m_pDC, drag.m_pWindow);
        }
        OnChangedRect(old);
        if (released)
            return false;
        moved = true;
    }
    if (changed) {
        m_bErase = FALSE;
        DrawTrackerRect(&m_rect, drag.m_pClip, drag.m_pDC, drag.m_pWindow);
    }
    return true;
}

void CRectTracker::DrawTrackerRect(const RECT* rect, CWnd* clip, CDC* dc, CWnd* window)
{
    Cvx::CRect frame = *rect;
    frame.NormalizeRect();
    if (clip) {
        window->ClientToScreen(&frame);
        clip->ScreenToClient(&frame);
    }

    int thickness = 1;
    if (m_bFinalErase) {
        thickness = 0;
    } else if (m_nStyle & TrackerStyle::HatchedBorder) {
        thickness = std::max(GetHandleSize(&frame) - 1, 1);
        frame.InflateRect(thickness, thickness);
    }

    // An erase alone waits for the next frame: DrawDragRect takes the old one away with it.
    if (m_bErase && !m_bFinalErase)
        return;
    const Cvx::CSize size(thickness, thickness);
    dc->DrawDragRect(frame, size, &m_rectLast, m_sizeLast);
    m_rectLast = frame;
    m_sizeLast = size;
}

void CRectTracker::AdjustRect(int handle, RECT* rect)
{
    if (handle == TrackerHit::Middle)
        return;
    if (LONG RECT::*moved = MovedX(handle))
        KeepMinimum(rect, moved, m_sizeMin.cx, m_bAllowInvert);
    if (LONG RECT::*moved = MovedY(handle))
        KeepMinimum(rect, moved, m_sizeMin.cy, m_bAllowInvert);
}

void CRectTracker::OnChangedRect(const RECT& /*old*/) {}

} // namespace Ryk
