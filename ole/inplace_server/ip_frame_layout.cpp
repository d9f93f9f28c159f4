// Where the in-place frame stands in the container's window, and how it asks for another place.
#include <corvexwin/ole/ip_frame.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/ole/resize_bar.h>
#include <corvexwin/ole/server_doc.h>

namespace Ryk {
namespace {

/// A layout rectangle large enough for any bars.
constexpr LONG Unbounded = 0x3FFFFFFF;
constexpr UINT AllBars = 0xFFFF;
constexpr UINT AdjustBorder = 0;
constexpr UINT AdjustOutside = 1;

/// Moves each side of `rect` out by as much as `outer` lies outside `inner`.
void Widen(RECT& rect, const RECT& inner, const RECT& outer)
{
    rect.left -= inner.left - outer.left;
    rect.top -= inner.top - outer.top;
    rect.right += outer.right - inner.right;
    rect.bottom += outer.bottom - inner.bottom;
}

void MapRect(HWND from, HWND to, RECT& rect)
{
    MapWindowPoints(from, to, reinterpret_cast<POINT*>(&rect), 2);
}

bool IsServedAsDocObject(COleServerDoc* document)
{
    return document && document->m_pDocObjectServer;
}

} // namespace

void COleIPFrameWnd::RecalcLayout(BOOL /*notify*/)
{
    const BOOL stretch = IsServedAsDocObject(GetServerDocument());
    LayOutInPlace(AdjustOutside, stretch ? AdjustOutside : AdjustBorder);
}

void COleIPFrameWnd::LayOutInPlace(UINT paneAdjust, UINT frameAdjust)
{
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    const auto done = CScopeExit([&] { m_bInRecalcLayout = FALSE; });
    m_nIdleFlags &= ~IdleFlag::Layout;

    const BOOL stretch = IsServedAsDocObject(GetServerDocument());
    const Cvx::CRect unbounded(0, 0, Unbounded, Unbounded);
    // Measured stretched, so that the query answers with the room that the bars leave.
    Cvx::CRect left = unbounded;
    RepositionBars(0, AllBars, YEX_WND_FIRST_PANE, RepositionMode::Query, &left, &unbounded, TRUE);
    Cvx::CRect client = m_rectPos;
    Widen(client, left, unbounded);

    if (CWnd* pane = GetDlgItem(YEX_WND_FIRST_PANE)) {
        Cvx::CRect paneRect = m_rectPos;
        pane->CalcWindowRect(&paneRect, paneAdjust);
        Widen(client, m_rectPos, paneRect);
    }

    Cvx::CRect window = client;
    CalcWindowRect(&window, frameAdjust);
    const Cvx::CRect visible = window.Intersection(m_rectClip);

    // The container's window; a frame without one is placed on the screen.
    HWND parent = ::GetParent(m_hWnd);
    Cvx::CRect current;
    GetWindowRect(&current);
    MapRect(nullptr, parent, current);
    if (!(current == visible))
        SetWindowPos(nullptr, visible.left, visible.top, visible.Width(), visible.Height(),
                     SWP_NOACTIVATE | SWP_NOZORDER);

    // Laid out unclipped: the window cuts off what lies outside the clip rectangle.
    MapRect(parent, m_hWnd, client);
    RepositionBars(0, AllBars, YEX_WND_FIRST_PANE, RepositionMode::Normal, nullptr, &client,
                   stretch);
}

void COleIPFrameWnd::RepositionFrame(const RECT* position, const RECT* clip)
{
    if (m_bInsideRecalc)
        return;
    m_bInsideRecalc = TRUE;
    const auto done = CScopeExit([&] { m_bInsideRecalc = FALSE; });
    m_rectPos = *position;
    m_rectClip = *clip;
    RecalcLayout(TRUE);
}

LRESULT COleIPFrameWnd::OnRecalcParent(WPARAM /*wParam*/, LPARAM lParam)
{
    const Cvx::CRect position = m_rectPos;
    const Cvx::CRect clip = m_rectClip;
    RepositionFrame(&position, &clip);
    if (lParam)
        *reinterpret_cast<RECT*>(lParam) = m_rectPos;
    return TRUE;
}

LRESULT COleIPFrameWnd::OnResizeChild(WPARAM /*wParam*/, LPARAM lParam)
{
    if (!GetServerDocument())
        return 0;
    Cvx::CRect wanted = *reinterpret_cast<const RECT*>(lParam);
    MapRect(m_hWnd, ::GetParent(m_hWnd), wanted);
    if (CWnd* pane = GetDlgItem(YEX_WND_FIRST_PANE)) {
        Cvx::CRect paneRect = m_rectPos;
        pane->CalcWindowRect(&paneRect, AdjustOutside);
        Widen(wanted, m_rectPos, paneRect);
    }
    RequestPositionChange(&wanted);
    return 0;
}

void COleIPFrameWnd::RequestPositionChange(const RECT* position)
{
    COleServerDoc* document = GetServerDocument();
    if (document && !IsServedAsDocObject(document))
        document->RequestPositionChange(position);
}

void COleDocIPFrameWnd::RecalcLayout(BOOL /*notify*/)
{
    const UINT adjust = IsServedAsDocObject(GetServerDocument()) ? AdjustBorder : AdjustOutside;
    LayOutInPlace(adjust, adjust);
}

void COleDocIPFrameWnd::RequestPositionChange(const RECT* position)
{
    COleIPFrameWnd::RequestPositionChange(position);
}

} // namespace Ryk
