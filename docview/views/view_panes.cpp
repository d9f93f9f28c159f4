// A view as a pane of a splitter window: the shared scroll bars and the pane commands.
#include <corvexwin/docview/view.h>

#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

/// The ids of a splitter's panes: first + row * 16 + column.
constexpr int FirstPaneId = YEX_WND_FIRST_PANE;
constexpr int LastPaneId = 0xE9FF;
constexpr int PaneColumns = 16;
constexpr int ColumnMask = PaneColumns - 1;
/// A splitter's shared bars: horizontal first + column, vertical first + row.
constexpr int FirstHorizontalBarId = 0xEA00;
constexpr int FirstVerticalBarId = 0xEA10;

CSplitterWnd* SplitterOf(const CWnd* parent)
{
    // TODO(docview): the parent is the splitter when it is of class CSplitterWnd or derived from
    // it; until splitter windows exist no parent is one.
    static_cast<void>(parent);
    return nullptr;
}

bool HasMinimisedAncestor(const CWnd* window)
{
    for (HWND ancestor = ::GetParent(window->m_hWnd); ancestor; ancestor = ::GetParent(ancestor)) {
        if (::IsIconic(ancestor))
            return true;
    }
    return false;
}

} // namespace

CSplitterWnd* CView::GetParentSplitter(const CWnd* window, BOOL anyState)
{
    CSplitterWnd* splitter = SplitterOf(window->GetParent());
    if (!splitter || anyState)
        return splitter;
    return HasMinimisedAncestor(window) ? nullptr : splitter;
}

CWnd* CView::GetScrollBarCtrl(int bar) const
{
    const DWORD ownStyle = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    if (GetStyle() & ownStyle)
        return nullptr;
    if (!GetParentSplitter(this, TRUE))
        return nullptr;
    const int id = GetDlgCtrlID();
    if (id < FirstPaneId || id > LastPaneId)
        return nullptr;
    const int barId = bar == SB_HORZ ? FirstHorizontalBarId + (id & ColumnMask)
                                     : FirstVerticalBarId + ((id - FirstPaneId) / PaneColumns);
    // The splitter is the parent.
    return GetParent()->GetDlgItem(barId);
}

void CView::CalcWindowRect(RECT* rect, UINT adjustType)
{
    if (adjustType == 0) {
        CWnd::CalcWindowRect(rect, adjustType);
        return;
    }
    // Style and extended style come from the control site for a hosted control.
    const DWORD style = GetStyle();
    ::AdjustWindowRectEx(rect, 0, FALSE, GetExStyle());
    const int overlap = (style & WS_BORDER) ? 1 : 0;
    if (style & WS_VSCROLL)
        rect->right += YexSystemData.m_cxVScrollBar - overlap;
    if (style & WS_HSCROLL)
        rect->bottom += YexSystemData.m_cyHScrollBar - overlap;
}

void CView::OnUpdateSplitCmd(CCmdUI* item)
{
    // TODO(docview): also disabled while the splitter tracks a split bar.
    item->Enable(GetParentSplitter(this, FALSE) != nullptr);
}

BOOL CView::OnSplitCmd(UINT /*id*/)
{
    if (!GetParentSplitter(this, FALSE))
        return FALSE;
    // TODO(docview): the splitter's CSplitterWnd::DoKeyboardSplit.
    return TRUE;
}

void CView::OnUpdateNextPaneMenu(CCmdUI* item, UINT /*id*/)
{
    // TODO(docview): enabled only when the splitter's CSplitterWnd::CanActivateNext answers
    // for previous = (id == YEX_CMD_PREV_PANE).
    item->Enable(GetParentSplitter(this, FALSE) != nullptr);
}

BOOL CView::OnNextPaneCmd(UINT /*id*/)
{
    if (!GetParentSplitter(this, FALSE))
        return FALSE;
    // TODO(docview): the splitter's CSplitterWnd::ActivateNext with previous =
    // (id == YEX_CMD_PREV_PANE).
    return TRUE;
}

} // namespace Ryk
