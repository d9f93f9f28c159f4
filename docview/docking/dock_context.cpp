// The dock context: the shapes of a dragged bar, where it would dock, and what a drop or a
// double click does with it.

#include "../bars/bar_steps.h"
#include "dock_sites.h"
#include "dock_steps.h"

#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_context.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/mini_frame.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>

namespace Ryk {
namespace {

/// The floating frame's borders that the outline uses.
constexpr DWORD OutlineFrameStyle = WS_THICKFRAME | WS_CAPTION;

} // namespace

CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar), m_pDockSite(bar->m_pDockSite)
{
    const DWORD style = bar->m_dwStyle;
    if (style & BAR_SIZE_DYNAMIC)
        m_dwMRUFloatStyle = style & (BAR_ALIGN_TOP | BAR_SIZE_DYNAMIC);
    else
        m_dwMRUFloatStyle = (style & BAR_FLOAT_MULTI) |
                            (BarSteps::IsHorizontal(style) ? BAR_ALIGN_TOP : BAR_ALIGN_LEFT);
    m_ptMRUFloatPos = Cvx::CPoint(NeverFloated, 0);
}

CDockContext::~CDockContext()
{
    if (m_pBar->m_pDockBar)
        m_pBar->m_pDockBar->RemoveControlBar(m_pBar, -1, 0);
}

void CDockContext::GrowToFloatingFrame(RECT& rect) const
{
    CMiniFrameWnd::CalcBorders(&rect, OutlineFrameStyle);
    ::InflateRect(&rect, -YexSystemData.m_cxThinBorder, -YexSystemData.m_cyThinBorder);
}

void CDockContext::FitAroundPoint(RECT& rect, POINT point) const
{
    if (point.x < rect.left)
        ::OffsetRect(&rect, point.x - rect.left, 0);
    else if (point.x >= rect.right)
        ::OffsetRect(&rect, point.x - rect.right + 1, 0);
    if (point.y < rect.top)
        ::OffsetRect(&rect, 0, point.y - rect.top);
    else if (point.y >= rect.bottom)
        ::OffsetRect(&rect, 0, point.y - rect.bottom + 1);
}

void CDockContext::MeasureDragShapes(POINT point)
{
    Cvx::CRect window;
    m_pBar->GetWindowRect(&window);
    const Cvx::CPoint corner = window.TopLeft();
    const DWORD style = m_pBar->m_dwStyle;
    if (style & BAR_SIZE_DYNAMIC) {
        const Cvx::CSize horz = m_pBar->CalcDynamicLayout(0, LAYOUT_HORZ | LAYOUT_HORZDOCK);
        const Cvx::CSize vert = m_pBar->CalcDynamicLayout(0, LAYOUT_VERTDOCK);
        const Cvx::CSize floating = m_pBar->CalcDynamicLayout(0, LAYOUT_HORZ | LAYOUT_MRUWIDTH);
        m_rectDragHorz = Cvx::CRect(corner, horz);
        m_rectDragVert = Cvx::CRect(corner, vert);
        m_rectFrameDragHorz = Cvx::CRect(corner, floating);
        m_rectFrameDragVert = m_rectFrameDragHorz;
    } else if (style & BAR_SIZE_FIXED) {
        const Cvx::CSize horz =
            m_pBar->CalcDynamicLayout(LAYOUT_OWN_LENGTH, LAYOUT_HORZ | LAYOUT_HORZDOCK);
        const Cvx::CSize vert = m_pBar->CalcDynamicLayout(LAYOUT_OWN_LENGTH, LAYOUT_VERTDOCK);
        m_rectDragHorz = Cvx::CRect(corner, horz);
        m_rectDragVert = Cvx::CRect(corner, vert);
        m_rectFrameDragHorz = m_rectDragHorz;
        m_rectFrameDragVert = m_rectDragVert;
    } else if (BarSteps::IsHorizontal(style)) {
        const Cvx::CSize vert = m_pBar->CalcDynamicLayout(LAYOUT_OWN_LENGTH, LAYOUT_VERTDOCK);
        m_rectDragHorz = window;
        m_rectDragVert = Cvx::CRect(Cvx::CPoint(point.x - window.Height() / 2, window.top), vert);
        m_rectFrameDragHorz = m_rectDragHorz;
        m_rectFrameDragVert = m_rectDragVert;
    } else {
        const Cvx::CSize horz =
            m_pBar->CalcDynamicLayout(LAYOUT_OWN_LENGTH, LAYOUT_HORZ | LAYOUT_HORZDOCK);
        m_rectDragVert = window;
        m_rectDragHorz = Cvx::CRect(Cvx::CPoint(window.left, point.y - window.Width() / 2), horz);
        m_rectFrameDragHorz = m_rectDragHorz;
        m_rectFrameDragVert = m_rectDragVert;
    }
    GrowToFloatingFrame(m_rectFrameDragHorz);
    GrowToFloatingFrame(m_rectFrameDragVert);
    FitAroundPoint(m_rectDragHorz, point);
    FitAroundPoint(m_rectDragVert, point);
    FitAroundPoint(m_rectFrameDragHorz, point);
    FitAroundPoint(m_rectFrameDragVert, point);
}

void CDockContext::StartDrag(POINT point)
{
    m_bDragging = TRUE;
    if (!InitLoop())
        return;
    DrawLeftToRight();
    m_ptLast = point;
    MeasureDragShapes(point);
    m_dwOverDockStyle = CanDock();
    Move(point);
    Track();
}

void CDockContext::Move(POINT point)
{
    const Cvx::CSize offset = Cvx::CPoint(point) - m_ptLast;
    m_rectDragHorz.Offset(offset);
    m_rectDragVert.Offset(offset);
    m_rectFrameDragHorz.Offset(offset);
    m_rectFrameDragVert.Offset(offset);
    m_ptLast = point;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

DWORD CDockContext::SiteCanDock(const RECT& rect, DWORD style, CDockBar** dockBar) const
{
    return m_pDockSite ? m_pDockSite->CanDock(rect, style, dockBar) : 0;
}

DWORD CDockContext::CanDock()
{
    const BOOL barHorz = BarSteps::IsHorizontal(m_dwStyle);
    const BOOL preferHorz = m_bFlip ? !barHorz : barHorz;
    const DWORD horzOnly = m_dwDockStyle & ~BAR_ORIENT_VERT;
    const DWORD vertOnly = m_dwDockStyle & ~BAR_ORIENT_HORZ;
    DWORD answer = 0;
    if (preferHorz && (m_dwDockStyle & BAR_ORIENT_HORZ))
        answer = SiteCanDock(m_rectDragHorz, horzOnly);
    else if (m_dwDockStyle & BAR_ORIENT_VERT)
        answer = SiteCanDock(m_rectDragVert, vertOnly);
    if (m_bFlip || answer)
        return answer;

    // The other orientation only where both shapes agree on the dock bar.
    if (m_dwDockStyle & BAR_ORIENT_HORZ) {
        const DWORD first = SiteCanDock(m_rectDragVert, horzOnly);
        const DWORD second = SiteCanDock(m_rectDragHorz, horzOnly);
        if (first == second && first)
            return first;
    }
    if (m_dwDockStyle & BAR_ORIENT_VERT) {
        const DWORD first = SiteCanDock(m_rectDragHorz, vertOnly);
        const DWORD second = SiteCanDock(m_rectDragVert, vertOnly);
        if (first == second)
            return first;
    }
    return 0;
}

CDockBar* CDockContext::GetDockBar(DWORD overDockStyle)
{
    CDockBar* dockBar = nullptr;
    if (overDockStyle & BAR_ORIENT_HORZ)
        SiteCanDock(m_rectDragHorz, overDockStyle & ~BAR_ORIENT_VERT, &dockBar);
    else
        SiteCanDock(m_rectDragVert, overDockStyle & ~BAR_ORIENT_HORZ, &dockBar);
    return dockBar;
}

void CDockContext::EndDrag()
{
    CancelLoop();
    if (m_dwOverDockStyle)
        DropDocked();
    else
        DropFloating();
}

void CDockContext::DropDocked()
{
    CDockBar* dockBar = GetDockBar(m_dwOverDockStyle);
    if (!dockBar)
        return;
    Cvx::CRect rect = (m_dwOverDockStyle & BAR_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
    const UINT id = static_cast<UINT>(dockBar->GetDlgCtrlID());
    if (DockSites::IsFixedDockBarId(id)) {
        m_uMRUDockID = id;
        m_rectMRUDockPos = rect;
        dockBar->ScreenToClient(&m_rectMRUDockPos);
    }
    // Docking may delete the floating frame that the drag began in.
    CFrameWnd* site = m_pDockSite;
    site->DockControlBar(m_pBar, dockBar, &rect);
    site->RecalcLayout(TRUE);
}

void CDockContext::DropFloating()
{
    const BOOL barHorz = BarSteps::IsHorizontal(m_dwStyle);
    const DWORD multi = m_dwDockStyle & BAR_FLOAT_MULTI;
    if (barHorz != m_bFlip) {
        m_dwMRUFloatStyle = BAR_ALIGN_TOP | multi;
        m_ptMRUFloatPos = m_rectFrameDragHorz.TopLeft();
    } else {
        m_dwMRUFloatStyle = BAR_ALIGN_LEFT | multi;
        m_ptMRUFloatPos = m_rectFrameDragVert.TopLeft();
    }
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
}

void CDockContext::ToggleDocking()
{
    if (!m_pDockSite)
        return;
    if (m_pBar->IsFloating()) {
        if (!(m_pBar->m_dwDockStyle & BAR_ALIGN_ANY))
            return;
        CDockBar* dockBar =
            m_uMRUDockID ? DockSteps::AsDockBar(m_pDockSite->GetControlBar(m_uMRUDockID)) : nullptr;
        Cvx::CRect rect = m_rectMRUDockPos;
        if (dockBar)
            dockBar->ClientToScreen(&rect);
        // Re-docking may delete the floating frame, and the double click came from it.
        CFrameWnd* site = m_pDockSite;
        site->ReDockControlBar(m_pBar, dockBar, &rect);
        site->RecalcLayout(TRUE);
        return;
    }
    Cvx::CPoint point = m_ptMRUFloatPos;
    if (point.x < 0 || point.y < 0) {
        point = m_rectMRUDockPos.TopLeft();
        if (CWnd* parent = m_pBar->GetParent())
            parent->ClientToScreen(&point);
    }
    m_pDockSite->FloatControlBar(m_pBar, point, m_dwMRUFloatStyle);
}

} // namespace Ryk
