// A real print: Wine's PostScript driver, registered on a file port, is the judge.
#include <support/import_patch.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview.h>

#include <winspool.h>

#include <string>

using namespace Ryk;

namespace {

constexpr wchar_t PrinterName[] = L"CorvexWin PostScript";
constexpr wchar_t DriverName[] = L"CorvexWin PostScript Driver";

constexpr char Description[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CVXPS.PPD"
*Manufacturer: "CorvexWin"
*Product: "(CorvexWin PostScript)"
*ModelName: "CorvexWin PostScript"
*NickName: "CorvexWin PostScript"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultResolution: 300dpi
*DefaultPageSize: Letter
*PageSize Letter: "<</PageSize[612 792]>>setpagedevice"
*DefaultImageableArea: Letter
*ImageableArea Letter: "18 18 594 774"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
)ppd";

/// Registers the PostScript driver and a printer of it on the file port, for the scope.
class CPostScriptPrinter : CNonCopyable {
public:
    CPostScriptPrinter()
    {
        Test::WriteWholeFile(m_folder.PathOf(L"CVXPS.PPD"), Description);
        wchar_t system[MAX_PATH] = {};
        ::GetSystemDirectoryW(system, MAX_PATH);
        const std::wstring driverFile = std::wstring(system) + L"\\wineps.drv";
        const std::wstring data = m_folder.PathOf(L"CVXPS.PPD");
        DRIVER_INFO_3W driver{};
        driver.cVersion = 3;
        driver.pName = const_cast<wchar_t*>(DriverName);
        driver.pDriverPath = const_cast<wchar_t*>(driverFile.c_str());
        driver.pConfigFile = const_cast<wchar_t*>(driverFile.c_str());
        driver.pDataFile = const_cast<wchar_t*>(data.c_str());
        REQUIRE(::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                                      APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY));
        PRINTER_INFO_2W printer{};
        printer.pPrinterName = const_cast<wchar_t*>(PrinterName);
        printer.pPortName = const_cast<wchar_t*>(L"FILE:");
        printer.pDriverName = const_cast<wchar_t*>(DriverName);
        printer.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
        printer.pDatatype = const_cast<wchar_t*>(L"RAW");
        m_hPrinter = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        // Left behind by a run that was stopped.
        if (!m_hPrinter)
            ::OpenPrinterW(const_cast<wchar_t*>(PrinterName), &m_hPrinter, nullptr);
        REQUIRE(m_hPrinter);
    }
    ~CPostScriptPrinter()
    {
        ::DeletePrinter(m_hPrinter);
        ::ClosePrinter(m_hPrinter);
    }

private:
    Test::ScratchFolder m_folder;
    HANDLE m_hPrinter = nullptr;
};

/// Where the stand-in of the save dialog says to print.
std::wstring outputPath;

BOOL WINAPI SaveDialogStandIn(OPENFILENAMEW* dialog)
{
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
        job->m_pPD->m_pd.hDC = ::CreateDCW(nullptr, PrinterName, nullptr, nullptr);
        job->m_pPD->m_pd.Flags |= PD_PRINTTOFILE;
        REQUIRE(job->m_pPD->m_pd.hDC);
        return YexDoPreparePrinting(*this, job);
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
    CScopeExit destroy([&] { frame->DestroyWindow(); });
    auto* view = new CThreePagesView;
    YEX_CREATE_CONTEXT context;
    REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 100, 100), frame,
                         YEX_WND_FIRST_PANE, &context));
    const CScopedValue<WPARAM> command(YexGetThreadState()->m_lastSentMessage.wParam,
                                       YEX_CMD_FILE_PRINT_DIRECT);
    YexFilePrint(*view);

    const std::string postScript = Test::ReadWholeFile(outputPath);
    CHECK(postScript.rfind("%!PS", 0) == 0);
    CHECK(Occurrences(postScript, "%%Page: ") == 3);
}
