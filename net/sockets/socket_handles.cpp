#include <corvexwin/net/socket.h>

#include <corvexwin/core/module_state.h>

#include "net/sockets/socket_queue.h"
#include "net/sockets/socket_wnd.h"

#include <memory>

namespace Ryk {
namespace {

YEX_MODULE_THREAD_STATE* SocketState()
{
    return YexGetModuleThreadState();
}

void* KeyOf(SOCKET handle)
{
    return reinterpret_cast<void*>(handle);
}

void CreateNotificationWindow(YEX_MODULE_THREAD_STATE* state)
{
    auto window = std::make_unique<CSocketWnd>();
    if (!window->CreateEx(0, YexRegisterWndClass(0), CSocketWnd::Title, 0, 0, 0, 0, 0, nullptr,
                          nullptr))
        YexThrowResourceException();
    state->m_hSocketWindow = window.release()->m_hWnd;
}

void DestroyNotificationWindow(YEX_MODULE_THREAD_STATE* state)
{
    if (CWnd* window = CWnd::FromHandlePermanent(state->m_hSocketWindow)) {
        window->DestroyWindow();
        delete window;
    }
    state->m_hSocketWindow = nullptr;
    state->m_deadSocketHandles.RemoveAll();
    while (!state->m_pendingSocketNotifications.IsEmpty())
        delete static_cast<MSG*>(state->m_pendingSocketNotifications.RemoveHead());
}

} // namespace

void YexQueueSocketNotification(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto entry = std::make_unique<MSG>();
    entry->message = message;
    entry->wParam = wParam;
    entry->lParam = lParam;
    SocketState()->m_pendingSocketNotifications.AddTail(entry.get());
    entry.release();
}

CAsyncSocket* CAsyncSocket::LookupHandle(SOCKET handle, BOOL dead)
{
    YEX_MODULE_THREAD_STATE* state = SocketState();
    CMapPtrToPtr& map = dead ? state->m_deadSocketHandles : state->m_socketHandles;
    return static_cast<CAsyncSocket*>(map.FindValue(KeyOf(handle)));
}

void CAsyncSocket::AttachHandle(SOCKET handle, CAsyncSocket* socket, BOOL dead)
{
    YEX_MODULE_THREAD_STATE* state = SocketState();
    if (dead) {
        void*& count = state->m_deadSocketHandles[KeyOf(handle)];
        count = reinterpret_cast<void*>(reinterpret_cast<UINT_PTR>(count) + 1);
        return;
    }
    if (state->m_socketHandles.IsEmpty())
        CreateNotificationWindow(state);
    state->m_socketHandles[KeyOf(handle)] = socket;
}

void CAsyncSocket::DetachHandle(SOCKET handle, BOOL dead)
{
    YEX_MODULE_THREAD_STATE* state = SocketState();
    if (dead) {
        void* count = nullptr;
        if (!state->m_deadSocketHandles.Lookup(KeyOf(handle), count))
            return;
        const auto left = reinterpret_cast<UINT_PTR>(count);
        if (left <= 1)
            state->m_deadSocketHandles.RemoveKey(KeyOf(handle));
        else
            state->m_deadSocketHandles[KeyOf(handle)] = reinterpret_cast<void*>(left - 1);
        return;
    }
    if (!state->m_socketHandles.RemoveKey(KeyOf(handle)))
        return;
    if (state->m_socketHandles.IsEmpty())
        DestroyNotificationWindow(state);
}

void CAsyncSocket::KillSocket(SOCKET handle, CAsyncSocket* /*socket*/)
{
    DetachHandle(handle);
    YEX_MODULE_THREAD_STATE* state = SocketState();
    if (!state->m_hSocketWindow)
        return;
    PostMessageW(state->m_hSocketWindow, WM_YEX_SOCKET_DEAD, handle, 0);
    AttachHandle(handle, nullptr, TRUE);
}

void CAsyncSocket::DoCallBack(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0 && lParam == 0)
        return;
    const auto handle = static_cast<SOCKET>(wParam);
    if (LookupHandle(handle, TRUE))
        return;
    CAsyncSocket* socket = LookupHandle(handle);
    if (!socket) {
        // A connection that Accept has not yet handed over.
        socket = LookupHandle(INVALID_SOCKET);
        if (!socket)
            return;
        socket->m_hSocket = handle;
        DetachHandle(INVALID_SOCKET);
        AttachHandle(handle, socket);
    }
    DispatchEvent(socket, handle, lParam);
}

// Each entry leaves the list before it is dispatched: a handler may empty the list, by closing
// the thread's last socket, or add to it, by a blocking call of its own.
void CAsyncSocket::ProcessNotifications()
{
    YEX_MODULE_THREAD_STATE* state = SocketState();
    while (!state->m_pendingSocketNotifications.IsEmpty()) {
        const std::unique_ptr<MSG> entry(
            static_cast<MSG*>(state->m_pendingSocketNotifications.RemoveHead()));
        if (entry->message == WM_YEX_SOCKET_NOTIFY)
            DoCallBack(entry->wParam, entry->lParam);
        else
            DetachHandle(static_cast<SOCKET>(entry->wParam), TRUE);
    }
}

void CAsyncSocket::DispatchEvent(CAsyncSocket* socket, SOCKET handle, LPARAM lParam)
{
    int error = WSAGETSELECTERROR(lParam);
    switch (WSAGETSELECTEVENT(lParam)) {
    case FD_READ: {
        u_long waiting = 0;
        if (ioctlsocket(handle, FIONREAD, &waiting) != 0)
            error = WSAGetLastError();
        if (waiting != 0 || error != 0)
            socket->OnReceive(error);
        break;
    }
    case FD_WRITE:
        socket->OnSend(error);
        break;
    case FD_OOB:
        socket->OnOutOfBandData(error);
        break;
    case FD_ACCEPT:
        socket->OnAccept(error);
        break;
    case FD_CONNECT:
        socket->OnConnect(error);
        break;
    case FD_CLOSE:
        socket->OnClose(error);
        break;
    }
}

} // namespace Ryk
