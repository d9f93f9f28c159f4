// The dock context: moves and resizes a control bar with the mouse.
// It docks the bar or floats it, resizes a floating bar by its frame's borders, and remembers
// where the bar last docked and floated.
#pragma once

#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/wnd.h>

namespace Ryk {

class CControlBar;
class CDC;
class CDockBar;
class CFrameWnd;

/// Belongs to one bar, which deletes it.
class YEX_API CDockContext : CNonCopyable {
public:
    explicit CDockContext(CControlBar* bar);
    /// Takes the bar out of its dock bar.
    virtual ~CDockContext();

    /// Runs a drag loop; returns once the bar has docked or floated, or the drag was cancelled.
    virtual void StartDrag(POINT screenPoint);
    /// Runs a resize loop for a floating bar of dynamic size; `hitCode` names the border.
    virtual void StartResize(int hitCode, POINT screenPoint);
    /// Docks a floating bar back at its last docked place, or floats a docked one.
    virtual void ToggleDocking();

    // The steps of the loops.

    void Move(POINT point);
    void Stretch(POINT point);
    void OnKey(int key, BOOL down);
    void EndDrag();
    void EndResize();
    /// FALSE when a quit message came while pending paints were handled.
    BOOL InitLoop();
    void CancelLoop();
    BOOL Track();
    void DrawFocusRect(BOOL remove = FALSE);
    void UpdateState(BOOL* flag, BOOL value);
    DWORD CanDock();
    /// The dock bar that the dragged bar would dock to with that style; null when none would.
    CDockBar* GetDockBar(DWORD overDockStyle);

    Cvx::CPoint m_ptLast;
    Cvx::CRect m_rectLast;
    Cvx::CSize m_sizeLast;
    BOOL m_bDitherLast = FALSE;
    /// During a resize: the requested rectangle.
    Cvx::CRect m_rectDragHorz;
    /// During a resize: the bar's actual rectangle.
    Cvx::CRect m_rectDragVert;
    /// During a resize: the floating frame's actual rectangle.
    Cvx::CRect m_rectFrameDragHorz;
    /// During a resize: the size of the frame's borders.
    Cvx::CRect m_rectFrameDragVert;
    /// Not owned.
    CControlBar* m_pBar;
    /// Not owned.
    CFrameWnd* m_pDockSite;
    DWORD m_dwDockStyle = 0;
    /// Where the bar would dock now; 0: it would float.
    DWORD m_dwOverDockStyle = 0;
    DWORD m_dwStyle = 0;
    /// Shift is held: try the other orientation.
    BOOL m_bFlip = FALSE;
    /// Ctrl is held: never dock.
    BOOL m_bForceFrame = FALSE;
    /// The desktop's DC during a loop. Owned then.
    CDC* m_pDC = nullptr;
    BOOL m_bDragging = FALSE;
    int m_nHitTest = 0;
    /// The fixed dock bar that the bar last docked in; 0 when none.
    UINT m_uMRUDockID = 0;
    /// In that dock bar's client coordinates.
    Cvx::CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    /// An x of NeverFloated: the bar never floated.
    Cvx::CPoint m_ptMRUFloatPos;

    static constexpr LONG NeverFloated = static_cast<LONG>(0x80000000);

private:
    void MeasureDragShapes(POINT point);
    void FitAroundPoint(RECT& rect, POINT point) const;
    void GrowToFloatingFrame(RECT& rect) const;
    BOOL LockDesktop();
    /// Undoes a mirrored layout of the desktop's DC.
    void DrawLeftToRight();
    /// Lets the desktop update again and gives its DC back.
    void UnlockDesktop();
    BOOL IsCaptureOurs() const;
    BOOL RunTrackLoop();
    void DropDocked();
    void DropFloating();
    DWORD SiteCanDock(const RECT& rect, DWORD style, CDockBar** dockBar = nullptr) const;
};

} // namespace Ryk
