// IPrint of an active document: its page count, and the printing of a set of its pages.
#include <corvexwin/ole/doc_object_server.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/docview/printing.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/common_dialogs.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/print_dialogs.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/server_doc.h>
#include <corvexwin/resource_ids.h>

#include <algorithm>
#include <cstddef>

namespace Ryk {
namespace {

// Prints the server's first view on behalf of a container and reports its page range. Print builds
// a job around a DC made from the container's target device, lets the view prepare it, optionally
// returns the user's choices, and passes the job to CPrintedDocument. That opens the printer
// document and runs CPageRun over the pages, with the outcome returned as an HRESULT. The first
// page number is shared: SetInitialPageNum and Print store it, and GetPageInfo reports it unless
// it is NoFirstPage.
constexpr LONG NoFirstPage = -1;
constexpr UINT OpenEnd = CPrintJobInfo::OpenPageRange;
/// A page set with its one range.
constexpr ULONG PageSetSize = 24;
/// What the task allocator gives for a page set that the caller did not supply.
constexpr ULONG PageSetAllocation = 32;
constexpr int MaxJobNameLength = 31;

/// The job that a printing step of the view sees.
void MarkDocObjectJob(CPrintJobInfo& job, DWORD flags)
{
    // This has to precede OnPreparePrinting, so that the view already sees the job as an active
    // document's and knows its flags.
    job.m_bDocObject = TRUE;
    job.m_dwFlags = flags;
}

/// The ranges of the set, as far as its size holds them.
ULONG RangeCount(const PAGESET& pages)
{
    // The size test keeps the unsigned subtraction from wrapping round. With the ranges at offset
    // 16, a 24-byte set has room for (24 - 16) / 8 = 1 range, even if it claims 5.
    const std::size_t room = pages.cbStruct > offsetof(PAGESET, rgPages)
                                 ? (pages.cbStruct - offsetof(PAGESET, rgPages)) / sizeof(PAGERANGE)
                                 : 0;
    return std::min<ULONG>(pages.cPageRange, static_cast<ULONG>(room));
}

// A page must pass the odd/even choice and then lie in one of the ranges, both ends included. A
// set without ranges lets through every page that passes the first test.
bool IsWanted(UINT page, const PAGESET& pages)
{
    const bool odd = page % 2 == 1;
    if (odd ? !pages.fOddPages : !pages.fEvenPages)
        return false;
    const ULONG ranges = RangeCount(pages);
    if (ranges == 0)
        return true;
    for (ULONG index = 0; index < ranges; ++index) {
        const PAGERANGE& range = pages.rgPages[index];
        if (range.nFromPage <= static_cast<LONG>(page) && static_cast<LONG>(page) <= range.nToPage)
            return true;
    }
    return false;
}

void FillPageSet(PAGESET& pages, const PRINTDLGW& record)
{
    pages.cbStruct = PageSetSize;
    pages.fOddPages = TRUE;
    pages.fEvenPages = TRUE;
    pages.cPageRange = 1;
    pages.rgPages[0].nFromPage = record.nFromPage;
    pages.rgPages[0].nToPage = record.nToPage;
}

/// Hands the user's choices in the print dialog back to the caller.
HRESULT ReturnUserChoices(DWORD flags, const PRINTDLGW& record, DVTARGETDEVICE** device,
                          PAGESET** pages)
{
    if (flags & PRINTFLAG_USERMAYCHANGEPRINTER) {
        // The old device belongs to the task allocator and is freed before it is replaced. The new
        // one may be null, which Print checks afterwards.
        CoTaskMemFree(*device);
        *device = YexCreateTargetDeviceFromPrintDlg(&record);
    }
    if (!*pages) {
        IMalloc* allocator = nullptr;
        // The new page set passes to the caller, who frees it with the task allocator.
        const HRESULT result = CoGetMalloc(1, &allocator);
        if (FAILED(result))
            return result;
        *pages = static_cast<PAGESET*>(allocator->Alloc(PageSetAllocation));
        allocator->Release();
        if (!*pages)
            return E_OUTOFMEMORY;
    } else if ((*pages)->cPageRange == 0 || (*pages)->cbStruct != PageSetSize) {
        // A page set from the caller is overwritten in place, so it must have exactly the size of
        // a set with one range.
        return E_INVALIDARG;
    }
    FillPageSet(**pages, record);
    return S_OK;
}

CString PortName(const DVTARGETDEVICE& device)
{
    if (device.tdPortNameOffset == 0)
        return {};
    // The offset counts bytes from the start of the structure, hence the step through a byte
    // pointer; zero means that there is no port name.
    return reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(&device) +
                                            device.tdPortNameOffset);
}

CString JobName(COleServerDoc* owner, CView& view)
{
    CString name;
    if (owner)
        name = owner->m_strTitle;
    else if (CFrameWnd* frame = view.GetParentFrame())
        frame->GetWindowText(name);
    return name.Left(MaxJobNameLength);
}

void SetDrawingRect(HDC printer, CPrintJobInfo& job)
{
    job.m_rectDraw = RECT{0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    // The rectangle is converted as its two corner points. It depends on the DC's current mapping,
    // so it is computed again for each page, after the view has prepared the DC.
    DPtoLP(printer, reinterpret_cast<POINT*>(&job.m_rectDraw), 2);
}

/// The page within the dialog's bounds; a maximum below the minimum gives the minimum, where a
/// clamp would be undefined.
UINT Limit(UINT page, const PRINTDLGW& record)
{
    // With bounds 1 to 10, page 12 gives 10 and page 0 gives 1.
    return std::max<UINT>(std::min<UINT>(page, record.nMaxPage), record.nMinPage);
}

/// How a job came to its end.
enum class JobEnd { Finished, Failed, Cancelled };

/// The page loop of a started document; ends or aborts it.
struct CPageRun {
    CView& view;
    CDC& dc;
    CPrintJobInfo& job;
    const PAGESET& pages;
    IContinueCallback* callback;
    LONG* printed;
    LONG lastPrinted = 0;

    JobEnd Run()
    {
        const PRINTDLGW& record = job.m_pPD->m_pd;
        const UINT first = Limit(record.nFromPage, record);
        const UINT last = Limit(record.nToPage, record);
        // A range may run backwards: from 5 to 3 the step is -1 and the end 2, so pages 5, 4 and 3
        // are visited. The end lies one step past the last page because the loop tests for
        // inequality.
        const int step = last < first ? -1 : 1;
        const UINT end = last == OpenEnd ? OpenEnd : last + step;
        for (UINT page = first; page != end; page += step) {
            if (!IsWanted(page, pages))
                continue;
            job.m_nCurPage = page;
            view.OnPrepareDC(&dc, &job);
            // The view ends an open range by clearing this flag. That is a normal end, so the
            // document is closed and not aborted.
            if (!job.m_bContinuePrinting)
                break;
            const JobEnd printedPage = PrintPage(page);
            if (printedPage != JobEnd::Finished) {
                // A failed or cancelled page aborts the whole document, so EndDoc must not follow.
                AbortDoc(dc.m_hOutputDC);
                return printedPage;
            }
        }
        EndDoc(dc.m_hOutputDC);
        return JobEnd::Finished;
    }

    JobEnd PrintPage(UINT page)
    {
        SetDrawingRect(dc.m_hAttributeDC, job);
        if (StartPage(dc.m_hOutputDC) < 0)
            return JobEnd::Failed;
        // Starting a page resets the DC on these systems.
        if (YexSystemData.m_bMarkedForVersion4)
            view.OnPrepareDC(&dc, &job);
        // The container is asked before the page is drawn, but its answer takes effect after
        // EndPage, so that the started page is properly closed. A page on which it cancels is not
        // counted as printed.
        HRESULT answer = S_OK;
        if (callback)
            answer = callback->FContinuePrinting(
                static_cast<LONG>(page), static_cast<LONG>(page + job.m_nOffsetPage), nullptr);
        view.OnPrint(&dc, &job);
        if (EndPage(dc.m_hOutputDC) < 0 || !YexPrintAbortProc(dc.m_hOutputDC, 0))
            return JobEnd::Failed;
        if (answer != S_OK)
            return JobEnd::Cancelled;
        ++*printed;
        lastPrinted = static_cast<LONG>(page);
        return JobEnd::Finished;
    }
};

/// A started printer document over the view's pages, from the first to the end of the job.
struct CPrintedDocument {
    CView& view;
    CPrintJobInfo& job;
    const PAGESET& pages;
    IContinueCallback* callback;
    LONG* printed;
    LONG* lastPage;

    /// S_OK, or the failure that the container learns.
    HRESULT Run(const CString& name, const CString& output)
    {
        DOCINFOW info{};
        info.cbSize = sizeof info;
        info.lpszDocName = name;
        // A null output sends the document to the DC's own device; a name redirects it, as when
        // printing to a file.
        info.lpszOutput = output.IsEmpty() ? nullptr : static_cast<const wchar_t*>(output);

        CDC dc;
        dc.Attach(job.m_pPD->m_pd.hDC);
        dc.m_bPrinting = TRUE;
        // The job's record deletes the printer DC.
        const auto detach = CScopeExit([&] { dc.Detach(); });
        view.OnBeginPrinting(&dc, &job);
        SetAbortProc(dc.m_hOutputDC, YexPrintAbortProc);
        // An abort left over from an earlier job would otherwise stop this one at its first page.
        YexPrintUserAbort() = FALSE;
        CWnd* main = YexGetMainWnd();
        if (main)
            main->EnableWindow(FALSE);
        const auto finish = [&] {
            if (main)
                main->EnableWindow(TRUE);
            view.OnEndPrinting(&dc, &job);
        };
        // Declared after the detach guard, so it runs first: OnEndPrinting still gets a DC with
        // the printer attached.
        CScopeExit endJob(finish);

        if (StartDocW(dc.m_hOutputDC, &info) <= 0) {
            // The clean-up runs by hand here so that the main window is enabled again before the
            // message box appears. Dismissing the guard keeps it from running twice.
            endJob.Dismiss();
            finish();
            YexMessageBoxById(YEX_STR_PRINT_FAILED);
            return E_UNEXPECTED;
        }
        CPageRun run{view, dc, job, pages, callback, printed};
        const JobEnd end = run.Run();
        // Zero is reported when no page was completed.
        if (lastPage)
            *lastPage = run.lastPrinted;
        if (end == JobEnd::Cancelled)
            return YexPrintCancelled;
        return end == JobEnd::Failed ? E_UNEXPECTED : S_OK;
    }
};

} // namespace

STDMETHODIMP CDocObjectServer::XPrint::SetInitialPageNum(LONG firstPage)
{
    Owner().m_nFirstPage = firstPage;
    return S_OK;
}

STDMETHODIMP CDocObjectServer::XPrint::GetPageInfo(LONG* firstPage, LONG* pageCount)
{
    return ComMethod([&](CDocObjectServer& server) {
        CView* view = server.GetFirstView();
        if (!view)
            return E_UNEXPECTED;
        CPrintJobInfo job;
        // The job is prepared just to learn its range, and the flag tells the view that nothing
        // will be printed.
        MarkDocObjectJob(job, PRINTFLAG_DONTACTUALLYPRINT);
        if (!view->OnPreparePrinting(&job))
            return E_UNEXPECTED;
        if (firstPage)
            *firstPage = server.m_nFirstPage == NoFirstPage ? static_cast<LONG>(job.GetMinPage())
                                                            : server.m_nFirstPage;
        // An open range has no count, so its marker is returned as it is. Otherwise both ends
        // count: pages 2 to 5 give 5 - 2 + 1 = 4.
        if (pageCount)
            *pageCount = job.GetToPage() == OpenEnd
                             ? static_cast<LONG>(OpenEnd)
                             : static_cast<LONG>(job.GetToPage() - job.GetFromPage() + 1);
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::XPrint::Print(DWORD flags, DVTARGETDEVICE** device, PAGESET** pages,
                                             STGMEDIUM* /*options*/, IContinueCallback* callback,
                                             LONG firstPage, LONG* printed, LONG* lastPage)
{
    if (!printed || !device || !pages)
        return E_POINTER;
    // A target device is required from the start, while a missing page set is accepted here
    // because the prompt path can create one.
    if (!*device)
        return E_INVALIDARG;
    return ComMethod([&](CDocObjectServer& server) {
        server.m_nFirstPage = firstPage;
        *printed = 0;
        CView* view = server.GetFirstView();
        if (!view)
            return E_UNEXPECTED;

        CPrintJobInfo job;
        MarkDocObjectJob(job, flags);
        job.m_nOffsetPage = static_cast<UINT>(firstPage);
        HDC printer = YexCreateDCFromTargetDevice(*device);
        if (!printer) {
            if (flags & PRINTFLAG_MAYBOTHERUSER)
                YexMessageBoxById(YEX_STR_PRINT_FAILED);
            return E_UNEXPECTED;
        }
        PRINTDLGW& record = job.m_pPD->m_pd;
        // From here the job's record owns the DC, so the early returns below need not delete it.
        record.hDC = printer;
        // A view that declines the job is no error to the container; it gets S_OK with zero pages
        // printed.
        if (!view->OnPreparePrinting(&job))
            return S_OK;

        // The port name must be read now, because handing back the user's choices may free this
        // device and replace it.
        CString output;
        if (flags & PRINTFLAG_PRINTTOFILE)
            output = PortName(**device);
        if (flags & PRINTFLAG_PROMPTUSER) {
            const HRESULT handedBack = ReturnUserChoices(flags, record, device, pages);
            if (handedBack != S_OK)
                return handedBack;
        }
        // Without the prompt the page set may still be null, and with it a new target device may
        // have failed to be created.
        if (!*device || !*pages)
            return E_UNEXPECTED;
        // Tested after the choices are handed back, so a container can show the dialog and collect
        // its result without printing.
        if (flags & PRINTFLAG_DONTACTUALLYPRINT)
            return S_OK;

        CPrintedDocument printing{*view, job, **pages, callback, printed, lastPage};
        return printing.Run(JobName(server.m_pOwner, *view), output);
    });
}

} // namespace Ryk
