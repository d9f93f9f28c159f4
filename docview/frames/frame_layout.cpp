// Laying out the bars and the view, idle-time updates, showing bars, and print preview.

#include "frame_peers.h"

#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview/preview_state.h>

namespace Ryk {
namespace {

// The two bounds span the whole 16-bit range of child ids, so no bar is left out of the layout.
constexpr UINT AllBarsFirst = 0;
constexpr UINT AllBarsLast = 0xFFFF;
/// The largest client area that a frame snapping to its bars is measured in.
constexpr LONG LargestExtent = 32767;
constexpr UINT SizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
constexpr UINT ShowBarFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
/// The bar ids whose visibility a preview saves, one bit each.
constexpr UINT BarIdMask = 31;

DWORD BarBit(int id)
{
    // Only the low five bits of the id count: an id ending in 0x03 gives 1 << 3 = 8. Ids 32 apart
    // would share a bit, so the previewed ids must lie within 32 consecutive numbers.
    return 1u << (static_cast<UINT>(id) & BarIdMask);
}

bool IsPreviewedBar(int id)
{
    return id >= YEX_WND_TOOLBAR && id <= YEX_WND_FLOATING_DOCK_BAR;
}

void ShowOrHide(CWnd* window, int showCommand)
{
    window->ShowWindow(showCommand);
}

} // namespace

void CFrameWnd::RecalcLayout(BOOL notify)
{
    // The SetWindowPos below sends WM_SIZE, and OnSize calls back here. The flag, held for the
    // whole scope, makes that inner call return at once.
    if (m_bInRecalcLayout)
        return;
    const CScopedValue<BOOL> inLayout(m_bInRecalcLayout, TRUE);
    // A notification left pending for idle time is honoured now. Clearing both flags means the
    // idle update does not repeat this layout.
    if (m_nIdleFlags & IdleFlag::Notify)
        notify = TRUE;
    m_nIdleFlags &= ~(IdleFlag::Notify | IdleFlag::Layout);

    if (notify && m_pNotifyHook)
        FramePeers::HookRecalcLayout(m_pNotifyHook);

    // A snapping frame takes its size from its bars: the first pass measures them, the second
    // places them in the measured area, and CalcWindowRect adds the caption and borders. Any other
    // frame fits its bars into the client area it already has.
    if (GetStyle() & FRAME_SNAPTOBARS) {
        Cvx::CRect rect(0, 0, LargestExtent, LargestExtent);
        // Measured without stretching: a stretched bar would ask for the whole 32767.
        RepositionBars(AllBarsFirst, AllBarsLast, YEX_WND_FIRST_PANE, RepositionMode::Query, &rect,
                       &rect, FALSE);
        RepositionBars(AllBarsFirst, AllBarsLast, YEX_WND_FIRST_PANE, RepositionMode::Extra,
                       &m_rectBorder, &rect, TRUE);
        CalcWindowRect(&rect);
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SizeOnly);
    } else {
        RepositionBars(AllBarsFirst, AllBarsLast, YEX_WND_FIRST_PANE, RepositionMode::Extra,
                       &m_rectBorder, nullptr, TRUE);
    }
}

// For a Set request the result tells whether the border changed, so the caller can skip a new
// layout on FALSE. A null border asks for none, and is FALSE if there was none already.
BOOL CFrameWnd::NegotiateBorderSpace(UINT kind, RECT* border)
{
    if (kind == BorderRequest::Get) {
        RepositionBars(AllBarsFirst, AllBarsLast, YEX_WND_FIRST_PANE, RepositionMode::Query,
                       border);
        return TRUE;
    }
    if (kind != BorderRequest::Set)
        return TRUE;
    if (border) {
        if (EqualRect(border, &m_rectBorder))
            return FALSE;
        m_rectBorder = *border;
        return TRUE;
    }
    if (m_rectBorder == Cvx::CRect())
        return FALSE;
    m_rectBorder = Cvx::CRect();
    return TRUE;
}

void CFrameWnd::OnIdleUpdateCmdUI(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_nIdleFlags & IdleFlag::Menu)
        OnUpdateFrameMenu(m_hMenuAlt);
    if (m_nIdleFlags & IdleFlag::Title)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & IdleFlag::Layout) {
        // The argument is worked out before the call, because RecalcLayout clears the Notify flag
        // itself.
        RecalcLayout((m_nIdleFlags & IdleFlag::Notify) != 0);
        UpdateWindow();
    }
    // The text is sent only if the tracked id differs from the one shown last, so an idle pass
    // without a change does not redraw it.
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_YEX_SETMESSAGESTRING, m_nIDTracking);
    m_nIdleFlags = 0;
}

CControlBar* CFrameWnd::GetControlBar(UINT id)
{
    // 0 stands for "no id", so a bar whose own id is 0 is never found.
    if (id == 0)
        return nullptr;
    for (YEX_POSITION position = m_listControlBars.GetHeadPosition(); position;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(position));
        CWnd* window = FramePeers::WindowOf(bar);
        if (window && static_cast<UINT>(window->GetDlgCtrlID()) == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    if (YEX_POSITION position = m_listControlBars.Find(bar))
        m_listControlBars.RemoveAt(position);
}

// With `delay` the change is only recorded, and the next idle layout carries it out. A floating
// bar also needs the small frame around it shown or hidden, which the second half does.
void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    CFrameWnd* frame = FramePeers::FrameOf(bar);
    CWnd* window = FramePeers::WindowOf(bar);
    if (!frame || !window)
        return;
    if (delay) {
        FramePeers::DelayShow(bar, show);
        frame->m_nIdleFlags |= IdleFlag::Notify | IdleFlag::Layout;
    } else {
        window->SetWindowPos(nullptr, 0, 0, 0, 0,
                             ShowBarFlags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // Cancels a contrary show that is still pending.
        FramePeers::DelayShow(bar, show);
        // Hiding a floating bar needs no layout at this point; the branches below deal with its
        // frame.
        if (show || !FramePeers::IsFloating(bar))
            frame->RecalcLayout(FALSE);
    }
    if (!FramePeers::IsFloating(bar))
        return;

    int count = FramePeers::DockedVisibleCount(bar);
    // A negative count means that there is no dock bar to count for. The bar then stands alone,
    // and its own new state is the count.
    if (count < 0)
        count = show ? 1 : 0;
    // The bar just shown is the only visible one, so its frame appears with it. SW_SHOWNA does
    // this without taking the activation from the window being worked in.
    if (count == 1 && show) {
        frame->m_nShowDelay = -1;
        if (delay) {
            frame->m_nShowDelay = SW_SHOWNA;
            frame->RecalcLayout(FALSE);
        } else {
            ShowOrHide(frame, SW_SHOWNA);
        }
    } else if (count == 0) {
        // Drops a delayed show that is still waiting; otherwise it could bring back a frame that
        // has no visible bars.
        frame->m_nShowDelay = -1;
        if (delay)
            frame->m_nShowDelay = SW_HIDE;
        else
            ShowOrHide(frame, SW_HIDE);
    } else if (!delay) {
        // Other bars remain visible in the same frame, so it stays and only its layout changes.
        frame->RecalcLayout(FALSE);
    }
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* item)
{
    CControlBar* bar = GetControlBar(item->m_nId);
    if (!bar) {
        // The id belongs to none of this frame's bars, so another handler gets the chance to
        // update the item.
        item->m_bContinueRouting = TRUE;
        return;
    }
    item->SetCheck((FramePeers::WindowOf(bar)->GetStyle() & WS_VISIBLE) != 0);
}

BOOL CFrameWnd::OnToggleControlBar(UINT id)
{
    CControlBar* bar = GetControlBar(id);
    if (!bar)
        return FALSE;
    ShowControlBar(bar, (FramePeers::WindowOf(bar)->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::DestroyDockBars()
{
    // Destroying a bar changes the list, so the dock bars are gathered first.
    CPtrList dockBars;
    for (YEX_POSITION position = m_listControlBars.GetHeadPosition(); position;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(position));
        if (FramePeers::IsDockBar(bar))
            dockBars.AddTail(bar);
    }
    for (YEX_POSITION position = dockBars.GetHeadPosition(); position;) {
        auto* bar = static_cast<CControlBar*>(dockBars.GetNext(position));
        CWnd* window = FramePeers::WindowOf(bar);
        // The parent of a floating dock bar is the small frame that floats it. Destroying that
        // takes the bar along and leaves no empty frame behind.
        if (window->GetDlgCtrlID() == YEX_WND_FLOATING_DOCK_BAR)
            window->GetParent()->DestroyWindow();
        else
            window->DestroyWindow();
    }
}

// The same state object must be passed on entering and on leaving. Entering stores the menu, the
// accelerators and the visible bars in it, and leaving restores them from there.
void CFrameWnd::OnSetPreviewMode(BOOL preview, CPreviewStateInfo* state)
{
    if (preview) {
        CFrameWnd* active = GetActiveFrame();
        if (active && active->m_pNotifyHook)
            FramePeers::HookDocActivate(active->m_pNotifyHook, FALSE);
    }
    ShowPreviewBars(state);
    if (preview)
        EnterPreview(state);
    else
        LeavePreview(state);
}

// Trades places: dwStates says on entry which bars to show, and on return which were visible. With
// bars of bits 1 and 2 visible and dwStates 0, both are hidden and dwStates becomes 3, so the call
// on leaving shows both again.
void CFrameWnd::ShowPreviewBars(CPreviewStateInfo* state)
{
    DWORD visible = 0;
    for (YEX_POSITION position = m_listControlBars.GetHeadPosition(); position;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(position));
        CWnd* window = FramePeers::WindowOf(bar);
        // A bar without a window gets id 0. This must stay outside the range of IsPreviewedBar,
        // because `window` is used right after the test.
        const int id = window ? window->GetDlgCtrlID() : 0;
        if (!IsPreviewedBar(id))
            continue;
        if (window->GetStyle() & WS_VISIBLE)
            visible |= BarBit(id);
        if (id != YEX_WND_FLOATING_DOCK_BAR)
            ShowControlBar(bar, (state->dwStates & BarBit(id)) != 0, TRUE);
    }
    state->dwStates = visible;
}

// The panes are the frame's own children, found also without objects of their own: an MDI
// frame's client has none, and its children hold panes with the same ids.
void CFrameWnd::EnterPreview(CPreviewStateInfo* state)
{
    m_lpfnCloseProc = state->lpfnCloseProc;
    ShowOwnedWindows(FALSE);
    if (CWnd* mainPane = GetDlgItem(state->nIDMainPane))
        mainPane->ShowWindow(SW_HIDE);

    state->hMenu = ::GetMenu(m_hWnd);
    if (state->hMenu) {
        Invalidate();
        ::SetMenu(m_hWnd, nullptr);
        // A pending menu update would set a menu again at the next idle time, in the middle of the
        // preview.
        m_nIdleFlags &= ~IdleFlag::Menu;
    }

    state->hAccelTable = std::exchange(m_hAccelTable, nullptr);
    LoadAccelTable(MAKEINTRESOURCEW(YEX_KEYS_PREVIEW));

    // Frees the first pane's id for the preview's own view. The layout fills the client area with
    // whichever window has that id.
    if (CWnd* pane = GetDlgItem(YEX_WND_FIRST_PANE))
        pane->SetDlgCtrlID(YEX_WND_PREVIEW_HIDDEN_VIEW);
}

void CFrameWnd::LeavePreview(CPreviewStateInfo* state)
{
    m_lpfnCloseProc = nullptr;
    // The two panes swap ids, the current one first, so that they do not share one. This must come
    // before RecalcLayout, which would otherwise lay out the preview's view as the main pane.
    if (CWnd* realView = GetDlgItem(YEX_WND_PREVIEW_HIDDEN_VIEW)) {
        if (CWnd* current = GetDlgItem(YEX_WND_FIRST_PANE))
            current->SetDlgCtrlID(YEX_WND_PREVIEW_HIDDEN_VIEW);
        realView->SetDlgCtrlID(YEX_WND_FIRST_PANE);
    }
    if (state->hMenu) {
        Invalidate();
        ::SetMenu(m_hWnd, state->hMenu);
    }
    CFrameWnd* active = GetActiveFrame();
    if (active && active->m_pNotifyHook)
        FramePeers::HookDocActivate(active->m_pNotifyHook, TRUE);
    RecalcLayout(TRUE);

    if (CWnd* mainPane = GetDlgItem(state->nIDMainPane))
        mainPane->ShowWindow(SW_SHOW);
    m_hAccelTable = state->hAccelTable;
    ShowOwnedWindows(TRUE);
}

void CFrameWnd::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    if (type != SIZE_MINIMIZED)
        RecalcLayout(TRUE);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* dc)
{
    // The active view covers the client area and paints it. Erasing below it would only make it
    // flicker.
    if (m_pViewActive)
        return TRUE;
    return CWnd::OnEraseBkgnd(dc);
}

void CFrameWnd::OnSetFocus(CWnd* /*previous*/)
{
    if (CWnd* view = FramePeers::WindowOf(m_pViewActive))
        view->SetFocus();
    else
        Default();
}

void CFrameWnd::OnHScroll(int /*code*/, int /*position*/, CWnd* /*scrollBar*/)
{
    RelayScrollToView();
}

void CFrameWnd::OnVScroll(int /*code*/, int /*position*/, CWnd* /*scrollBar*/)
{
    RelayScrollToView();
}

// Sends the scroll message being handled on to the active view with its parameters unchanged.
// Without a view it gets the default handling.
void CFrameWnd::RelayScrollToView()
{
    CWnd* view = FramePeers::WindowOf(m_pViewActive);
    if (!view) {
        Default();
        return;
    }
    MSG& last = YexGetThreadState()->m_lastSentMessage;
    last.time = GetMessageTime();
    const DWORD position = GetMessagePos();
    // The coordinates are signed 16-bit values, negative on a monitor left of or above the main
    // one. 0xFFF6 must become -10 and not 65526, hence the cast to short.
    last.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    view->SendMessage(last.message, last.wParam, last.lParam);
}

} // namespace Ryk
