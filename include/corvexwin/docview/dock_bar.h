// Dock bars, which hold other control bars in rows, and the floating frame that holds one.
// Dock bars are the invisible strips along a frame's edges, and in floating frames.
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/lists.h>
#include <corvexwin/docview/control_bar.h>
#include <corvexwin/docview/mini_frame.h>

namespace Ryk {

/// The bars array of a dock bar: element 0 is always 0; a 0 ends a row, the last row included.
/// An element up to MaxPlaceHolder is the control id of a bar that was docked there and is now
/// elsewhere; a larger one points to a docked bar.
class YEX_API CDockBar : public CControlBar {
    YEX_EXPORTED_CLASS(CDockBar, CControlBar)
    YEX_HANDLES_MESSAGES

public:
    /// Deletes itself once its window is gone; a floating frame's embedded one clears that.
    explicit CDockBar(BOOL floating = FALSE);
    /// Every bar still docked here forgets its dock bar.
    ~CDockBar() override;

    /// `style` holds bar style bits and window style bits. FALSE when the window cannot be made.
    BOOL Create(CWnd* parent, DWORD style, UINT id);

    int GetDockedCount() const;
    virtual int GetDockedVisibleCount() const;
    /// The first index other than `exclude` that holds `element` (a bar or an id), else -1.
    int FindBar(const void* element, int exclude = -1) const;
    /// Null for a row end or a place holder.
    CControlBar* GetDockedControlBar(int index) const;
    /// Puts the bar into the row that `mid` falls in, by `rect`'s leading edge; returns its index.
    int Insert(CControlBar* bar, const RECT& rect, POINT mid);

    void DockControlBar(CControlBar* bar, const RECT* screenRect = nullptr);
    /// Puts the bar back where its place holder is, else docks it as DockControlBar does.
    void ReDockControlBar(CControlBar* bar, const RECT* screenRect = nullptr);
    /// `placeHolder` 1 leaves the bar's id behind; -1 leaves other place holders alone. TRUE only
    /// when the floating frame was destroyed, together with this dock bar: touch neither then.
    BOOL RemoveControlBar(CControlBar* bar, int exclude = -1, int placeHolder = 0);
    /// `bar` may be an id.
    void RemovePlaceHolder(CControlBar* bar);
    /// Delays a show or hide of every docked bar; the number of elements visited.
    int ShowAll(BOOL show);

    void GetBarInfo(CControlBarState* info);
    void SetBarInfo(CControlBarState* info, CFrameWnd* frame);
    /// The same; `placed` holds the bars that this application of a state has placed already,
    /// which a record naming them again leaves where they are.
    void SetBarInfo(CControlBarState* info, CFrameWnd* frame, CPtrList& placed);

    Cvx::CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL IsDockBar() const override;
    void DoPaint(CDC* dc) override;

    // Handlers of the dock bar's map.

    void OnNcCalcSize(BOOL validRects, NCCALCSIZE_PARAMS* sizes);
    void OnNcPaint();
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnPaint();
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    /// Element values up to this one are place holders.
    static constexpr UINT_PTR MaxPlaceHolder = 0xFFFF;

    BOOL m_bFloating;
    /// Row ends, place holders and CControlBar pointers.
    CPtrArray m_arrBars;
    /// Set while the layout in progress only measures.
    BOOL m_bLayoutQuery = FALSE;
    /// The rectangle offered by the layout in progress; empty outside one.
    Cvx::CRect m_rectLayout;

private:
    /// The frame that lays the dock bar out: its parent frame, else its dock site.
    CFrameWnd* LayoutFrame() const;
    void DelayLayout();
    /// The bar is here already, and at that place when one is given.
    BOOL IsPlacedAt(CControlBar* bar, const RECT* screenRect) const;
    /// The bar's new index; -1 when `keepElement` leaves the array as it is.
    int PlaceBar(CControlBar* bar, const RECT* screenRect, BOOL keepElement);
    /// Takes the bar's element out of its old dock bar, or its old element out of this one other
    /// than `index`; `placeHolder` as for RemoveControlBar. The bar then belongs here.
    void LeaveOldPlace(CControlBar* bar, int index, int placeHolder);
    void AdoptBar(CControlBar* bar);
    void TakeStyleOf(CControlBar* bar);
    void SetBarPlacement(CControlBar* bar);
    void RemoveElement(int index);
    BOOL AfterRemoval();
    void RestoreBar(int index, CControlBar* bar);
    void RemovePlaceHolderFrom(UINT_PTR id, int start);
    Cvx::CSize LayoutMaximum() const;
};

/// The floating frame of bars that float: a mini frame around one dock bar.
class YEX_API CMiniDockFrameWnd : public CMiniFrameWnd {
    YEX_EXPORTED_CLASS(CMiniDockFrameWnd, CMiniFrameWnd)
    YEX_HANDLES_MESSAGES

public:
    CMiniDockFrameWnd();
    /// A frame deleted with its window still there destroys the window, dock bar first.
    ~CMiniDockFrameWnd() override;

    /// The dock bar starts on `parent` and then moves into the new frame.
    virtual BOOL Create(CWnd* parent, DWORD barStyle);
    using CMiniFrameWnd::Create;
    void RecalcLayout(BOOL notify = TRUE) override;

    // Handlers of the floating frame's map.

    void OnClose();
    void OnNcLButtonDown(UINT hitTest, Cvx::CPoint point);
    void OnNcLButtonDblClk(UINT hitTest, Cvx::CPoint point);
    int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);

    /// Embedded, so it never deletes itself.
    CDockBar m_wndDockBar;

private:
    /// The bar that stands for the frame in drags: the first one docked.
    CControlBar* FirstBar() const;
    void TrimSystemMenu();
};

} // namespace Ryk
