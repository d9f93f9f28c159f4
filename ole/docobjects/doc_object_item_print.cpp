// Printing the active documents of a container's document.
#include <corvexwin/ole/doc_object_item.h>

#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/print_dialogs.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/ole_document.h>

namespace Ryk {
namespace {

// Lets the active documents embedded in a container's document take part in its print job.
// OnPreparePrinting adds their pages to the print dialog's range, and OnPrint later has each one
// print itself, through IPrint where it has it and otherwise through the print command. Both
// choose items with ForEachPrintedItem, so the pages counted and the items printed follow the same
// rule: all items, or the first one shown in the given view.
constexpr ULONG PageSetSize = 24;

/// Calls `visit` for the document-object items that a job of the view prints.
template <class Visit>
void ForEachPrintedItem(COleDocument& document, CView* view, BOOL printAll, Visit visit)
{
    for (YEX_POSITION position = document.GetStartPosition(); position;) {
        auto* item = static_cast<COleDocObjectItem*>(
            document.GetNextItemOfKind(position, COleDocObjectItem::GetThisClass()));
        // A position can still be set when no further item of this kind follows, so the result
        // needs its own test.
        if (!item)
            continue;
        if (!printAll && item->m_pView != view)
            continue;
        visit(*item);
        if (!printAll)
            return;
    }
}

/// Hands the job's printer and page range to the object.
void PrintThroughIPrint(COleDocObjectItem& item, CPrintJobInfo& job)
{
    const PRINTDLGW& record = job.m_pPD->m_pd;
    DVTARGETDEVICE* device = YexCreateTargetDeviceFromPrintDlg(&record);
    // The object receives pointers to both pointers and may replace what they refer to, so both
    // blocks come from the task allocator and the final values are freed. The 24 bytes are four
    // 4-byte fields and one 8-byte page range.
    auto* pages = static_cast<PAGESET*>(CoTaskMemAlloc(PageSetSize));
    if (pages) {
        *pages = {};
        pages->cbStruct = PageSetSize;
        pages->fOddPages = TRUE;
        pages->fEvenPages = TRUE;
        pages->cPageRange = 1;
        pages->rgPages[0] = {record.nFromPage, record.nToPage};
        DWORD flags = PRINTFLAG_RECOMPOSETODEVICE;
        if (record.Flags & PD_PRINTTOFILE)
            flags |= PRINTFLAG_PRINTTOFILE;
        LONG printed = 0;
        LONG last = 0;
        item.m_pIPrint->Print(flags, &device, &pages, nullptr, nullptr,
                              static_cast<LONG>(job.m_nCurPage), &printed, &last);
    }
    CoTaskMemFree(pages);
    CoTaskMemFree(device);
}

} // namespace

BOOL COleDocObjectItem::OnPreparePrinting(CView* view, CPrintJobInfo* job, BOOL printAll)
{
    auto* document = YexDynamicDownCast<COleDocument>(view->GetDocument());
    if (!document)
        return FALSE;
    LONG total = 0;
    ForEachPrintedItem(*document, view, printAll, [&](COleDocObjectItem& item) {
        LONG count = 0;
        if (item.SupportsIPrint()) {
            if (item.GetPageCount(nullptr, &count))
                total += count;
            job->m_bDocObject = TRUE;
        } else {
            // An object without IPrint cannot tell its length and counts as one page.
            total += 1;
        }
    });
    PRINTDLGW& record = job->m_pPD->m_pd;
    if (total > 0) {
        // An open maximum is replaced and a real one extended. With items of 4 pages and 1 page,
        // the total of 5 turns an open maximum into 5 and a maximum of 3 into 8.
        if (record.nMaxPage == CPrintJobInfo::OpenPageRange)
            record.nMaxPage = static_cast<WORD>(total);
        else
            record.nMaxPage = static_cast<WORD>(record.nMaxPage + total);
        job->m_bDocObject = TRUE;
    }
    if (job->m_bDocObject) {
        record.Flags |= PD_NOSELECTION;
        if (printAll)
            record.Flags |= PD_NOPAGENUMS;
    }
    return TRUE;
}

void COleDocObjectItem::OnPrint(CView* view, CPrintJobInfo* job, BOOL printAll)
{
    auto* document = YexDynamicDownCast<COleDocument>(view->GetDocument());
    if (!document)
        return;
    ForEachPrintedItem(*document, view, printAll, [&](COleDocObjectItem& item) {
        // The fallback suppresses the object's own prompt, since the container's job is already
        // under way.
        if (item.SupportsIPrint())
            PrintThroughIPrint(item, *job);
        else
            item.ExecCommand(OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER);
    });
}

} // namespace Ryk
