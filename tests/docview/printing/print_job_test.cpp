#include <support/import_patch.h>
#include <support/testing.h>

#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview.h>
#include <corvexwin/docview/printing.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/framework/print_dialogs.h>
#include <corvexwin/framework/win_app.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

wchar_t noArguments[] = L"";

class CPrintingApplication : public CWinApp {
public:
    CPrintingApplication() : CWinApp(L"Printing Tests")
    {
        YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }
};

CPrintingApplication application;

using Events = std::vector<std::string>;

/// What reached the spooler, from a stand-in for its calls in the library.
Events spooler;

int WINAPI StartDocStandIn(HDC, const DOCINFOW* info)
{
    spooler.push_back("StartDoc " + Test::ToUtf8(info->lpszDocName));
    return 1;
}

int WINAPI StartPageStandIn(HDC)
{
    spooler.push_back("StartPage");
    return 1;
}

int WINAPI EndPageStandIn(HDC)
{
    spooler.push_back("EndPage");
    return 1;
}

int WINAPI EndDocStandIn(HDC)
{
    spooler.push_back("EndDoc");
    return 1;
}

int WINAPI AbortDocStandIn(HDC)
{
    spooler.push_back("AbortDoc");
    return 1;
}

int WINAPI SetAbortProcStandIn(HDC, ABORTPROC procedure)
{
    spooler.push_back(procedure == YexPrintAbortProc ? "SetAbortProc" : "other abort proc");
    return 1;
}

BOOL WINAPI CancelledSaveDialog(OPENFILENAMEW*)
{
    return FALSE;
}

int WINAPI FailingStartDoc(HDC, const DOCINFOW*)
{
    return SP_ERROR;
}

/// The spooler's functions, as the library imports them.
struct CSpooler {
    explicit CSpooler(decltype(StartDocW)* startDocument = StartDocStandIn)
        : startDoc("gdi32.dll", "StartDocW", startDocument)
    {
        spooler.clear();
    }

    Test::ImportPatch startDoc;
    Test::ImportPatch startPage{"gdi32.dll", "StartPage", StartPageStandIn};
    Test::ImportPatch endPage{"gdi32.dll", "EndPage", EndPageStandIn};
    Test::ImportPatch endDoc{"gdi32.dll", "EndDoc", EndDocStandIn};
    Test::ImportPatch abortDoc{"gdi32.dll", "AbortDoc", AbortDocStandIn};
    Test::ImportPatch abortProc{"gdi32.dll", "SetAbortProc", SetAbortProcStandIn};
};

BOOL CALLBACK NotePrintingDialog(HWND window, LPARAM data)
{
    if (!::GetDlgItem(window, YEX_CTL_PRINTING_PAGE))
        return TRUE;
    *reinterpret_cast<HWND*>(data) = window;
    return FALSE;
}

HWND FindPrintingDialog()
{
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), NotePrintingDialog,
                        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string ItemText(HWND dialog, int id)
{
    return Test::ToUtf8(Test::WindowText(::GetDlgItem(dialog, id)));
}

/// A view of a number of pages that prints on a memory DC of its own, and notes its hooks.
class CPagesView : public CView {
    YEX_RUNTIME_CLASS(CPagesView, CView)
    YEX_HANDLES_MESSAGES

public:
    void OnDraw(CDC*) override {}

    BOOL OnPreparePrinting(CPrintJobInfo* job) override
    {
        events.push_back("OnPreparePrinting");
        job->SetMaxPage(pages);
        job->m_pPD->m_pd.hDC = ::CreateCompatibleDC(nullptr);
        printer = job->m_pPD->m_pd.hDC;
        const BOOL prepared = DoPreparePrinting(job);
        if (fromPage)
            job->m_pPD->m_pd.nFromPage = static_cast<WORD>(fromPage);
        if (toPage)
            job->m_pPD->m_pd.nToPage = static_cast<WORD>(toPage);
        if (toFile)
            job->m_pPD->m_pd.Flags |= PD_PRINTTOFILE;
        return prepared;
    }
    void OnBeginPrinting(CDC* dc, CPrintJobInfo*) override
    {
        events.push_back("OnBeginPrinting");
        CHECK(dc->m_bPrinting);
    }
    void OnPrepareDC(CDC* dc, CPrintJobInfo* job) override
    {
        events.push_back("OnPrepareDC");
        CView::OnPrepareDC(dc, job);
        if (job->m_nCurPage > lastOpenPage)
            job->m_bContinuePrinting = FALSE;
        else if (job->GetMaxPage() == CPrintJobInfo::OpenPageRange)
            job->m_bContinuePrinting = TRUE;
    }
    void OnPrint(CDC*, CPrintJobInfo* job) override
    {
        events.push_back("OnPrint " + std::to_string(job->m_nCurPage));
        const HWND dialog = FindPrintingDialog();
        REQUIRE(dialog);
        pageTexts.push_back(ItemText(dialog, YEX_CTL_PRINTING_PAGE));
        mainEnabled = mainEnabled || ::IsWindowEnabled(::GetParent(m_hWnd));
        if (job->m_nCurPage == cancelOnPage)
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        if (job->m_nCurPage == raiseOnPage)
            throw new CException;
    }
    void OnEndPrinting(CDC*, CPrintJobInfo*) override { events.push_back("OnEndPrinting"); }

    void OnPrintCommand() { OnFilePrint(); }

    UINT pages = 3;
    /// Set after the preparation, when not 0.
    UINT fromPage = 0;
    UINT toPage = 0;
    bool toFile = false;
    /// With an open page range, the view stops after this page.
    UINT lastOpenPage = 0xFFFF;
    UINT cancelOnPage = 0;
    UINT raiseOnPage = 0;
    Events events;
    std::vector<std::string> pageTexts;
    bool mainEnabled = false;
    HDC printer = nullptr;
};

YEX_MESSAGE_MAP(CPagesView, On::Command<&CPagesView::OnPrintCommand>(YEX_CMD_FILE_PRINT),
                On::Command<&CPagesView::OnPrintCommand>(YEX_CMD_FILE_PRINT_DIRECT))

/// A frame that is the thread's main window, with a view of pages in it.
struct CPrintingFrame {
    CPrintingFrame() : frame(new CFrameWnd), view(new CPagesView)
    {
        REQUIRE(
            frame->Create(nullptr, L"Printing", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 300, 200)));
        YEX_CREATE_CONTEXT context;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 100, 100),
                             frame, YEX_WND_FIRST_PANE, &context));
        application.m_pMainWindow = frame;
    }
    ~CPrintingFrame()
    {
        application.m_pMainWindow = nullptr;
        frame->DestroyWindow();
    }

    void PrintDirect() { view->SendMessage(WM_COMMAND, YEX_CMD_FILE_PRINT_DIRECT); }

    CFrameWnd* frame;
    CPagesView* view;
};

} // namespace

TEST_CASE("a direct print runs the hooks in order, page by page, with the main window disabled")
{
    CSpooler standIn;
    CPrintingFrame printing;
    printing.PrintDirect();
    CHECK(printing.view->events == Events{"OnPreparePrinting", "OnBeginPrinting", "OnPrepareDC",
                                          "OnPrepareDC", "OnPrint 1", "OnPrepareDC", "OnPrepareDC",
                                          "OnPrint 2", "OnPrepareDC", "OnPrepareDC", "OnPrint 3",
                                          "OnEndPrinting"});
    CHECK(printing.view->pageTexts == std::vector<std::string>{"Page 1", "Page 2", "Page 3"});
    CHECK(spooler == Events{"SetAbortProc", "StartDoc Printing", "StartPage", "EndPage",
                            "StartPage", "EndPage", "StartPage", "EndPage", "EndDoc"});
    CHECK_FALSE(printing.view->mainEnabled);
    CHECK(printing.frame->IsWindowEnabled());
    CHECK(FindPrintingDialog() == nullptr);
    // The job record deleted its printer DC.
    CHECK(::GetObjectType(printing.view->printer) == 0);
}

TEST_CASE("cancelling during page 2 of 5 aborts the document, and the next job prints in full")
{
    CSpooler standIn;
    CPrintingFrame printing;
    printing.view->pages = 5;
    printing.view->cancelOnPage = 2;
    printing.PrintDirect();
    CHECK(printing.view->events == Events{"OnPreparePrinting", "OnBeginPrinting", "OnPrepareDC",
                                          "OnPrepareDC", "OnPrint 1", "OnPrepareDC", "OnPrepareDC",
                                          "OnPrint 2", "OnEndPrinting"});
    CHECK(spooler.back() == "AbortDoc");
    CHECK(YexPrintUserAbort() == FALSE);

    printing.view->cancelOnPage = 0;
    printing.view->pageTexts.clear();
    spooler.clear();
    printing.PrintDirect();
    CHECK(printing.view->pageTexts.size() == 5);
    CHECK(spooler.back() == "EndDoc");
}

TEST_CASE("a view hook that raises leaves the main window enabled and no printing dialog")
{
    CSpooler standIn;
    CPrintingFrame printing;
    printing.view->raiseOnPage = 2;
    // As though the print-direct command were being handled.
    const CScopedValue<WPARAM> command(YexGetThreadState()->m_lastSentMessage.wParam,
                                       YEX_CMD_FILE_PRINT_DIRECT);
    CException* raised = nullptr;
    try {
        printing.view->OnFilePrint();
    } catch (CException* exception) {
        raised = exception;
    }
    REQUIRE(raised);
    raised->Delete();
    CHECK(printing.frame->IsWindowEnabled());
    CHECK(FindPrintingDialog() == nullptr);
    CHECK(spooler.back() == "AbortDoc");
    CHECK(::GetObjectType(printing.view->printer) == 0);
}

TEST_CASE("a document that cannot be started is reported after the job is undone")
{
    CSpooler standIn(FailingStartDoc);
    CPrintingFrame printing;
    const Test::ExpectedBoxes boxes;
    printing.PrintDirect();
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Could not start print job."});
    CHECK(printing.view->events == Events{"OnPreparePrinting", "OnBeginPrinting", "OnEndPrinting"});
    CHECK(printing.frame->IsWindowEnabled());
    CHECK(FindPrintingDialog() == nullptr);
}

TEST_CASE("a print-to command for an unknown printer cannot start the job")
{
    CSpooler standIn;
    CPrintingFrame printing;
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
    info.m_strPrinterName = L"No Such Printer";
    info.m_strDriverName = L"no-such-driver";
    info.m_strPortName = L"NOWHERE:";
    const CScopedValue<CCommandLineInfo*> shell(application.m_pShellCommand, &info);
    const Test::ExpectedBoxes boxes;
    printing.PrintDirect();
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Could not start print job."});
    CHECK(printing.view->events.empty());
    CHECK(spooler.empty());
}

TEST_CASE("the page range is printed forwards, backwards, or until the view stops")
{
    struct Case {
        UINT pages, from, to, lastOpenPage;
        std::vector<std::string> texts;
    };
    for (const Case& c : {Case{5, 2, 4, 0xFFFF, {"Page 2", "Page 3", "Page 4"}},
                          Case{5, 3, 1, 0xFFFF, {"Page 3", "Page 2", "Page 1"}},
                          Case{CPrintJobInfo::OpenPageRange, 1, 0, 2, {"Page 1", "Page 2"}}}) {
        CAPTURE(c.from);
        CSpooler standIn;
        CPrintingFrame printing;
        printing.view->pages = c.pages;
        printing.view->fromPage = c.from;
        printing.view->toPage = c.to;
        printing.view->lastOpenPage = c.lastOpenPage;
        printing.PrintDirect();
        CHECK(printing.view->pageTexts == c.texts);
        CHECK(spooler.back() == "EndDoc");
    }
}

TEST_CASE("the spooler gets the first 31 characters of a long document title")
{
    CSpooler standIn;
    CPrintingFrame printing;
    printing.frame->SetWindowText(L"A title of exactly forty characters long");
    printing.PrintDirect();
    CHECK(spooler[1] == "StartDoc A title of exactly forty charac");
}

TEST_CASE("cancelling the output file of a print to file ends the command before any output")
{
    CSpooler standIn;
    CPrintingFrame printing;
    printing.view->toFile = true;
    const Test::ImportPatch save("comdlg32.dll", "GetSaveFileNameW", CancelledSaveDialog);
    printing.PrintDirect();
    CHECK(printing.view->events == Events{"OnPreparePrinting"});
    CHECK(spooler.empty());
}

TEST_CASE("a job that ends clears a cancel, also when no printing dialog was shown")
{
    YexPrintUserAbort() = TRUE;
    CHECK_FALSE(YexPrintAbortProc(nullptr, 0));
    {
        const CPrintJobInfo job;
    }
    CHECK(YexPrintAbortProc(nullptr, 0));
}
