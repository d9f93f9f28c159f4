// A scroll view's bars and the layout around them: which bars the document needs, their ranges,
// the window size that shows the whole document, and centring.
#include <corvexwin/docview/scroll_view.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>

#include <algorithm>

namespace Ryk {
namespace {

/// A window without a border has a bar that is one pixel larger.
int BarExtent(int systemExtent, DWORD style)
{
    // With a system extent of 17, a bordered view counts 16.
    return (style & WS_BORDER) ? systemExtent - 1 : systemExtent;
}

int ClampToLimit(int position, int limit)
{
    // The lower bound is applied last, so a negative limit still gives 0. With a limit of 80,
    // position 120 becomes 80 and -5 becomes 0.
    return std::max(0, std::min(position, limit));
}

} // namespace

void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate)
        return;
    // Showing and hiding bars resizes the client area, which comes back here.
    const CScopedValue<BOOL> inside(m_bInsideUpdate, TRUE);

    Cvx::CSize client;
    Cvx::CSize bars;
    BOOL insideClient = TRUE;
    Cvx::CRect coming;
    // A parent that lays the view out itself tells the client area that the view will get.
    if (::SendMessageW(::GetParent(m_hWnd), WM_YEX_RECALCPARENT, 0,
                       reinterpret_cast<LPARAM>(&coming)) != 0) {
        client = coming.Size();
        GetScrollBarSizes(bars);
        // FALSE keeps GetScrollBarState from adding the bars' sizes to the ranges.
        insideClient = FALSE;
    } else if (!GetTrueClientSize(client, bars)) {
        Cvx::CRect rect;
        GetClientRect(&rect);
        // There is no room for bars, so both are hidden and the ranges stay as they were. An empty
        // client area is left alone altogether.
        if (rect.right > 0 && rect.bottom > 0)
            ShowScrollBar(SB_BOTH, FALSE);
        return;
    }

    Cvx::CSize needed;
    Cvx::CSize range;
    Cvx::CPoint move;
    GetScrollBarState(client, needed, range, move, insideClient);
    // The horizontal bar takes height and the vertical one takes width. What remains is the page
    // size given to the bars below.
    if (needed.cx)
        client.cy -= bars.cy;
    if (needed.cy)
        client.cx -= bars.cx;

    ScrollToDevicePosition(move);
    UpdateBar(SB_HORZ, needed.cx, m_sizeTotalDev.cx, client.cx, range.cx);
    UpdateBar(SB_VERT, needed.cy, m_sizeTotalDev.cy, client.cy, range.cy);
}

void CScrollView::UpdateBar(int bar, BOOL needed, int total, int page, int range)
{
    // A splitter's bar is enabled or disabled in place of being shown or hidden.
    ShowScrollBar(static_cast<UINT>(bar), needed);
    if (!needed)
        return;
    SCROLLINFO info{};
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;
    // The range includes its last value, and the furthest position is nMax - nPage + 1. A total of
    // 1000 with a page of 300 gives 999 - 300 + 1 = 700, just the part that does not fit.
    info.nMax = total - 1;
    info.nPage = static_cast<UINT>(page);
    // Systems without scroll information take the range alone.
    if (!SetScrollInfo(bar, &info, TRUE))
        SetScrollRange(bar, 0, range, TRUE);
}

void CScrollView::GetScrollBarSizes(SIZE& bars) const
{
    const DWORD style = GetStyle();
    // A bar that is a separate control takes nothing from this window's client area, so its size
    // stays 0.
    bars = Cvx::CSize();
    if (!GetScrollBarCtrl(SB_VERT))
        bars.cx = BarExtent(YexSystemData.m_cxVScrollBar, style);
    if (!GetScrollBarCtrl(SB_HORZ))
        bars.cy = BarExtent(YexSystemData.m_cyHScrollBar, style);
}

BOOL CScrollView::GetTrueClientSize(SIZE& client, SIZE& bars) const
{
    Cvx::CRect rect;
    GetClientRect(&rect);
    client = rect.Size();
    GetScrollBarSizes(bars);
    const DWORD style = GetStyle();
    // Adding back the bars now shown gives the area as if there were none, so the result does not
    // depend on their present state. A width of 283 beside a bar of 17 counts as 300.
    if (style & WS_VSCROLL)
        client.cx += bars.cx;
    if (style & WS_HSCROLL)
        client.cy += bars.cy;
    return client.cx > bars.cx && client.cy > bars.cy;
}

void CScrollView::GetScrollBarState(SIZE client, SIZE& needed, SIZE& range, POINT& move,
                                    BOOL insideClient) const
{
    // The range is what the document has beyond the client area. Take a document of 500 by 400, a
    // client area of 510 by 300 and bars of 17: the range starts as (-10, 100). Height needs a
    // vertical bar, which raises the width's range to 7, so a horizontal bar is needed too and the
    // height's range becomes 117.
    range = m_sizeTotalDev - client;
    move = GetDeviceScrollPosition();
    Cvx::CSize bars;
    GetScrollBarSizes(bars);

    needed.cx = range.cx > 0;
    if (!needed.cx)
        move.x = 0;
    else if (insideClient)
        range.cy += bars.cy;

    needed.cy = range.cy > 0;
    if (!needed.cy) {
        move.y = 0;
    } else if (insideClient) {
        range.cx += bars.cx;
        // The vertical bar narrows the client area, which may now need the horizontal one.
        if (!needed.cx && range.cx > 0) {
            needed.cx = TRUE;
            range.cy += bars.cy;
        }
    }

    // A position past the end, as after the window grows or the document shrinks, is pulled back
    // to the last valid one.
    if (range.cx > 0 && move.x >= range.cx)
        move.x = range.cx;
    if (range.cy > 0 && move.y >= range.cy)
        move.y = range.cy;
}

void CScrollView::CalcWindowRect(RECT* rect, UINT adjustType)
{
    const DWORD exStyle = GetExStyle();
    // Type 1 adds the extended style's edges and room for bars; other values add the borders of
    // the real style without the client edge.
    if (adjustType != 1) {
        ::AdjustWindowRectEx(rect, GetStyle(), FALSE, exStyle & ~WS_EX_CLIENTEDGE);
        return;
    }
    ::AdjustWindowRectEx(rect, 0, FALSE, exStyle);
    // A document scaled to the window never overflows it, so no room for bars is added.
    if (m_nMapMode == ScaleToFit)
        return;
    const Cvx::CRect adjusted(*rect);
    Cvx::CSize bars;
    GetScrollBarSizes(bars);
    // Too much height calls for the vertical bar, which costs width, and the other way round.
    if (m_sizeTotalDev.cy > adjusted.Height())
        rect->right += bars.cx;
    if (m_sizeTotalDev.cx > adjusted.Width())
        rect->bottom += bars.cy;
}

void CScrollView::ResizeParentToFit(BOOL shrinkOnly)
{
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return;
    Cvx::CRect window;
    GetWindowRect(&window);
    Cvx::CRect around;
    // Adjusting an empty rectangle leaves just the thickness of the borders, which is then taken
    // off the window's size.
    CalcWindowRect(&around, 0);
    const Cvx::CRect client(0, 0, window.Width() - around.Width(),
                            window.Height() - around.Height());

    const auto limitToClient = [&](Cvx::CRect& rect) {
        if (!shrinkOnly)
            return;
        if (rect.right >= client.right)
            rect.right = client.right;
        if (rect.bottom >= client.bottom)
            rect.bottom = client.bottom;
    };
    Cvx::CRect wanted(0, 0, m_sizeTotalDev.cx, m_sizeTotalDev.cy);
    limitToClient(wanted);
    CalcWindowRect(&wanted, 1);
    // Adding borders moves the left and top edges below zero. The limit looks only at right and
    // bottom, so the rectangle must start at the origin again.
    wanted.Offset(-wanted.left, -wanted.top);
    limitToClient(wanted);

    Cvx::CRect frameRect;
    frame->GetWindowRect(&frameRect);
    // The frame changes by the view's difference alone, so its own borders and bars keep their
    // room. Wanting 400 by 250 in place of 500 by 300 makes the frame 100 narrower and 50 lower.
    const Cvx::CSize change = wanted.Size() - client.Size();
    frame->SetWindowPos(nullptr, 0, 0, frameRect.Width() + change.cx,
                        frameRect.Height() + change.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::CenterOnPoint(POINT device)
{
    Cvx::CRect client;
    GetClientRect(&client);
    const DWORD style = GetStyle();
    int x = 0;
    // A direction without a bar goes to 0. Otherwise point 500 in a client width of 400 asks for
    // 300, and a limit of 250 reduces that to 250.
    if (style & WS_HSCROLL)
        x = ClampToLimit(device.x - client.Width() / 2, GetScrollLimit(SB_HORZ));
    int y = 0;
    if (style & WS_VSCROLL)
        y = ClampToLimit(device.y - client.Height() / 2, GetScrollLimit(SB_VERT));
    SetScrollPos(SB_HORZ, x, TRUE);
    SetScrollPos(SB_VERT, y, TRUE);
}

void CScrollView::FillOutsideRect(CDC* dc, CBrush* brush)
{
    Cvx::CRect client;
    GetClientRect(&client);
    // Sizes here are in device units while FillRect takes logical ones, so the DC must map them
    // one to one.
    auto* handle = static_cast<HBRUSH>(brush->GetSafeHandle());
    const Cvx::CRect right(m_sizeTotalDev.cx, 0, client.right, client.bottom);
    if (!right.IsEmpty())
        ::FillRect(dc->m_hOutputDC, &right, handle);
    // This strip stops at the document's width because the right one already covers the corner.
    // For a document of 200 by 100 in a client area of 300 by 150, they are 100 by 150 and 200 by
    // 50. A document larger than the window leaves both empty.
    const Cvx::CRect below(0, m_sizeTotalDev.cy, m_sizeTotalDev.cx, client.bottom);
    if (!below.IsEmpty())
        ::FillRect(dc->m_hOutputDC, &below, handle);
}

} // namespace Ryk
