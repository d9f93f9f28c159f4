// A view's print job: preparing it, and the print command that runs it page by page.
#include <corvexwin/docview/printing.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/command_line.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/file_dialog.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/print_dialogs.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/resource_ids.h>

#include <docobj.h>

#include <algorithm>
#include <optional>

namespace Ryk {
namespace {

/// The spooler keeps document names this long.
constexpr int DocumentNameLength = 31;
constexpr int PageTextLength = 64;
constexpr UINT FileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

enum class JobEnd { Finished, StartFailed };

CWinApp& Application()
{
    return *YexGetModuleState()->m_pApplication;
}

bool IsInteractive(const CPrintJobInfo& job)
{
    return !job.m_bPreview && !job.m_bDirect &&
           (!job.m_bDocObject || (job.m_dwFlags & PRINTFLAG_PROMPTUSER) != 0);
}

bool MayBotherUser(const CPrintJobInfo& job)
{
    return !job.m_bDocObject || (job.m_dwFlags & PRINTFLAG_MAYBOTHERUSER) != 0;
}

void SelectWholeRange(CPrintJobInfo& job)
{
    job.m_pPD->m_pd.nFromPage = static_cast<WORD>(job.GetMinPage());
    job.m_pPD->m_pd.nToPage = static_cast<WORD>(job.GetMaxPage());
}

/// Finds a printer for a job that asks nobody, unless the user may be asked after all.
BOOL FindPrinterQuietly(CPrintJobInfo& job)
{
    PRINTDLGW& record = job.m_pPD->m_pd;
    if (!record.hDC) {
        if (!YexGetPrinterDeviceDefaults(Application(), &record) && MayBotherUser(job) &&
            YexDoPrintDialog(Application(), job.m_pPD) != IDOK)
            return FALSE;
        if (!record.hDC) {
            record.hDC = YexCreateDCFromDevNames(record.hDevNames, record.hDevMode);
            if (!record.hDC)
                return FALSE;
        }
    }
    SelectWholeRange(job);
    return TRUE;
}

MSG& LastMessage()
{
    return YexGetThreadState()->m_lastSentMessage;
}

bool IsPrintDirect()
{
    return LOWORD(LastMessage().wParam) == YEX_CMD_FILE_PRINT_DIRECT;
}

/// The printer that a print-to command line names. FALSE when it names one that cannot be had.
bool CreatePrintToDC(CPrintJobInfo& job)
{
    const CCommandLineInfo* info = Application().m_pShellCommand;
    if (!info || info->m_nShellCommand != CCommandLineInfo::FilePrintTo)
        return true;
    job.m_pPD->m_pd.hDC =
        ::CreateDCW(info->m_strDriverName, info->m_strPrinterName, info->m_strPortName, nullptr);
    return job.m_pPD->m_pd.hDC != nullptr;
}

bool AskOutputFile(CView& view, CString& output)
{
    CString extension;
    CString name;
    CString filter;
    CString title;
    extension.LoadString(YEX_STR_PRINT_FILE_EXTENSION);
    name.LoadString(YEX_STR_PRINT_FILE_NAME);
    filter.LoadString(YEX_STR_PRINT_FILE_FILTER);
    title.LoadString(YEX_STR_PRINT_FILE_TITLE);
    CFileDialog dialog(FALSE, extension, name, FileDialogFlags, filter, &view);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return false;
    output = dialog.GetFilePath();
    return true;
}

CString DocumentTitle(CView& view)
{
    CString title;
    if (const CDocument* document = view.GetDocument())
        title = document->m_strTitle;
    else if (CFrameWnd* frame = view.GetParentFrame())
        frame->GetWindowText(title);
    return title.GetLength() > DocumentNameLength ? title.Left(DocumentNameLength) : title;
}

CString PortText(CPrintJobInfo& job, const CString& output)
{
    CString port;
    UINT formatId = YEX_STR_PRINT_ON_PORT;
    if (!output.IsEmpty()) {
        wchar_t fileTitle[MAX_PATH] = {};
        YexGetFileTitle(output, fileTitle, MAX_PATH);
        port = fileTitle;
        formatId = YEX_STR_PRINT_TO_FILE;
    } else {
        port = job.m_pPD->GetPortName();
    }
    CString format;
    format.LoadString(formatId);
    const wchar_t* texts[] = {port};
    CString text;
    YexFormatStrings(text, format, texts, 1);
    return text;
}

void ShowPrintingDialog(CPrintingDialog& dialog, CPrintJobInfo& job, const CString& title,
                        const CString& port)
{
    dialog.SetDlgItemText(YEX_CTL_PRINTING_DOCUMENT, title);
    dialog.SetDlgItemText(YEX_CTL_PRINTING_PRINTER, job.m_pPD->GetDeviceName());
    dialog.SetDlgItemText(YEX_CTL_PRINTING_PORT, port);
    dialog.ShowWindow(SW_SHOW);
    dialog.UpdateWindow();
}

UINT LimitToRange(UINT page, const CPrintJobInfo& job)
{
    return std::clamp(page, job.GetMinPage(), std::max(job.GetMinPage(), job.GetMaxPage()));
}

void SetDrawingRect(CDC& dc, CPrintJobInfo& job)
{
    job.m_rectDraw = RECT{0, 0, ::GetDeviceCaps(dc.m_hAttributeDC, HORZRES),
                          ::GetDeviceCaps(dc.m_hAttributeDC, VERTRES)};
    ::DPtoLP(dc.m_hAttributeDC, reinterpret_cast<POINT*>(&job.m_rectDraw), 2);
}

/// Prints one page. FALSE on an error of the printer or when the user cancelled.
bool PrintPage(CView& view, CDC& dc, CPrintJobInfo& job, CPrintingDialog& dialog)
{
    CString format;
    format.LoadString(YEX_STR_PRINT_PAGE);
    wchar_t text[PageTextLength] = {};
    ::wsprintfW(text, static_cast<const wchar_t*>(format), job.m_nCurPage);
    dialog.SetDlgItemText(YEX_CTL_PRINTING_PAGE, text);
    SetDrawingRect(dc, job);
    if (::StartPage(dc.m_hOutputDC) < 0)
        return false;
    // Starting a page resets the DC on these systems.
    if (YexSystemData.m_bMarkedForVersion4)
        view.OnPrepareDC(&dc, &job);
    view.OnPrint(&dc, &job);
    return ::EndPage(dc.m_hOutputDC) >= 0 && YexPrintAbortProc(dc.m_hOutputDC, 0);
}

/// Prints the pages of the document that is started. FALSE on an error.
bool PrintPages(CView& view, CDC& dc, CPrintJobInfo& job, CPrintingDialog& dialog)
{
    const UINT start = LimitToRange(job.GetFromPage(), job);
    const UINT end = LimitToRange(job.GetToPage(), job);
    const int step = end >= start ? 1 : -1;
    const UINT limit = end == CPrintJobInfo::OpenPageRange ? end : end + step;
    job.m_nCurPage = start;
    while (job.m_nCurPage != limit) {
        view.OnPrepareDC(&dc, &job);
        if (!job.m_bContinuePrinting)
            break;
        if (!PrintPage(view, dc, job, dialog))
            return false;
        job.m_nCurPage += step;
    }
    return true;
}

JobEnd PrintDocument(CView& view, CDC& dc, CPrintJobInfo& job, CPrintingDialog& dialog,
                     const DOCINFOW& info)
{
    if (job.m_bDocObject) {
        job.m_nCurPage = LimitToRange(job.GetFromPage(), job);
        view.OnPrepareDC(&dc, &job);
        view.OnPrint(&dc, &job);
        return JobEnd::Finished;
    }
    if (::StartDocW(dc.m_hOutputDC, &info) == SP_ERROR)
        return JobEnd::StartFailed;
    // A hook that raises leaves the document aborted, not open.
    CScopeExit abortDocument([&] { ::AbortDoc(dc.m_hOutputDC); });
    if (PrintPages(view, dc, job, dialog)) {
        abortDocument.Dismiss();
        ::EndDoc(dc.m_hOutputDC);
    }
    return JobEnd::Finished;
}

void DisableMainWindow(CWnd* main, BOOL disable)
{
    if (main)
        main->EnableWindow(!disable);
}

/// Runs a prepared job. The printer DC stays the record's: the object only borrows it.
JobEnd RunJob(CView& view, CPrintJobInfo& job, const CString& output)
{
    const CString title = DocumentTitle(view);
    const CString port = PortText(job, output);
    DOCINFOW info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = title;
    info.lpszOutput = output.IsEmpty() ? nullptr : static_cast<const wchar_t*>(output);

    CDC dc;
    if (!job.m_bDocObject) {
        dc.Attach(job.m_pPD->m_pd.hDC);
        dc.m_bPrinting = TRUE;
    }
    CScopeExit detach([&] { dc.Detach(); });
    std::optional<CPrintingDialog> dialog;
    CScopeExit destroyDialog([&] {
        if (dialog)
            dialog->DestroyWindow();
    });
    view.OnBeginPrinting(&dc, &job);
    if (!job.m_bDocObject)
        ::SetAbortProc(dc.m_hOutputDC, YexPrintAbortProc);
    JobEnd end = JobEnd::Finished;
    {
        CWnd* const main = YexGetMainWnd();
        DisableMainWindow(main, TRUE);
        CScopeExit enableMain([&] { DisableMainWindow(main, FALSE); });
        dialog.emplace(&view);
        ShowPrintingDialog(*dialog, job, title, port);
        end = PrintDocument(view, dc, job, *dialog, info);
    }
    view.OnEndPrinting(&dc, &job);
    return end;
}

} // namespace

BOOL CView::DoPreparePrinting(CPrintJobInfo* job)
{
    PRINTDLGW& record = job->m_pPD->m_pd;
    if (record.nMinPage > record.nMaxPage)
        record.nMaxPage = record.nMinPage;
    if (IsInteractive(*job)) {
        SelectWholeRange(*job);
        if (YexDoPrintDialog(Application(), job->m_pPD) != IDOK)
            return FALSE;
    } else if (!FindPrinterQuietly(*job)) {
        return FALSE;
    }
    if (!record.hDC)
        return FALSE;
    job->m_nNumPreviewPages = Application().m_nNumPreviewPages;
    job->m_strPageDesc.LoadString(YEX_STR_PREVIEW_PAGE_DESC);
    return TRUE;
}

void CView::OnFilePrint()
{
    CPrintJobInfo job;
    LastMessage().time = static_cast<DWORD>(::GetMessageTime());
    const DWORD position = ::GetMessagePos();
    LastMessage().pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    if (IsPrintDirect()) {
        if (!CreatePrintToDC(job)) {
            YexMessageBoxById(YEX_STR_PRINT_FAILED);
            return;
        }
        job.m_bDirect = TRUE;
    }
    if (!OnPreparePrinting(&job))
        return;
    CString output;
    if ((job.m_pPD->m_pd.Flags & PD_PRINTTOFILE) && !job.m_bDocObject &&
        !AskOutputFile(*this, output))
        return;
    if (RunJob(*this, job, output) == JobEnd::StartFailed)
        YexMessageBoxById(YEX_STR_PRINT_FAILED);
}

} // namespace Ryk
