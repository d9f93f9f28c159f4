// A rectangle around an item that the user moves and resizes with the mouse.
#pragma once

#include <corvexwin/core/api.h>

#include <corvex/geometry.h>

namespace Ryk {

class CDC;
class CWnd;

/// The bits of CRectTracker::m_nStyle.
namespace TrackerStyle {

inline constexpr UINT SolidLine = 0x01;
inline constexpr UINT DottedLine = 0x02;
inline constexpr UINT HatchedBorder = 0x04;
inline constexpr UINT ResizeInside = 0x08;
inline constexpr UINT ResizeOutside = 0x10;
inline constexpr UINT HatchInside = 0x20;

} // namespace TrackerStyle

/// The parts of a tracker under a point: the eight handles, the inside, or nothing.
namespace TrackerHit {

inline constexpr int Nothing = -1;
inline constexpr int TopLeft = 0;
inline constexpr int TopRight = 1;
inline constexpr int BottomRight = 2;
inline constexpr int BottomLeft = 3;
inline constexpr int Top = 4;
inline constexpr int Right = 5;
inline constexpr int Bottom = 6;
inline constexpr int Left = 7;
/// Inside the rectangle, or on its hatched border: tracking moves it.
inline constexpr int Middle = 8;

} // namespace TrackerHit

/// Draws a rectangle with border, hatching and resize handles, and lets the user move or resize
/// it, or drag out a new one, in a modal mouse loop. Coordinates are the window's client
/// coordinates; the rectangle may be inverted.
class YEX_API CRectTracker {
public:
    /// Raises the resource exception when the shared hatch brush or dotted pen cannot be made.
    CRectTracker();
    CRectTracker(const RECT* rect, UINT style);

    void Draw(CDC* dc) const;
    /// The normalised rectangle with everything that Draw paints around it.
    void GetTrueRect(RECT* rect) const;
    void GetHandleRect(int handle, RECT* rect) const;
    /// Sets the cursor of the part under the mouse; only for HTCLIENT. FALSE when the mouse is
    /// over no part.
    BOOL SetCursor(CWnd* window, UINT hitTest) const;

    /// A TrackerHit part.
    int HitTest(Cvx::CPoint point) const;
    /// A handle under the point, as drawn; a hit on an inverted rectangle is not normalised.
    int HitTestHandles(Cvx::CPoint point) const;
    /// The handle that a hit on the drawn rectangle stands for in the stored one.
    int NormalizeHit(int hit) const;

    /// Moves or resizes the rectangle with the part under the point until the left button is
    /// released. TRUE when the rectangle changed. Escape or the right button cancel. `clip`, or
    /// else the window, receives the drag frames.
    BOOL Track(CWnd* window, Cvx::CPoint point, BOOL allowInvert = FALSE, CWnd* clip = nullptr);
    /// Drags out a new rectangle from the point.
    BOOL TrackRubberBand(CWnd* window, Cvx::CPoint point, BOOL allowInvert = TRUE);

    // Overridables, in this order.

    /// Draws the drag frame of one step of tracking.
    virtual void DrawTrackerRect(const RECT* rect, CWnd* clip, CDC* dc, CWnd* window);
    /// Keeps the minimum size while `handle` moves.
    virtual void AdjustRect(int handle, RECT* rect);
    /// After each step of tracking; the rectangle holds the new position.
    virtual void OnChangedRect(const RECT& old);
    /// One bit for each handle to draw and hit-test.
    virtual UINT GetHandleMask() const;
    virtual ~CRectTracker();
    /// Of the own rectangle for null.
    virtual int GetHandleSize(const RECT* rect = nullptr) const;

    /// TrackerStyle bits.
    UINT m_nStyle = 0;
    Cvx::CRect m_rect;
    Cvx::CSize m_sizeMin;
    int m_nHandleSize = 0;

protected:
    BOOL TrackHandle(int handle, CWnd* window, Cvx::CPoint point, CWnd* clip);

    BOOL m_bAllowInvert = FALSE;
    /// The frame drawn last during tracking, and its thickness.
    Cvx::CRect m_rectLast;
    Cvx::CSize m_sizeLast;
    /// Set while tracking asks DrawTrackerRect to erase the old frame.
    BOOL m_bErase = FALSE;
    /// Set for the last erase, when tracking ends.
    BOOL m_bFinalErase = FALSE;

private:
    struct CDrag;

    void Initialize();
    /// One message of the tracking loop; false when tracking ends.
    bool TrackMessage(const CDrag& drag, const Cvx::CRect& saved, bool& moved);
    /// A mouse move or the release; false when tracking ends.
    bool TrackMouse(const CDrag& drag, const MSG& message, bool& moved);
};

} // namespace Ryk
