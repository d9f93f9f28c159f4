// The floating frame of floating bars: a mini frame around one dock bar, which hides when it is
// closed and goes away with its last bar.

#include "../bars/bar_steps.h"

#include <corvexwin/core/string.h>
#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_context.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

YEX_DEFINE_CREATABLE_CLASS(CMiniDockFrameWnd)

YEX_MESSAGE_MAP(CMiniDockFrameWnd, On::Close<&CMiniDockFrameWnd::OnClose>(),
                On::NcLButtonDown<&CMiniDockFrameWnd::OnNcLButtonDown>(),
                On::NcLButtonDblClk<&CMiniDockFrameWnd::OnNcLButtonDblClk>(),
                On::MouseActivate<&CMiniDockFrameWnd::OnMouseActivate>())

namespace {

/// A pop-up with a caption and system menu that snaps to its bars, moves by its icon, has thin
/// sizing edges and follows its owner's activation.
constexpr DWORD FloatingStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | FRAME_SNAPTOBARS |
                                MINIFRAME_BLOCKSYSMENU | MINIFRAME_MOVEFRAME |
                                MINIFRAME_4THICKFRAME | MINIFRAME_SYNCACTIVE;
static_assert(FloatingStyle == 0x80C83B00);
constexpr UINT RemovedSystemItems[] = {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE};

bool IsSizingBorder(UINT hitTest)
{
    return hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT;
}

} // namespace

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE)
{
    m_wndDockBar.m_bAutoDelete = FALSE;
}

CMiniDockFrameWnd::~CMiniDockFrameWnd()
{
    // The embedded dock bar would otherwise destroy this frame from its own destructor.
    m_wndDockBar.m_bFloating = FALSE;
}

BOOL CMiniDockFrameWnd::Create(CWnd* parent, DWORD barStyle)
{
    m_bInRecalcLayout = TRUE;
    DWORD style = FloatingStyle;
    if (barStyle & BAR_SIZE_DYNAMIC)
        style &= ~MINIFRAME_MOVEFRAME;
    // A frame that cannot be made deletes itself.
    if (!CMiniFrameWnd::Create(nullptr, L"", style, rectDefault, parent))
        return FALSE;
    TrimSystemMenu();

    DWORD dockStyle = WS_CHILD | WS_VISIBLE;
    dockStyle |= (barStyle & BAR_ORIENT_VERT) ? BAR_ALIGN_LEFT : BAR_ALIGN_TOP;
    dockStyle |= barStyle & BAR_FLOAT_MULTI;
    if (!m_wndDockBar.Create(parent, dockStyle, YEX_WND_FLOATING_DOCK_BAR)) {
        m_bInRecalcLayout = FALSE;
        DestroyWindow();
        return FALSE;
    }
    ::SetParent(m_wndDockBar.m_hWnd, m_hWnd);
    m_bInRecalcLayout = FALSE;
    return TRUE;
}

void CMiniDockFrameWnd::TrimSystemMenu()
{
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!menu)
        return;
    for (const UINT item : RemovedSystemItems)
        ::DeleteMenu(menu, item, MF_BYCOMMAND);
    CString hide;
    if (hide.LoadString(YEX_STR_HIDE_FLOATING)) {
        ::DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND);
        ::AppendMenuW(menu, MF_STRING, SC_CLOSE, hide);
    }
}

void CMiniDockFrameWnd::RecalcLayout(BOOL notify)
{
    if (m_bInRecalcLayout)
        return;
    CMiniFrameWnd::RecalcLayout(notify);
    if (m_wndDockBar.m_hWnd)
        BarSteps::CopyWindowText(this, &m_wndDockBar);
}

CControlBar* CMiniDockFrameWnd::FirstBar() const
{
    for (int index = 1; index < m_wndDockBar.m_arrBars.GetSize(); ++index) {
        if (CControlBar* bar = m_wndDockBar.GetDockedControlBar(index))
            return bar;
    }
    return nullptr;
}

void CMiniDockFrameWnd::OnClose()
{
    m_wndDockBar.ShowAll(FALSE);
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT hitTest, Cvx::CPoint point)
{
    const bool caption = hitTest == HTCAPTION;
    if ((caption && !(m_wndDockBar.m_dwStyle & BAR_FLOAT_MULTI)) || IsSizingBorder(hitTest)) {
        CControlBar* bar = FirstBar();
        if (bar && bar->m_pDockContext) {
            ActivateTopParent();
            // The drag may dock the bar back and so delete this frame: nothing may follow it.
            if (caption)
                bar->m_pDockContext->StartDrag(point);
            else
                bar->m_pDockContext->StartResize(static_cast<int>(hitTest), point);
            return;
        }
    }
    CMiniFrameWnd::OnNcLButtonDown(hitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT hitTest, Cvx::CPoint /*point*/)
{
    if (hitTest == HTCAPTION && !(m_wndDockBar.m_dwStyle & BAR_FLOAT_MULTI)) {
        CControlBar* bar = FirstBar();
        if (bar && bar->m_pDockContext) {
            ActivateTopParent();
            bar->m_pDockContext->ToggleDocking();
            return;
        }
    }
    Default();
}

int CMiniDockFrameWnd::OnMouseActivate(CWnd* /*top*/, UINT hitTest, UINT /*message*/)
{
    if (IsSizingBorder(hitTest))
        return MA_NOACTIVATE;
    return static_cast<int>(Default());
}

} // namespace Ryk
