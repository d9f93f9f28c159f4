// Print preview in a frame with a menu, a tool bar and a status bar, of pages that the PostScript
// printer lays out.
#include "postscript_printer.h"

#include <support/testing.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_app.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Ryk;

namespace {

using Events = std::vector<std::string>;

// Dereferences the pointer unchecked, so the module must already have its application object.
CWinApp& Application()
{
    return *YexGetModuleState()->m_pApplication;
}

/// A view of a number of pages, each printed with its number, that notes its printing hooks.
class CNumberedPagesView : public CView {
    YEX_RUNTIME_CLASS(CNumberedPagesView, CView)
    YEX_HANDLES_MESSAGES

public:
    // Page content comes from OnPrint alone, so the view's own window stays empty.
    void OnDraw(CDC*) override {}

    BOOL OnPreparePrinting(CPrintJobInfo* job) override
    {
        // Noted before the early returns, so a refused preparation appears in the events too.
        events.push_back("OnPreparePrinting");
        if (refuse)
            return FALSE;
        // Hands the job to the base class without setting a printer DC or a last page.
        if (withoutPrinter)
            return CView::OnPreparePrinting(job);
        job->SetMaxPage(pages);
        // Opens the printer by the default name of CPostScriptPrinter, so a test that gets this
        // far must hold one.
        job->m_pPD->m_pd.hDC = ::CreateDCW(nullptr, Test::PrinterName, nullptr, nullptr);
        REQUIRE(job->m_pPD->m_pd.hDC);
        return DoPreparePrinting(job);
    }
    void OnBeginPrinting(CDC*, CPrintJobInfo*) override
    {
        // Noted before the exception, so the call is on record even when it raises.
        events.push_back("OnBeginPrinting");
        if (raiseInBegin)
            Cvx::ThrowUserException();
    }
    void OnPrint(CDC* dc, CPrintJobInfo* job) override
    {
        if (raiseInPrint)
            Cvx::ThrowUserException();
        const std::wstring text = L"Page " + std::to_wstring(job->m_nCurPage);
        dc->TextOut(job->m_rectDraw.left, job->m_rectDraw.top, text.c_str(),
                    static_cast<int>(text.size()));
        // Pages are kept apart from events, so the number of repaints does not change the hook
        // sequence that tests compare. A page whose printing raised is not added.
        printed.push_back(job->m_nCurPage);
    }
    void OnEndPrinting(CDC*, CPrintJobInfo*) override { events.push_back("OnEndPrinting"); }

    void OnPrintCommand() { events.push_back("print command"); }

    UINT pages = 3;
    bool refuse = false;
    bool withoutPrinter = false;
    bool raiseInBegin = false;
    bool raiseInPrint = false;
    Events events;
    std::vector<UINT> printed;
};

YEX_MESSAGE_MAP(CNumberedPagesView,
                On::Command<&CNumberedPagesView::OnPrintCommand>(YEX_CMD_FILE_PRINT))

/// A preview view whose state the tests can read, and whose zoomed-out ratio they can fix.
class CInspectedPreview : public CPreviewView {
    YEX_CREATABLE_CLASS(CInspectedPreview, CPreviewView)

public:
    Cvx::CSize CalcScaleRatio(SIZE area, SIZE page) override
    {
        // A width of zero means that no ratio is fixed, and the real calculation is used.
        return fixedRatio.cx ? fixedRatio : CPreviewView::CalcScaleRatio(area, page);
    }

    int Zoom() const { return m_nZoomState; }
    UINT CurrentPage() const { return m_nCurrentPage; }
    UINT PagesShown() const { return m_nPages; }
    const YEX_PREVIEW_PAGE& Page(int index) const { return m_pPageInfo[index]; }

    /// Clicks the middle of a page as it is shown now.
    void ClickPage(int index)
    {
        Cvx::CPoint centre = Page(index).rectScreen.Center();
        // Once zoomed in, rectScreen counts from the top of the scrolled area, while a mouse
        // message takes client coordinates. A centre at 500 with the view scrolled by 200 is
        // clicked at 300.
        if (Zoom() != ZoomOut)
            centre = centre - (GetDeviceScrollPosition() - Cvx::CPoint());
        SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        // Paints at once, so that what the tests read next belongs to the new zoom state.
        UpdateWindow();
    }

    // Static because DoPrintPreview creates the view from its class, which leaves no instance to
    // set up beforehand. Tests set it through CScopedValue so that it does not carry over to the
    // next test.
    static inline Cvx::CSize fixedRatio;
};

/// A preview view whose window cannot be made.
class CWindowlessPreview : public CPreviewView {
    YEX_CREATABLE_CLASS(CWindowlessPreview, CPreviewView)

public:
    BOOL PreCreateWindow(CREATESTRUCTW&) override { return FALSE; }
};

/// The main frame, with its menu and bars and a view of numbered pages as its main pane.
struct CPreviewFrame {
    CPreviewFrame() : frame(new CFrameWnd), view(new CNumberedPagesView)
    {
        REQUIRE(
            frame->Create(nullptr, L"Preview", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 640, 480)));
        menu = ::CreateMenu();
        ::AppendMenuW(menu, MF_STRING, YEX_CMD_FILE_PRINT, L"&Print");
        ::SetMenu(frame->m_hWnd, menu);
        REQUIRE(toolBar.Create(frame));
        REQUIRE(statusBar.Create(frame));
        const UINT messagePane = 0;
        REQUIRE(statusBar.SetIndicators(&messagePane, 1));
        YEX_CREATE_CONTEXT context;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 100, 100),
                             frame, YEX_WND_FIRST_PANE, &context));
        frame->SetActiveView(view, FALSE);
        Application().m_pMainWindow = frame;
        // The application carries the page mode from one preview to the next, so it is cleared
        // here and in the destructor; a test that ends in two-page mode would otherwise change the
        // one after it.
        Application().m_nNumPreviewPages = 0;
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout(TRUE);
        frame->UpdateWindow();
    }
    ~CPreviewFrame()
    {
        // Cleared first, so the application does not keep a pointer to a destroyed frame. The bars
        // are members and are destroyed only after this body, when the frame's window is already
        // gone.
        Application().m_pMainWindow = nullptr;
        Application().m_nNumPreviewPages = 0;
        frame->DestroyWindow();
    }

    /// The preview view while a preview runs, else null.
    CInspectedPreview* Preview() const
    {
        CWnd* pane = frame->GetDlgItem(YEX_WND_FIRST_PANE);
        // A preview takes over the first pane's id and the view gets another, so a pane other than
        // the view is the preview. The cast gives null for a plain CPreviewView, so tests that
        // start one look it up by id.
        return pane == view ? nullptr : YexDynamicDownCast<CInspectedPreview>(pane);
    }

    CInspectedPreview* StartPreview(UINT pages = 3)
    {
        // Set before the call, because DoPrintPreview runs OnPreparePrinting, which reads it.
        view->pages = pages;
        // The state is on the heap because the preview goes on after this function returns.
        REQUIRE(view->DoPrintPreview(YEX_DLG_PREVIEW_BAR, view, CInspectedPreview::GetThisClass(),
                                     new CPreviewStateInfo));
        CInspectedPreview* preview = Preview();
        REQUIRE(preview);
        // Paints the first pages now, which is when OnPrint runs; with raiseInPrint set, this is
        // where it raises.
        preview->UpdateWindow();
        return preview;
    }

    // Sent rather than posted, so the command has been handled when this returns.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id); }

    std::string StatusText() const
    {
        return Test::ToUtf8(static_cast<const wchar_t*>(statusBar.GetPaneText(0)));
    }

    std::string ButtonText(UINT id) const
    {
        wchar_t text[64] = {};
        ::GetDlgItemTextW(frame->GetDlgItem(YEX_WND_PREVIEW_BAR)->m_hWnd, static_cast<int>(id),
                          text, 64);
        return Test::ToUtf8(text);
    }

    void UpdateBar() const
    {
        // The bar refreshes its buttons on idle, and no message loop runs here, so the idle
        // message is sent by hand. Without it, the texts and enabled states read afterwards would
        // be stale.
        frame->GetDlgItem(YEX_WND_PREVIEW_BAR)->SendMessage(WM_YEX_IDLEUPDATECMDUI, TRUE);
    }

    CFrameWnd* frame;
    CNumberedPagesView* view;
    HMENU menu = nullptr;
    CToolBar toolBar;
    CStatusBar statusBar;
};

} // namespace

TEST_CASE("a preview of three pages takes the frame's place, and closing gives everything back")
{
    // Declared before the frame so that it is destroyed after it; the preview holds a DC of this
    // printer.
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    test.view->OnFilePrintPreview();

    // The ids are written as numbers in this test, so that a changed constant fails here instead
    // of passing unnoticed.
    CWnd* bar = test.frame->GetDlgItem(0xE802);
    REQUIRE(bar);
    CHECK(bar->IsKindOf(CDialogBar::GetThisClass()));
    CWnd* preview = test.frame->GetDlgItem(0xE900);
    REQUIRE(preview);
    CHECK(preview->IsKindOf(CPreviewView::GetThisClass()));
    CHECK(test.view->GetDlgCtrlID() == 0xEA21);
    CHECK(test.frame->GetActiveView() == preview);
    CHECK(::GetMenu(test.frame->m_hWnd) == nullptr);
    CHECK_FALSE(test.toolBar.IsWindowVisible());
    CHECK(test.statusBar.IsWindowVisible());

    preview->UpdateWindow();
    CHECK(test.StatusText() == "Page 1");
    test.UpdateBar();
    // The button names the mode it would switch to, so with one page shown it offers two.
    CHECK(test.ButtonText(0xE301) == "&Two Page");

    test.Command(0xE301);
    preview->UpdateWindow();
    CHECK(test.StatusText() == "Pages 1-2");
    test.UpdateBar();
    CHECK(test.ButtonText(0xE301) == "&One Page");
    CHECK(Application().m_nNumPreviewPages == 2);

    test.Command(0xE300);
    CHECK(test.frame->GetDlgItem(0xE802) == nullptr);
    CHECK(test.frame->GetDlgItem(0xE900) == test.view);
    CHECK(test.view->GetDlgCtrlID() == 0xE900);
    CHECK(test.frame->GetActiveView() == test.view);
    CHECK(::GetMenu(test.frame->m_hWnd) == test.menu);
    CHECK(test.toolBar.IsWindowVisible());
    // The hooks run once for the whole preview, whatever repaints and mode changes lie between,
    // and OnEndPrinting comes with the close.
    CHECK(test.view->events == Events{"OnPreparePrinting", "OnBeginPrinting", "OnEndPrinting"});
}

TEST_CASE("clicks cycle the zoom, and the zoomed-out ratio gives the middle and full zoom")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    // Has to be in place before the preview starts, since the first layout already uses it.
    const CScopedValue<Cvx::CSize> ratio(CInspectedPreview::fixedRatio, Cvx::CSize(300, 600));
    CInspectedPreview* preview = test.StartPreview();
    CHECK(preview->Page(0).sizeScaleRatio == Cvx::CSize(300, 600));

    preview->ClickPage(0);
    CHECK(preview->Zoom() == 1);
    // The ratio is width over height of the pair, here 300:600 or one half. The middle zoom lies
    // halfway to full size: (300 + 600) / 2 = 450. The next click gives 1:1, and the third returns
    // to the start.
    CHECK(preview->Page(0).sizeScaleRatio == Cvx::CSize(450, 600));
    preview->ClickPage(0);
    CHECK(preview->Zoom() == 2);
    CHECK(preview->Page(0).sizeScaleRatio == Cvx::CSize(1, 1));
    preview->ClickPage(0);
    CHECK(preview->Zoom() == 0);
    CHECK(preview->Page(0).sizeScaleRatio == Cvx::CSize(300, 600));
    test.Command(YEX_CMD_PREVIEW_CLOSE);
}

TEST_CASE("a ratio above one zooms by halves of the excess")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    const CScopedValue<Cvx::CSize> ratio(CInspectedPreview::fixedRatio, Cvx::CSize(600, 500));
    CInspectedPreview* preview = test.StartPreview();
    test.Command(YEX_CMD_PREVIEW_ZOOM_IN);
    // Full size would be smaller than 600:500, so the zoom grows by the excess instead: 600 - 500
    // = 100, of which half is added at each step, giving 650 and then 700.
    CHECK(preview->Page(0).sizeScaleRatio == Cvx::CSize(650, 500));
    test.Command(YEX_CMD_PREVIEW_ZOOM_IN);
    CHECK(preview->Page(0).sizeScaleRatio == Cvx::CSize(700, 500));
    test.Command(YEX_CMD_PREVIEW_ZOOM_OUT);
    test.Command(YEX_CMD_PREVIEW_ZOOM_OUT);
    CHECK(preview->Zoom() == CPreviewView::ZoomOut);
    test.Command(YEX_CMD_PREVIEW_CLOSE);
}

TEST_CASE("paging through 25 pages zoomed out moves by three, and stops at the first page")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    CInspectedPreview* preview = test.StartPreview(25);
    CHECK(preview->CurrentPage() == 1);

    preview->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    CHECK(preview->CurrentPage() == 4);
    // The scroll bar's position is the page number itself, not an offset from zero.
    CHECK(preview->GetScrollPos(SB_VERT) == 4);
    // Page 2 is nearer to the start than one step of three, so paging up is held at page 1 instead
    // of reaching -1.
    preview->SetCurrentPage(2, TRUE);
    preview->SendMessage(WM_VSCROLL, SB_PAGEUP);
    CHECK(preview->CurrentPage() == 1);
    preview->SendMessage(WM_VSCROLL, SB_LINEUP);
    CHECK(preview->CurrentPage() == 1);
    test.Command(YEX_CMD_PREVIEW_PREV);
    CHECK(preview->CurrentPage() == 1);
    preview->SendMessage(WM_VSCROLL, SB_BOTTOM);
    CHECK(preview->CurrentPage() == 25);
    test.Command(YEX_CMD_PREVIEW_NEXT);
    // Next on the last page is held in the same way as Previous on the first.
    CHECK(preview->CurrentPage() == 25);
    // The high word carries the thumb position, which is taken as the page to show.
    preview->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7));
    CHECK(preview->CurrentPage() == 7);
    test.Command(YEX_CMD_PREVIEW_CLOSE);
}

TEST_CASE("a one-page document in two-page mode shows an empty second page")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    // Set before the start, so the preview opens in two-page mode without a command.
    Application().m_nNumPreviewPages = 2;
    CInspectedPreview* preview = test.StartPreview(1);
    CHECK(preview->PagesShown() == 2);
    CHECK(preview->Page(1).rectScreen.Width() > 0);
    CHECK(preview->Page(1).rectScreen.left > preview->Page(0).rectScreen.right);
    CHECK(test.StatusText() == "Page 1");
    // The empty page gets a rectangle but is not passed to OnPrint. The exact match also fails if
    // page 1 is painted a second time.
    CHECK(test.view->printed == std::vector<UINT>{1});
    test.Command(YEX_CMD_PREVIEW_CLOSE);
}

TEST_CASE("an open page count has no page bar, and a page past the end goes back one")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    CInspectedPreview* preview = test.StartPreview(CPrintJobInfo::OpenPageRange);
    // With no known last page there is no range for a scroll bar to cover.
    CHECK((preview->GetStyle() & WS_VSCROLL) == 0);
    // The view's own rule prints only page 1 of an open range.
    test.Command(YEX_CMD_PREVIEW_NEXT);
    // That page 2 does not exist comes out when it is prepared for painting, so the current page
    // is checked after a paint.
    preview->UpdateWindow();
    CHECK(preview->CurrentPage() == 1);
    CHECK(test.StatusText() == "Page 1");
    test.Command(YEX_CMD_PREVIEW_CLOSE);
}

TEST_CASE("the page buttons are enabled only where there are pages to go to")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    CInspectedPreview* preview = test.StartPreview(2);
    CWnd* bar = test.frame->GetDlgItem(YEX_WND_PREVIEW_BAR);
    const auto enabled = [&](UINT id) {
        // Refreshed on each query, because a button's enabled state is only as recent as the bar's
        // last update.
        test.UpdateBar();
        return bar->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
    };
    CHECK(enabled(YEX_CMD_PREVIEW_NEXT));
    CHECK_FALSE(enabled(YEX_CMD_PREVIEW_PREV));
    CHECK(enabled(YEX_CMD_PREVIEW_ZOOM_IN));
    CHECK_FALSE(enabled(YEX_CMD_PREVIEW_ZOOM_OUT));

    // Two pages side by side show the last one.
    test.Command(YEX_CMD_PREVIEW_NUM_PAGES);
    // The current page is still 1, but page 2, the last, is already on screen beside it.
    CHECK_FALSE(enabled(YEX_CMD_PREVIEW_NEXT));
    test.Command(YEX_CMD_PREVIEW_ZOOM_IN);
    // Zooming in shows a single page and blocks the mode button, yet its text still belongs to
    // two-page mode: the choice is kept while one page is shown.
    CHECK_FALSE(enabled(YEX_CMD_PREVIEW_NUM_PAGES));
    CHECK(test.ButtonText(YEX_CMD_PREVIEW_NUM_PAGES) == "&One Page");
    CHECK(preview->PagesShown() == 1);
    test.Command(YEX_CMD_PREVIEW_CLOSE);
}

TEST_CASE("a click on the second page zooms into it around the point that was clicked")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    CInspectedPreview* preview = test.StartPreview();
    test.Command(YEX_CMD_PREVIEW_NUM_PAGES);
    preview->UpdateWindow();
    REQUIRE(preview->PagesShown() == 2);
    // A copy, because the click lays the pages out anew and the old rectangle and ratio are needed
    // below.
    const YEX_PREVIEW_PAGE second = preview->Page(1);
    const Cvx::CPoint clicked = second.rectScreen.Center();
    const Cvx::CSize inPage = clicked - second.rectScreen.TopLeft();
    preview->ClickPage(1);

    CHECK(preview->CurrentPage() == 2);
    CHECK(preview->PagesShown() == 1);
    // The clicked page now sits in the first slot. Its spot is found by undoing the old ratio and
    // applying the new one: 30 pixels into a page at 1:6 are 180 at full size, and 90 at 1:2.
    const YEX_PREVIEW_PAGE& zoomed = preview->Page(0);
    REQUIRE(zoomed.sizeScaleRatio.cx != 0);
    // The clicked spot, at the new scale, is in the middle of the window.
    const Cvx::CPoint spot(
        zoomed.rectScreen.left +
            ::MulDiv(::MulDiv(inPage.cx, second.sizeScaleRatio.cy, second.sizeScaleRatio.cx),
                     zoomed.sizeScaleRatio.cx, zoomed.sizeScaleRatio.cy),
        zoomed.rectScreen.top +
            ::MulDiv(::MulDiv(inPage.cy, second.sizeScaleRatio.cy, second.sizeScaleRatio.cx),
                     zoomed.sizeScaleRatio.cx, zoomed.sizeScaleRatio.cy));
    Cvx::CRect client;
    preview->GetClientRect(&client);
    const Cvx::CPoint scroll = preview->GetDeviceScrollPosition();
    // Scroll position plus half the client size is the middle of what is visible; one pixel is
    // allowed for rounding.
    CHECK(std::abs(scroll.x + client.Width() / 2 - spot.x) <= 1);
    CHECK(std::abs(scroll.y + client.Height() / 2 - spot.y) <= 1);
    test.Command(YEX_CMD_PREVIEW_CLOSE);
}

TEST_CASE("a view that refuses to prepare closes the preview at once")
{
    // No printer is registered, since the view refuses before it would open one.
    CPreviewFrame test;
    test.view->refuse = true;
    // A refusal does not count as a failure: the call returns true although the preview has
    // already closed itself.
    CHECK(test.view->DoPrintPreview(YEX_DLG_PREVIEW_BAR, test.view, CPreviewView::GetThisClass(),
                                    new CPreviewStateInfo));
    CHECK(test.Preview() == nullptr);
    CHECK(test.frame->GetDlgItem(YEX_WND_PREVIEW_BAR) == nullptr);
    CHECK(test.view->GetDlgCtrlID() == YEX_WND_FIRST_PANE);
    CHECK(test.frame->GetActiveView() == test.view);
    // OnEndPrinting runs even though OnBeginPrinting did not, so a view must not rely on the two
    // being paired.
    CHECK(test.view->events == Events{"OnPreparePrinting", "OnEndPrinting"});
}

TEST_CASE("a printing view that raises leaves the preview DC free of the window's DC")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    const auto outputFreed = [&] {
        CInspectedPreview* preview = test.Preview();
        REQUIRE(preview);
        // The window's DC is valid only during a paint, so a handle left here would be used after
        // its release.
        CHECK(preview->m_pPreviewDC->m_hOutputDC == nullptr);
        // The printer's state that was saved for the view is restored.
        const HDC printerDC = preview->m_dcPrint.m_hAttributeDC;
        // SaveDC returns the new depth of the stack of saved states; 1 means that none was left on
        // it. The line after takes this probe off again.
        CHECK(::SaveDC(printerDC) == 1);
        ::RestoreDC(printerDC, -1);
    };

    test.view->raiseInBegin = true;
    // An exception from OnBeginPrinting reaches the caller of DoPrintPreview, but the preview
    // stays open and has to be closed by command.
    CHECK(Test::Raised<Cvx::CUserException>([&] {
        test.view->DoPrintPreview(YEX_DLG_PREVIEW_BAR, test.view, CInspectedPreview::GetThisClass(),
                                  new CPreviewStateInfo);
    }));
    outputFreed();
    test.Command(YEX_CMD_PREVIEW_CLOSE);

    test.view->raiseInBegin = false;
    test.view->raiseInPrint = true;
    // Here the exception comes up during the paint and does not reach the test: StartPreview
    // returns as usual.
    test.StartPreview();
    outputFreed();
    test.Command(YEX_CMD_PREVIEW_CLOSE);
}

TEST_CASE("a view prepared without a printer previews nothing, and closes")
{
    CPreviewFrame test;
    test.view->withoutPrinter = true;
    CInspectedPreview* preview = test.StartPreview();
    // Forces a full repaint, which must get by without a page to print; zooming below is tried in
    // the same state.
    preview->Invalidate(TRUE);
    preview->UpdateWindow();
    CHECK(test.view->printed.empty());
    test.Command(YEX_CMD_PREVIEW_ZOOM_IN);
    preview->UpdateWindow();
    test.Command(YEX_CMD_PREVIEW_CLOSE);
    CHECK(test.Preview() == nullptr);
    // OnBeginPrinting is called even with no printer, so a view cannot take a usable DC for
    // granted there.
    CHECK(test.view->events == Events{"OnPreparePrinting", "OnBeginPrinting", "OnEndPrinting"});
}

TEST_CASE("a preview whose bar or window cannot be made leaves the frame as it was")
{
    CPreviewFrame test;
    constexpr UINT NoSuchTemplate = 1;
    // The two cases fail at different stages: the first before there is a bar, the second after
    // the bar is made, so that the bar has to be taken down again.
    const struct {
        UINT barTemplate;
        CRuntimeClass* previewClass;
    } failures[] = {
        {NoSuchTemplate, CPreviewView::GetThisClass()},
        {YEX_DLG_PREVIEW_BAR, CWindowlessPreview::GetThisClass()},
    };
    for (const auto& failure : failures) {
        // On the stack, which works because a failed DoPrintPreview leaves the state with its
        // caller.
        CPreviewStateInfo state;
        CHECK_FALSE(test.view->DoPrintPreview(failure.barTemplate, test.view, failure.previewClass,
                                              &state));
        CHECK(test.frame->GetDlgItem(YEX_WND_PREVIEW_BAR) == nullptr);
        CHECK(test.frame->GetDlgItem(YEX_WND_FIRST_PANE) == test.view);
        CHECK(test.view->IsWindowVisible());
        CHECK(::GetMenu(test.frame->m_hWnd) == test.menu);
        CHECK(test.toolBar.IsWindowVisible());
        CHECK(test.statusBar.IsWindowVisible());
    }
}

TEST_CASE("printing from the preview closes it and sends the print command to the frame")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    test.StartPreview();
    test.Command(YEX_CMD_PREVIEW_PRINT);
    CHECK(test.Preview() == nullptr);
    // The order matters: the preview has ended its own print job before the command arrives, and
    // the command reaches this view through the frame.
    CHECK(test.view->events ==
          Events{"OnPreparePrinting", "OnBeginPrinting", "OnEndPrinting", "print command"});
}

TEST_CASE("closing the frame during a preview closes only the preview")
{
    const Test::CPostScriptPrinter printer;
    CPreviewFrame test;
    test.StartPreview();
    test.frame->SendMessage(WM_CLOSE);
    // While a preview is open, WM_CLOSE ends the preview and the frame's window survives, with the
    // view back in its pane.
    CHECK(::IsWindow(test.frame->m_hWnd));
    CHECK(test.Preview() == nullptr);
    CHECK(test.frame->GetDlgItem(YEX_WND_FIRST_PANE) == test.view);
}
