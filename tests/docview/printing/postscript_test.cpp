// A real print: Wine's PostScript driver, registered on a file port, is the judge.
#include "postscript_printer.h"

#include <support/import_patch.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview.h>

#include <string>

using namespace Ryk;
using Test::CPostScriptPrinter;
using Test::PrinterName;

namespace {

/// Where the stand-in of the save dialog says to print.
std::wstring outputPath;

// Takes the place of GetSaveFileNameW: it returns TRUE as a confirmed dialog would, so no window
// waits for input. outputPath has to be set before printing starts.
BOOL WINAPI SaveDialogStandIn(OPENFILENAMEW* dialog)
{
    // lstrcpynW counts the terminating null within nMaxFile, so a longer path is cut rather than
    // written past the buffer.
    lstrcpynW(dialog->lpstrFile, outputPath.c_str(), static_cast<int>(dialog->nMaxFile));
    return TRUE;
}

/// Three pages, each with its number, printed to a file on the PostScript printer.
class CThreePagesView : public CView {
public:
    void OnDraw(CDC* dc) override { dc->TextOut(100, 100, L"Page", 4); }

    BOOL OnPreparePrinting(CPrintJobInfo* job) override
    {
        job->SetMaxPage(3);
        // Opened by name, so the printer must be registered first; otherwise the handle is null
        // and the REQUIRE below ends the test.
        job->m_pPD->m_pd.hDC = ::CreateDCW(nullptr, PrinterName, nullptr, nullptr);
        job->m_pPD->m_pd.Flags |= PD_PRINTTOFILE;
        REQUIRE(job->m_pPD->m_pd.hDC);
        return DoPreparePrinting(job);
    }
};

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST_CASE("a print to a file through the PostScript driver writes every page")
{
    const CPostScriptPrinter registered;
    const Test::ScratchFolder folder;
    outputPath = folder.PathOf(L"sketch.ps");
    const Test::ImportPatch save("comdlg32.dll", "GetSaveFileNameW", SaveDialogStandIn);

    auto* frame = new CFrameWnd;
    REQUIRE(
        frame->Create(nullptr, L"Three Pages", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 300, 200)));
    // Runs also when a later REQUIRE throws, and before the printer is deleted, because locals are
    // destroyed in reverse order.
    CScopeExit destroy([&] { frame->DestroyWindow(); });
    auto* view = new CThreePagesView;
    YEX_CREATE_CONTEXT context;
    REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 100, 100), frame,
                         YEX_WND_FIRST_PANE, &context));
    // The handler is called directly and not through WM_COMMAND, so the thread's last message is
    // made to carry the direct print command.
    const CScopedValue<WPARAM> command(YexGetThreadState()->m_lastSentMessage.wParam,
                                       YEX_CMD_FILE_PRINT_DIRECT);
    view->OnFilePrint();

    const std::string postScript = Test::ReadWholeFile(outputPath);
    // A search by rfind from position 0 can match only at the start, so this is a prefix test.
    CHECK(postScript.rfind("%!PS", 0) == 0);
    // The colon straight after Page keeps a "%%Pages:" line out of the count.
    CHECK(Occurrences(postScript, "%%Page: ") == 3);
}
