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

// Each loop below goes on only after PumpMessages answered TRUE: a cancelled call may have
// deleted the object.

BOOL CSocket::Accept(CAsyncSocket& connected, SOCKADDR* address, int* addressLength)
{
    if (RefuseIfBlocking())
        return FALSE;
    while (!CAsyncSocket::Accept(connected, address, addressLength)) {
        if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_ACCEPT))
            return FALSE;
    }
    return TRUE;
}

int CSocket::Receive(void* buffer, int size, int flags)
{
    if (RefuseIfBlocking())
        return SOCKET_ERROR;
    for (;;) {
        const int received = CAsyncSocket::Receive(buffer, size, flags);
        if (received != SOCKET_ERROR)
            return received;
        if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_READ))
            return SOCKET_ERROR;
    }
}

int CSocket::Send(const void* data, int length, int flags)
{
    if (RefuseIfBlocking())
        return SOCKET_ERROR;
    const auto* bytes = static_cast<const char*>(data);
    int sent = 0;
    while (sent < length) {
        const int piece = CAsyncSocket::Send(bytes + sent, length - sent, flags);
        if (piece != SOCKET_ERROR) {
            sent += piece;
            continue;
        }
        if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_WRITE))
            return SOCKET_ERROR;
    }
    return sent;
}

BOOL CSocket::ConnectHelper(const SOCKADDR* address, int length)
{
    if (RefuseIfBlocking())
        return FALSE;
    m_nConnectError = -1;
    if (CAsyncSocket::ConnectHelper(address, length))
        return TRUE;
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        return FALSE;
    while (m_nConnectError == -1) {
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
    for (;;) {
        const int received = CAsyncSocket::ReceiveFromHelper(buffer, size, address, length, flags);
        if (received != SOCKET_ERROR)
            return received;
        if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_READ))
            return SOCKET_ERROR;
    }
}

int CSocket::SendToHelper(const void* data, int length, const SOCKADDR* address, int addressLength,
                          int flags)
{
    if (RefuseIfBlocking())
        return SOCKET_ERROR;
    for (;;) {
        const int sent = CAsyncSocket::SendToHelper(data, length, address, addressLength, flags);
        if (sent != SOCKET_ERROR)
            return sent;
        if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_WRITE))
            return SOCKET_ERROR;
    }
}

BOOL CSocket::OnMessagePending()
{
    MSG message;
    if (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageW(&message);
    return FALSE;
}

} // namespace Ryk
