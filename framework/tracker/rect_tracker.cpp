// The tracker's geometry, hit testing and drawing.
#include <corvexwin/framework/rect_tracker.h>

#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/wnd.h>

#include "framework/tracker/tracker_handles.h"
#include "framework/tracker/tracker_resources.h"

#include <algorithm>
#include <cstdlib>

namespace Ryk {
namespace {

// Computes where a tracker's outline and handles lie, tells which part a point hits, and draws
// them. m_rect may be stored inverted, with a negative width or height, so the geometry works on a
// normalised copy and maps handle numbers to their mirror images. GetTrueRect gives the outer edge
// that hit tests and the hatched border share, and GetHandleMask decides which handles exist for
// both drawing and hit testing. A change to one of these therefore moves what is seen and what can
// be grabbed together.
constexpr UINT BorderLines = TrackerStyle::SolidLine | TrackerStyle::DottedLine;
constexpr UINT ResizeHandles = TrackerStyle::ResizeInside | TrackerStyle::ResizeOutside;
constexpr UINT Hatching = TrackerStyle::HatchedBorder | TrackerStyle::HatchInside;
// Bit n stands for handle n: 0x0F is handles 0 to 3, 0x50 is 4 and 6, 0xA0 is 5 and 7.
constexpr UINT CornerHandles = 0x0F;
constexpr UINT TopAndBottomHandles = 0x50;
constexpr UINT SideHandles = 0xA0;
/// How much room a side needs beyond three handles before its middle handle is drawn.
constexpr int MiddleHandleRoom = 4;
/// Fills with the inverse of the brush's pattern.
constexpr DWORD InversePatternCopy = 0x000F0001;

Cvx::CRect Normalized(const RECT& rect)
{
    Cvx::CRect normal = rect;
    normal.NormalizeRect();
    return normal;
}

/// Remembers the pen and the brush that drawing first replaced, to put them back at the end.
class CFirstSelection : CNonCopyable {
public:
    explicit CFirstSelection(CDC* dc) : m_pDC(dc) {}

    void Pen(CGdiObject* previous) { Keep(m_pOldPen, previous); }
    void Brush(CGdiObject* previous) { Keep(m_pOldBrush, previous); }

    void Restore() const
    {
        if (m_pOldPen)
            m_pDC->SelectObject(m_pOldPen);
        if (m_pOldBrush)
            m_pDC->SelectObject(m_pOldBrush);
    }

private:
    static void Keep(CGdiObject*& old, CGdiObject* previous)
    {
        // Only the first object belongs to the caller. With a border line and hatching, the second
        // brush replaced is NULL_BRUSH, which must not be put back at the end.
        if (!old)
            old = previous;
    }

    CDC* m_pDC;
    CGdiObject* m_pOldPen = nullptr;
    CGdiObject* m_pOldBrush = nullptr;
};

void DrawBorderLine(CDC* dc, const Cvx::CRect& bounds, UINT style, HPEN dotted,
                    CFirstSelection& selection)
{
    if (style & TrackerStyle::DottedLine)
        selection.Pen(dc->SelectObject(CGdiObject::FromHandle(dotted)));
    else
        selection.Pen(dc->SelectStockObject(BLACK_PEN));
    selection.Brush(dc->SelectStockObject(NULL_BRUSH));
    const int oldRop = dc->SetROP2(R2_COPYPEN);
    Cvx::CRect line = bounds;
    // Puts the line just outside the rectangle: (10, 10, 50, 50) grows to (9, 9, 51, 51), and as
    // Rectangle leaves out its right and bottom edge, the lines run at 9 and 50.
    line.InflateRect(1, 1);
    ::Rectangle(dc->m_hOutputDC, line.left, line.top, line.right, line.bottom);
    dc->SetROP2(oldRop);
}

void DrawHatchInside(CDC* dc, const Cvx::CRect& bounds, CGdiObject* hatch,
                     CFirstSelection& selection)
{
    selection.Pen(dc->SelectStockObject(NULL_PEN));
    selection.Brush(dc->SelectObject(hatch));
    dc->SetBkMode(TRANSPARENT);
    // Clears the screen bits that are set in the brush, so black parts of the pattern leave the
    // picture as it is.
    const int oldRop = dc->SetROP2(R2_MASKNOTPEN);
    ::Rectangle(dc->m_hOutputDC, bounds.left + 1, bounds.top + 1, bounds.right, bounds.bottom);
    dc->SetROP2(oldRop);
}

/// Hatches the band between the rectangle and its outer edge, one side after the other.
void DrawHatchedBorder(CDC* dc, const Cvx::CRect& bounds, const Cvx::CRect& outer,
                       CGdiObject* hatch, CFirstSelection& selection)
{
    selection.Brush(dc->SelectObject(hatch));
    dc->SetBkMode(OPAQUE);
    const HDC output = dc->m_hOutputDC;
    // The top and bottom strips take the full outer width and the sides only the inner height, so
    // the corners are painted once.
    PatBlt(output, outer.left, outer.top, outer.Width(), bounds.top - outer.top,
           InversePatternCopy);
    PatBlt(output, outer.left, bounds.bottom, outer.Width(), outer.bottom - bounds.bottom,
           InversePatternCopy);
    PatBlt(output, outer.left, bounds.top, bounds.left - outer.left, bounds.Height(),
           InversePatternCopy);
    PatBlt(output, bounds.right, bounds.top, outer.right - bounds.right, bounds.Height(),
           InversePatternCopy);
}

void DrawHandles(CDC* dc, const CRectTracker& tracker)
{
    const UINT mask = tracker.GetHandleMask();
    for (int handle = 0; handle < TrackerHandleCount; ++handle) {
        if (!(mask & (1U << handle)))
            continue;
        Cvx::CRect square;
        tracker.GetHandleRect(handle, &square);
        dc->SetBkColor(RGB(0, 0, 0));
        dc->ExtTextOut(0, 0, ETO_OPAQUE, &square, nullptr, 0, nullptr);
    }
}

} // namespace

CRectTracker::CRectTracker()
{
    Initialize();
}

CRectTracker::CRectTracker(const RECT* rect, UINT style)
{
    // Has to come first, as it resets the style.
    Initialize();
    m_rect = *rect;
    m_nStyle = style;
}

CRectTracker::~CRectTracker() = default;

void CRectTracker::Initialize()
{
    const YEX_TRACKER_RESOURCES& shared = YexGetTrackerResources();
    m_nStyle = 0;
    m_nHandleSize = shared.m_nBorderWidth;
    m_sizeMin = Cvx::CSize(m_nHandleSize * 2, m_nHandleSize * 2);
    m_rectLast = Cvx::CRect();
    m_sizeLast = Cvx::CSize();
    m_bErase = FALSE;
    m_bFinalErase = FALSE;
}

void CRectTracker::GetTrueRect(RECT* rect) const
{
    Cvx::CRect result = Normalized(m_rect);
    int outset = 0;
    // With handle size 4, ResizeOutside and a solid line, the outset is 3 + 1, so (10, 10, 50, 50)
    // becomes (6, 6, 54, 54).
    if (m_nStyle & (TrackerStyle::HatchedBorder | TrackerStyle::ResizeOutside))
        outset = GetHandleSize(&result) - 1;
    if (m_nStyle & BorderLines)
        ++outset;
    result.InflateRect(outset, outset);
    *rect = result;
}

int CRectTracker::GetHandleSize(const RECT* rect) const
{
    if (m_nStyle & TrackerStyle::ResizeOutside)
        return m_nHandleSize;
    const Cvx::CRect measured = rect ? *rect : m_rect;
    const int smaller = std::min(std::abs(measured.Width()), std::abs(measured.Height()));
    // Handles that are not outside shrink so that two fit side by side: at size 4, a side of 6 is
    // under 8 and gives 3.
    return smaller < m_nHandleSize * 2 ? smaller / 2 : m_nHandleSize;
}

UINT CRectTracker::GetHandleMask() const
{
    UINT mask = CornerHandles;
    // At size 4, a width of 17 leaves 5 and gets the middle handles; 16 leaves 4 and doesn't.
    if (std::abs(m_rect.Width()) - m_nHandleSize * 3 > MiddleHandleRoom)
        mask |= TopAndBottomHandles;
    if (std::abs(m_rect.Height()) - m_nHandleSize * 3 > MiddleHandleRoom)
        mask |= SideHandles;
    return mask;
}

void CRectTracker::GetHandleRect(int handle, RECT* rect) const
{
    Cvx::CRect bounds = Normalized(m_rect);
    if (m_nStyle & BorderLines)
        bounds.InflateRect(1, 1);
    // The stored rectangle's handle sits where the normalised one has its mirror image.
    if (m_rect.Width() < 0)
        handle = TrackerHandles[handle].m_nInvertX;
    if (m_rect.Height() < 0)
        handle = TrackerHandles[handle].m_nInvertY;
    const int size = GetHandleSize(nullptr);
    if (m_nStyle & TrackerStyle::ResizeOutside)
        bounds.InflateRect(size - 1, size - 1);

    const YEX_TRACKER_HANDLE& row = TrackerHandles[handle];
    // Starts at the edge that m_pX names, shifts by whole handles and, for a middle handle, adds
    // half the free width. From left 6, width 48 and size 4, a centre factor of 1 gives 6 + 22 =
    // 28.
    const int x =
        bounds.*row.m_pX + size * row.m_nShiftX + (bounds.Width() - size) * row.m_nCentreX / 2;
    const int y =
        bounds.*row.m_pY + size * row.m_nShiftY + (bounds.Height() - size) * row.m_nCentreY / 2;
    *rect = Cvx::CRect(x, y, x + size, y + size);
}

int CRectTracker::HitTest(Cvx::CPoint point) const
{
    Cvx::CRect trueRect;
    GetTrueRect(&trueRect);
    if (!trueRect.Contains(point))
        return TrackerHit::Nothing;
    if (m_nStyle & ResizeHandles)
        return HitTestHandles(point);
    return TrackerHit::Middle;
}

int CRectTracker::HitTestHandles(Cvx::CPoint point) const
{
    Cvx::CRect trueRect;
    GetTrueRect(&trueRect);
    // Repeated from HitTest because SetCursor calls this method directly.
    if (!trueRect.Contains(point))
        return TrackerHit::Nothing;
    const UINT mask = GetHandleMask();
    // Where handles overlap, the lowest number wins, so corners go before middle handles.
    for (int handle = 0; handle < TrackerHandleCount; ++handle) {
        if (!(mask & (1U << handle)))
            continue;
        Cvx::CRect handleRect;
        GetHandleRect(handle, &handleRect);
        if (handleRect.Contains(point))
            return handle;
    }
    // Between the handles, a hatched border still counts as the middle; without one, only the
    // rectangle and one pixel around it do.
    if (m_nStyle & TrackerStyle::HatchedBorder)
        return TrackerHit::Middle;
    Cvx::CRect inside = Normalized(m_rect);
    inside.InflateRect(1, 1);
    return inside.Contains(point) ? TrackerHit::Middle : TrackerHit::Nothing;
}

int CRectTracker::NormalizeHit(int hit) const
{
    // These two are not handle numbers and must not index TrackerHandles.
    if (hit == TrackerHit::Nothing || hit == TrackerHit::Middle)
        return hit;
    if (m_rect.Width() < 0)
        hit = TrackerHandles[hit].m_nInvertX;
    if (m_rect.Height() < 0)
        hit = TrackerHandles[hit].m_nInvertY;
    return hit;
}

BOOL CRectTracker::SetCursor(CWnd* window, UINT hitTest) const
{
    if (hitTest != HTCLIENT)
        return FALSE;
    Cvx::CPoint point;
    GetCursorPos(&point);
    // m_rect is therefore expected in client coordinates of this window.
    window->ScreenToClient(&point);
    int hit = HitTestHandles(point);
    if (hit == TrackerHit::Nothing)
        return FALSE;
    // An inverted rectangle shows the handle on the opposite side, and the cursor must fit what is
    // seen.
    hit = NormalizeHit(hit);
    int cursor = hit;
    if (hit == TrackerHit::Middle && !Normalized(m_rect).Contains(point) &&
        (m_nStyle & TrackerStyle::HatchedBorder))
        cursor = BorderCursorIndex;
    ::SetCursor(YexGetTrackerResources().m_cursors[cursor]);
    return TRUE;
}

void CRectTracker::Draw(CDC* dc) const
{
    const YEX_TRACKER_RESOURCES& shared = YexGetTrackerResources();
    CGdiObject* hatch = CGdiObject::FromHandle(shared.m_hHatchBrush);
    CFirstSelection selection(dc);

    dc->SaveDC();
    // From here logical units are pixels, measured from the device origin; RestoreDC undoes this.
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    const Cvx::CRect bounds = Normalized(m_rect);

    if (m_nStyle & BorderLines)
        DrawBorderLine(dc, bounds, m_nStyle, shared.m_hDottedPen, selection);
    // The pattern is aligned to the DC's brush origin anew.
    if (m_nStyle & Hatching)
        UnrealizeObject(shared.m_hHatchBrush);
    // Both hatching steps select the brush only after the reset above, since a new origin takes
    // effect at selection.
    if (m_nStyle & TrackerStyle::HatchInside)
        DrawHatchInside(dc, bounds, hatch, selection);
    if (m_nStyle & TrackerStyle::HatchedBorder) {
        Cvx::CRect outer;
        GetTrueRect(&outer);
        DrawHatchedBorder(dc, bounds, outer, hatch, selection);
    }
    // Last, so that the handles lie over lines and hatching.
    if (m_nStyle & ResizeHandles)
        DrawHandles(dc, *this);

    selection.Restore();
    dc->RestoreDC(-1);
}

} // namespace Ryk
