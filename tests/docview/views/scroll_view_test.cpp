#include "views_fixture.h"

#include <support/program_run.h>

using namespace Ryk;

namespace {

class CTestScrollView : public CScrollView {
    YEX_RUNTIME_CLASS(CTestScrollView, CScrollView)

public:
    void OnDraw(CDC* /*dc*/) override {}

    using CScrollView::m_bCenter;
    using CScrollView::m_sizeTotalDev;
};

struct CHostedScrollView {
    CHostedScrollView() : view(new CTestScrollView) { REQUIRE(frame.Adopt(view)); }

    Cvx::CPoint Position() const
    {
        return {view->GetScrollPos(SB_HORZ), view->GetScrollPos(SB_VERT)};
    }

    Test::CFrameHost frame;
    CTestScrollView* view;
};

struct CSizes {
    int mapMode = 0;
    Cvx::CSize total;
    Cvx::CSize page;
    Cvx::CSize line;
};

CSizes SizesOf(const CScrollView& view)
{
    CSizes sizes;
    view.GetDeviceScrollSizes(sizes.mapMode, sizes.total, sizes.page, sizes.line);
    return sizes;
}

bool HasBars(const CWnd& view)
{
    return (view.GetStyle() & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL);
}

} // namespace

TEST_CASE("scroll sizes take a tenth of the total as a page and a tenth of a page as a line")
{
    CHostedScrollView hosted;
    CTestScrollView* view = hosted.view;
    view->SetScrollSizes(MM_TEXT, Cvx::CSize(1000, 2000));
    const CSizes sizes = SizesOf(*view);
    CHECK(sizes.mapMode == MM_TEXT);
    CHECK(sizes.total == Cvx::CSize(1000, 2000));
    CHECK(sizes.page == Cvx::CSize(100, 200));
    CHECK(sizes.line == Cvx::CSize(10, 20));
    CHECK(HasBars(*view));

    SUBCASE("a bottom request stops at the bar's limit")
    {
        view->OnScroll(ViewScroll::Vertical(SB_BOTTOM), 0);
        SCROLLINFO bar{};
        REQUIRE(view->GetScrollInfo(SB_VERT, &bar, SIF_RANGE | SIF_PAGE));
        CHECK(bar.nMax == 1999);
        const int limit = view->GetScrollLimit(SB_VERT);
        CHECK(limit == 2000 - static_cast<int>(bar.nPage));
        CHECK(hosted.Position() == Cvx::CPoint(0, limit));
        CHECK(view->GetScrollPosition() == Cvx::CPoint(0, limit));
    }
    SUBCASE("lines and pages move by their sizes, and a released thumb does not move")
    {
        view->OnScroll(ViewScroll::Vertical(SB_LINEDOWN), 0);
        view->OnScroll(ViewScroll::Horizontal(SB_PAGEDOWN), 0);
        CHECK(hosted.Position() == Cvx::CPoint(100, 20));
        CHECK_FALSE(view->OnScroll(ViewScroll::Vertical(SB_THUMBPOSITION), 300));
        CHECK(hosted.Position() == Cvx::CPoint(100, 20));
        CHECK(view->OnScroll(ViewScroll::Vertical(SB_THUMBTRACK), 300));
        CHECK(hosted.Position() == Cvx::CPoint(100, 300));
        view->OnScroll(ViewScroll::Horizontal(SB_TOP), 0);
        CHECK(hosted.Position() == Cvx::CPoint(0, 300));
        CHECK_FALSE(view->OnScroll(ViewScroll::Horizontal(SB_LINEUP), 0));
    }
    SUBCASE("the bar messages scroll the view")
    {
        view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        CHECK(hosted.Position() == Cvx::CPoint(0, 200));
    }
    SUBCASE("the DC's origin follows the scroll position")
    {
        view->ScrollToPosition(Cvx::CPoint(30, 40));
        CClientDC dc(view);
        view->OnPrepareDC(&dc);
        POINT origin{};
        ::GetViewportOrgEx(dc.m_hAttributeDC, &origin);
        CHECK(Cvx::CPoint(origin) == Cvx::CPoint(-30, -40));
    }
    SUBCASE("a position beyond the end is held at the limit")
    {
        view->ScrollToPosition(Cvx::CPoint(5000, -5));
        CHECK(hosted.Position() == Cvx::CPoint(view->GetScrollLimit(SB_HORZ), 0));
    }
    SUBCASE("centring on a point moves the bars")
    {
        const Cvx::CSize client = Test::ClientSizeOf(*view);
        view->CenterOnPoint(Cvx::CPoint(500, 1000));
        CHECK(hosted.Position() == Cvx::CPoint(500 - client.cx / 2, 1000 - client.cy / 2));
    }
}

TEST_CASE("mapping modes whose y grows upward still give positive device heights")
{
    CHostedScrollView hosted;
    hosted.view->SetScrollSizes(MM_LOENGLISH, Cvx::CSize(1000, 1000));
    const CSizes sizes = SizesOf(*hosted.view);
    CHECK(sizes.total.cx > 0);
    CHECK(sizes.total.cy > 0);
    CHECK(sizes.page.cy == sizes.total.cy / 10);

    // Down is negative in logical units, and positive on the bar.
    hosted.view->ScrollToPosition(Cvx::CPoint(0, -100));
    CHECK(hosted.Position().y > 0);
    CHECK(hosted.view->GetScrollPosition() == Cvx::CPoint(0, -100));
}

TEST_CASE("a document smaller than its window needs no bars, and a centred one is drawn centred")
{
    CHostedScrollView hosted;
    CTestScrollView* view = hosted.view;
    view->m_bCenter = TRUE;
    view->SetScrollSizes(MM_TEXT, Cvx::CSize(100, 80));
    CHECK((view->GetStyle() & (WS_HSCROLL | WS_VSCROLL)) == 0);
    const Cvx::CSize client = Test::ClientSizeOf(*view);
    const Cvx::CPoint expected(-((client.cx - 100) / 2), -((client.cy - 80) / 2));
    CHECK(view->GetDeviceScrollPosition() == expected);
}

TEST_CASE("scale to fit hides the bars and always sits at the origin")
{
    CHostedScrollView hosted;
    CTestScrollView* view = hosted.view;
    view->SetScrollSizes(MM_TEXT, Cvx::CSize(1000, 2000));
    view->ScrollToPosition(Cvx::CPoint(50, 60));
    view->SetScaleToFitSize(Cvx::CSize(1000, 2000));
    CHECK((view->GetStyle() & (WS_HSCROLL | WS_VSCROLL)) == 0);
    CHECK(view->GetScrollPosition() == Cvx::CPoint());
    CHECK(view->m_sizeTotalDev == Test::ClientSizeOf(*view));
}

TEST_CASE("the mouse wheel scrolls by lines, a page at most, and not with Ctrl or Shift")
{
    CHostedScrollView hosted;
    CTestScrollView* view = hosted.view;
    view->SetScrollSizes(MM_TEXT, Cvx::CSize(1000, 2000));
    const UINT lines = YexGetMouseScrollLines();
    REQUIRE(lines != WHEEL_PAGESCROLL);
    const int step = std::min(static_cast<int>(lines) * 20, 200);

    CHECK(view->OnMouseWheel(0, -WHEEL_DELTA, Cvx::CPoint()));
    CHECK(hosted.Position() == Cvx::CPoint(0, step));
    CHECK_FALSE(view->OnMouseWheel(MK_CONTROL, -WHEEL_DELTA, Cvx::CPoint()));
    CHECK_FALSE(view->OnMouseWheel(MK_SHIFT, WHEEL_DELTA, Cvx::CPoint()));
    CHECK(hosted.Position() == Cvx::CPoint(0, step));
    CHECK(view->OnMouseWheel(0, WHEEL_DELTA, Cvx::CPoint()));
    CHECK(hosted.Position() == Cvx::CPoint(0, 0));
    CHECK_FALSE(view->OnMouseWheel(0, WHEEL_DELTA, Cvx::CPoint()));
}

TEST_CASE("the wheel's line count is looked up once for the process")
{
    const UINT lines = YexGetMouseScrollLines();
    UINT system = 0;
    REQUIRE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &system, 0));
    REQUIRE(SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, system + 2, nullptr, 0));
    const UINT again = YexGetMouseScrollLines();
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, system, nullptr, 0);
    CHECK(again == lines);
}

TEST_CASE("a frame resized to fit shows the whole document")
{
    CHostedScrollView hosted;
    CTestScrollView* view = hosted.view;
    view->SetScrollSizes(MM_TEXT, Cvx::CSize(200, 150));
    view->ResizeParentToFit(FALSE);
    hosted.frame->RecalcLayout();
    CHECK(Test::ClientSizeOf(*view) == Cvx::CSize(200, 150));
    CHECK((view->GetStyle() & (WS_HSCROLL | WS_VSCROLL)) == 0);
}

TEST_CASE("with one line a notch, a notch down scrolls a line and a notch up a page")
{
    Test::ProgramRun wheel(L"docview_views_wheel.exe");
    CHECK(wheel.WaitForExit(Test::TestProgramMilliseconds) == 0);
}
