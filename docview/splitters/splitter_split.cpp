// Splitter windows: making and removing panes, the shared scroll bars, and splitting and
// deleting rows and columns. Rows and columns share one implementation along an axis.
#include <corvexwin/docview/splitter_wnd.h>

#include "splitter_steps.h"

#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/document.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/private_messages.h>

namespace Ryk {

using namespace SplitterSteps;

namespace {

constexpr DWORD PaneStyle = WS_CHILD | WS_VISIBLE;

// Lets a new pane show the same document as the active one. If the active pane is null or not a
// view, the context stays as it was constructed.
void FillContextFromActivePane(YEX_CREATE_CONTEXT& context, CWnd* activePane)
{
    CView* view = dynamic_cast<CView*>(activePane);
    if (!view || !view->IsKindOf(CView::GetThisClass()))
        return;
    context.m_pLastView = view;
    context.m_pCurrentDoc = view->GetDocument();
    // A view may show no document; the new pane then gets no template either.
    if (context.m_pCurrentDoc)
        context.m_pNewDocTemplate = context.m_pCurrentDoc->m_pDocTemplate;
}

// Every failure caught here ends as null, so callers need only one test. A null object is turned
// into an exception that the handlers below catch as well.
CWnd* MakePaneObject(CRuntimeClass* viewClass)
{
    try {
        CObject* object = viewClass->CreateObject();
        if (!object)
            YexThrowMemoryException();
        auto* window = dynamic_cast<CWnd*>(object);
        // The class made something that is not a window; nobody else holds the object, so it is
        // deleted here.
        if (!window)
            delete object;
        return window;
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
    }
    return nullptr;
}

} // namespace

// Makes one pane and records its size as the ideal size of its whole row and column, so the pane
// created last in a line decides that line's size.
BOOL CSplitterWnd::CreateView(int row, int column, CRuntimeClass* viewClass, Cvx::CSize initialSize,
                              YEX_CREATE_CONTEXT* context)
{
    // Checked against the limits, not the current counts, so panes may be made for lines that are
    // not counted yet.
    if (row < 0 || column < 0 || row >= m_nRowLimit || column >= m_nColumnLimit || !viewClass)
        return FALSE;
    m_pColumns[column].m_nIdealSize = initialSize.cx;
    m_pRows[row].m_nIdealSize = initialSize.cy;

    // Declared at function level because context may point to it until the pane has been created.
    YEX_CREATE_CONTEXT temporary;
    const bool madeContext = context == nullptr;
    if (madeContext) {
        FillContextFromActivePane(temporary, GetActivePane());
        context = &temporary;
    }
    CWnd* pane = MakePaneObject(viewClass);
    if (!pane)
        return FALSE;
    DWORD style = PaneStyle;
    if (!YexSystemData.m_bVersion4Shell)
        style |= WS_BORDER;
    // A pane that cannot be made has deleted itself.
    const Cvx::CRect rect(0, 0, initialSize.cx, initialSize.cy);
    if (!pane->Create(nullptr, nullptr, style, rect, this, IdFromRowCol(row, column), context))
        return FALSE;
    // The initial update is sent only when the context was made here; a caller that passes its own
    // context has to see to it.
    if (madeContext)
        pane->SendMessage(WM_YEX_INITIALUPDATE);
    return TRUE;
}

void CSplitterWnd::DeleteView(int row, int column)
{
    CWnd* pane = GetPane(row, column);
    if (!pane)
        return;
    // Activation must move on while the pane still exists, because ActivateNext starts from the
    // active pane's row and column.
    if (GetActivePane() == pane)
        ActivateNext(FALSE);
    pane->DestroyWindow();
}

// For a child window the menu argument carries the control id. The size of 1 by 1 is a placeholder
// until RecalcLayout places the bar.
BOOL CSplitterWnd::CreateScrollBarCtrl(DWORD style, UINT id)
{
    return ::CreateWindowExW(0, L"SCROLLBAR", nullptr, style | WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                             m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                             YexGetInstanceHandle(), nullptr) != nullptr;
}

BOOL CSplitterWnd::MakeScrollBar(DWORD style, UINT id)
{
    return GetDlgItem(id) || CreateScrollBarCtrl(style, id);
}

// Creates, shows or hides the shared bars, but does not move anything: new bars keep their first
// size until RecalcLayout runs.
void CSplitterWnd::SetScrollStyle(DWORD style)
{
    const DWORD wanted = style & (WS_HSCROLL | WS_VSCROLL);
    if (wanted == GetScrollStyle())
        return;
    m_bSharedHorzBars = (wanted & WS_HSCROLL) != 0;
    m_bSharedVertBars = (wanted & WS_VSCROLL) != 0;
    // Bars that are no longer wanted are hidden, not destroyed, and MakeScrollBar finds them again
    // by id when they are next shown.
    auto showBar = [this](BOOL show, DWORD barStyle, UINT id) {
        if (show && !MakeScrollBar(barStyle, id))
            YexThrowResourceException();
        if (CWnd* bar = GetDlgItem(id))
            bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    };
    for (int column = 0; column < m_nColumnCount; ++column)
        showBar(m_bSharedHorzBars, SBS_HORZ, FirstHorzBarId + column);
    for (int row = 0; row < m_nRowCount; ++row)
        showBar(m_bSharedVertBars, SBS_VERT, FirstVertBarId + row);
    if (m_bSharedHorzBars && m_bSharedVertBars) {
        // Starts disabled; LayoutScrollBars enables it when there is a sizing parent.
        showBar(TRUE, SBS_SIZEBOX | WS_DISABLED, SizeBoxId);
    } else if (CWnd* box = GetDlgItem(SizeBoxId)) {
        box->DestroyWindow();
    }
}

/// One direction of the grid: rows (their panes stacked) or columns (side by side).
struct CSplitterWnd::CAxis {
    BOOL rows;
    // A reference to the splitter's own count, so SplitLine and DeleteLine change the splitter
    // through a const axis. The other plain values are copies from the time Axis was called.
    int& count;
    int limit;
    RowColExtent* extents;
    int inset;
    int bar;
    // Rows go with the vertical bars and columns with the horizontal ones.
    BOOL sharedBars;
    UINT firstBarId;
    DWORD barStyle;
};

// The values are matched to the fields by position, so both lists must keep the order of the
// struct.
CSplitterWnd::CAxis CSplitterWnd::Axis(BOOL rows)
{
    if (rows)
        return {TRUE,    m_nRowCount,       m_nRowLimit,    m_pRows, m_cyInset,
                m_cyBar, m_bSharedVertBars, FirstVertBarId, SBS_VERT};
    return {FALSE,   m_nColumnCount,    m_nColumnLimit, m_pColumns, m_cxInset,
            m_cxBar, m_bSharedHorzBars, FirstHorzBarId, SBS_HORZ};
}

// line counts along the axis and across counts the other way, so the two swap places for columns.
CWnd* CSplitterWnd::PaneOnAxis(const CAxis& axis, int line, int across) const
{
    return axis.rows ? GetPane(line, across) : GetPane(across, line);
}

BOOL CSplitterWnd::SplitRow(int y)
{
    return SplitLine(Axis(TRUE), y);
}

BOOL CSplitterWnd::SplitColumn(int x)
{
    return SplitLine(Axis(FALSE), x);
}

// Splits the last line in two. The bar and the panes are made first and the ideal sizes change
// only afterwards; if the panes fail, the bar and the count are put back.
BOOL CSplitterWnd::SplitLine(const CAxis& axis, int at)
{
    if (axis.count >= axis.limit)
        return FALSE;
    const int last = axis.count - 1;
    const int split = at - axis.inset;
    // With a last size of 300, at 102, an inset of 2 and a bar of 7, the old line keeps 100 and
    // the new one gets 300 - 100 - 7 = 193.
    const int newSize = axis.extents[last].m_nCurrentSize - split - axis.bar;
    // Reading the minimum of the line after the last is within bounds because the count is below
    // the limit here.
    if (split < axis.extents[last].m_nMinSize || newSize < axis.extents[last + 1].m_nMinSize)
        return FALSE;
    const int added = last + 1;
    const UINT barId = axis.firstBarId + added;
    if (axis.sharedBars && !CreateScrollBarCtrl(axis.barStyle, barId))
        return FALSE;
    ++axis.count;
    if (!MakePanesOfLine(axis, added, newSize)) {
        if (axis.sharedBars)
            ::DestroyWindow(::GetDlgItem(m_hWnd, barId));
        --axis.count;
        return FALSE;
    }
    axis.extents[last].m_nIdealSize = split;
    axis.extents[added].m_nIdealSize = newSize;
    RecalcLayout();
    return TRUE;
}

// Makes one pane for each crossing line, or none: if one fails, those made before it are
// destroyed. The null context makes CreateView take the document from the active pane.
BOOL CSplitterWnd::MakePanesOfLine(const CAxis& axis, int line, int size)
{
    const int across = axis.rows ? m_nColumnCount : m_nRowCount;
    const RowColExtent* others = axis.rows ? m_pColumns : m_pRows;
    for (int other = 0; other < across; ++other) {
        // CreateView stores this as the crossing line's ideal size, so passing the current size
        // keeps the existing lines as they are.
        const int otherSize = others[other].m_nCurrentSize;
        const Cvx::CSize paneSize =
            axis.rows ? Cvx::CSize(otherSize, size) : Cvx::CSize(size, otherSize);
        const int row = axis.rows ? line : other;
        const int column = axis.rows ? other : line;
        if (CreateView(row, column, m_pPaneClass, paneSize, nullptr))
            continue;
        for (int made = 0; made < other; ++made) {
            if (CWnd* pane = PaneOnAxis(axis, line, made))
                pane->DestroyWindow();
        }
        return FALSE;
    }
    return TRUE;
}

void CSplitterWnd::DeleteRow(int row)
{
    DeleteLine(Axis(TRUE), row);
}

void CSplitterWnd::DeleteColumn(int column)
{
    DeleteLine(Axis(FALSE), column);
}

void CSplitterWnd::DeleteLine(const CAxis& axis, int line)
{
    // The last row or column stays: a splitter always has a pane.
    if (axis.count <= 1 || line < 0 || line >= axis.count)
        return;
    int activeRow = -1;
    int activeColumn = -1;
    if (GetActivePane(&activeRow, &activeColumn)) {
        const int activeLine = axis.rows ? activeRow : activeColumn;
        if (activeLine == line) {
            // The following line takes over, or the first when the last is removed: of three rows,
            // deleting row 1 activates row 2 and deleting row 2 activates row 0. Left to
            // DeleteView, activation could move to another pane of the same doomed row.
            const int next = line + 1 < axis.count ? line + 1 : 0;
            if (axis.rows)
                SetActivePane(next, activeColumn);
            else
                SetActivePane(activeRow, next);
        }
    }
    // The handle is taken now because the id passes to the next line's bar further down, after
    // which a lookup by id could find the wrong one.
    const HWND removedBar = ::GetDlgItem(m_hWnd, axis.firstBarId + line);
    const int across = axis.rows ? m_nColumnCount : m_nRowCount;
    for (int other = 0; other < across; ++other) {
        if (axis.rows)
            DeleteView(line, other);
        else
            DeleteView(other, line);
        // The deleted pane has freed its id, so going upwards each following pane takes the id
        // just given up by the one before it. In the other order two panes would share an id for a
        // while.
        for (int following = line + 1; following < axis.count; ++following) {
            CWnd* pane = PaneOnAxis(axis, following, other);
            if (pane)
                pane->SetDlgCtrlID(axis.rows ? IdFromRowCol(following - 1, other)
                                             : IdFromRowCol(other, following - 1));
        }
    }
    for (int following = line + 1; following < axis.count; ++following) {
        if (HWND bar = ::GetDlgItem(m_hWnd, axis.firstBarId + following))
            ::SetWindowLongPtrW(bar, GWLP_ID, axis.firstBarId + following - 1);
        // The sizes move up with their panes, or the next line would take the removed one's.
        axis.extents[following - 1] = axis.extents[following];
    }
    // Lowered only now, since the loops above need the old count to reach the last line.
    --axis.count;
    if (removedBar)
        ::DestroyWindow(removedBar);
    RecalcLayout();
}

} // namespace Ryk
