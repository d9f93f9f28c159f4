// The overridables of a view that scrolling, drag and drop, printing and preview build on, with
// their base behaviour.
#include <corvexwin/docview/view.h>

#include <corvexwin/docview/print_job_info.h>

namespace Ryk {
namespace {

/// The drop effect that only asks for scrolling.
constexpr DWORD DropEffectScroll = 0x80000000;
constexpr DWORD DropEffectNone = 0;
constexpr DWORD DropNotHandled = static_cast<DWORD>(-1);

} // namespace

BOOL CView::OnScroll(UINT /*code*/, UINT /*position*/, BOOL /*doScroll*/)
{
    return FALSE;
}

BOOL CView::OnScrollBy(Cvx::CSize /*by*/, BOOL /*doScroll*/)
{
    return FALSE;
}

DWORD CView::OnDragEnter(COleDataReader* /*data*/, DWORD /*keyState*/, Cvx::CPoint /*point*/)
{
    return DropEffectNone;
}

DWORD CView::OnDragOver(COleDataReader* /*data*/, DWORD /*keyState*/, Cvx::CPoint /*point*/)
{
    return DropEffectNone;
}

void CView::OnDragLeave() {}

BOOL CView::OnDrop(COleDataReader* /*data*/, DWORD /*effect*/, Cvx::CPoint /*point*/)
{
    return FALSE;
}

DWORD CView::OnDropEx(COleDataReader* /*data*/, DWORD /*defaultEffect*/, DWORD /*allowedEffects*/,
                      Cvx::CPoint /*point*/)
{
    return DropNotHandled;
}

DWORD CView::OnDragScroll(DWORD /*keyState*/, Cvx::CPoint /*point*/)
{
    return DropEffectScroll;
}

void CView::OnPrepareDC(CDC* /*dc*/, CPrintJobInfo* job)
{
    if (!job)
        return;
    // A view that does not know its page count prints one page unless it says otherwise.
    if (job->GetMaxPage() != CPrintJobInfo::OpenPageRange)
        job->m_bContinuePrinting = TRUE;
    else
        job->m_bContinuePrinting = job->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintJobInfo* /*job*/)
{
    return TRUE;
}

void CView::OnBeginPrinting(CDC* /*dc*/, CPrintJobInfo* /*job*/) {}

void CView::OnPrint(CDC* dc, CPrintJobInfo* /*job*/)
{
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC* /*dc*/, CPrintJobInfo* /*job*/) {}

} // namespace Ryk
