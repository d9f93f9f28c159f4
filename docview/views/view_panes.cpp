// A view as a pane of a splitter window: the shared scroll bars and the pane commands.
#include <corvexwin/docview/view.h>

#include <corvexwin/docview/splitter_wnd.h>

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
    if (!parent || !parent->IsKindOf(CSplitterWnd::GetThisClass()))
        return nullptr;
    return static_cast<CSplitterWnd*>(const_cast<CWnd*>(parent));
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
    const CSplitterWnd* splitter = GetParentSplitter(this, FALSE);
    item->Enable(splitter && !splitter->IsTracking());
}

BOOL CView::OnSplitCmd(UINT /*id*/)
{
    CSplitterWnd* splitter = GetParentSplitter(this, FALSE);
    if (!splitter)
        return FALSE;
    splitter->DoKeyboardSplit();
    return TRUE;
}

void CView::OnUpdateNextPaneMenu(CCmdUI* item, UINT id)
{
    CSplitterWnd* splitter = GetParentSplitter(this, FALSE);
    item->Enable(splitter && splitter->CanActivateNext(id == YEX_CMD_PREV_PANE));
}

BOOL CView::OnNextPaneCmd(UINT id)
{
    CSplitterWnd* splitter = GetParentSplitter(this, FALSE);
    if (!splitter)
        return FALSE;
    splitter->ActivateNext(id == YEX_CMD_PREV_PANE);
    return TRUE;
}

} // namespace Ryk
