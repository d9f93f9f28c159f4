#include <corvexwin/net/socket.h>

#include <corvexwin/core/module_state.h>

namespace Ryk {

YEX_DEFINE_CLASS(CSocket)

CSocket::CSocket() = default;

CSocket::~CSocket()
{
    CSocket::Close();
}

BOOL CSocket::RefuseIfBlocking() const
{
    if (!m_pbBlocking)
        return FALSE;
    WSASetLastError(WSAEINPROGRESS);
    return TRUE;
}

void CSocket::CancelBlockingCall()
{
    if (!m_pbBlocking)
        return;
    *m_pbBlocking = FALSE;
    m_pbBlocking = nullptr;
}

void CSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    CancelBlockingCall();
    SelectEvents(0);
    closesocket(m_hSocket);
    KillSocket(m_hSocket, this);
    m_hSocket = INVALID_SOCKET;
}

namespace {

// Repeats the call while it fails only because it would block and the pump, having waited,
// asks for another try. A pump that answers FALSE may have seen the object deleted.
template <class Call, class Pump>
int RepeatWhileBlocked(Call call, Pump pump)
{
    for (;;) {
        const int result = call();
        if (result != SOCKET_ERROR)
            return result;
        if (WSAGetLastError() != WSAEWOULDBLOCK || !pump())
            return SOCKET_ERROR;
    }
}

} // namespace

BOOL CSocket::Accept(CAsyncSocket& connected, SOCKADDR* address, int* addressLength)
{
    if (RefuseIfBlocking())
        return FALSE;
    const int accepted = RepeatWhileBlocked(
        [&] { return CAsyncSocket::Accept(connected, address, addressLength) ? 0 : SOCKET_ERROR; },
        [this] { return PumpMessages(FD_ACCEPT); });
    return accepted != SOCKET_ERROR;
}

int CSocket::Receive(void* buffer, int size, int flags)
{
    if (RefuseIfBlocking())
        return SOCKET_ERROR;
    return RepeatWhileBlocked([&] { return CAsyncSocket::Receive(buffer, size, flags); },
                              [this] { return PumpMessages(FD_READ); });
}

int CSocket::Send(const void* data, int length, int flags)
{
    if (RefuseIfBlocking())
        return SOCKET_ERROR;
    const auto* bytes = static_cast<const char*>(data);
    int sent = 0;
    while (sent < length) {
        const int piece = RepeatWhileBlocked(
            [&] { return CAsyncSocket::Send(bytes + sent, length - sent, flags); },
            [this] { return PumpMessages(FD_WRITE); });
        if (piece == SOCKET_ERROR)
            return SOCKET_ERROR;
        sent += piece;
    }
    return sent;
}

BOOL CSocket::ConnectHelper(const SOCKADDR* address, int length)
{
    if (RefuseIfBlocking())
        return FALSE;
    m_nConnectError = ConnectPending;
    if (CAsyncSocket::ConnectHelper(address, length))
        return TRUE;
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        return FALSE;
    while (m_nConnectError == ConnectPending) {
        if (!PumpMessages(FD_CONNECT))
            return FALSE;
    }
    WSASetLastError(m_nConnectError);
    return m_nConnectError == 0;
}

int CSocket::ReceiveFromHelper(void* buffer, int size, SOCKADDR* address, int* length, int flags)
{
    if (RefuseIfBlocking())
        return SOCKET_ERROR;
    return RepeatWhileBlocked(
        [&] { return CAsyncSocket::ReceiveFromHelper(buffer, size, address, length, flags); },
        [this] { return PumpMessages(FD_READ); });
}

int CSocket::SendToHelper(const void* data, int length, const SOCKADDR* address, int addressLength,
                          int flags)
{
    if (RefuseIfBlocking())
        return SOCKET_ERROR;
    return RepeatWhileBlocked(
        [&] { return CAsyncSocket::SendToHelper(data, length, address, addressLength, flags); },
        [this] { return PumpMessages(FD_WRITE); });
}

BOOL CSocket::OnMessagePending()
{
    MSG message;
    if (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageW(&message);
    return FALSE;
}

} // namespace Ryk
