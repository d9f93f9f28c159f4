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

/// A layout in progress: the pen moves along a row, and on to the next row at each row end.
class CRowLayout {
public:
    CRowLayout(CDockBar& dockBar, BOOL horz, LONG limit, YEX_BAR_LAYOUT& layout)
        : m_dockBar(dockBar),
          m_axes{horz},
          m_limit(limit),
          m_layout(layout),
          m_pen(-YexSystemData.m_cxThinBorder, -YexSystemData.m_cyThinBorder)
    {}

    /// Moves the visible bar at `index` to the pen. FALSE when the bar opens a new row instead:
    /// a row end then stands at `index`, and the bar after it.
    BOOL Place(int index, CControlBar& bar)
    {
        const Cvx::CSize size =
            bar.CalcDynamicLayout(LAYOUT_OWN_LENGTH, BarSteps::DockedLayoutMode(bar.m_dwStyle));
        Cvx::CRect rect(m_pen, size);
        Cvx::CRect window;
        bar.GetWindowRect(&window);
        m_dockBar.ScreenToClient(&window);
        if (m_bWrapped)
            m_axes.MoveTo(rect, -m_axes.AlongBorder());
        else if (!StaysInRow(index, rect, window))
            return FALSE;
        m_bWrapped = FALSE;
        if (!(rect == window))
            YexRepositionWindow(&m_layout, bar.m_hWnd, rect);
        if (!m_dockBar.m_bLayoutQuery && !m_dockBar.m_bFloating && bar.m_pDockContext)
            bar.m_pDockContext->m_rectMRUDockPos = rect;
        m_axes.Along(m_pen) = m_axes.Start(rect) + m_axes.Along(size) - m_axes.AlongBorder();
        m_nThickness = std::max<int>(m_nThickness, m_axes.Across(size));
        return TRUE;
    }

    /// Moves the pen to the start of the next row, past the thickest bar of this one, and grows
    /// the layout's size to take the row in. A row without a visible bar takes no room.
    void EndRow(Cvx::CSize& size)
    {
        if (m_nThickness == 0)
            return;
        m_axes.Across(m_pen) += m_nThickness - m_axes.AcrossBorder();
        size.cx = std::max(size.cx, m_pen.x);
        size.cy = std::max(size.cy, m_pen.y);
        m_axes.Along(m_pen) = -m_axes.AlongBorder();
        m_nThickness = 0;
    }

private:
    /// Keeps the bar inside its row, unless it starts past the row's end and does not open the
    /// row: then the row end inserted before it ends this one.
    BOOL StaysInRow(int index, Cvx::CRect& rect, const RECT& window)
    {
        if (!m_dockBar.m_bFloating)
            KeepInRow(m_axes, rect, window, m_pen, m_limit);
        CPtrArray& bars = m_dockBar.m_arrBars;
        if (m_axes.Start(rect) < m_limit - m_axes.AlongBorder() || index == 0 ||
            !bars.GetAt(index - 1))
            return TRUE;
        bars.InsertAt(index, nullptr);
        m_bWrapped = TRUE;
        return FALSE;
    }

    CDockBar& m_dockBar;
    const CAxes m_axes;
    const LONG m_limit;
    YEX_BAR_LAYOUT& m_layout;
    Cvx::CPoint m_pen;
    /// The thickest visible bar of the row so far.
    int m_nThickness = 0;
    /// The bar to come opens the row that a row end was inserted for.
    BOOL m_bWrapped = FALSE;
};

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
    YEX_BAR_LAYOUT layout = {};
    if (!m_bLayoutQuery)
        layout.m_hDeferredPositions = ::BeginDeferWindowPos(m_arrBars.GetSize());
    CRowLayout rows(*this, horz, CAxes{horz}.Along(LayoutMaximum()), layout);
    for (int index = 0; index < m_arrBars.GetSize(); ++index) {
        CControlBar* bar = GetDockedControlBar(index);
        if (bar && bar->IsVisible() && !rows.Place(index, *bar)) {
            // Visits the row end just inserted, then the bar again.
            --index;
            continue;
        }
        if (bar)
            bar->RecalcDelayShow(&layout);
        else if (!m_arrBars.GetAt(index))
            rows.EndRow(result);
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
