// What a thread does between messages, and before it dispatches one.
#include <corvexwin/framework/win_thread.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/ctl3d.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>

namespace Ryk {
namespace {

/// The oldest system version that has its own help-key handling in menus and dialogs.
constexpr DWORD VersionWithHelpKey = 0x0333;
/// Sent to the main window for the help key and for help asked for in a menu.
constexpr UINT HelpCommand = 0xE146;

/// Set while the message filter pre-translates a copy of a dialog's key message.
struct CMessageFilterState : CNoTrackObject {
    BOOL m_bInFilter = FALSE;
};

CPerThread<CMessageFilterState> messageFilterState;

bool IsVisibleWindow(CWnd* window)
{
    return window && window->m_hWnd && IsWindowVisible(window->m_hWnd);
}

void SendIdleUpdate(CWnd* window)
{
    YexCallWndProc(window, window->m_hWnd, WM_YEX_IDLEUPDATECMDUI, TRUE, 0);
    window->SendMessageToDescendants(WM_YEX_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

/// A floating frame applies the show command that its bars left for it, and is updated.
void RunFrameIdleUpdate(CFrameWnd* frame)
{
    const int delayed = frame->m_nShowDelay;
    if (delayed == SW_HIDE)
        frame->ShowWindow(SW_HIDE);
    if (frame->IsWindowVisible() || delayed >= 0)
        SendIdleUpdate(frame);
    if (delayed > SW_HIDE)
        frame->ShowWindow(delayed);
    frame->m_nShowDelay = -1;
}

CWnd* MainWindowOf(CWinThread* thread)
{
    return thread ? thread->GetMainWnd() : nullptr;
}

bool IsKeyboardMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

/// Enter or a click on a menu item while its frame is in help mode asks for the item's help.
bool IsHelpForMenuItem(const MSG* message)
{
    CWnd* window = CWnd::FromHandle(message->hwnd);
    CFrameWnd* frame = window ? window->GetTopLevelFrame() : nullptr;
    return frame && frame->IsTrackingPrompt() && frame->m_bHelpMode != CFrameWnd::HelpModeOff &&
           (YexIsEnterKey(message) || YexIsButtonUp(message));
}

} // namespace

BOOL CWinThread::OnIdle(LONG count)
{
    const YEX_MODULE_STATE_GUARD guard(GetModuleState());
    if (count <= 0)
        RunIdleUpdates();
    if (count >= 1 && YexGetModuleThreadState()->m_nTemporaryLocks == 0) {
        YexLockTempMaps();
        YexUnlockTempMaps(TRUE);
    }
    return count < 0;
}

void CWinThread::RunIdleUpdates()
{
    if (IsVisibleWindow(m_pMainWindow))
        SendIdleUpdate(m_pMainWindow);
    // An update may destroy the frame it is sent to, so the next one is taken first.
    CFrameWnd* next = nullptr;
    for (CFrameWnd* frame = YexGetModuleThreadState()->m_frames.GetHead(); frame; frame = next) {
        next = frame->m_pNextFrameWnd;
        if (frame->m_hWnd && frame != m_pMainWindow)
            RunFrameIdleUpdate(frame);
    }
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWindow)
        return m_pActiveWindow;
    if (m_pMainWindow)
        return m_pMainWindow;
    return CWnd::FromHandle(GetActiveWindow());
}

BOOL CWinThread::PreTranslateMessage(MSG* message)
{
    if (!message->hwnd && DispatchThreadMessageEx(message))
        return TRUE;

    CWnd* main = YexGetMainWnd();
    if (CWnd::PreTranslateChain(main ? main->m_hWnd : nullptr, message))
        return TRUE;
    if (main) {
        CWnd* window = CWnd::FromHandle(message->hwnd);
        if ((window ? window->GetTopLevelParent() : nullptr) != main)
            return main->PreTranslateMessage(message);
    }
    return FALSE;
}

BOOL CWinThread::ProcessMessageFilter(int code, MSG* message)
{
    if (!message || (code != MSGF_DIALOGBOX && code != MSGF_MENU))
        return FALSE;

    CWnd* main = GetMainWnd();
    if (code == MSGF_MENU && main && IsHelpForMenuItem(message)) {
        SendMessageW(main->m_hWnd, WM_COMMAND, HelpCommand, 0);
        return TRUE;
    }
    if (YexSystemData.m_wSystemVersion < VersionWithHelpKey && main && YexIsHelpKey(message)) {
        SendMessageW(main->m_hWnd, WM_COMMAND, HelpCommand, 0);
        return TRUE;
    }
    if (code == MSGF_DIALOGBOX && m_pActiveWindow && IsKeyboardMessage(message->message)) {
        CMessageFilterState* filter = messageFilterState.Get();
        if (!filter->m_bInFilter) {
            const CScopedValue<BOOL> inFilter(filter->m_bInFilter, TRUE);
            MSG copy = *message;
            if (IsWindowEnabled(m_pActiveWindow->m_hWnd) && PreTranslateMessage(&copy))
                return TRUE;
        }
    }
    return FALSE;
}

CWnd* YexGetMainWnd()
{
    CWinThread* thread = YexGetModuleThreadState()->m_pThread;
    if (!thread)
        thread = YexGetModuleState()->m_pApplication;
    return MainWindowOf(thread);
}

namespace {

LRESULT CALLBACK YexMsgFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto next = [&] {
        return CallNextHookEx(YexGetThreadState()->m_hMessageFilterHook, code, wParam, lParam);
    };
    if (YexGetModuleState()->m_bIsDll || (code < 0 && code != MSGF_DDEMGR))
        return next();

    CWinThread* thread = YexGetModuleThreadState()->m_pThread;
    if (!thread)
        thread = YexGetModuleState()->m_pApplication;
    if (!thread)
        return next();
    try {
        return thread->ProcessMessageFilter(code, reinterpret_cast<MSG*>(lParam));
    } catch (...) {
        YexConsumeCurrentException();
        return FALSE;
    }
}

} // namespace

void YexInitThread()
{
    if (YexGetModuleState()->m_bIsDll)
        return;
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    thread->m_hMessageFilterHook =
        SetWindowsHookExW(WH_MSGFILTER, YexMsgFilterHook, nullptr, GetCurrentThreadId());
    const _YEX_CTL3D_STATE* controls3d = YexGetCtl3dState();
    if (controls3d->m_pfnAutoDraw)
        controls3d->m_pfnAutoDraw(YexGetInstanceHandle());
    YexGetCtl3dThread();
}

} // namespace Ryk
