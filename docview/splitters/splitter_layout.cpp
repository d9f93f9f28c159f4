// Splitter windows: sizing the rows and columns, placing the panes and shared bars, and drawing
// the split boxes, split bars and pane borders.
#include <corvexwin/docview/splitter_wnd.h>

#include "splitter_steps.h"

#include <corvexwin/framework/dc.h>

#include <climits>

namespace Ryk {

namespace SplitterSteps {
namespace {

using Extent = CSplitterWnd::RowColExtent;

// Starts a layout pass by copying the ideal sizes into the current sizes, which the later steps
// cut or extend. count must be at least 1, since the last element is written without a test.
void TakeIdealSizes(Extent* extents, int count)
{
    for (int index = 0; index < count - 1; ++index) {
        Extent& extent = extents[index];
        // A pane too small to show is hidden until the application or a drag sizes it again.
        if (extent.m_nIdealSize < extent.m_nMinSize)
            extent.m_nIdealSize = 0;
        extent.m_nCurrentSize = extent.m_nIdealSize;
    }
    // The last extent asks for more than any window has, so FitExtent cuts it down to what is
    // left. Its own ideal size plays no part in the layout.
    extents[count - 1].m_nCurrentSize = INT_MAX;
}

// Settles one extent against the pixels left and lowers remaining by what it takes. The order of
// the tests matters: the minimum is checked before the hidden case, so even an extent of size 0
// hands a remainder that is too small back to its neighbour.
void FitExtent(Extent* extents, int index, int& remaining)
{
    Extent& extent = extents[index];
    if (remaining == 0) {
        extent.m_nCurrentSize = 0;
    } else if (remaining < extent.m_nMinSize && index != 0) {
        // Too little is left for this extent's minimum, so it gets nothing and the one before it
        // grows. With 13 pixels left, a minimum of 20, a thin border of 1 and a previous size of
        // 280, the previous one becomes 294. Index 0 has no predecessor, so it may end up below
        // its minimum.
        extent.m_nCurrentSize = 0;
        extents[index - 1].m_nCurrentSize += remaining + YexSystemData.m_cxThinBorder;
        remaining = 0;
    } else if (extent.m_nCurrentSize == 0) {
        // Hidden: takes nothing.
    } else if (extent.m_nCurrentSize > remaining) {
        extent.m_nCurrentSize = remaining;
        remaining = 0;
    } else {
        remaining -= extent.m_nCurrentSize;
    }
}

// Takes the space between an extent and the next one. The gap must leave at least one pixel over;
// if it does not, the leftover goes to the extent and remaining drops to 0, which makes FitExtent
// give the later extents size 0.
void TakeGap(Extent& extent, int& remaining, int gap)
{
    if (remaining > gap) {
        remaining -= gap;
        return;
    }
    extent.m_nCurrentSize += remaining;
    if (extent.m_nCurrentSize > gap - YexSystemData.m_cxThinBorder)
        extent.m_nCurrentSize -= gap - YexSystemData.m_cyThinBorder;
    remaining = 0;
}

} // namespace

// Works front to back, so earlier extents are served first. With 300 pixels, a gap of 7, small
// minimums and a first ideal size of 100, the first of two extents gets 100, the gap leaves 193
// and the second gets all 193.
void LayoutRowCol(Extent* extents, int count, int available, int gap)
{
    // A negative size counts as 0; otherwise FitExtent would miss its test for 0 and hand negative
    // pixels to the extents.
    int remaining = available < 0 ? 0 : available;
    TakeIdealSizes(extents, count);
    for (int index = 0; index < count; ++index) {
        FitExtent(extents, index, remaining);
        if (index < count - 1)
            TakeGap(extents[index], remaining, gap);
    }
}

} // namespace SplitterSteps

using namespace SplitterSteps;

// The sizes must be settled first, because the placing and drawing steps below all read
// m_nCurrentSize.
void CSplitterWnd::RecalcLayout()
{
    Cvx::CRect client;
    GetClientInsideBorders(client);
    Cvx::CRect inside;
    GetInsideRect(inside);
    LayoutRowCol(m_pColumns, m_nColumnCount, inside.Width(), m_cxPaneGap);
    LayoutRowCol(m_pRows, m_nRowCount, inside.Height(), m_cyPaneGap);

    YEX_BAR_LAYOUT layout = {};
    // Room for the panes, one bar per column and per row, the size box and one more. With two
    // columns and two rows that is 4 + 2 + 2 + 1 + 1 = 10, which is 3 * 3 + 1.
    layout.m_hDeferredPositions =
        ::BeginDeferWindowPos((m_nColumnCount + 1) * (m_nRowCount + 1) + 1);
    LayoutScrollBars(layout, client, inside);
    LayoutPanes(layout, client);
    if (layout.m_hDeferredPositions)
        ::EndDeferWindowPos(layout.m_hDeferredPositions);
    // Without a device context this only invalidates the bars and borders; the drawing itself
    // happens in OnPaint.
    DrawAllSplitBars(nullptr, inside.right, inside.bottom);
}

// Puts the shared bars in the strips between the inside rectangle and the client rectangle,
// stepping by the same sizes and gaps as LayoutPanes so that each bar lines up with its column or
// row.
void CSplitterWnd::LayoutScrollBars(YEX_BAR_LAYOUT& layout, const RECT& client, const RECT& inside)
{
    const int thickX = client.right - inside.right - OldShellPixel();
    const int thickY = client.bottom - inside.bottom - OldShellPixel();
    // The corner is free for a size box only when both strips exist.
    if (m_bSharedHorzBars && m_bSharedVertBars) {
        if (CWnd* box = GetDlgItem(SizeBoxId)) {
            CWnd* sizingParent = GetSizingParent();
            const DWORD boxStyle = sizingParent ? SBS_SIZEGRIP : SBS_SIZEBOX;
            if (box->ModifyStyle(SBS_SIZEGRIP | SBS_SIZEBOX, boxStyle))
                box->Invalidate();
            // The box works only when there is a sizing parent; otherwise it just fills the
            // corner.
            box->EnableWindow(sizingParent != nullptr);
            const int left = inside.right + OldShellPixel();
            const int top = inside.bottom + OldShellPixel();
            DeferClientPos(layout, box->m_hWnd, Cvx::CRect(left, top, left + thickX, top + thickY),
                           TRUE);
        }
    }
    if (m_bSharedHorzBars) {
        const int top = inside.bottom + OldShellPixel();
        int x = client.left;
        for (int column = 0; column < m_nColumnCount; ++column) {
            int left = x;
            int width = m_pColumns[column].m_nCurrentSize;
            // While another column can still be added, the first bar gives up its left end to the
            // split box that OnPaint draws there. With a bar width of 7 and an offset of 1, a
            // column of 200 gets a scroll bar 192 wide that starts 8 further right.
            if (column == 0 && m_nColumnCount < m_nColumnLimit) {
                const int box = m_cxBar + OldShellPixel();
                left += box;
                width -= box;
            }
            if (CWnd* bar = GetDlgItem(FirstHorzBarId + column))
                DeferClientPos(layout, bar->m_hWnd,
                               Cvx::CRect(left, top, left + width, top + thickY), TRUE);
            // Steps by the full column size, not by the shortened width, or the later bars would
            // drift left of their columns.
            x += m_pColumns[column].m_nCurrentSize + m_cxPaneGap;
        }
    }
    if (m_bSharedVertBars) {
        const int left = inside.right + OldShellPixel();
        int y = client.top;
        for (int row = 0; row < m_nRowCount; ++row) {
            int top = y;
            int height = m_pRows[row].m_nCurrentSize;
            // As for the columns, but the split box takes the top of the first vertical bar.
            if (row == 0 && m_nRowCount < m_nRowLimit) {
                const int box = m_cyBar + OldShellPixel();
                top += box;
                height -= box;
            }
            if (CWnd* bar = GetDlgItem(FirstVertBarId + row))
                DeferClientPos(layout, bar->m_hWnd,
                               Cvx::CRect(left, top, left + thickX, top + height), TRUE);
            y += m_pRows[row].m_nCurrentSize + m_cyPaneGap;
        }
    }
}

// Walks the grid by column and then by row. A cell without a pane is skipped but keeps its space,
// so the others stay in place.
void CSplitterWnd::LayoutPanes(YEX_BAR_LAYOUT& layout, const RECT& client)
{
    int x = client.left;
    for (int column = 0; column < m_nColumnCount; ++column) {
        const int width = m_pColumns[column].m_nCurrentSize;
        int y = client.top;
        for (int row = 0; row < m_nRowCount; ++row) {
            const int height = m_pRows[row].m_nCurrentSize;
            if (CWnd* pane = GetPane(row, column))
                DeferClientPos(layout, pane->m_hWnd, Cvx::CRect(x, y, x + width, y + height),
                               FALSE);
            y += height + m_cyPaneGap;
        }
        x += width + m_cxPaneGap;
    }
}

// Turns the client position of a pane or bar into the window rectangle it needs, then passes it on
// with the layout. rect is a copy, so the caller's rectangle does not change.
void CSplitterWnd::DeferClientPos(YEX_BAR_LAYOUT& layout, HWND child, RECT rect,
                                  BOOL scrollBar) const
{
    CWnd* window = CWnd::FromHandle(child);
    if (scrollBar) {
        // A bar with no room inside a border loses the border and gets it back once it grows. The
        // test also catches a negative width, which a first column narrower than its split box
        // produces.
        const bool thin = rect.right - rect.left <= 1 || rect.bottom - rect.top <= 1;
        window->ModifyStyle(thin ? 0 : WS_BORDER, thin ? WS_BORDER : 0);
        if (!YexSystemData.m_bVersion4Shell)
            ::InflateRect(&rect, 1, 1);
    } else if (!YexSystemData.m_bVersion4Shell) {
        window->CalcWindowRect(&rect);
    }
    // FromHandlePermanent yields null for a handle without a lasting object, hence the test before
    // the class is asked for.
    const bool nested = CWnd::FromHandlePermanent(child) &&
                        CWnd::FromHandlePermanent(child)->IsKindOf(CSplitterWnd::GetThisClass());
    if ((window->GetExStyle() & WS_EX_CLIENTEDGE) || nested)
        ::InflateRect(&rect, YexSystemData.m_cxThinBorder, YexSystemData.m_cyThinBorder);
    YexRepositionWindow(&layout, child, rect);
}

void CSplitterWnd::OnDrawSplitter(CDC* dc, SplitterElement element, const RECT& rect)
{
    // No device context means a request to repaint later: the area is invalidated without the
    // child windows, and nothing is drawn.
    if (!dc) {
        RedrawWindow(m_hWnd, &rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    const YEX_SYSTEM_DATA& data = YexSystemData;
    Cvx::CRect area(rect);
    switch (element) {
    // Two nested one-pixel frames, then a return before the fill, because this rectangle surrounds
    // a whole pane.
    case SplitterElement::PaneBorder:
        dc->Draw3dRect(area, data.m_clrButtonShadow, data.m_clrButtonHighlight);
        area.InflateRect(-1, -1);
        dc->Draw3dRect(area, data.m_clrWindowFrame, data.m_clrButtonFace);
        return;
    case SplitterElement::SplitBox:
        if (data.m_bVersion4Shell) {
            dc->Draw3dRect(area, data.m_clrButtonFace, data.m_clrWindowFrame);
            area.InflateRect(-1, -1);
        }
        dc->Draw3dRect(area, data.m_clrButtonHighlight, data.m_clrButtonShadow);
        area.InflateRect(-1, -1);
        break;
    case SplitterElement::SplitBar:
        if (!data.m_bVersion4Shell) {
            dc->Draw3dRect(area, data.m_clrButtonHighlight, data.m_clrButtonShadow);
            area.InflateRect(-1, -1);
        }
        break;
    case SplitterElement::Intersection:
        break;
    }
    dc->SetBkColor(data.m_clrButtonFace);
    // Opaque text output with no characters fills what the frames left of the area with the
    // background colour.
    dc->ExtTextOut(0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

void CSplitterWnd::DrawAllSplitBars(CDC* dc, int insideRight, int insideBottom)
{
    DrawBarsAlong(dc, TRUE, insideRight);
    DrawBarsAlong(dc, FALSE, insideBottom);
    if (YexSystemData.m_bVersion4Shell)
        DrawPaneBorders(dc);
}

// Draws the bars between columns or rows across the whole client area. From 0, with an inset of 2,
// a first size of 100, a share of 1 and a thickness of 5, the bar runs from 103 to 108 and the
// next column counts from 109.
void CSplitterWnd::DrawBarsAlong(CDC* dc, BOOL columns, int insideEnd)
{
    Cvx::CRect client;
    GetClientRect(&client);
    const RowColExtent* extents = columns ? m_pColumns : m_pRows;
    const int count = columns ? m_nColumnCount : m_nRowCount;
    const int share = columns ? m_cxBarShare : m_cyBarShare;
    const int thickness = columns ? m_cxBar : m_cyBar;
    int position = columns ? client.left + m_cxInset : client.top + m_cyInset;
    for (int index = 0; index < count - 1; ++index) {
        position += extents[index].m_nCurrentSize + share;
        // Positions only grow, so once one bar lies beyond the inside area the later ones do too.
        if (position > insideEnd)
            break;
        Cvx::CRect bar = client;
        if (columns) {
            bar.left = position;
            bar.right = position + thickness;
        } else {
            bar.top = position;
            bar.bottom = position + thickness;
        }
        OnDrawSplitter(dc, SplitterElement::SplitBar, bar);
        position += thickness + share;
    }
}

void CSplitterWnd::DrawPaneBorders(CDC* dc)
{
    Cvx::CRect client;
    GetClientRect(&client);
    int x = client.left;
    for (int column = 0; column < m_nColumnCount; ++column) {
        // The frame lies around the pane, so it is larger by one inset on each side.
        int width = m_pColumns[column].m_nCurrentSize + 2 * m_cxInset;
        // The frame of the last column also takes in the shared vertical bar beside it.
        if (column == m_nColumnCount - 1 && m_bSharedVertBars)
            width += YexSystemData.m_cxVScrollBar - 1;
        int y = client.top;
        for (int row = 0; row < m_nRowCount; ++row) {
            int height = m_pRows[row].m_nCurrentSize + 2 * m_cyInset;
            if (row == m_nRowCount - 1 && m_bSharedHorzBars)
                height += YexSystemData.m_cyHScrollBar - 1;
            OnDrawSplitter(dc, SplitterElement::PaneBorder,
                           Cvx::CRect(x, y, x + width, y + height));
            y += height + m_cyPaneGap - 2 * m_cyInset;
        }
        // Takes the two insets off again, so that the step is the pane size plus the gap, as in
        // LayoutPanes.
        x += width + m_cxPaneGap - 2 * m_cxInset;
    }
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    Cvx::CRect client;
    GetClientInsideBorders(client);
    Cvx::CRect inside;
    GetInsideRect(inside);
    // The split boxes appear only while another row or column may be added, under the same
    // conditions by which LayoutScrollBars shortens the first bars.
    if (m_bSharedVertBars && m_nRowCount < m_nRowLimit)
        OnDrawSplitter(&dc, SplitterElement::SplitBox,
                       Cvx::CRect(inside.right + OldShellPixel(), client.top, client.right,
                                  client.top + m_cyBar));
    if (m_bSharedHorzBars && m_nColumnCount < m_nColumnLimit)
        OnDrawSplitter(&dc, SplitterElement::SplitBox,
                       Cvx::CRect(client.left, inside.bottom + OldShellPixel(),
                                  client.left + m_cxBar, client.bottom));
    DrawAllSplitBars(&dc, inside.right, inside.bottom);
    if (!YexSystemData.m_bVersion4Shell)
        DrawOldShellIntersections(&dc, inside);
}

// Older shells draw no pane borders, so the crossings of bars would show the panes' edges.
void CSplitterWnd::DrawOldShellIntersections(CDC* dc, const RECT& inside)
{
    Cvx::CRect client;
    GetClientInsideBorders(client);
    int y = client.top;
    for (int row = 0; row < m_nRowCount - 1; ++row) {
        y += m_pRows[row].m_nCurrentSize + m_cyBarShare;
        int x = client.left;
        for (int column = 0; column < m_nColumnCount - 1; ++column) {
            x += m_pColumns[column].m_nCurrentSize + m_cxBarShare;
            // Clipped to the inside area, so a crossing pushed out by a small window comes out
            // empty and is not drawn.
            const Cvx::CRect crossing =
                Cvx::CRect(x, y, x + m_cxBar, y + m_cyBar).Intersection(inside);
            if (!crossing.IsEmpty())
                OnDrawSplitter(dc, SplitterElement::Intersection, crossing);
            x += m_cxBar + m_cxBarShare;
        }
        y += m_cyBar + m_cyBarShare;
    }
}

} // namespace Ryk
