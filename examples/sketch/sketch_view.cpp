#include "sketch_view.h"

#include "sketch_document.h"
#include "sketch_ids.h"
#include "stroke.h"

YEX_MESSAGE_MAP(CSketchView, On::LButtonDown<&CSketchView::OnLButtonDown>(),
                On::MouseMove<&CSketchView::OnMouseMove>(),
                On::LButtonUp<&CSketchView::OnLButtonUp>(),
                On::CaptureChanged<&CSketchView::OnCaptureChanged>(),
                On::Command<&CSketchView::OnClear>(IdClear),
                On::Update<&CSketchView::OnUpdateClear>(IdClear),
                On::Command<&CSketchView::OnFilePrint>(YEX_CMD_FILE_PRINT),
                On::Command<&CSketchView::OnFilePrint>(YEX_CMD_FILE_PRINT_DIRECT),
                On::Command<&CSketchView::OnFilePrintPreview>(IdPrintPreview))

namespace {

/// Where a point of the client area lies on the paper.
Cvx::CPoint ToLogical(Ryk::CScrollView* view, Cvx::CPoint point)
{
    Ryk::CClientDC dc(view);
    view->OnPrepareDC(&dc);
    ::DPtoLP(dc.m_hAttributeDC, &point, 1);
    return point;
}

} // namespace

BOOL CSketchView::OnPreparePrinting(Ryk::CPrintJobInfo* job)
{
    job->SetMaxPage(1);
    return DoPreparePrinting(job);
}

void CSketchView::OnPrint(Ryk::CDC* dc, Ryk::CPrintJobInfo* /*job*/)
{
    // A screen pixel becomes as many printer pixels as cover the same length.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(Ryk::YexSystemData.m_nPixelsPerInchX, Ryk::YexSystemData.m_nPixelsPerInchY);
    dc->SetViewportExt(::GetDeviceCaps(dc->m_hAttributeDC, LOGPIXELSX),
                       ::GetDeviceCaps(dc->m_hAttributeDC, LOGPIXELSY));
    OnDraw(dc);
}

CSketchDoc* CSketchView::GetDocument() const
{
    return static_cast<CSketchDoc*>(m_pDocument);
}

void CSketchView::OnDraw(Ryk::CDC* dc)
{
    const CSketchDoc* document = GetDocument();
    for (Ryk::YEX_POSITION position = document->GetFirstStrokePosition(); position;) {
        const CStroke* stroke = document->GetNextStroke(position);
        const Cvx::CRect bounds = stroke->GetBounds();
        // Only what the update region touches needs drawing.
        if (dc->RectVisible(&bounds))
            stroke->Draw(dc);
    }
}

void CSketchView::OnInitialUpdate()
{
    SetScrollSizes(MM_TEXT, PaperSize);
    CScrollView::OnInitialUpdate();
}

void CSketchView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    if (!hintObject || !hintObject->IsKindOf(CStroke::GetThisClass())) {
        CScrollView::OnUpdate(sender, hint, hintObject);
        return;
    }
    Ryk::CClientDC dc(this);
    OnPrepareDC(&dc);
    Cvx::CRect bounds = static_cast<CStroke*>(hintObject)->GetBounds();
    ::LPtoDP(dc.m_hAttributeDC, reinterpret_cast<POINT*>(&bounds), 2);
    InvalidateRect(m_hWnd, &bounds, TRUE);
}

void CSketchView::OnLButtonDown(UINT, Cvx::CPoint point)
{
    m_pStroke = GetDocument()->BeginStroke();
    m_pStroke->AddPoint(ToLogical(this, point));
    ::SetCapture(m_hWnd);
}

void CSketchView::OnMouseMove(UINT, Cvx::CPoint point)
{
    if (m_pStroke && ::GetCapture() == m_hWnd)
        ExtendStroke(point);
}

void CSketchView::OnLButtonUp(UINT, Cvx::CPoint point)
{
    if (!m_pStroke || ::GetCapture() != m_hWnd)
        return;
    ExtendStroke(point);
    ::ReleaseCapture();
}

void CSketchView::OnCaptureChanged(CWnd*)
{
    // Also when another window takes the mouse away: the stroke ends where it got to.
    if (!m_pStroke)
        return;
    // Every window onto the sketch, this one too, shows the finished stroke whole: a click that
    // never moved leaves a dot.
    GetDocument()->EndStroke(m_pStroke);
    m_pStroke = nullptr;
}

void CSketchView::ExtendStroke(Cvx::CPoint point)
{
    m_pStroke->AddPoint(ToLogical(this, point));
    Ryk::CClientDC dc(this);
    OnPrepareDC(&dc);
    // Drawing the whole stroke again would flicker; its newest piece is enough.
    m_pStroke->DrawNewest(&dc);
}

void CSketchView::OnClear()
{
    GetDocument()->Clear();
}

void CSketchView::OnUpdateClear(Ryk::CCmdUI* item)
{
    item->Enable(!GetDocument()->IsEmpty());
}
