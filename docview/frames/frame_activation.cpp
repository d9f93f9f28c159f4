// Activation of a frame and of its floating windows, and the modal state that disables them
// while a modal dialog runs.

#include "frame_peers.h"

#include <corvexwin/framework/win_thread.h>

namespace Ryk {
namespace {

/// Asks a floating window whether its frame should stay active.
constexpr WPARAM AskStayActive = 0x40;
// These four go in the wParam of WM_YEX_FLOATSTATUS, as AskStayActive does. Each is a bit of its
// own, so NotifyFloatingWindows can test two of them with one mask.
constexpr DWORD ActivateFloating = 0x04;
constexpr DWORD DeactivateFloating = 0x08;
constexpr DWORD EnableFloating = 0x10;
constexpr DWORD DisableFloating = 0x20;

/// Calls `visit` for each top-level window of the desktop.
template <class Visit>
void ForEachTopLevelWindow(Visit visit)
{
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window;
         window = GetWindow(window, GW_HWNDNEXT))
        visit(window);
}

// Prefers the view the frame holds itself. Failing that, it asks the active child frame, since in
// an MDI frame the view belongs to the child. Null means that neither has one.
CView* ActiveViewOf(CFrameWnd* frame)
{
    if (CView* view = frame->GetActiveView())
        return view;
    CFrameWnd* active = frame->GetActiveFrame();
    return active ? active->GetActiveView() : nullptr;
}

} // namespace

// Calls nest by count: the first disables the windows, and the EndModalState that brings the count
// back to 0 enables them. Two begins and one end leave the count at 1 and the windows disabled.
void CFrameWnd::BeginModalState()
{
    if (++m_cModalStack != 1)
        return;
    const HWND top = GetTopLevelParent()->m_hWnd;
    // A window that is already disabled is not recorded, so EndModalState will not enable what
    // something else had disabled. A nonzero answer to WM_YEX_DISABLEMODAL lets a window opt out
    // and stay enabled.
    const auto disables = [this, top](HWND window) {
        return ::IsWindowEnabled(window) && CWnd::FromHandlePermanent(window) &&
               IsDescendantOrOwned(top, window) &&
               ::SendMessageW(window, WM_YEX_DISABLEMODAL, 0, 0) == 0;
    };
    std::size_t count = 0;
    ForEachTopLevelWindow([&](HWND window) {
        if (disables(window))
            ++count;
    });
    if (count == 0)
        return;

    // The extra entry holds the null that ends the list: three windows need four entries.
    m_phWndDisable = new HWND[count + 1];
    std::size_t disabled = 0;
    ForEachTopLevelWindow([&](HWND window) {
        // The windows are asked again here and may answer differently. The bound keeps the writes
        // inside the array if more now qualify; if fewer do, the null simply follows the last one
        // stored.
        if (disabled < count && disables(window)) {
            ::EnableWindow(window, FALSE);
            m_phWndDisable[disabled++] = window;
        }
    });
    m_phWndDisable[disabled] = nullptr;
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack != 0 || !m_phWndDisable)
        return;
    for (HWND* window = m_phWndDisable; *window; ++window) {
        // A recorded window may have been destroyed while the dialog ran.
        if (IsWindow(*window))
            ::EnableWindow(*window, TRUE);
    }
    FreeModalWindows();
}

void CFrameWnd::FreeModalWindows()
{
    delete[] std::exchange(m_phWndDisable, nullptr);
}

// HiddenWithOwner marks the windows hidden here, so that showing brings back those alone and not
// ones that were hidden already. Disabled windows are left as they are both ways.
void CFrameWnd::ShowOwnedWindows(BOOL show)
{
    ForEachTopLevelWindow([&](HWND window) {
        CWnd* owned = CWnd::FromHandlePermanent(window);
        if (!owned || window == m_hWnd || !IsDescendantOrOwned(m_hWnd, window))
            return;
        const DWORD style = GetWindowLongW(window, GWL_STYLE);
        UINT& flags = owned->m_nFlags;
        const bool visible = style & WS_VISIBLE;
        const bool disabled = style & WS_DISABLED;
        if (!show && visible && !disabled) {
            ::ShowWindow(window, SW_HIDE);
            flags |= FrameFlag::HiddenWithOwner;
        } else if (show && !visible && !disabled && (flags & FrameFlag::HiddenWithOwner)) {
            ::ShowWindow(window, SW_SHOWNOACTIVATE);
            flags &= ~FrameFlag::HiddenWithOwner;
        }
    });
}

void CFrameWnd::NotifyFloatingWindows(DWORD flags)
{
    CWnd* parent = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
    if (!parent)
        parent = this;
    if (flags & (ActivateFloating | DeactivateFloating)) {
        // When the frame is its own parent it gets FALSE even on activation: OnNcActivate turns
        // that into TRUE while StayActive is set.
        if ((flags & DeactivateFloating) || !parent->IsWindowEnabled() || parent == this) {
            parent->SendMessage(WM_NCACTIVATE, FALSE);
        } else {
            // The parent's caption is drawn active without the parent taking the activation.
            m_nFlags |= FrameFlag::KeepCaptionActive;
            parent->SendMessage(WM_NCACTIVATE, TRUE);
            m_nFlags &= ~FrameFlag::KeepCaptionActive;
        }
    }
    const HWND parentHandle = parent->m_hWnd;
    ForEachTopLevelWindow([&](HWND window) {
        if (IsDescendantOrOwned(parentHandle, window))
            ::SendMessageW(window, WM_YEX_FLOATSTATUS, flags, 0);
    });
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    Default();
    CFrameWnd* top = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
    if (!top)
        top = this;
    if (state != WA_INACTIVE)
        other = this;

    // If a floating window takes the activation, the frame gets WA_INACTIVE with that window as
    // `other`. It is not `top`, but its top-level frame is, so it is asked, and a nonzero answer
    // keeps the caption active.
    bool stayActive = top == other;
    if (!stayActive && other && top == other->GetTopLevelFrame())
        stayActive = other->SendMessage(WM_YEX_FLOATSTATUS, AskStayActive) != 0;
    // Must be set before the notification below, whose WM_NCACTIVATE makes OnNcActivate read it.
    UINT& topFlags = top->m_nFlags;
    if (stayActive)
        topFlags |= FrameFlag::StayActive;
    else
        topFlags &= ~FrameFlag::StayActive;
    NotifyFloatingWindows(stayActive ? ActivateFloating : DeactivateFloating);

    CView* view = ActiveViewOf(this);
    if (!view)
        return;
    if (state != WA_INACTIVE && !minimized)
        FramePeers::ActivateView(view, TRUE, view, view);
    FramePeers::ActivateViewFrame(view, state, this);
}

BOOL CFrameWnd::OnNcActivate(BOOL active)
{
    if (m_nFlags & FrameFlag::StayActive)
        active = TRUE;
    // Tested last, so a disabled frame is drawn inactive even with StayActive set.
    if (!IsWindowEnabled())
        active = FALSE;
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, active, 0));
}

LRESULT CFrameWnd::OnActivateTopLevel(WPARAM wParam, LPARAM lParam)
{
    CWnd::OnActivateTopLevel(wParam, lParam);
    ExitHelpMode();
    if (m_pNotifyHook)
        FramePeers::HookActivate(m_pNotifyHook,
                                 LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0);
    CWinThread* thread = YexGetThread();
    if (thread && thread->m_pMainWindow == this) {
        if (CView* view = ActiveViewOf(this))
            FramePeers::ActivateView(view, FALSE, view, view);
    }
    PostMessage(WM_YEX_KICKIDLE);
    return 0;
}

void CFrameWnd::OnEnable(BOOL enable)
{
    if (enable && (m_nFlags & FrameFlag::StayDisabled)) {
        EnableWindow(FALSE);
        ::SetFocus(nullptr);
        return;
    }
    if (::GetParent(m_hWnd))
        return;
    if (enable) {
        // The flag records that this frame's own disabling began the modal state, so enabling ends
        // only a state begun that way, and ends it once.
        if (m_nFlags & FrameFlag::DisabledByModalState) {
            m_nFlags &= ~FrameFlag::DisabledByModalState;
            EndModalState();
            if (GetActiveWindow() == m_hWnd)
                SendMessage(WM_ACTIVATE, WA_ACTIVE);
        }
        // OnNcActivate drew the caption inactive while the frame was disabled, so it is drawn
        // again.
        if (m_nFlags & FrameFlag::StayActive)
            SendMessage(WM_NCACTIVATE, TRUE);
    } else if (m_cModalStack == 0) {
        m_nFlags |= FrameFlag::DisabledByModalState;
        BeginModalState();
    }
    NotifyFloatingWindows(enable ? EnableFloating : DisableFloating);
}

} // namespace Ryk
