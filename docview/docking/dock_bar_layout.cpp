// Laying out a dock bar: its rows stack along the frame's edge, bars wrap to a new row where a
// row runs out of room, and every docked bar is moved to its place.

#include "../bars/bar_steps.h"

#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_context.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/sys_data.h>

namespace Ryk {
namespace {

/// One axis of a point, size or rectangle: along a row, or across the rows.
struct CAxes {
    BOOL horz;

    LONG& Along(POINT& point) const { return horz ? point.x : point.y; }
    LONG& Across(POINT& point) const { return horz ? point.y : point.x; }
    LONG Along(SIZE size) const { return horz ? size.cx : size.cy; }
    LONG Across(SIZE size) const { return horz ? size.cy : size.cx; }
    LONG Start(const RECT& rect) const { return horz ? rect.left : rect.top; }
    int AlongBorder() const
    {
        return horz ? YexSystemData.m_cxThinBorder : YexSystemData.m_cyThinBorder;
    }
    int AcrossBorder() const
    {
        return horz ? YexSystemData.m_cyThinBorder : YexSystemData.m_cxThinBorder;
    }
    /// Moves the rectangle along the row so that it starts at `start`.
    void MoveTo(Cvx::CRect& rect, LONG start) const
    {
        if (horz)
            rect.Offset(start - rect.left, 0);
        else
            rect.Offset(0, start - rect.top);
    }
};

/// Keeps a bar where the user left it along the row, but inside the row's end.
void KeepInRow(const CAxes& axes, Cvx::CRect& rect, const RECT& window, POINT pen, LONG limit)
{
    if (axes.Start(window) > axes.Start(rect))
        axes.MoveTo(rect, axes.Start(window));
    const LONG length = axes.Along(rect.Size());
    if (axes.Start(rect) + length > limit) {
        const LONG start = limit + axes.AlongBorder() - length;
        axes.MoveTo(rect, std::max(start, axes.Along(pen)));
    }
}

/// Moves the pen to the start of the next row, past the thickest bar of this one, and grows the
/// layout's size to take the row in.
void EndRow(const CAxes& axes, Cvx::CPoint& pen, int& thickness, Cvx::CSize& size)
{
    axes.Across(pen) += thickness - axes.AcrossBorder();
    size.cx = std::max(size.cx, pen.x);
    size.cy = std::max(size.cy, pen.y);
    axes.Along(pen) = -axes.AlongBorder();
    thickness = 0;
}

} // namespace

Cvx::CSize CDockBar::LayoutMaximum() const
{
    if (!m_rectLayout.IsEmpty())
        return m_rectLayout.Size();
    Cvx::CRect client;
    if (CFrameWnd* frame = GetParentFrame())
        frame->GetClientRect(&client);
    return client.Size();
}

Cvx::CSize CDockBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    Cvx::CSize result = CControlBar::CalcFixedLayout(stretch, horz);
    const Cvx::CSize maximum = LayoutMaximum();
    const CAxes axes{horz};
    const LONG limit = axes.Along(maximum);

    YEX_BAR_LAYOUT layout = {};
    if (!m_bLayoutQuery)
        layout.m_hDeferredPositions = ::BeginDeferWindowPos(m_arrBars.GetSize());
    Cvx::CPoint pen(-YexSystemData.m_cxThinBorder, -YexSystemData.m_cyThinBorder);
    int thickness = 0;
    BOOL wrapped = FALSE;

    for (int index = 0; index < m_arrBars.GetSize(); ++index) {
        CControlBar* bar = GetDockedControlBar(index);
        if (bar && bar->IsVisible()) {
            const Cvx::CSize size =
                bar->CalcDynamicLayout(-1, BarSteps::DockedLayoutMode(bar->m_dwStyle));
            Cvx::CRect rect(pen, size);
            Cvx::CRect window;
            bar->GetWindowRect(&window);
            ScreenToClient(&window);
            if (wrapped) {
                axes.MoveTo(rect, -axes.AlongBorder());
            } else {
                if (!m_bFloating)
                    KeepInRow(axes, rect, window, pen, limit);
                if (axes.Start(rect) >= limit - axes.AlongBorder() && index > 0 &&
                    m_arrBars.GetAt(index - 1)) {
                    // The bar opens a new row; the 0 inserted ends this one.
                    m_arrBars.InsertAt(index, nullptr);
                    wrapped = TRUE;
                    --index;
                    continue;
                }
            }
            wrapped = FALSE;
            if (!(rect == window))
                YexRepositionWindow(&layout, bar->m_hWnd, rect);
            if (!m_bLayoutQuery && !m_bFloating && bar->m_pDockContext)
                bar->m_pDockContext->m_rectMRUDockPos = rect;
            axes.Along(pen) = axes.Start(rect) + axes.Along(size) - axes.AlongBorder();
            thickness = std::max<int>(thickness, axes.Across(size));
            bar->RecalcDelayShow(&layout);
            continue;
        }
        if (bar) {
            bar->RecalcDelayShow(&layout);
            continue;
        }
        if (m_arrBars.GetAt(index) || thickness == 0)
            continue;
        EndRow(axes, pen, thickness, result);
    }
    if (layout.m_hDeferredPositions)
        ::EndDeferWindowPos(layout.m_hDeferredPositions);

    Cvx::CRect inside;
    CalcInsideRect(inside, horz);
    if (result.cx && !(stretch && horz))
        result.cx -= inside.Width();
    if (result.cy && !(stretch && !horz))
        result.cy -= inside.Height();
    return result;
}

} // namespace Ryk
