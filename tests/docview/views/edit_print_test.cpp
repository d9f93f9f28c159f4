#include "views_fixture.h"

#include <corvexwin/docview/print_job_info.h>

#include <string>

using namespace Ryk;

namespace {

class CPagedEditView : public CEditView {
    YEX_RUNTIME_CLASS(CPagedEditView, CEditView)

public:
    using CEditView::m_aPageStart;
};

/// An edit view, and a DC that stands in for a printer: a memory DC in the view's font.
struct CPrintingEditView {
    CPrintingEditView() : view(new CPagedEditView)
    {
        REQUIRE(frame.Adopt(view));
        REQUIRE(printer.CreateCompatibleDC(nullptr));
        font = reinterpret_cast<HFONT>(view->SendMessage(WM_GETFONT));
        ::SelectObject(printer.m_hAttributeDC, font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(printer.m_hAttributeDC, &metrics);
        lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    }

    /// Without ES_AUTOHSCROLL the view breaks lines at the width.
    void WrapWords() { view->ModifyStyle(ES_AUTOHSCROLL, 0); }

    int Width(const std::wstring& text)
    {
        SIZE size{};
        ::GetTextExtentPoint32W(printer.m_hAttributeDC, text.c_str(), static_cast<int>(text.size()),
                                &size);
        return size.cx;
    }

    Test::CFrameHost frame;
    CPagedEditView* view;
    CDC printer;
    HFONT font = nullptr;
    int lineHeight = 0;
};

} // namespace

TEST_CASE("a soft line break, two carriage returns and a line feed, ends one line")
{
    CPrintingEditView printing;
    printing.view->SetWindowText(L"ab\r\r\ncd\r\nef");
    RECT rect{0, 0, 1000, 1000};
    CHECK(printing.view->PrintInsideRect(&printing.printer, rect, 0, 100) == 11);
    CHECK(rect.bottom == 3 * printing.lineHeight);
}

TEST_CASE("word wrap breaks at the last space that fits, and a long word at the width")
{
    CPrintingEditView printing;
    printing.WrapWords();
    const std::wstring text = L"hello world";
    printing.view->SetWindowText(text.c_str());
    RECT line{0, 0, printing.Width(L"hello wor"), printing.lineHeight};
    CHECK(printing.view->PrintInsideRect(&printing.printer, line, 0, 100) == 6);

    const std::wstring word(40, L'm');
    printing.view->SetWindowText(word.c_str());
    const int width = printing.Width(L"mmmmmmm") + 1;
    RECT narrow{0, 0, width, printing.lineHeight};
    CHECK(printing.view->PrintInsideRect(&printing.printer, narrow, 0, 100) == 7);
    RECT tall{0, 0, width, 100 * printing.lineHeight};
    CHECK(printing.view->PrintInsideRect(&printing.printer, tall, 0, 100) == 40);
    CHECK(tall.bottom == 6 * printing.lineHeight);
}

TEST_CASE("pages are laid out ahead up to the one asked for, and printing ends with the text")
{
    CPrintingEditView printing;
    CPagedEditView* view = printing.view;
    std::wstring text;
    for (int line = 0; line < 400; ++line)
        text += L"line\r\n";
    view->SetWindowText(text.c_str());
    const int linesPerPage =
        ::GetDeviceCaps(printing.printer.m_hAttributeDC, VERTRES) / printing.lineHeight;
    const int pages = (400 + linesPerPage - 1) / linesPerPage;
    REQUIRE(pages >= 3);

    CPrintJobInfo job;
    view->OnBeginPrinting(&printing.printer, &job);
    job.m_nCurPage = 3;
    view->OnPrepareDC(&printing.printer, &job);
    CHECK(job.m_bContinuePrinting);
    CHECK(job.m_nCurPage == 3);
    REQUIRE(view->m_aPageStart.GetSize() == 3);
    CHECK(view->m_aPageStart.GetAt(1) == static_cast<UINT>(linesPerPage * 6));
    CHECK(view->m_aPageStart.GetAt(2) == static_cast<UINT>(2 * linesPerPage * 6));

    job.m_nCurPage = static_cast<UINT>(pages + 1);
    view->OnPrepareDC(&printing.printer, &job);
    CHECK_FALSE(job.m_bContinuePrinting);
    CHECK(view->m_aPageStart.GetSize() == pages);
    view->OnEndPrinting(&printing.printer, &job);
    CHECK(view->m_aPageStart.GetSize() == 0);
}
