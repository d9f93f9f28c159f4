// Splitter windows: what lies under the mouse, and its cursor.
#include <corvexwin/docview/splitter_wnd.h>

#include "splitter_steps.h"

#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/resources.h>

namespace Ryk {

using namespace SplitterSteps;

namespace {

struct CSplitCursor {
    UINT resourceId;
    const wchar_t* systemCursor;
};

CSplitCursor CursorFor(HitKind kind)
{
    switch (kind) {
    case HitKind::Vertical:
        return {YEX_CUR_SPLIT_ROWS, IDC_SIZENS};
    case HitKind::Horizontal:
        return {YEX_CUR_SPLIT_COLUMNS, IDC_SIZEWE};
    case HitKind::Both:
        return {YEX_CUR_SPLIT_BOTH, IDC_SIZEALL};
    case HitKind::Other:
        break;
    }
    return {0, nullptr};
}

// The library's split cursor last loaded, shared by every splitter of the process.
HCURSOR cachedCursor = nullptr;
UINT cachedCursorId = 0;

void SetCursorFor(HitKind kind)
{
    const CSplitCursor wanted = CursorFor(kind);
    if (!wanted.resourceId) {
        ::SetCursor(YexSystemData.m_hArrowCursor);
        return;
    }
    const CGlobalLockScope lock(GlobalLockId::SplitterCursor);
    if (wanted.resourceId == cachedCursorId && cachedCursor) {
        ::SetCursor(cachedCursor);
        return;
    }
    const wchar_t* name = MAKEINTRESOURCEW(wanted.resourceId);
    const HCURSOR loaded = ::LoadCursorW(YexFindResourceHandle(name, RT_GROUP_CURSOR), name);
    if (!loaded) {
        ::SetCursor(::LoadCursorW(nullptr, wanted.systemCursor));
        return;
    }
    ::SetCursor(loaded);
    if (cachedCursor)
        ::DestroyCursor(cachedCursor);
    cachedCursor = loaded;
    cachedCursorId = wanted.resourceId;
}

} // namespace

int CSplitterWnd::HitTest(Cvx::CPoint point) const
{
    Cvx::CRect client;
    GetClientInsideBorders(client);
    Cvx::CRect inside;
    GetInsideRect(inside);
    if (m_bSharedVertBars && m_nRowCount < m_nRowLimit &&
        Cvx::CRect(inside.right, client.top, client.right, client.top + m_cyBar - ShellFlag())
            .Contains(point))
        return SplitterHit::VerticalBox;
    if (m_bSharedHorzBars && m_nColumnCount < m_nColumnLimit &&
        Cvx::CRect(client.left, inside.bottom, client.left + m_cxBar - ShellFlag(), client.bottom)
            .Contains(point))
        return SplitterHit::HorizontalBox;

    int column = m_nColumnCount - 1;
    bool onColumnBar = false;
    for (int x = client.left, index = 0; index < m_nColumnCount - 1; ++index) {
        x += m_pColumns[index].m_nCurrentSize;
        if (point.x >= x && point.x < x + m_cxPaneGap && point.y >= client.top &&
            point.y < client.bottom) {
            column = index;
            onColumnBar = true;
            break;
        }
        x += m_cxPaneGap;
    }
    int row = m_nRowCount - 1;
    bool onRowBar = false;
    for (int y = client.top, index = 0; index < m_nRowCount - 1; ++index) {
        y += m_pRows[index].m_nCurrentSize;
        if (point.y >= y && point.y < y + m_cyPaneGap && point.x >= client.left &&
            point.x < client.right) {
            row = index;
            onRowBar = true;
            break;
        }
        y += m_cyPaneGap;
    }
    if (onColumnBar)
        return onRowBar ? SplitterHit::FirstIntersection + row * SplitterHit::BarsPerLine + column
                        : SplitterHit::FirstColumnBar + column;
    return onRowBar ? SplitterHit::FirstRowBar + row : SplitterHit::None;
}

void CSplitterWnd::GetHitRect(int hit, RECT& rect)
{
    Cvx::CRect client;
    GetClientInsideBorders(client);
    int x = client.left;
    int y = client.top;
    int width = client.Width();
    int height = client.Height();
    m_trackOffset = Cvx::CPoint(0, 0);
    const HitKind kind = KindOf(hit);
    if (kind == HitKind::Vertical) {
        height = m_cyBar - (2 * m_cyInset - ShellFlag());
        m_trackOffset.y = -(height / 2);
        m_trackLimit.bottom -= height;
        if (hit != SplitterHit::VerticalBox) {
            const int row = hit - SplitterHit::FirstRowBar;
            for (int index = 0; index < row; ++index)
                y += m_pRows[index].m_nCurrentSize + m_cyPaneGap;
            m_trackLimit.top = y;
            y += m_pRows[row].m_nCurrentSize + m_cyBarShare + ShellFlag();
        }
    } else if (kind == HitKind::Horizontal) {
        width = m_cxBar - (2 * m_cxInset - ShellFlag());
        m_trackOffset.x = -(width / 2);
        m_trackLimit.right -= width;
        if (hit != SplitterHit::HorizontalBox) {
            const int column = hit - SplitterHit::FirstColumnBar;
            for (int index = 0; index < column; ++index)
                x += m_pColumns[index].m_nCurrentSize + m_cxPaneGap;
            m_trackLimit.left = x;
            x += m_pColumns[column].m_nCurrentSize + m_cxBarShare + ShellFlag();
        }
    }
    rect = Cvx::CRect(x, y, x + width, y + height);
}

BOOL CSplitterWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT /*message*/)
{
    // Over its own client area the mouse-move handler sets the cursor.
    if (hitTest == HTCLIENT && window == this && !m_bTracking)
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CSplitterWnd::SetSplitCursor(int hit)
{
    SetCursorFor(KindOf(hit));
}

} // namespace Ryk
