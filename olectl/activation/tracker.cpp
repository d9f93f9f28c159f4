// The border of a control that is UI-active in place: grab handles and hatching in its window's
// non-client area, through which the user also moves and sizes it.
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>

#include <corvexwin/ole/data_helpers.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

// The edges of the border drawn around the client area (DrawEdge).
constexpr UINT BorderEdgeOfClientEdge = BDR_RAISEDINNER | BDR_SUNKENINNER;
constexpr UINT BorderFlagsOfClientEdge = BF_RECT | BF_ADJUST | BF_FLAT;
constexpr UINT BorderEdge = BDR_RAISEDOUTER | BDR_SUNKENOUTER;
constexpr UINT BorderFlags = BF_RECT | BF_ADJUST | BF_MONO;
constexpr UINT ClientEdge = EDGE_SUNKEN;
constexpr UINT ClientEdgeFlags = BF_RECT | BF_ADJUST;

bool HasHandles(const CControlRectTracker* tracker)
{
    return tracker &&
           (tracker->m_nStyle & (TrackerStyle::ResizeOutside | TrackerStyle::ResizeInside));
}

bool IsScrollHit(UINT hit)
{
    return hit == HTHSCROLL || hit == HTVSCROLL;
}

} // namespace

void YexDrawControlBorder(HDC dc, RECT* rect, bool border, bool clientEdge)
{
    if (border)
        ::DrawEdge(dc, rect, clientEdge ? BorderEdgeOfClientEdge : BorderEdge,
                   clientEdge ? BorderFlagsOfClientEdge : BorderFlags);
    if (clientEdge)
        ::DrawEdge(dc, rect, ClientEdge, ClientEdgeFlags);
}

void COleControl::SetTrackerRect()
{
    const DWORD style = GetStyle();
    const DWORD exStyle = GetExStyle();
    const int edges = ((exStyle & WS_EX_CLIENTEDGE) ? ThreeDBorderWidths : 0) +
                      ((style & WS_BORDER) ? FixedSingleBorderWidths : 0);
    int left = -edges * GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_LEFTSCROLLBAR)
        left -= GetSystemMetrics(SM_CXVSCROLL);
    const int top = -edges * GetSystemMetrics(SM_CYBORDER);
    m_pRectTracker->m_rect = Cvx::CRect(left, top, left + m_rcPos.right - m_rcPos.left,
                                        top + m_rcPos.bottom - m_rcPos.top);
}

BOOL COleControl::AddTracker(BOOL grabHandles, BOOL hatching, const RECT* clip)
{
    try {
        const UINT style = (grabHandles ? TrackerStyle::ResizeOutside : 0) |
                           (hatching ? TrackerStyle::HatchedBorder : 0);
        m_pRectTracker = new CControlRectTracker(&m_rcPos, style);
        SetTrackerRect();
        m_pRectTracker->m_rectClip = clip ? *clip : m_rcPos;
        const RECT trackerClip = m_pRectTracker->m_rectClip;
        OnSetObjectRects(&m_rcPos, &trackerClip);
        return TRUE;
    } catch (Cvx::CException* failure) {
        failure->Delete();
        delete std::exchange(m_pRectTracker, nullptr);
        return FALSE;
    }
}

void COleControl::RemoveTracker()
{
    if (!m_pRectTracker)
        return;
    const RECT clip = m_pRectTracker->m_rectClip;
    delete std::exchange(m_pRectTracker, nullptr);
    OnSetObjectRects(&m_rcPos, &clip);
}

void COleControl::OnNcCalcSize(BOOL /*validRects*/, NCCALCSIZE_PARAMS* sizes)
{
    Default();
    if (!m_pRectTracker)
        return;
    const int margin = m_pRectTracker->GetHandleSize() - 1;
    ::InflateRect(&sizes->rgrc[0], -margin, -margin);
    SetTrackerRect();
}

void COleControl::OnNcPaint()
{
    if (!m_pRectTracker || (m_nState & ControlState::Open)) {
        Default();
        return;
    }
    const DWORD style = GetStyle();
    const DWORD exStyle = GetExStyle();
    if (style & (WS_HSCROLL | WS_VSCROLL))
        Default();

    CWindowDC dc(this);
    const int margin = m_pRectTracker->GetHandleSize() - 1;
    const int shiftX = margin - m_pRectTracker->m_rect.left;
    const int shiftY = margin - m_pRectTracker->m_rect.top;
    m_pRectTracker->m_rect.Offset(shiftX, shiftY);
    m_pRectTracker->Draw(&dc);
    m_pRectTracker->m_rect.Offset(-shiftX, -shiftY);

    RECT border{};
    ::GetWindowRect(m_hWnd, &border);
    ::OffsetRect(&border, -border.left, -border.top);
    ::InflateRect(&border, -margin, -margin);
    YexDrawControlBorder(dc.GetSafeHdc(), &border, (style & WS_BORDER) != 0,
                         (exStyle & WS_EX_CLIENTEDGE) != 0);
    if ((style & WS_HSCROLL) && (style & WS_VSCROLL))
        FillSizeBox(dc.GetSafeHdc(), border, (exStyle & WS_EX_LEFTSCROLLBAR) != 0);
}

void COleControl::FillSizeBox(HDC dc, const RECT& inside, bool atLeft)
{
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYVSCROLL);
    const int left = atLeft ? inside.left : inside.right - cx;
    const RECT box{left, inside.bottom - cy, left + cx, inside.bottom};
    ::FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT COleControl::OnNcHitTest(Cvx::CPoint point)
{
    if (!HasHandles(m_pRectTracker))
        return Default();
    const LRESULT standard = Default();
    if (standard == HTSIZE || IsScrollHit(static_cast<UINT>(standard)))
        return standard;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (::PtInRect(&client, point))
        return HTCLIENT;
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    const int margin = m_pRectTracker->GetHandleSize() - 1;
    ::InflateRect(&window, -margin, -margin);
    if (::PtInRect(&window, point))
        return HTBORDER;
    POINT local = point;
    ::ScreenToClient(m_hWnd, &local);
    return m_pRectTracker->HitTest(local) == TrackerHit::Nothing ? HTNOWHERE : HTBORDER;
}

BOOL COleControl::OnSetCursor(CWnd* /*window*/, UINT hitTest, UINT /*message*/)
{
    if (!HasHandles(m_pRectTracker))
        return static_cast<BOOL>(Default());
    if (hitTest == HTCLIENT || hitTest == HTSIZE || IsScrollHit(hitTest)) {
        if (!Default())
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    } else {
        m_pRectTracker->SetCursor(this, HTCLIENT);
    }
    return TRUE;
}

void COleControl::OnNcLButtonDown(UINT hitTest, Cvx::CPoint point)
{
    if (!HasHandles(m_pRectTracker) || IsScrollHit(hitTest)) {
        Default();
        return;
    }
    POINT local = point;
    ::ScreenToClient(m_hWnd, &local);
    CWnd* outer = GetOuterWindow();
    CWnd* clip = CWnd::FromHandle(::GetParent(outer->m_hWnd));
    if (!m_pRectTracker->Track(this, local, FALSE, clip))
        return;
    MoveToTrackedRect(outer->m_hWnd);
}

void COleControl::MoveToTrackedRect(HWND outer)
{
    RECT outerRect{};
    ::GetWindowRect(outer, &outerRect);
    POINT parentOrigin{0, 0};
    ::ClientToScreen(::GetParent(outer), &parentOrigin);
    const int margin = m_pRectTracker->GetHandleSize() - 1;
    const int dx =
        outerRect.left + margin + m_sBorderStyle * GetSystemMetrics(SM_CXBORDER) - parentOrigin.x;
    const int dy =
        outerRect.top + margin + m_sBorderStyle * GetSystemMetrics(SM_CYBORDER) - parentOrigin.y;
    Cvx::CRect position = m_pRectTracker->m_rect;
    position.Offset(dx, dy);
    m_pRectTracker->m_rect.Offset(-m_pRectTracker->m_rect.left, -m_pRectTracker->m_rect.top);

    SIZEL pixels{position.Width(), position.Height()};
    SIZEL himetric{};
    YexPixelsToHimetric(&himetric, &pixels);
    if (himetric.cx != m_sizeExtent.cx || himetric.cy != m_sizeExtent.cy) {
        m_sizeExtent = himetric;
        SetModifiedFlag();
    }
    if (m_pInPlaceSite)
        m_pInPlaceSite->OnPosRectChange(&position);
}

int COleControl::OnMouseActivate(CWnd* /*top*/, UINT /*hitTest*/, UINT /*message*/)
{
    if ((m_nState & (ControlState::InPlaceActive | ControlState::UIActive)) ==
        ControlState::InPlaceActive)
        m_nState |= ControlState::PendingUIActivation;
    return static_cast<int>(Default());
}

} // namespace Ryk
