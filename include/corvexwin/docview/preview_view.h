// Print preview: the view that shows a view's printed pages inside the main frame.
// It shows one or two at a time, scaled to the window or zoomed in two steps.
#pragma once

#include <corvexwin/docview/scroll_view.h>
#include <corvexwin/framework/dc.h>

namespace Ryk {

class CDialogBar;
class CPreviewDC;
struct CPreviewStateInfo;

/// One page shown side by side with another.
struct YEX_PREVIEW_PAGE {
    /// Where the page lies on the screen, its border and shadow included.
    Cvx::CRect rectScreen;
    /// The page's size in screen pixels at 1:1.
    Cvx::CSize sizeUnscaled;
    /// The scale now, cx over cy; cx 0 until it is worked out at the next drawing.
    Cvx::CSize sizeScaleRatio;
    /// The scale that fits the page into its area.
    Cvx::CSize sizeZoomOutRatio;
};

/// Takes the place of the frame's main pane while a preview runs, and deletes itself with its
/// window. It owns the preview's job record, its preview DC and the frame's saved state.
class YEX_API CPreviewView : public CScrollView {
    YEX_EXPORTED_CLASS(CPreviewView, CScrollView)
    YEX_HANDLES_MESSAGES

public:
    /// The zoom states: whole pages, the middle zoom, and zoomed in.
    enum ZoomState : int { ZoomOut = 0, ZoomMiddle = 1, ZoomIn = 2 };
    /// The most pages shown side by side.
    enum : UINT { MostPages = 2 };

    CPreviewView() noexcept;
    /// Gives the printer DC back to the job record, which deletes it with itself.
    ~CPreviewView() override;

    /// Prepares and begins the view's printing into the preview. FALSE when the view refuses to
    /// prepare; the caller then closes the preview.
    BOOL SetPrintView(CView* printView);
    /// Limits the page to the job's range, and redraws.
    void SetCurrentPage(UINT page, BOOL clearRatios);
    /// Zooms to `state` around `point` of page `page` (0 or 1), in unscaled page units.
    void SetZoomState(UINT state, UINT page, POINT point);
    /// The page under the client point, which becomes a point of that page in unscaled units.
    /// FALSE off the pages.
    BOOL FindPageRect(POINT& point, UINT& page);

    // Overridables.

    /// The ratio that fits `page` into `area`, as a numerator (cx) over a denominator (cy).
    virtual Cvx::CSize CalcScaleRatio(SIZE area, SIZE page);
    /// Measures page `page` (0 or 1) and places it in its area.
    virtual void PositionPage(UINT page);
    /// Shows "Page n" or "Pages n-m" in the main window's status bar.
    virtual void OnDisplayPageNumber(UINT page, UINT pagesShown);

    void OnPrepareDC(CDC* dc, CPrintJobInfo* job = nullptr) override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    void OnDraw(CDC* dc) override;

    // Handlers of the preview's map.

    void OnSize(UINT type, int width, int height);
    int OnCreate(CREATESTRUCTW* create);
    /// Ends the preview: afterwards the view and its bar are gone.
    void OnPreviewClose();
    void OnNumPageChange();
    void OnNextPage();
    void OnPrevPage();
    /// Ends the preview and prints.
    void OnPreviewPrint();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNumPageChange(CCmdUI* item);
    void OnUpdateNextPage(CCmdUI* item);
    void OnUpdatePrevPage(CCmdUI* item);
    void OnUpdateZoomIn(CCmdUI* item);
    void OnUpdateZoomOut(CCmdUI* item);
    void OnVScroll(int code, int position, CWnd* scrollBar);
    void OnHScroll(int code, int position, CWnd* scrollBar);
    void OnLButtonDown(UINT keys, Cvx::CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

    /// The view whose preview command started the preview. Not owned.
    CView* m_pOrigView = nullptr;
    /// The view that prints the pages. Not owned.
    CView* m_pPrintView = nullptr;
    /// Owned.
    CPreviewDC* m_pPreviewDC = nullptr;
    /// The job's printer DC, which stays the job record's.
    CDC m_dcPrint;
    /// The frame's saved state. Owned.
    CPreviewStateInfo* m_pPreviewState = nullptr;
    /// The preview's bar, which deletes itself with its window.
    CDialogBar* m_pToolBar = nullptr;

protected:
    /// The area that one page gets.
    Cvx::CSize CalcPageDisplaySize();
    /// Scales page `page` by the zoom and places it.
    void SetScaledSize(UINT page);
    void DoZoom(UINT page, POINT point);

    /// The page records; points at m_pageInfoArray.
    YEX_PREVIEW_PAGE* m_pPageInfo;
    YEX_PREVIEW_PAGE m_pageInfoArray[MostPages];
    /// The pages shown while zoomed out: 1 or 2.
    UINT m_nZoomOutPages = 1;
    int m_nZoomState = ZoomOut;
    UINT m_nMaxPages = MostPages;
    /// The first page shown.
    UINT m_nCurrentPage = 1;
    /// The pages shown now: 1 or 2.
    UINT m_nPages = 1;
    /// How far right the second page's area begins.
    int m_nSecondPageOffset = 0;
    /// Loaded on first use. Owned.
    HCURSOR m_hMagnifyCursor = nullptr;
    /// The printer's pixels per inch.
    Cvx::CSize m_sizePrinterPPI;
    /// The preview's job record. Owned.
    CPrintJobInfo* m_pPreviewInfo = nullptr;

private:
    BOOL IsZoomed() const noexcept { return m_nZoomState != ZoomOut; }
    /// `count` pages before the current one, and no further back than the first page.
    UINT PageBefore(UINT count) const;
    void ShowPageBar();
    /// The printing view's OnBeginPrinting, with the window's own DC as the preview's screen.
    void BeginPrinting();
    /// Lets the printing view draw on `screen` through the preview DC; the printer's state is
    /// saved until EndPreviewOutput.
    void BeginPreviewOutput(HDC screen);
    void EndPreviewOutput();
    void ScrollPages(int code, int position);
    /// FALSE when the page lies past the document's end or the view stops: nothing was printed.
    BOOL DrawPage(CDC* screen, UINT page, Cvx::CPoint& origin);
    /// The printer's page in the logical units that the printing view chose.
    Cvx::CRect PrintableArea() const;
    /// Measures the page when it needs it, and draws its frame and its white paper.
    void DrawPageFrame(CDC* screen, UINT index, Cvx::CPoint& origin);
    /// Lets the printing view print the page into its frame.
    void PrintPageContents(UINT index, Cvx::CPoint origin);
    Cvx::CSize PrinterToScreen(SIZE printer) const;
    /// Loaded on first use; null when no module holds it.
    HCURSOR MagnifyCursor();
};

} // namespace Ryk
