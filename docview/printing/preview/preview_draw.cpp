// Drawing the preview: the page frames, the pages that the printing view prints into the preview
// DC, the status text, the background and the magnifier.
#include <corvexwin/docview/preview_view.h>

#include <corvexwin/core/resources.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/preview_dc.h>
#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr int FramePenWidth = 2;
constexpr int ShadowPenWidth = 3;
/// How far the shadow starts from the page's corners.
constexpr int ShadowInset = 3;
/// The most that wsprintf writes, its terminator included: a view may set a longer description.
constexpr int PageTextLength = 1025;
constexpr wchar_t LineBreak = L'\n';

void DrawLine(HDC dc, int fromX, int fromY, int toX, int toY)
{
    ::MoveToEx(dc, fromX, fromY, nullptr);
    ::LineTo(dc, toX, toY);
}

/// The first line of the page description for one page, the second for more.
CString PageFormat(const CString& description, UINT pagesShown)
{
    const int lineEnd = description.Find(LineBreak);
    if (lineEnd < 0)
        return description;
    if (pagesShown == 1)
        return description.Left(lineEnd);
    CString rest = description.Mid(lineEnd + 1);
    const int secondEnd = rest.Find(LineBreak);
    return secondEnd < 0 ? rest : rest.Left(secondEnd);
}

} // namespace

void CPreviewView::OnPrepareDC(CDC* dc, CPrintJobInfo* job)
{
    if (!IsZoomed())
        CView::OnPrepareDC(dc, job);
    else if (m_pPageInfo[0].sizeScaleRatio.cx != 0)
        CScrollView::OnPrepareDC(dc, job);
}

void CPreviewView::OnDraw(CDC* dc)
{
    if (!m_pPrintView || !m_dcPrint.m_hAttributeDC)
        return;
    Cvx::CPoint origin;
    ::GetViewportOrgEx(dc->m_hOutputDC, &origin);
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    UINT index = 0;
    for (; index < m_nPages; ++index) {
        if (!DrawPage(dc, index, origin))
            break;
    }
    if (index == 0 && m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

BOOL CPreviewView::DrawPage(CDC* screen, UINT index, Cvx::CPoint& origin)
{
    CPrintJobInfo& job = *m_pPreviewInfo;
    BeginPreviewOutput(screen->m_hOutputDC);
    // The printing view's hooks may raise while the window paints.
    CScopeExit end([&] { EndPreviewOutput(); });
    job.m_nCurPage = m_nCurrentPage + index;
    const bool pastEnd = job.m_nCurPage > job.GetMaxPage();
    if (!pastEnd)
        m_pPrintView->OnPrepareDC(m_pPreviewDC, &job);
    job.m_rectDraw = PrintableArea();
    DrawPageFrame(screen, index, origin);
    if (!job.m_bContinuePrinting || pastEnd)
        return FALSE;
    PrintPageContents(index, origin);
    return TRUE;
}

Cvx::CRect CPreviewView::PrintableArea() const
{
    const HDC printer = m_dcPrint.m_hAttributeDC;
    Cvx::CRect area(0, 0, ::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES));
    ::DPtoLP(printer, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void CPreviewView::DrawPageFrame(CDC* screen, UINT index, Cvx::CPoint& origin)
{
    screen->SaveDC();
    const YEX_PREVIEW_PAGE& page = m_pPageInfo[index];
    if (page.sizeScaleRatio.cx == 0) {
        PositionPage(index);
        if (IsZoomed())
            origin = -GetDeviceScrollPosition();
    }
    CPen framePen(PS_SOLID, FramePenWidth, ::GetSysColor(COLOR_WINDOWFRAME));
    CPen shadowPen(PS_SOLID, ShadowPenWidth, ::GetSysColor(COLOR_BTNSHADOW));
    screen->SetMapMode(MM_TEXT);
    screen->SetViewportOrg(origin.x, origin.y);
    screen->SetWindowOrg(0, 0);
    screen->SelectStockObject(HOLLOW_BRUSH);
    screen->SelectObject(&framePen);
    const HDC dc = screen->m_hOutputDC;
    const Cvx::CRect& rect = page.rectScreen;
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    screen->SelectObject(&shadowPen);
    DrawLine(dc, rect.right + 1, rect.top + ShadowInset, rect.right + 1, rect.bottom + 1);
    DrawLine(dc, rect.left + ShadowInset, rect.bottom + 1, rect.right + 1, rect.bottom + 1);
    const RECT inside{rect.left + 1, rect.top + 1, rect.right - 2, rect.bottom - 2};
    ::FillRect(dc, &inside, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The pens die with this scope, so they must not stay selected.
    screen->RestoreDC(-1);
}

void CPreviewView::PrintPageContents(UINT index, Cvx::CPoint origin)
{
    const YEX_PREVIEW_PAGE& page = m_pPageInfo[index];
    OnDisplayPageNumber(m_nCurrentPage, index + 1);
    m_pPreviewDC->SetScaleRatio(page.sizeScaleRatio.cx, page.sizeScaleRatio.cy);
    // Only a printer answers: anything else leaves the offset at zero.
    POINT offset{};
    m_dcPrint.Escape(GETPRINTINGOFFSET, 0, nullptr, &offset);
    m_pPreviewDC->PrinterDPtoScreenDP(&offset);
    offset.x += page.rectScreen.left + origin.x + 1;
    offset.y += page.rectScreen.top + origin.y + 1;
    m_pPreviewDC->SetTopLeftOffset(Cvx::CSize(offset.x, offset.y));
    m_pPreviewDC->ClipToPage();
    m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
}

void CPreviewView::OnDisplayPageNumber(UINT page, UINT pagesShown)
{
    const CString format = PageFormat(m_pPreviewInfo->m_strPageDesc, pagesShown);
    wchar_t text[PageTextLength] = {};
    if (pagesShown == 1)
        ::wsprintfW(text, static_cast<const wchar_t*>(format), page);
    else
        ::wsprintfW(text, static_cast<const wchar_t*>(format), page, page + pagesShown - 1);
    if (CWnd* main = YexGetMainWnd())
        main->SendMessage(WM_YEX_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}

BOOL CPreviewView::OnEraseBkgnd(CDC* dc)
{
    CBrush workspace(::GetSysColor(COLOR_APPWORKSPACE));
    Cvx::CRect clip;
    dc->GetClipBox(&clip);
    CBrush* old = dc->SelectObject(&workspace);
    ::PatBlt(dc->m_hOutputDC, clip.left, clip.top, clip.Width(), clip.Height(), PATCOPY);
    dc->SelectObject(old);
    return TRUE;
}

HCURSOR CPreviewView::MagnifyCursor()
{
    if (m_hMagnifyCursor)
        return m_hMagnifyCursor;
    const wchar_t* name = MAKEINTRESOURCEW(YEX_CUR_MAGNIFY);
    if (HINSTANCE module = YexFindResourceHandle(name, RT_GROUP_CURSOR))
        m_hMagnifyCursor =
            static_cast<HCURSOR>(::LoadImageW(module, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    return m_hMagnifyCursor;
}

BOOL CPreviewView::OnSetCursor(CWnd* /*window*/, UINT hitTest, UINT /*message*/)
{
    if (hitTest != HTCLIENT)
        return static_cast<BOOL>(Default());
    POINT point{};
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    UINT page = 0;
    const bool magnify = m_nZoomState != ZoomIn && FindPageRect(point, page);
    HCURSOR cursor = magnify ? MagnifyCursor() : nullptr;
    ::SetCursor(cursor ? cursor : ::LoadCursorW(nullptr, IDC_ARROW));
    return FALSE;
}

} // namespace Ryk
