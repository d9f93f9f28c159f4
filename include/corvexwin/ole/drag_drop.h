// Drag and drop on the framework's windows: the source side of one drag, and a window's target.
#pragma once

#include <corvex/geometry.h>
#include <corvexwin/ole/interface_map.h>

#include <oleidl.h>

namespace Ryk {

class COleDataReader;
class CView;
class CWnd;

/// The source side of one drag, for COleDataSource::DoDragDrop. It also decides whether a press
/// of the mouse becomes a drag at all.
class YEX_API COleDropSource : public CCmdTarget {
    YEX_DERIVED_CLASS(COleDropSource, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    COleDropSource();

    struct YEX_API XDropSource : CInterfacePart<COleDropSource, IDropSource> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
        STDMETHODIMP GiveFeedback(DWORD effect) override;
    } m_xDropSource{this};

    /// Where the press must stay for the drag not to start, in the caller's coordinates.
    RECT m_rectStart{};
    BOOL m_bDragStarted = FALSE;
    /// MK_ buttons whose press cancels the drag.
    DWORD m_nCancelButtons = 0;
    /// MK_ buttons that must stay down while dragging.
    DWORD m_nDropButtons = 0;

    virtual SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState);
    virtual SCODE GiveFeedback(DWORD effect);
    /// Captures the mouse for the window until the drag starts or is given up. TRUE: it
    /// started.
    virtual BOOL WaitForDragStart(CWnd* window);

    /// Pixels, read once from the user's settings.
    static UINT DragMinDist();
    /// Milliseconds, read once from the user's settings.
    static UINT DragDelay();
};

/// Makes a window a drop target: the drop calls of COM become calls of the window's view, with
/// a reader over the dragged data, and the view scrolls while the cursor rests near its edge.
class YEX_API COleDropTarget : public CCmdTarget {
    YEX_DERIVED_CLASS(COleDropTarget, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    COleDropTarget();
    /// Revokes the target when it is still registered.
    ~COleDropTarget() override;

    /// FALSE leaves nothing locked or registered.
    BOOL Register(CWnd* window);
    /// Nothing when not registered.
    virtual void Revoke();

    // A window that is not a view accepts nothing.

    virtual DWORD OnDragEnter(CWnd* window, COleDataReader* data, DWORD keyState,
                              Cvx::CPoint point);
    virtual DWORD OnDragOver(CWnd* window, COleDataReader* data, DWORD keyState, Cvx::CPoint point);
    virtual BOOL OnDrop(CWnd* window, COleDataReader* data, DWORD effect, Cvx::CPoint point);
    /// -1: not handled, so that OnDrop is asked.
    virtual DWORD OnDropExtended(CWnd* window, COleDataReader* data, DWORD defaultEffect,
                                 DWORD allowedEffects, Cvx::CPoint point);
    virtual void OnDragLeave(CWnd* window);
    /// DROPEFFECT_SCROLL with the effect when the drag scrolls the view; DROPEFFECT_NONE when it
    /// does not, which lets the handlers decide.
    virtual DWORD OnAutoScroll(CWnd* window, DWORD keyState, Cvx::CPoint point);

    /// Null when not registered.
    HWND GetWindow() const noexcept { return m_hTargetWindow; }

    struct YEX_API XDropTarget : CInterfacePart<COleDropTarget, IDropTarget> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point,
                               DWORD* effect) override;
        STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
        STDMETHODIMP DragLeave() override;
        STDMETHODIMP Drop(IDataObject* dataObject, DWORD keyState, POINTL point,
                          DWORD* effect) override;
    } m_xDropTarget{this};

    /// Pixels, read once from the user's settings.
    static UINT DragScrollInset();
    /// Milliseconds, read once from the user's settings.
    static UINT DragScrollDelay();
    static UINT DragScrollInterval();

private:
    static constexpr UINT NoScroll = 0xFFFF;

    DWORD TrackDrag(DWORD keyState, POINTL point, DWORD allowedEffects, bool entering);
    CWnd* TargetWindow() const;
    bool ScrollView(CWnd* window, UINT code, BOOL doScroll);
    /// The scroll code of a point in the band inside the view's edges, else NoScroll.
    UINT ScrollCodeAt(CView* view, Cvx::CPoint point) const;
    void ScrollInBand(CWnd* window, UINT code);
    void LeaveBand(CWnd* window, DWORD keyState, Cvx::CPoint point);

    HWND m_hTargetWindow = nullptr;
    /// One reference held from DragEnter to DragLeave or Drop.
    IDataObject* m_pDataObject = nullptr;
    UINT m_nLastScrollCode = NoScroll;
    DWORD m_nLastScrollTick = 0;
    UINT m_nScrollDelay = 0;
};

} // namespace Ryk
