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
        if (!lParam)
            return 0;
        const auto& range = *reinterpret_cast<const FORMATRANGE*>(lParam);
        if (wParam) {
            drawn.push_back(range.chrg.cpMin);
            lastRange = range;
        }
        const auto length = static_cast<long>(SendMessage(WM_GETTEXTLENGTH));
        return std::min(range.chrg.cpMin + m_nPerPage, length);
    }

    std::vector<long> drawn;
    FORMATRANGE lastRange = {};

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
