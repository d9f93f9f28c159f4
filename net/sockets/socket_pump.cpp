#include <corvexwin/net/socket.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/win_thread.h>

#include "net/sockets/socket_queue.h"

#include <corvex/exceptions.h>

namespace Ryk {
namespace {

constexpr UINT_PTR PumpTimerId = 1;
constexpr LONG BlockingIdleCount = -1;

void RunIdleStep()
{
    if (CWinThread* thread = YexGetThread())
        thread->OnIdle(BlockingIdleCount);
}

} // namespace

// A notification of this socket that ends the wait is consumed here; the others wait in the
// thread's list until the message loop dispatches the wake-up posted at the end.
BOOL CSocket::PumpOnce(UINT event, HWND window, bool& offerOthers)
{
    MSG message;
    if (PeekMessageW(&message, window, WM_YEX_SOCKET_NOTIFY, WM_YEX_SOCKET_DEAD, PM_REMOVE)) {
        if (message.message == WM_YEX_SOCKET_NOTIFY &&
            static_cast<SOCKET>(message.wParam) == m_hSocket) {
            const UINT happened = WSAGETSELECTEVENT(message.lParam);
            if (happened == FD_CLOSE)
                return TRUE;
            if (happened == event) {
                if (event == FD_CONNECT)
                    m_nConnectError = WSAGETSELECTERROR(message.lParam);
                return TRUE;
            }
        }
        if (message.wParam != 0 || message.lParam != 0)
            YexQueueSocketNotification(message.message, message.wParam, message.lParam);
        return FALSE;
    }
    if (PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE))
        return TRUE;
    if (offerOthers && PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (OnMessagePending())
            RunIdleStep();
        else
            offerOthers = false;
        return FALSE;
    }
    WaitMessage();
    offerOthers = true;
    return FALSE;
}

BOOL CSocket::PumpMessages(UINT event)
{
    YEX_MODULE_THREAD_STATE* state = YexGetModuleThreadState();
    HWND window = state->m_hSocketWindow;
    BOOL blocking = TRUE;
    m_pbBlocking = &blocking;
    // Once cancelled, the object may be gone: only a call still in progress is ended here.
    const CScopeExit endCall([&] {
        if (blocking)
            m_pbBlocking = nullptr;
    });
    if (!SetTimer(window, PumpTimerId, static_cast<UINT>(m_nTimeOut), nullptr))
        YexThrowResourceException();
    const CScopeExit killTimer([&] { KillTimer(window, PumpTimerId); });

    bool offerOthers = true;
    bool waited = false;
    while (blocking && !waited) {
        try {
            waited = PumpOnce(event, window, offerOthers);
        } catch (Cvx::CException* caught) {
            caught->Delete();
            offerOthers = true;
        }
    }

    // The notifications queued meanwhile are dispatched from the message loop, also after a
    // cancel.
    if (state->m_hSocketWindow)
        PostMessageW(state->m_hSocketWindow, WM_YEX_SOCKET_NOTIFY, 0, 0);
    if (!blocking) {
        WSASetLastError(WSAEINTR);
        return FALSE;
    }
    return TRUE;
}

} // namespace Ryk
