// A rich edit view's page model in twips: the target device of the word wrap, the paper size of
// the printer, and printing the text page by page through the control's own layout.
#include <corvexwin/docview/rich_edit_view.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/win_app.h>

namespace Ryk {
namespace {

constexpr int TwipsPerInch = 1440;
/// EM_SETTARGETDEVICE's line width that keeps every line whole.
constexpr long NoWrapWidth = 1;
/// EM_SETTARGETDEVICE's line width that wraps at the window's edge.
constexpr long WindowWidth = 0;

CWinApp* Application()
{
    return YexGetModuleState()->m_pApplication;
}

/// Lets a DC whose output differs from its attribute DC, such as a preview's, show the
/// printer's layout.
void ScaleToAttributeDC(CDC& dc)
{
    if (::GetDeviceCaps(dc.m_hOutputDC, TECHNOLOGY) == DT_METAFILE || !dc.m_hAttributeDC)
        return;
    dc.ScaleWindowExt(::GetDeviceCaps(dc.m_hOutputDC, LOGPIXELSX),
                      ::GetDeviceCaps(dc.m_hAttributeDC, LOGPIXELSX),
                      ::GetDeviceCaps(dc.m_hOutputDC, LOGPIXELSY),
                      ::GetDeviceCaps(dc.m_hAttributeDC, LOGPIXELSY));
}

/// Drops the control's cached layout.
void ForgetLayout(const CWnd& view)
{
    view.SendMessage(EM_FORMATRANGE, FALSE, 0);
}

} // namespace

void CRichEditView::WrapChanged()
{
    const CWaitCursorScope wait;
    switch (m_nWordWrap) {
    case WrapNone:
        SendMessage(EM_SETTARGETDEVICE, 0, NoWrapWidth);
        break;
    case WrapToWindow:
        SendMessage(EM_SETTARGETDEVICE, 0, WindowWidth);
        break;
    case WrapToTargetDevice: {
        if (CWinApp* application = Application())
            application->CreatePrinterDC(m_dcTarget);
        // Without a printer the text wraps as on the screen.
        if (!m_dcTarget.m_hOutputDC)
            m_dcTarget.CreateDisplayDC();
        const long width = m_sizePaper.cx - m_rectMargin.left - m_rectMargin.right;
        SendMessage(EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(m_dcTarget.m_hOutputDC), width);
        break;
    }
    default:
        break;
    }
}

void CRichEditView::OnPrinterChanged(const CDC& printer)
{
    Cvx::CSize paper = LetterPaper;
    if (printer.m_hOutputDC) {
        HDC attribute = printer.m_hAttributeDC;
        paper.cx = ::MulDiv(::GetDeviceCaps(attribute, PHYSICALWIDTH), TwipsPerInch,
                            ::GetDeviceCaps(attribute, LOGPIXELSX));
        paper.cy = ::MulDiv(::GetDeviceCaps(attribute, PHYSICALHEIGHT), TwipsPerInch,
                            ::GetDeviceCaps(attribute, LOGPIXELSY));
    }
    if (paper == m_sizePaper)
        return;
    m_sizePaper = paper;
    if (m_nWordWrap == WrapToTargetDevice)
        WrapChanged();
}

void CRichEditView::UpdatePaperFromPrinter(void* /*unused*/)
{
    CDC printer;
    if (CWinApp* application = Application())
        application->CreatePrinterDC(printer);
    OnPrinterChanged(printer);
}

RECT CRichEditView::GetPrintRect(RECT* rect) const
{
    const RECT area = {m_rectMargin.left, m_rectMargin.top, m_sizePaper.cx - m_rectMargin.right,
                       m_sizePaper.cy - m_rectMargin.bottom};
    if (rect)
        *rect = area;
    return area;
}

RECT CRichEditView::GetPageRect(RECT* rect) const
{
    const RECT page = {0, 0, m_sizePaper.cx, m_sizePaper.cy};
    if (rect)
        *rect = page;
    return page;
}

void CRichEditView::OnBeginPrinting(CDC* /*dc*/, CPrintJobInfo* /*job*/)
{
    m_aPageStart.Add(0);
    ForgetLayout(*this);
}

void CRichEditView::OnPrepareDC(CDC* dc, CPrintJobInfo* job)
{
    dc->SetMapMode(MM_TEXT);
    if (!job)
        return;
    // The base rule would end after the first page: this view finds its own end.
    if (static_cast<UINT>(m_aPageStart.GetSize()) < job->m_nCurPage && !PaginateTo(dc, job))
        job->m_bContinuePrinting = FALSE;
}

BOOL CRichEditView::PaginateTo(CDC* dc, CPrintJobInfo* job)
{
    const Cvx::CRect savedRect = job->m_rectDraw;
    const UINT wanted = job->m_nCurPage;
    const int saved = dc->SaveDC();
    // Laid out, not drawn.
    if (dc->m_hOutputDC != dc->m_hAttributeDC)
        ::IntersectClipRect(dc->m_hOutputDC, 0, 0, 0, 0);
    ::IntersectClipRect(dc->m_hAttributeDC, 0, 0, 0, 0);

    auto page = static_cast<UINT>(m_aPageStart.GetSize());
    while (page < wanted) {
        job->m_nCurPage = page;
        OnPrepareDC(dc, job);
        Cvx::CRect area(0, 0, ::GetDeviceCaps(dc->m_hAttributeDC, HORZRES),
                        ::GetDeviceCaps(dc->m_hAttributeDC, VERTRES));
        ::DPtoLP(dc->m_hAttributeDC, reinterpret_cast<POINT*>(&area), 2);
        job->m_rectDraw = area;
        OnPrint(dc, job);
        // The text ended on this page.
        if (static_cast<UINT>(m_aPageStart.GetSize()) == page)
            break;
        ++page;
    }
    const BOOL reached = page >= wanted;
    dc->RestoreDC(saved);
    job->m_rectDraw = savedRect;
    job->m_nCurPage = wanted;
    return reached;
}

void CRichEditView::OnPrint(CDC* dc, CPrintJobInfo* job)
{
    const UINT page = job->m_nCurPage;
    const auto laidOut = static_cast<UINT>(m_aPageStart.GetSize());
    if (page == 0 || page > laidOut)
        return;
    const auto start = static_cast<long>(m_aPageStart.GetAt(static_cast<int>(page) - 1));
    const long next = PrintPage(dc, start, -1);
    const long length = TextLength();
    // A page that takes nothing would be followed by the same page for ever, so it is the last.
    if (next >= length || next <= start) {
        job->SetMaxPage(page);
        return;
    }
    if (page == laidOut)
        m_aPageStart.Add(static_cast<DWORD>(next));
}

long CRichEditView::PrintPage(CDC* dc, long first, long end)
{
    // Twips measure from the paper's corner, not from the printable area's.
    dc->SetViewportOrg(-::GetDeviceCaps(dc->m_hAttributeDC, PHYSICALOFFSETX),
                       -::GetDeviceCaps(dc->m_hAttributeDC, PHYSICALOFFSETY));
    ScaleToAttributeDC(*dc);
    FORMATRANGE range = {};
    range.hdc = dc->m_hOutputDC;
    range.hdcTarget = dc->m_hAttributeDC;
    GetPrintRect(&range.rc);
    GetPageRect(&range.rcPage);
    range.chrg = {first, end};
    return static_cast<long>(SendMessage(EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)));
}

long CRichEditView::PrintInsideRect(CDC* dc, RECT& rect, long first, long end, BOOL draw)
{
    ScaleToAttributeDC(*dc);
    FORMATRANGE range = {};
    range.hdc = dc->m_hOutputDC;
    range.hdcTarget = dc->m_hAttributeDC;
    range.rc = rect;
    range.rcPage = rect;
    range.chrg = {first, end};
    ForgetLayout(*this);
    const auto next =
        static_cast<long>(SendMessage(EM_FORMATRANGE, draw, reinterpret_cast<LPARAM>(&range)));
    ForgetLayout(*this);
    rect = range.rc;
    return next;
}

void CRichEditView::OnEndPrinting(CDC* /*dc*/, CPrintJobInfo* /*job*/)
{
    ForgetLayout(*this);
    m_aPageStart.RemoveAll();
}

} // namespace Ryk
