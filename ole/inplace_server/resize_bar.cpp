// The resize bar of an in-place object.
#include <corvexwin/ole/resize_bar.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/window_messages.h>

#include "docview/bars/bar_steps.h"

namespace Ryk {
namespace {

constexpr DWORD BarWindowStyle = WS_CHILD | WS_CLIPSIBLINGS;
/// The hatch brush repeats every eight pixels.
constexpr int HatchPeriod = 8;

/// Keeps the cursor inside a window's client area while it lives.
class CCursorClip : CNonCopyable {
public:
    explicit CCursorClip(CWnd* window)
    {
        Cvx::CRect area;
        window->GetClientRect(&area);
        window->ClientToScreen(&area);
        ClipCursor(&area);
    }
    ~CCursorClip() { ClipCursor(nullptr); }
};

} // namespace

YEX_DEFINE_CLASS(COleResizeBar)

YEX_MESSAGE_MAP(COleResizeBar, On::EraseBkgnd<&COleResizeBar::OnEraseBkgnd>(),
                On::Paint<&COleResizeBar::OnPaint>(), On::Size<&COleResizeBar::OnSize>(),
                On::SetCursor<&COleResizeBar::OnSetCursor>(),
                On::LButtonDown<&COleResizeBar::OnLButtonDown>(),
                On::Message<&COleResizeBar::OnSizeParent>(WM_YEX_SIZEPARENT))

COleResizeBar::COleResizeBar()
{
    m_tracker.m_nStyle = TrackerStyle;
}

COleResizeBar::~COleResizeBar() = default;

BOOL COleResizeBar::Create(CWnd* parent, DWORD style, UINT id)
{
    YexEnsureWndClassesRegistered(WndClass::ControlBar);
    return CreateEx(0, BarSteps::ControlBarClassName, nullptr, style | BarWindowStyle, Cvx::CRect(),
                    parent, id);
}

void COleResizeBar::OnUpdateCmdUI(CFrameWnd* /*target*/, BOOL /*disableIfNoHandler*/) {}

BOOL COleResizeBar::OnEraseBkgnd(CDC* /*dc*/)
{
    // The tracker paints every pixel of the bar.
    return TRUE;
}

void COleResizeBar::OnPaint()
{
    CPaintDC dc(this);
    Cvx::CRect window;
    GetWindowRect(&window);
    // So that the hatching of neighbouring windows lines up.
    SetBrushOrgEx(dc.GetSafeHdc(), window.left % HatchPeriod, window.top % HatchPeriod, nullptr);
    m_tracker.Draw(&dc);
}

void COleResizeBar::OnSize(UINT /*type*/, int /*width*/, int /*height*/)
{
    Cvx::CRect client;
    GetClientRect(&client);
    const int handle = m_tracker.m_nHandleSize;
    client.InflateRect(-handle, -handle);
    m_tracker.m_rect = client;
}

BOOL COleResizeBar::OnSetCursor(CWnd* window, UINT hitTest, UINT /*message*/)
{
    if (window == this && m_tracker.SetCursor(this, hitTest))
        return TRUE;
    return static_cast<BOOL>(Default());
}

LRESULT COleResizeBar::OnSizeParent(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* layout = reinterpret_cast<YEX_BAR_LAYOUT*>(lParam);
    if (layout->m_hDeferredPositions)
        YexRepositionWindow(layout, m_hWnd, layout->m_remaining);
    // Measured too, so that the in-place frame grows by the handles around the object.
    const int handle = m_tracker.m_nHandleSize;
    layout->m_remaining.InflateRect(-handle, -handle);
    return 0;
}

void COleResizeBar::OnLButtonDown(UINT /*keys*/, Cvx::CPoint point)
{
    CWnd* parent = GetParent();
    CWnd* area = parent->GetParent();
    parent->UpdateWindow();
    if (area)
        area->UpdateWindow();
    // The object grows into the container's window, so the drag is drawn there.
    CWnd* dragArea = area ? area : parent;

    const Cvx::CRect saved = m_tracker.m_rect;
    Cvx::CRect tracked;
    {
        const CCursorClip clip(dragArea);
        m_tracker.Track(this, point, FALSE, dragArea);
        tracked = m_tracker.m_rect;
        m_tracker.m_rect = saved;
    }
    if (!(tracked == saved))
        RequestSize(tracked);
}

void COleResizeBar::RequestSize(const RECT& tracked)
{
    CWnd* owner = GetOwner();
    Cvx::CRect wanted = tracked;
    MapWindowPoints(m_hWnd, owner->m_hWnd, reinterpret_cast<POINT*>(&wanted), 2);
    owner->SendMessage(WM_YEX_SIZECHILD, static_cast<WPARAM>(GetDlgCtrlID()),
                       reinterpret_cast<LPARAM>(&wanted));
}

} // namespace Ryk
