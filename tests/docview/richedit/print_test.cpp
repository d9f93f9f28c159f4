#include "richedit_fixture.h"

#include <corvexwin/docview/print_job_info.h>

using namespace Ryk;
using Test::CRichEditHost;

namespace {

/// A control that fits a fixed number of characters on a page: the system's control of this
/// generation does not always lay pages out.
class CPagedView : public Test::CNotingRichEditView {
public:
    explicit CPagedView(long perPage) : m_nPerPage(perPage) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != EM_FORMATRANGE)
            return CRichEditView::WindowProc(message, wParam, lParam);
        if (!lParam) {
            ++layoutsDropped;
            return 0;
        }
        auto& range = *reinterpret_cast<FORMATRANGE*>(lParam);
        if (wParam) {
            drawn.push_back(range.chrg.cpMin);
            lastRange = range;
        }
        // The area that the text used.
        range.rc.bottom = range.rc.top + UsedHeight;
        const auto length = static_cast<long>(SendMessage(WM_GETTEXTLENGTH));
        return std::min(range.chrg.cpMin + m_nPerPage, length);
    }

    static constexpr int UsedHeight = 300;

    std::vector<long> drawn;
    FORMATRANGE lastRange = {};
    int layoutsDropped = 0;

private:
    long m_nPerPage;
};

struct CPrinting {
    explicit CPrinting(long perPage) : view(new CPagedView(perPage)), host(view)
    {
        host.SetText(std::wstring(250, L'x').c_str());
        REQUIRE(dc.CreateCompatibleDC(nullptr));
    }

    /// As the print loop does it: pages until the view says that the text has ended.
    UINT PrintAll()
    {
        view->OnBeginPrinting(&dc, &job);
        UINT page = 1;
        for (; page <= job.GetMaxPage(); ++page) {
            job.m_nCurPage = page;
            view->OnPrepareDC(&dc, &job);
            if (!job.m_bContinuePrinting)
                break;
            view->OnPrint(&dc, &job);
        }
        view->OnEndPrinting(&dc, &job);
        return page - 1;
    }

    CPagedView* view;
    CRichEditHost host;
    CDC dc;
    CPrintJobInfo job;
};

} // namespace

TEST_CASE("pages start where the control stopped, and the last one sets the maximum page")
{
    CPrinting printing(100);
    printing.view->m_rectMargin = Cvx::CRect(1440, 720, 1440, 720);
    CHECK(printing.PrintAll() == 3);
    CHECK(printing.view->drawn == std::vector<long>{0, 100, 200});
    CHECK(printing.job.GetMaxPage() == 3);
    CHECK(printing.view->m_aPageStart.GetSize() == 0);

    const FORMATRANGE& last = printing.view->lastRange;
    CHECK(Cvx::CRect(last.rc) == Cvx::CRect(1440, 720, 10800, 15120));
    CHECK(Cvx::CRect(last.rcPage) == Cvx::CRect(0, 0, 12240, 15840));
    CHECK(last.chrg.cpMax == -1);
    CHECK(last.hdc == printing.dc.m_hOutputDC);
    CHECK(last.hdcTarget == printing.dc.m_hAttributeDC);
}

TEST_CASE("preparing a page past the end lays the others out and ends the job")
{
    CPrinting printing(100);
    printing.view->OnBeginPrinting(&printing.dc, &printing.job);
    printing.job.m_nCurPage = 5;
    printing.view->OnPrepareDC(&printing.dc, &printing.job);
    CHECK_FALSE(printing.job.m_bContinuePrinting);
    CHECK(printing.job.m_nCurPage == 5);
    CHECK(printing.view->drawn == std::vector<long>{0, 100, 200});
    CHECK(printing.view->m_aPageStart.GetSize() == 3);

    SUBCASE("a page that is there keeps the job going")
    {
        printing.job.m_bContinuePrinting = TRUE;
        printing.job.m_nCurPage = 3;
        printing.view->OnPrepareDC(&printing.dc, &printing.job);
        CHECK(printing.job.m_bContinuePrinting);
    }
    printing.view->OnEndPrinting(&printing.dc, &printing.job);
}

TEST_CASE("a page that takes no text is the last page")
{
    CPrinting printing(0);
    CHECK(printing.PrintAll() == 1);
    CHECK(printing.job.GetMaxPage() == 1);
    CHECK(printing.view->drawn == std::vector<long>{0});
}

TEST_CASE("text laid out in a rectangle gives back the area it used, drawn or not")
{
    CPrinting printing(100);
    CPagedView& view = *printing.view;
    RECT rect = {100, 200, 5000, 9000};
    CHECK(view.PrintInsideRect(&printing.dc, rect, 50, -1, FALSE) == 150);
    CHECK(Cvx::CRect(rect) == Cvx::CRect(100, 200, 5000, 500));
    CHECK(view.drawn.empty());
    CHECK(view.layoutsDropped == 2);

    CHECK(view.PrintInsideRect(&printing.dc, rect, 200, -1, TRUE) == 250);
    CHECK(view.drawn == std::vector<long>{200});
    CHECK(Cvx::CRect(view.lastRange.rcPage) == Cvx::CRect(100, 200, 5000, 500));
}

TEST_CASE("without a printer the paper is letter size and wrapping to it uses the screen")
{
    CRichEditHost host;
    CRichEditView& view = *host.View();
    view.m_sizePaper = Cvx::CSize(1000, 1000);
    view.OnPrinterChanged(CDC());
    CHECK(view.m_sizePaper == Cvx::CSize(12240, 15840));

    view.m_nWordWrap = CRichEditView::WrapToTargetDevice;
    view.WrapChanged();
    CHECK(view.m_dcTarget.m_hOutputDC != nullptr);
}
