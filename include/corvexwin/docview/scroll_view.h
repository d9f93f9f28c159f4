// Views whose document is larger than their window, with scroll bars and the mouse wheel.
#pragma once

#include <corvexwin/docview/view.h>

namespace Ryk {

class CBrush;

/// A view that scrolls over a total size given in logical units of a mapping mode, or that
/// scales the whole document to its window.
class YEX_API CScrollView : public CView {
    YEX_EXPORTED_CLASS(CScrollView, CView)
    YEX_HANDLES_MESSAGES

public:
    /// The mapping mode of scale-to-fit.
    static constexpr int ScaleToFit = -1;

    CScrollView() noexcept;
    ~CScrollView() override;

    /// A page or line size of 0 becomes a tenth of the total or of the page.
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = Cvx::CSize(),
                        SIZE line = Cvx::CSize());
    void SetScaleToFitSize(SIZE total);
    void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;

    /// Logical units; (0, 0) in scale-to-fit.
    Cvx::CPoint GetScrollPosition() const;
    /// Clamped to what the bars can reach.
    void ScrollToPosition(POINT logical);
    /// Negative where a centred document is smaller than the window.
    Cvx::CPoint GetDeviceScrollPosition() const;
    void ScrollToDevicePosition(POINT device);
    /// Fills the client area outside the document.
    void FillOutsideRect(CDC* dc, CBrush* brush);
    /// Sizes the parent frame so that the view shows the whole document.
    void ResizeParentToFit(BOOL shrinkOnly = TRUE);
    /// Moves the bars so that the device point is centred; the content is not scrolled.
    void CenterOnPoint(POINT device);
    /// Shows, hides and sizes the bars for the total size and the client area.
    void UpdateBars();

    void OnPrepareDC(CDC* dc, CPrintJobInfo* job = nullptr) override;
    BOOL OnScroll(UINT code, UINT position, BOOL doScroll = TRUE) override;
    BOOL OnScrollBy(Cvx::CSize by, BOOL doScroll = TRUE) override;
    void CalcWindowRect(RECT* rect, UINT adjustType = 0) override;

    // Handlers of the scroll view's map.

    void OnSize(UINT type, int width, int height);
    void OnHScroll(int code, int position, CWnd* scrollBar);
    void OnVScroll(int code, int position, CWnd* scrollBar);
    /// FALSE with Shift or Ctrl held, or over a splitter's pane.
    BOOL OnMouseWheel(UINT keys, short delta, Cvx::CPoint point);

protected:
    /// The room that the view's own bars take; 0 for a bar that a splitter shows.
    void GetScrollBarSizes(SIZE& bars) const;
    /// The client size without the view's own bars. FALSE when it leaves no room for them.
    BOOL GetTrueClientSize(SIZE& client, SIZE& bars) const;
    /// Which bars the client size needs (cx horizontal, cy vertical: TRUE or FALSE), their
    /// ranges, and the device position to move to.
    void GetScrollBarState(SIZE client, SIZE& needed, SIZE& range, POINT& move,
                           BOOL insideClient) const;
    BOOL DoMouseWheel(UINT keys, short delta, Cvx::CPoint point);
    /// A splitter turns the wheel for each pane of a row.
    friend class CSplitterWnd;

    int m_nMapMode = 0;
    Cvx::CSize m_sizeTotalLog;
    /// Scale-to-fit: the client size.
    Cvx::CSize m_sizeTotalDev;
    Cvx::CSize m_sizePageDev;
    Cvx::CSize m_sizeLineDev;
    /// A document smaller than the window is centred in it.
    BOOL m_bCenter = FALSE;
    /// Set while UpdateBars runs.
    BOOL m_bInsideUpdate = FALSE;

private:
    BOOL IsBarAvailable(int bar) const;
    void UpdateBar(int bar, BOOL needed, int total, int page, int range);
};

/// The lines that one wheel notch scrolls, looked up once for the process; 0xFFFFFFFF scrolls a
/// page.
YEX_API UINT YexGetMouseScrollLines();
/// Makes the next YexGetMouseScrollLines ask the system again, after a settings change.
YEX_API void YexForgetMouseScrollLines() noexcept;

} // namespace Ryk
