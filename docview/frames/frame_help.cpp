// Context help: F1 for what is in front of the user, and the Shift+F1 mode in which the next
// click picks the topic.

#include "frame_peers.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>

namespace Ryk {
namespace {

constexpr DWORD CommandContext = HelpContext::Command;
constexpr DWORD ResourceContext = HelpContext::Resource;
constexpr DWORD PromptContext = HelpContext::Prompt;
constexpr DWORD NonClientContext = HelpContext::NonClient;
/// The system commands, which are their prompts' ids plus this.
constexpr DWORD SystemCommandContext = CommandContext + YEX_STR_SYSTEM_COMMAND_FIRST;
// The answer for a click on something without a topic, which leads to the default help command. It
// differs from 0, which means that the mode ended without a pick, as after Escape.
constexpr DWORD NoTopic = static_cast<DWORD>(-1);
constexpr DWORD HelpNotLaunchedContext = PromptContext + YEX_STR_HELP_NOT_LAUNCHED;
/// Non-client hit codes that have topics of their own: from HTNOWHERE to HTHELP.
constexpr LRESULT LastTopicHitCode = HTHELP;
constexpr UINT SystemCommandMask = 0xFFF0;
constexpr UINT SystemCommandStep = 16;

constexpr UINT helpedSystemCommands[] = {SC_SIZE,     SC_MOVE,       SC_MINIMIZE,
                                         SC_MAXIMIZE, SC_NEXTWINDOW, SC_PREVWINDOW,
                                         SC_CLOSE,    SC_RESTORE,    SC_TASKLIST};

// The wheel and the extra buttons lie beyond WM_MBUTTONDBLCLK, so ProcessHelpMsg dispatches them
// like any other message.
bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool IsSystemKeyMessage(UINT message)
{
    return message >= WM_SYSKEYDOWN && message <= WM_SYSDEADCHAR;
}

CWinApp* Application()
{
    return YexGetModuleState()->m_pApplication;
}

// The help loop only peeks, so a message stays queued until it is taken out here. The filter is
// the message's own number, and `message` is overwritten with what was removed.
void RemoveMessage(MSG& message)
{
    PeekMessageW(&message, nullptr, message.message, message.message, PM_REMOVE);
}

void RemoveAndDispatch(MSG& message)
{
    RemoveMessage(message);
    DispatchMessageW(&message);
}

// Mouse messages are dropped undelivered. HandleHelpKey needs this after giving up the capture, so
// that clicks meant for the help mode do not act on the windows below.
void DiscardMouseMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD)) {
    }
}

HWND TopLevelParentOf(HWND window)
{
    CWnd* object = window ? CWnd::FromHandle(window) : nullptr;
    CWnd* top = object ? object->GetTopLevelParent() : nullptr;
    return top ? top->m_hWnd : nullptr;
}

/// Asks the window, then each window up its parent-or-owner chain, for help.
BOOL AskChainForHelp(HWND window)
{
    // A null window gives FALSE at once, so callers can pass GetCapture() or GetFocus() without a
    // test. The first nonzero answer ends the walk.
    for (; window; window = YexGetParentOrOwner(window)) {
        if (::SendMessageW(window, WM_YEX_COMMANDHELP, 0, 0))
            return TRUE;
    }
    return FALSE;
}

bool IsHelpedSystemCommand(UINT command)
{
    for (UINT helped : helpedSystemCommands) {
        if (helped == command)
            return true;
    }
    return false;
}

// OnCommand must let these ids through in help mode: the posted context help command carries the
// entry to its second stage, and the default help command is OnCommand's own fallback, which would
// otherwise come back to it without end.
bool IsHelpCommand(UINT id)
{
    return id >= YEX_CMD_CONTEXT_HELP && id <= YEX_CMD_DEFAULT_HELP;
}

} // namespace

// Loaded once and then shared through YexSystemData. The system's help cursor is preferred, with
// the resource as a substitute. If both fail, null is returned and the next call tries again.
HCURSOR YexLoadHelpCursor()
{
    if (YexSystemData.m_hHelpCursor)
        return YexSystemData.m_hHelpCursor;
    HCURSOR cursor = LoadCursorW(nullptr, IDC_HELP);
    if (!cursor) {
        const wchar_t* name = MAKEINTRESOURCEW(YEX_CUR_HELP);
        if (HINSTANCE module = YexFindResourceHandle(name, RT_GROUP_CURSOR))
            cursor = LoadCursorW(module, name);
    }
    YexSystemData.m_hHelpCursor = cursor;
    return cursor;
}

BOOL CFrameWnd::CanEnterHelpMode()
{
    if (!YexLoadHelpCursor())
        return FALSE;
    YEX_CMDHANDLERINFO handler;
    // With a handler record passed, routing only looks for a handler. Without one for context help
    // the mode is not entered.
    return RouteCommand(YEX_CMD_CONTEXT_HELP, RouteCode::Command, nullptr, &handler);
}

// Entry takes two passes. The first, from HelpModeOff, asks the hook, posts the context help
// command and leaves HelpModeEntering. The second, brought by that command, finds
// HelpModeEntering, becomes active and stays in RunHelpLoop until the mode ends.
void CFrameWnd::EnterContextHelpMode()
{
    if (m_bHelpMode == HelpModeActive || !CanEnterHelpMode())
        return;
    MSG waiting;
    // A request to leave that is still queued cancels this entry, and is used up by doing so.
    if (PeekMessageW(&waiting, m_hWnd, WM_YEX_EXITHELPMODE, WM_YEX_EXITHELPMODE, PM_REMOVE))
        return;

    const int oldMode = std::exchange(m_bHelpMode, HelpModeActive);
    // The hook was already asked in the first pass, so the second skips it. A refusal is followed
    // by a FALSE call to undo what the hook may have begun.
    if (oldMode != HelpModeEntering && m_pNotifyHook &&
        !FramePeers::HookContextHelp(m_pNotifyHook, TRUE)) {
        FramePeers::HookContextHelp(m_pNotifyHook, FALSE);
        m_bHelpMode = HelpModeOff;
        return;
    }
    if (oldMode == HelpModeOff) {
        // The mode starts once the message being handled now is done with.
        PostMessage(WM_COMMAND, YEX_CMD_CONTEXT_HELP);
        m_bHelpMode = HelpModeEntering;
        return;
    }

    // The message's answer is taken as the id of the text shown before, so that it can be put back
    // afterwards. An answer of 0 falls back to the idle text.
    UINT restoredMessage =
        static_cast<UINT>(SendMessage(WM_YEX_SETMESSAGESTRING, YEX_STR_HELP_MODE_MESSAGE));
    if (restoredMessage == 0)
        restoredMessage = YEX_STR_IDLE_MESSAGE;
    POINT cursor;
    GetCursorPos(&cursor);
    SetHelpCapture(cursor, nullptr);

    DWORD context = 0;
    RunHelpLoop(&context);

    // Also needed when the loop ended by a click or Escape, since these return without changing
    // the mode.
    m_bHelpMode = HelpModeOff;
    ReleaseCapture();
    // Capturing once more makes the system recompute the cursor.
    ::SetCapture(m_hWnd);
    ReleaseCapture();
    SendMessage(WM_YEX_SETMESSAGESTRING, restoredMessage);
    if (m_pNotifyHook)
        FramePeers::HookContextHelp(m_pNotifyHook, FALSE);

    // There are three outcomes: NoTopic runs the default help, 0 shows nothing, and any other
    // value is opened as a topic.
    if (context == NoTopic)
        SendMessage(WM_COMMAND, YEX_CMD_DEFAULT_HELP);
    else if (context != 0 && Application())
        Application()->WinHelp(context, HELP_CONTEXT);
    PostMessage(WM_YEX_KICKIDLE);
}

// A message loop of its own, run inside the command handler. It ends when ProcessHelpMsg returns
// FALSE, or when a handler it dispatched to calls ExitHelpMode and the condition sees HelpModeOff.
void CFrameWnd::RunHelpLoop(DWORD* context)
{
    CWinThread* thread = YexGetThread();
    if (!thread)
        thread = Application();
    LONG idleCount = 0;
    while (m_bHelpMode != HelpModeOff) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!ProcessHelpMsg(message, context))
                return;
            continue;
        }
        // OnIdle is called with a rising count while it returns nonzero and no message waits.
        // After that the thread sleeps, and the count starts again from 0.
        if (thread && thread->OnIdle(idleCount)) {
            ++idleCount;
            continue;
        }
        WaitMessage();
        idleCount = 0;
    }
}

// The frame holds the capture only while the cursor is over its own windows in the active
// top-level window, so that clicks there reach the help mode and not the window below. Elsewhere
// the capture is released, so other windows get their mouse input.
CWnd* CFrameWnd::SetHelpCapture(POINT point, BOOL* descendant)
{
    if (m_bHelpMode == HelpModeOff)
        return nullptr;
    HWND hit = WindowFromPoint(point);
    const HWND hitTop = TopLevelParentOf(hit);
    const HWND activeTop = TopLevelParentOf(GetActiveWindow());
    const bool sameThread = hit && GetWindowThreadProcessId(hit, nullptr) == GetCurrentThreadId();
    const bool hasCapture = GetCapture() == m_hWnd;

    BOOL isDescendant = FALSE;
    if (!activeTop || !hit || hit == GetDesktopWindow()) {
        if (hasCapture)
            ReleaseCapture();
        ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    } else if (sameThread && IsDescendantOrOwned(m_hWnd, hit)) {
        if (hitTop == activeTop) {
            if (!hasCapture)
                ::SetCapture(m_hWnd);
            ::SetCursor(YexLoadHelpCursor());
        } else {
            // The window belongs to the frame, but another top-level window is active, such as a
            // dialog. The caller gets null together with a TRUE `descendant`.
            hit = nullptr;
        }
        isDescendant = TRUE;
    } else {
        // A window of another thread is reported as null. One of this thread outside the frame is
        // returned, with `descendant` FALSE.
        if (!sameThread)
            hit = nullptr;
        if (hasCapture)
            ReleaseCapture();
    }
    if (descendant)
        *descendant = isDescendant;
    return hit ? CWnd::FromHandle(hit) : nullptr;
}

// Returns FALSE to end the help loop and TRUE to go on. The message is still queued on entry, so
// every path has to take it out or pass it on.
BOOL CFrameWnd::ProcessHelpMsg(MSG& message, DWORD* context)
{
    if (message.message == WM_YEX_EXITHELPMODE ||
        (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)) {
        RemoveMessage(message);
        return FALSE;
    }
    if (IsMouseMessage(message.message)) {
        BOOL descendant = FALSE;
        CWnd* window = SetHelpCapture(message.pt, &descendant);
        // A click that belongs to no window of the help mode is handled as usual; kept in the
        // queue, it would come back at once and the mode would never see another message.
        if (!window || !descendant) {
            RemoveAndDispatch(message);
            return TRUE;
        }
        // Only a press of the left button picks a topic. Moves and the other buttons are
        // swallowed, after the call above has updated the cursor.
        if (message.message != WM_LBUTTONDOWN) {
            RemoveMessage(message);
            return TRUE;
        }
        return HandleHelpClick(message, window, context);
    }
    if (IsKeyMessage(message.message) || message.message == WM_SYSCOMMAND) {
        HandleHelpKey(message);
    } else {
        RemoveAndDispatch(message);
        return TRUE;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    SetHelpCapture(cursor, nullptr);
    return TRUE;
}

BOOL CFrameWnd::HandleHelpClick(MSG& message, CWnd* window, DWORD* context)
{
    // WM_NCHITTEST takes screen coordinates, which is what message.pt holds.
    const LRESULT hitCode =
        window->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(message.pt.x, message.pt.y));
    if (hitCode == HTMENU || hitCode == HTSYSMENU) {
        // Without the capture the click becomes a non-client one, so the menu opens as usual.
        ReleaseCapture();
        MSG click;
        if (PeekMessageW(&click, nullptr, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE))
            DispatchMessageW(&click);
        else
            RemoveAndDispatch(message);
        POINT cursor;
        GetCursorPos(&cursor);
        SetHelpCapture(cursor, nullptr);
        return TRUE;
    }
    // A click on the caption gives HTCAPTION (2), so the topic is NonClientContext + 2. Negative
    // codes such as HTTRANSPARENT (-1) and codes above HTHELP give NoTopic.
    if (hitCode == HTCLIENT)
        *context = MapClientArea(window->m_hWnd, message.pt);
    else if (hitCode >= HTNOWHERE && hitCode <= LastTopicHitCode)
        *context = NonClientContext + static_cast<DWORD>(hitCode);
    else
        *context = NoTopic;
    // Without this the click would still be queued when the mode ends, and would then act on the
    // window.
    RemoveMessage(message);
    return FALSE;
}

void CFrameWnd::HandleHelpKey(MSG& message)
{
    if (GetCapture()) {
        ReleaseCapture();
        DiscardMouseMessages();
    }
    // GetMessageW would block if the message were no longer queued, so its presence is checked
    // first.
    if (!PeekMessageW(&message, nullptr, message.message, message.message, PM_NOREMOVE))
        return;
    GetMessageW(&message, nullptr, message.message, message.message);
    if (PreTranslateMessage(&message))
        return;
    TranslateMessage(&message);
    // Only system keys and system commands are delivered, so menus open from the keyboard. Other
    // keys end here, and typing does not reach the window with the focus.
    if (message.message == WM_SYSCOMMAND || IsSystemKeyMessage(message.message))
        DispatchMessageW(&message);
}

// Asks the window at the point and then its parents, converting the screen point anew for each.
// The walk ends at the first nonzero answer or at a window that is not a child, which is itself
// still asked.
DWORD CFrameWnd::MapClientArea(HWND window, POINT point)
{
    DWORD answer = 0;
    while (window) {
        POINT client = point;
        ::ScreenToClient(window, &client);
        answer = static_cast<DWORD>(
            ::SendMessageW(window, WM_YEX_HELPHITTEST, 0, MAKELPARAM(client.x, client.y)));
        HWND parent = ::GetParent(window);
        if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD) || !parent || answer != 0)
            break;
        window = parent;
    }
    // 0 must not leave here, because EnterContextHelpMode reads it as "nothing was picked".
    return answer != 0 ? answer : NoTopic;
}

void CFrameWnd::ExitHelpMode()
{
    if (m_bHelpMode == HelpModeOff)
        return;
    MSG waiting;
    if (!PeekMessageW(&waiting, m_hWnd, WM_YEX_EXITHELPMODE, WM_YEX_EXITHELPMODE, PM_REMOVE))
        PostMessage(WM_YEX_EXITHELPMODE);
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    // OnCommand, OnSysCommand and OnSetCursor read the mode of the top-level frame, so it is
    // cleared there as well as here.
    if (CFrameWnd* top = GetTopLevelFrame())
        top->m_bHelpMode = HelpModeOff;
    m_bHelpMode = HelpModeOff;
    PostMessage(WM_YEX_KICKIDLE);
}

void CFrameWnd::OnHelpRequest()
{
    // A prompt's context takes precedence over routing. HelpNotLaunchedContext gets no response at
    // all, so F1 on that prompt does not try the same help again.
    if (m_dwPromptContext == 0) {
        RouteCommandHelp(this);
        return;
    }
    if (m_dwPromptContext != HelpNotLaunchedContext && Application())
        Application()->WinHelp(m_dwPromptContext, HELP_CONTEXT);
}

// Asks in order the window with the capture, the one with the focus and the last active popup,
// each with its parents or owners. The default help command is sent only if they all decline.
void CFrameWnd::RouteCommandHelp(CWnd* window)
{
    if (!window || !window->m_hWnd)
        return;
    if (AskChainForHelp(GetCapture()) || AskChainForHelp(::GetFocus()))
        return;
    CWnd* top = window->GetTopLevelParent();
    if (top && AskChainForHelp(GetLastActivePopup(top->m_hWnd)))
        return;
    window->SendMessage(WM_COMMAND, YEX_CMD_DEFAULT_HELP);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM /*wParam*/, LPARAM lParam)
{
    auto context = static_cast<DWORD>(lParam);
    // An lParam of 0 names no topic, so the frame chooses: the command being tracked in a menu if
    // there is one, else the frame's own resource.
    if (context == 0)
        context = IsTrackingPrompt() ? m_nIDTracking + CommandContext : m_nIDHelp + ResourceContext;
    if (context == 0)
        return FALSE;
    if (CWinApp* application = Application())
        application->WinHelp(context, HELP_CONTEXT);
    return TRUE;
}

LRESULT CFrameWnd::OnHelpHitTest(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return m_nIDHelp != 0 ? m_nIDHelp + ResourceContext : 0;
}

LRESULT CFrameWnd::OnHelpPromptAddr(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Hands out the member's address, so that the sender can set and restore the context that
    // OnHelpRequest reads. The pointer is good only within the process and while the frame exists.
    return reinterpret_cast<LRESULT>(&m_dwPromptContext);
}

BOOL CFrameWnd::OnSetCursor(CWnd* /*window*/, UINT /*hitTest*/, UINT /*message*/)
{
    CFrameWnd* top = GetTopLevelFrame();
    if (top && top->m_bHelpMode != HelpModeOff) {
        ::SetCursor(YexLoadHelpCursor());
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    CFrameWnd* top = GetTopLevelFrame();
    // lParam is 0 for menu items and accelerators, whereas a control passes its window handle.
    // Notifications from controls therefore keep working in help mode.
    if (top && top->m_bHelpMode != HelpModeOff && lParam == 0 && !IsHelpCommand(id)) {
        if (!SendMessage(WM_YEX_COMMANDHELP, 0, id + CommandContext))
            SendMessage(WM_COMMAND, YEX_CMD_DEFAULT_HELP);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnSysCommand(UINT command, LPARAM /*lParam*/)
{
    const UINT system = command & SystemCommandMask;
    CFrameWnd* top = GetTopLevelFrame();
    if (top && top->m_bHelpMode != HelpModeOff && IsHelpedSystemCommand(system)) {
        // SC_CLOSE is 0xF060 and SC_SIZE 0xF000, so closing gives 0x60 / 16 = 6 and asks for
        // SystemCommandContext + 6. Dragging the caption sends 0xF012, which the mask makes
        // SC_MOVE, offset 1.
        const DWORD context = SystemCommandContext + (system - SC_SIZE) / SystemCommandStep;
        if (!SendMessage(WM_YEX_COMMANDHELP, 0, context))
            SendMessage(WM_COMMAND, YEX_CMD_DEFAULT_HELP);
        return;
    }
    Default();
}

void CFrameWnd::OnUpdateContextHelp(CCmdUI* item)
{
    CWinThread* thread = YexGetThread();
    // Only the thread's main frame sets the check mark. Any other frame passes the item on.
    if (thread && thread->m_pMainWindow == this)
        item->SetCheck(m_bHelpMode != HelpModeOff);
    else
        item->m_bContinueRouting = TRUE;
}

} // namespace Ryk
