// The thread object and its message loop.
#include <corvexwin/framework/win_thread.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_app.h>

namespace Ryk {
namespace {

/// A message that the system sends to refresh the caret; it says nothing about the user.
constexpr UINT WM_SYSTIMER = 0x0118;

/// Whether any message waits, without removing it.
bool MessageWaits(MSG& message)
{
    return PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

/// For a thread message: the handler of its entry in the maps, if any.
const YEX_MSGMAP_ENTRY* FindThreadEntry(const YEX_MSGMAP* map, UINT message)
{
    // A registered message gets its number at run time, so a map entry can't hold it. Such an
    // entry carries FirstRegisteredMessage as a marker and points to the variable with the real
    // number, and both must match.
    if (message >= FirstRegisteredMessage) {
        return map->Find([&](const YEX_MSGMAP_ENTRY& entry) {
            return entry.m_nMessage == FirstRegisteredMessage && entry.m_pRegisteredMessage &&
                   *entry.m_pRegisteredMessage == message;
        });
    }
    // An entry with a notification code or a command id belongs to another kind of message, even
    // if its number is the same.
    return map->Find([&](const YEX_MSGMAP_ENTRY& entry) {
        return entry.m_nMessage == message && entry.m_nCode == 0 && entry.m_nFirstId == 0;
    });
}

} // namespace

YEX_DEFINE_CLASS(CWinThread)

CWinThread::CWinThread()
{
    GetCursorPos(&m_lastCursorPosition);
}

CWinThread::CWinThread(YEX_THREADPROC procedure, void* parameter)
    : m_pThreadParameter(parameter), m_pfnThreadProcedure(procedure)
{
    GetCursorPos(&m_lastCursorPosition);
}

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
    // At unload, the thread's state may be gone already.
    YEX_MODULE_THREAD_STATE* moduleThread = GetModuleState()->m_threadState.GetIfCreated();
    if (moduleThread && moduleThread->m_pThread == this)
        moduleThread->m_pThread = nullptr;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

// Does idle work while the queue is empty, then pumps until it is empty again. If OnIdle(0)
// returns TRUE and OnIdle(1) FALSE, idle work ends and PumpMessage blocks in GetMessageW; the next
// message that passes IsIdleMessage starts the count at 0 again.
int CWinThread::Run()
{
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !MessageWaits(m_currentMessage)) {
            if (!OnIdle(idleCount++))
                idle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Must come before the loop condition, whose MessageWaits overwrites m_currentMessage
            // with the next message.
            if (IsIdleMessage(&m_currentMessage)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (MessageWaits(m_currentMessage));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (!GetMessageW(&m_currentMessage, nullptr, 0, 0))
        return FALSE;
    // A WM_YEX_KICKIDLE goes no further, but Run still sees it and starts idle work again.
    if (m_currentMessage.message != WM_YEX_KICKIDLE && !PreTranslateMessage(&m_currentMessage)) {
        TranslateMessage(&m_currentMessage);
        DispatchMessageW(&m_currentMessage);
    }
    return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* message)
{
    // The system can repeat a mouse move without any motion. The first WM_MOUSEMOVE at (10, 20) is
    // stored and returns TRUE; a second at the same point returns FALSE, so idle work is not run
    // for nothing.
    if (message->message == WM_MOUSEMOVE || message->message == WM_NCMOUSEMOVE) {
        const bool same = message->pt.x == m_lastCursorPosition.x &&
                          message->pt.y == m_lastCursorPosition.y &&
                          message->message == m_nLastMouseMessage;
        if (same)
            return FALSE;
        m_lastCursorPosition = message->pt;
        m_nLastMouseMessage = message->message;
        return TRUE;
    }
    return message->message != WM_PAINT && message->message != WM_SYSTIMER;
}

int CWinThread::ExitInstance()
{
    // PumpMessage returns FALSE on WM_QUIT, whose wParam is the exit code.
    return static_cast<int>(m_currentMessage.wParam);
}

LRESULT CWinThread::ProcessWndProcException(CException* /*exception*/, const MSG* message)
{
    if (message->message == WM_CREATE)
        return -1;
    // Without this the area stays invalid and the system would send WM_PAINT, and so the failure,
    // again and again.
    if (message->message == WM_PAINT)
        ValidateRect(message->hwnd, nullptr);
    return 0;
}

void CWinThread::Delete()
{
    // With the flag set, the object must come from new, and no caller may touch it afterwards.
    if (m_bAutoDelete)
        delete this;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* message)
{
    const YEX_MSGMAP_ENTRY* entry = FindThreadEntry(GetMessageMap(), message->message);
    if (!entry)
        return FALSE;
    entry->m_pfnHandler(this, YexHandlerArguments(message->wParam, message->lParam));
    return TRUE;
}

void CWinThread::DispatchThreadMessage(MSG* message)
{
    DispatchThreadMessageEx(message);
}

CWinThread* YexGetThread()
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    CWinThread* thread = state->m_threadState->m_pThread;
    return thread ? thread : state->m_pApplication;
}

BOOL YexIsHelpKey(const MSG* message)
{
    // Bit 30 is set when the key was already down, so holding F1 counts once.
    constexpr LPARAM RepeatBit = 1 << 30;
    const auto down = [](int key) { return GetKeyState(key) < 0; };
    return message->message == WM_KEYDOWN && message->wParam == VK_F1 &&
           !(message->lParam & RepeatBit) && !down(VK_SHIFT) && !down(VK_CONTROL) && !down(VK_MENU);
}

BOOL YexIsEnterKey(const MSG* message)
{
    return message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

BOOL YexIsButtonUp(const MSG* message)
{
    return message->message == WM_LBUTTONUP;
}

} // namespace Ryk
