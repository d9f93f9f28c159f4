// The dock context's loops: the desktop is locked and drawn on while the mouse moves a bar or a
// floating frame's border, until the button comes up or the user cancels.

#include "../bars/bar_steps.h"

#include <corvexwin/core/extension_module.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_context.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/mini_frame.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/sys_data.h>

namespace Ryk {
namespace {

constexpr DWORD OutlineFrameStyle = WS_THICKFRAME | WS_CAPTION;
constexpr DWORD DesktopDCFlags = DCX_WINDOW | DCX_CACHE;
// Of the hit codes, only left, right and top are tested by name; Stretch takes every other code as
// the bottom edge.
constexpr int BorderLeft = HTLEFT;
constexpr int BorderRight = HTRIGHT;
constexpr int BorderTop = HTTOP;

/// Draws with a stock brush that nobody owns.
class CStockBrush : public CBrush {
public:
    explicit CStockBrush(int which) { Attach(::GetStockObject(which)); }
    // Detaching leaves the base destructor no handle to delete, as a stock object is shared by the
    // whole process.
    ~CStockBrush() override { Detach(); }
};

} // namespace

// Sets up a drag or a resize. Pending paints are carried out first, because windows cannot repaint
// once the desktop is locked and the outline would be drawn over stale content. On FALSE nothing
// is left locked and m_pDC has not been set, so the caller simply returns.
BOOL CDockContext::InitLoop()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
        // The WM_PAINT filter does not hold back WM_QUIT, so a zero result is possible here.
        if (!::GetMessageW(&message, nullptr, WM_PAINT, WM_PAINT)) {
            // The quit message belongs to the thread's own loop.
            YexPostQuitMessage(static_cast<int>(message.wParam));
            return FALSE;
        }
        ::DispatchMessageW(&message);
    }
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->m_dwStyle & BAR_ALIGN_ANY;
    // An empty last rectangle tells the first DrawFocusRect that there is no earlier outline to
    // erase.
    m_rectLast = Cvx::CRect();
    m_sizeLast = Cvx::CSize();
    m_bFlip = FALSE;
    m_bForceFrame = FALSE;
    m_bDitherLast = FALSE;
    return LockDesktop();
}

// A failed lock is tolerated: the context is then fetched without DCX_LOCKWINDOWUPDATE, the flag
// that allows drawing while the lock holds. A missing device context is a failure, and the lock is
// lifted again before returning. On success m_pDC belongs to this object until UnlockDesktop.
BOOL CDockContext::LockDesktop()
{
    HWND desktop = ::GetDesktopWindow();
    const BOOL locked = ::LockWindowUpdate(desktop);
    HDC dc = ::GetDCEx(desktop, nullptr, DesktopDCFlags | (locked ? DCX_LOCKWINDOWUPDATE : 0));
    if (!dc) {
        ::LockWindowUpdate(nullptr);
        return FALSE;
    }
    m_pDC = new CDC;
    m_pDC->Attach(dc);
    return TRUE;
}

// Needs the device context that InitLoop made, so it may be called only after InitLoop returned
// TRUE.
void CDockContext::DrawLeftToRight()
{
    // The outlines are in screen coordinates, which a mirrored desktop would turn round.
    if (m_pDC->GetLayout() & LAYOUT_RTL)
        m_pDC->SetLayout(0);
}

void CDockContext::UnlockDesktop()
{
    ::LockWindowUpdate(nullptr);
    if (m_pDC) {
        ::ReleaseDC(::GetDesktopWindow(), m_pDC->Detach());
        delete m_pDC;
        // With the pointer cleared, a second call skips the release and a late DrawFocusRect
        // returns at once.
        m_pDC = nullptr;
    }
}

// The outline is erased first, as that needs the device context which UnlockDesktop gives back.
void CDockContext::CancelLoop()
{
    DrawFocusRect(TRUE);
    ::ReleaseCapture();
    UnlockDesktop();
}

BOOL CDockContext::IsCaptureOurs() const
{
    // Through the table, so that a window standing for a hosted control matches its object.
    return CWnd::FromHandlePermanent(::GetCapture()) == m_pBar;
}

// Returns TRUE when the button came up and EndDrag or EndResize has run. On that path nothing is
// cleaned up here, since EndResize calls CancelLoop itself. On FALSE the outline is gone and the
// desktop is unlocked.
BOOL CDockContext::Track()
{
    if (::GetCapture()) {
        // Another window's capture stays as it is.
        DrawFocusRect(TRUE);
        UnlockDesktop();
        return FALSE;
    }
    ::SetCapture(m_pBar->m_hWnd);
    if (RunTrackLoop())
        return TRUE;
    CancelLoop();
    return FALSE;
}

BOOL CDockContext::RunTrackLoop()
{
    // The capture is tested before each message, so losing it to another window ends the loop as a
    // cancel.
    while (IsCaptureOurs()) {
        MSG message;
        if (!::GetMessageW(&message, nullptr, 0, 0)) {
            YexPostQuitMessage(static_cast<int>(message.wParam));
            return FALSE;
        }
        switch (message.message) {
        case WM_LBUTTONUP:
            if (m_bDragging)
                EndDrag();
            else
                EndResize();
            return TRUE;
        case WM_MOUSEMOVE:
            if (m_bDragging)
                Move(message.pt);
            else
                Stretch(message.pt);
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Modifier keys matter only to a drag; Escape cancels a resize as well.
            if (m_bDragging)
                OnKey(static_cast<int>(message.wParam), message.message == WM_KEYDOWN);
            if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)
                return FALSE;
            break;
        case WM_RBUTTONDOWN:
            return FALSE;
        default:
            ::DispatchMessageW(&message);
            break;
        }
    }
    return FALSE;
}

// Erases the previous outline and draws the current one in a single call. A docked outline is one
// pixel thick and white; a floating one is as thick as a sizing frame less one pixel and halftone.
// With remove set, the new thickness is zero, so only the erasing is left.
void CDockContext::DrawFocusRect(BOOL remove)
{
    if (!m_pDC)
        return;
    Cvx::CSize size(1, 1);
    Cvx::CRect rect;
    BOOL dither = FALSE;
    if (m_dwOverDockStyle & BAR_ORIENT_HORZ) {
        rect = m_rectDragHorz;
    } else if (m_dwOverDockStyle & BAR_ORIENT_VERT) {
        rect = m_rectDragVert;
    } else {
        size = Cvx::CSize(::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1);
        const BOOL barHorz = BarSteps::IsHorizontal(m_dwStyle);
        // The horizontal outline is used when exactly one of the two holds. A horizontal bar with
        // m_bFlip set, for example, gives TRUE != TRUE, which is false, and so the vertical
        // outline.
        rect = barHorz != m_bFlip ? m_rectFrameDragHorz : m_rectFrameDragVert;
        dither = TRUE;
    }
    if (remove)
        size = Cvx::CSize();
    if (!dither && YexSystemData.m_bVersion4Shell)
        rect.InflateRect(-1, -1);

    CStockBrush white(WHITE_BRUSH);
    CBrush* halftone = CDC::GetHalftoneBrush();
    CBrush* brush = dither ? halftone : &white;
    CBrush* lastBrush = m_bDitherLast ? halftone : &white;
    m_pDC->DrawDragRect(rect, size, &m_rectLast, m_sizeLast, brush, lastBrush);
    // These three must describe what is now on the screen, or the next call would erase the wrong
    // pixels.
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = dither;
}

void CDockContext::OnKey(int key, BOOL down)
{
    if (key == VK_CONTROL)
        UpdateState(&m_bForceFrame, down);
    else if (key == VK_SHIFT)
        UpdateState(&m_bFlip, down);
}

// Auto-repeated key messages stop at the first test. A bar that may dock in only one orientation
// cannot be flipped, so m_bFlip is cleared again before the outline is chosen. While m_bForceFrame
// is set, the dock style is 0, which DrawFocusRect shows as floating.
void CDockContext::UpdateState(BOOL* flag, BOOL value)
{
    if (*flag == value)
        return;
    *flag = value;
    const bool both = (m_dwDockStyle & BAR_ORIENT_HORZ) && (m_dwDockStyle & BAR_ORIENT_VERT);
    if (!both)
        m_bFlip = FALSE;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void CDockContext::StartResize(int hitCode, POINT point)
{
    m_bDragging = FALSE;
    if (!InitLoop())
        return;
    DrawLeftToRight();
    m_ptLast = point;
    m_nHitTest = hitCode;

    Cvx::CRect window;
    m_pBar->GetWindowRect(&window);
    const Cvx::CSize size = m_pBar->CalcDynamicLayout(0, LAYOUT_HORZ | LAYOUT_MRUWIDTH);
    m_rectDragHorz = Cvx::CRect(window.TopLeft(), size);
    // In a resize the four drag rectangles take other roles. m_rectDragHorz follows the mouse,
    // m_rectDragVert is the last accepted bar rectangle and m_rectFrameDragHorz the frame outline.
    m_rectDragVert = m_rectDragHorz;
    m_rectFrameDragHorz = m_rectDragHorz;
    CMiniFrameWnd::CalcBorders(&m_rectFrameDragHorz, OutlineFrameStyle);
    m_rectFrameDragHorz.InflateRect(-YexSystemData.m_cxThinBorder, -YexSystemData.m_cyThinBorder);
    // Only the size counts here: what the frame adds around the bar. A 200 by 60 bar in a 210 by
    // 92 outline gives 10 by 32, so a later layout of 150 by 80 gets an outline of 160 by 112.
    m_rectFrameDragVert = Cvx::CRect(Cvx::CPoint(), m_rectFrameDragHorz.Size() - size);

    m_dwOverDockStyle = 0;
    Stretch(point);
    Track();
}

// Moves one edge with the mouse, asks the bar which size it would take for that length, and fits
// the outline to the answer. m_rectDragHorz is never corrected to that answer, so small moves add
// up until the bar's layout changes.
void CDockContext::Stretch(POINT point)
{
    const Cvx::CSize offset = Cvx::CPoint(point) - m_ptLast;
    DWORD mode = LAYOUT_HORZ;
    int length = 0;
    if (m_nHitTest == BorderLeft || m_nHitTest == BorderRight) {
        if (m_nHitTest == BorderLeft)
            m_rectDragHorz.left += offset.cx;
        else
            m_rectDragHorz.right += offset.cx;
        length = m_rectDragHorz.Width();
    } else {
        if (m_nHitTest == BorderTop)
            m_rectDragHorz.top += offset.cy;
        else
            m_rectDragHorz.bottom += offset.cy;
        length = m_rectDragHorz.Height();
        mode |= LAYOUT_LENGTHY;
    }
    // The length turns negative when an edge is pulled past the opposite one; it is then taken as
    // 0.
    const Cvx::CSize size = m_pBar->CalcDynamicLayout(std::max(length, 0), mode);
    const Cvx::CSize borders = m_rectFrameDragVert.Size();
    const Cvx::CSize frameSize = size + borders;

    Cvx::CRect trial = m_rectFrameDragHorz;
    // The corner opposite the dragged edge stays put. With the left edge dragged, a right side at
    // 500 and a width of 160, the new left is 340.
    const bool anchorBottomRight = m_nHitTest == BorderLeft || m_nHitTest == BorderTop;
    if (anchorBottomRight) {
        trial.left = trial.right - frameSize.cx;
        trial.top = trial.bottom - frameSize.cy;
    } else {
        trial.right = trial.left + frameSize.cx;
        trial.bottom = trial.top + frameSize.cy;
    }
    Cvx::CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // An outline that would lie wholly off the desktop is dropped and the last accepted one is
    // kept.
    if (!desktop.Intersection(trial).IsEmpty()) {
        m_rectFrameDragHorz = trial;
        const Cvx::CPoint barCorner =
            anchorBottomRight ? m_rectDragVert.BottomRight() - size : m_rectDragVert.TopLeft();
        m_rectDragVert = Cvx::CRect(barCorner, size);
    }
    m_ptLast = point;
    DrawFocusRect();
}

void CDockContext::EndResize()
{
    // The outline must go and the desktop be unlocked before the new layout is committed, or
    // windows could not repaint.
    CancelLoop();
    // The width committed is the accepted one, not the raw distance the mouse has covered.
    m_pBar->CalcDynamicLayout(m_rectDragVert.Width(), LAYOUT_HORZ | LAYOUT_COMMIT);
    m_pDockSite->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft(),
                                 BAR_ALIGN_TOP | BAR_SIZE_DYNAMIC |
                                     (m_dwDockStyle & BAR_FLOAT_MULTI));
}

} // namespace Ryk
