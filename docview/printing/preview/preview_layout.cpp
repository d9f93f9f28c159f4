// Where the preview's pages lie: the page areas, the zoom, and paging and scrolling.
#include <corvexwin/docview/preview_view.h>

#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/framework/sys_data.h>

namespace Ryk {
namespace {

/// The margin around the pages, in pixels.
constexpr int PageMargin = 8;
/// What a page's border and shadow add to its size.
constexpr int PageBorder = 3;
/// The highest page that the vertical bar can stand for, and the widest range of pages.
constexpr UINT LastBarPage = 0x7FFF;
/// Systems before this version word know no scroll-bar page size.
constexpr WORD FirstVersionWithScrollInfo = 0x333;
// With a page size of 1 the thumb can reach nMax itself, because the highest position a scroll bar
// allows is nMax - nPage + 1. A larger value would put the last pages out of the thumb's reach.
constexpr int BarPageSize = 1;
/// A page step of the bar moves by a tenth of the pages, rounded up.
constexpr UINT PageStepDivisor = 10;
// In a zoomed view, one line step scrolls a tenth of the window's width or height.
constexpr int LineStepDivisor = 10;

// A ratio is a numerator in cx over a denominator in cy, and both sides are scaled by the same
// one. MulDiv works with a 64-bit product and rounds to the nearest: 850 scaled by 400/1100 gives
// 309.
Cvx::CSize Scaled(SIZE size, SIZE ratio)
{
    return {::MulDiv(size.cx, ratio.cx, ratio.cy), ::MulDiv(size.cy, ratio.cx, ratio.cy)};
}

// Derives the ratio from the fitted one, n/d. Below 1:1, ZoomIn is 1:1 and ZoomMiddle lies halfway
// there: 400/1000 gives 1/1 and 700/1000. From 1:1 upwards, going to 1:1 would shrink the page, so
// the steps go beyond the fit instead: 1200/1000 gives 1400/1000 and 1300/1000.
Cvx::CSize ZoomedRatio(Cvx::CSize zoomOut, int state)
{
    const int n = zoomOut.cx;
    const int d = zoomOut.cy;
    switch (state) {
    case CPreviewView::ZoomMiddle:
        return n < d ? Cvx::CSize((n + d) / 2, d) : Cvx::CSize((3 * n - d) / 2, d);
    case CPreviewView::ZoomIn:
        return n < d ? Cvx::CSize(1, 1) : Cvx::CSize(2 * n - d, d);
    default:
        return zoomOut;
    }
}

} // namespace

// Callers may pass a page beyond the range, such as the current page plus a step, and rely on the
// clamping here.
void CPreviewView::SetCurrentPage(UINT page, BOOL clearRatios)
{
    const UINT last = m_pPreviewInfo->GetMaxPage();
    const UINT first = m_pPreviewInfo->GetMinPage();
    if (page > last)
        page = last;
    // Applied after the upper bound, so the first page wins if the range is empty.
    if (page < first)
        page = first;
    m_nCurrentPage = page;
    // Only the zoomed-out view uses the vertical bar for page numbers; in a zoomed one it scrolls
    // within the page.
    if (!IsZoomed())
        SetScrollPos(SB_VERT, static_cast<int>(page), TRUE);
    // A zero cx discards the ratio of each page record, as OnSize does too. DoZoom passes FALSE
    // when it zooms in, because it fills the first record itself straight afterwards.
    if (clearRatios) {
        for (YEX_PREVIEW_PAGE& info : m_pageInfoArray)
            info.sizeScaleRatio.cx = 0;
    }
    Invalidate(TRUE);
}

// Page numbers are unsigned, so a plain subtraction could wrap round to a huge page, which
// SetCurrentPage would clamp to the last one. With a first page of 1, going back 3 from page 2
// gives 1, and going back 3 from page 5 gives 2.
UINT CPreviewView::PageBefore(UINT count) const
{
    const UINT first = m_pPreviewInfo->GetMinPage();
    return m_nCurrentPage > first && m_nCurrentPage - first > count ? m_nCurrentPage - count
                                                                    : first;
}

void CPreviewView::ShowPageBar()
{
    const UINT first = m_pPreviewInfo->GetMinPage();
    const UINT last = m_pPreviewInfo->GetMaxPage();
    // The difference is unsigned: a last page just below the first wraps to a huge value and hides
    // the bar as well.
    if (last > LastBarPage || last - first > LastBarPage) {
        ShowScrollBar(SB_VERT, FALSE);
        return;
    }
    if (YexSystemData.m_wSystemVersion < FirstVersionWithScrollInfo) {
        SetScrollRange(SB_VERT, static_cast<int>(first), static_cast<int>(last), FALSE);
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // The position is left out of the mask. Callers follow up with SetCurrentPage, which sets it
    // and redraws the bar.
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = static_cast<int>(first);
    info.nMax = static_cast<int>(last);
    info.nPage = BarPageSize;
    SetScrollInfo(SB_VERT, &info, FALSE);
}

// Returns the room for one page without its margins and, as a side effect, sets
// m_nSecondPageOffset, which SetScaledSize reads. With two pages and a width of 1000, each page
// gets (1000 - 24) / 2 = 488 and the offset is 496. The second page's slot then starts at 8 + 496
// = 504, one margin after the first slot's end at 496.
Cvx::CSize CPreviewView::CalcPageDisplaySize()
{
    Cvx::CSize area;
    Cvx::CSize bars;
    GetTrueClientSize(area, bars);
    const UINT last = m_pPreviewInfo->GetMaxPage();
    // Room for the vertical bar is taken off only when it pages through a known range of more than
    // one page.
    if (!IsZoomed() && last != CPrintJobInfo::OpenPageRange && last != m_pPreviewInfo->GetMinPage())
        area.cx -= bars.cx;
    m_nSecondPageOffset = (area.cx - PageMargin) / 2;
    area.cy -= 2 * PageMargin;
    area.cx = m_nPages == 2 ? (area.cx - 3 * PageMargin) / 2 : area.cx - 2 * PageMargin;
    return area;
}

// Picks the tighter of the two fits, so that the whole page shows. For a page of 850 by 1100, an
// area of 500 by 400 needs a width of only 309, so the height decides: 400/1100. An area of 300 by
// 400 is too narrow for 309, so the width decides: 300/850.
Cvx::CSize CPreviewView::CalcScaleRatio(SIZE area, SIZE page)
{
    if (area.cx < ::MulDiv(page.cx, area.cy, page.cy))
        return {area.cx, page.cx};
    return {area.cy, page.cy};
}

// Converts printer dots to screen pixels at the same physical size: 5100 dots at 600 per inch are
// 816 pixels at 96 per inch.
Cvx::CSize CPreviewView::PrinterToScreen(SIZE printer) const
{
    return {::MulDiv(printer.cx, YexSystemData.m_nPixelsPerInchX, m_sizePrinterPPI.cx),
            ::MulDiv(printer.cy, YexSystemData.m_nPixelsPerInchY, m_sizePrinterPPI.cy)};
}

// The argument is an index into the page records, not a page number. The unscaled size and the
// fitted ratio must be stored before SetScaledSize, which works from both.
void CPreviewView::PositionPage(UINT page)
{
    const Cvx::CSize area = CalcPageDisplaySize();
    // Only a printer answers: anything else leaves the size at zero.
    POINT physical{};
    m_dcPrint.Escape(GETPHYSPAGESIZE, 0, nullptr, &physical);
    YEX_PREVIEW_PAGE& info = m_pPageInfo[page];
    info.sizeUnscaled = PrinterToScreen(Cvx::CSize(physical.x, physical.y));
    info.sizeZoomOutRatio = CalcScaleRatio(area, info.sizeUnscaled);
    SetScaledSize(page);
}

// Needs sizeUnscaled and sizeZoomOutRatio in the record, from PositionPage or from the copy in
// DoZoom.
void CPreviewView::SetScaledSize(UINT page)
{
    YEX_PREVIEW_PAGE& info = m_pPageInfo[page];
    info.sizeScaleRatio = ZoomedRatio(info.sizeZoomOutRatio, m_nZoomState);
    const Cvx::CSize scaled = Scaled(info.sizeUnscaled, info.sizeScaleRatio);
    info.rectScreen = Cvx::CRect(PageMargin, PageMargin, PageMargin + PageBorder + scaled.cx,
                                 PageMargin + PageBorder + scaled.cy);
    const Cvx::CSize area = CalcPageDisplaySize();
    // A zoomed page stays at the top left margin and is scrolled; the total adds a margin on both
    // sides.
    if (IsZoomed()) {
        const Cvx::CSize total(info.rectScreen.Width() + 2 * PageMargin,
                               info.rectScreen.Height() + 2 * PageMargin);
        SetScrollSizes(MM_TEXT, total, area);
        return;
    }
    // The rectangle already starts at the margin and the area excludes margins, so half of the
    // spare room centres it.
    info.rectScreen.Offset((area.cx - info.rectScreen.Width()) / 2 - 1,
                           (area.cy - info.rectScreen.Height()) / 2 - 1);
    if (page == 1)
        info.rectScreen.Offset(m_nSecondPageOffset, 0);
}

// Expects m_nZoomState to hold the new state already. The page is the index of the page to zoom,
// and the point is a place on it in unscaled pixels, as FindPageRect gives it.
void CPreviewView::DoZoom(UINT page, POINT point)
{
    if (!IsZoomed()) {
        m_nPages = m_nZoomOutPages;
        ShowScrollBar(SB_HORZ, FALSE);
        ShowScrollBar(SB_VERT, TRUE);
        // Must follow the showing of the bar, because it hides the bar again when the range is too
        // large for it.
        ShowPageBar();
        SetCurrentPage(m_nCurrentPage, TRUE);
        return;
    }
    m_nPages = 1;
    // A zoomed view shows one page, from the first record, so the chosen page's sizes are copied
    // there before SetScaledSize(0) uses them.
    YEX_PREVIEW_PAGE& first = m_pPageInfo[0];
    first.sizeZoomOutRatio = m_pPageInfo[page].sizeZoomOutRatio;
    first.sizeUnscaled = m_pPageInfo[page].sizeUnscaled;
    // Zooming the second page of a pair makes it the current one: with page 4 current, index 1
    // leads to page 5.
    SetCurrentPage(m_nCurrentPage + page, FALSE);
    SetScaledSize(0);
    // The clicked page's own record may still hold the zoomed-out ratio: the first record has the
    // new one.
    const Cvx::CSize scaled = Scaled(Cvx::CSize(point.x, point.y), first.sizeScaleRatio);
    const Cvx::CPoint centre = first.rectScreen.TopLeft() + scaled;
    CenterOnPoint(centre);
}

// On a hit, the point becomes a place on the page at unscaled size and the index goes to page: 88
// pixels into a page shown at 400/1100 become 242. On a miss, both arguments stay as they were.
BOOL CPreviewView::FindPageRect(POINT& point, UINT& page)
{
    Cvx::CPoint at = point;
    if (IsZoomed()) {
        // In a zoomed view the page rectangle is in scrolled coordinates, so the scroll position
        // is added to the window point first.
        const Cvx::CPoint scrolled = GetDeviceScrollPosition();
        at.Offset(scrolled.x, scrolled.y);
    }
    for (UINT index = 0; index < m_nPages; ++index) {
        const YEX_PREVIEW_PAGE& info = m_pPageInfo[index];
        if (!info.rectScreen.Contains(at))
            continue;
        const Cvx::CSize inPage = at - info.rectScreen.TopLeft();
        point.x = ::MulDiv(inPage.cx, info.sizeScaleRatio.cy, info.sizeScaleRatio.cx);
        point.y = ::MulDiv(inPage.cy, info.sizeScaleRatio.cy, info.sizeScaleRatio.cx);
        page = index;
        return TRUE;
    }
    return FALSE;
}

// Each click on a page moves one zoom state on, and a click in ZoomIn wraps round to 0. Clicks
// beside the pages do nothing.
void CPreviewView::OnLButtonDown(UINT /*keys*/, Cvx::CPoint point)
{
    UINT page = 0;
    if (FindPageRect(point, page))
        SetZoomState((m_nZoomState + 1) % (ZoomIn + 1), page, point);
}

void CPreviewView::OnSize(UINT type, int width, int height)
{
    if (IsZoomed()) {
        m_sizePageDev = Cvx::CSize(width, height);
        m_sizeLineDev = Cvx::CSize(width / LineStepDivisor, height / LineStepDivisor);
        CScrollView::OnSize(type, width, height);
        return;
    }
    // The fit depends on the window's size, so the old ratios no longer hold.
    for (YEX_PREVIEW_PAGE& info : m_pageInfoArray)
        info.sizeScaleRatio.cx = 0;
    Default();
}

void CPreviewView::OnVScroll(int code, int position, CWnd* scrollBar)
{
    if (IsZoomed())
        CScrollView::OnVScroll(code, position, scrollBar);
    else
        ScrollPages(code, position);
}

// The zoomed-out view has no horizontal bar, so there is nothing to scroll.
void CPreviewView::OnHScroll(int code, int position, CWnd* scrollBar)
{
    if (IsZoomed())
        CScrollView::OnHScroll(code, position, scrollBar);
}

void CPreviewView::ScrollPages(int code, int position)
{
    const UINT first = m_pPreviewInfo->GetMinPage();
    const UINT last = m_pPreviewInfo->GetMaxPage();
    // With pages 1 to 25 the step is (24 + 9) / 10 = 3. The rounding up keeps it at 1 or more
    // whenever there are two pages.
    const UINT step = (last - first + PageStepDivisor - 1) / PageStepDivisor;
    switch (code) {
    case SB_LINEUP:
        SetCurrentPage(PageBefore(1), TRUE);
        break;
    case SB_LINEDOWN:
        // Going past the last page is left to the clamping in SetCurrentPage.
        SetCurrentPage(m_nCurrentPage + 1, TRUE);
        break;
    case SB_PAGEUP:
        SetCurrentPage(PageBefore(step), TRUE);
        break;
    case SB_PAGEDOWN:
        SetCurrentPage(m_nCurrentPage + step, TRUE);
        break;
    case SB_THUMBPOSITION:
        SetCurrentPage(static_cast<UINT>(position), TRUE);
        break;
    case SB_TOP:
        SetCurrentPage(first, TRUE);
        break;
    case SB_BOTTOM:
        SetCurrentPage(last, TRUE);
        break;
    default:
        // The thumb is being dragged: the page follows when it is let go.
        break;
    }
}

} // namespace Ryk
