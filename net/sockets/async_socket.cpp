#include <corvexwin/net/socket.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/module_state.h>

#include <cstring>

namespace Ryk {
namespace {

constexpr int AddressTextBytes = 256;

SOCKADDR_IN MakeAddress(ULONG address, UINT port)
{
    SOCKADDR_IN made{};
    made.sin_family = AF_INET;
    made.sin_port = htons(static_cast<u_short>(port));
    made.sin_addr.s_addr = address;
    return made;
}

ULONG NumericAddress(const wchar_t* text)
{
    char narrow[AddressTextBytes];
    return inet_addr(YexWideToAnsi(text, narrow, sizeof(narrow)));
}

// Dotted numbers, else the first address of the host name. FALSE with WSAEINVAL.
bool ResolveAddress(const wchar_t* host, ULONG& address)
{
    address = NumericAddress(host);
    if (address != INADDR_NONE)
        return true;
    char narrow[AddressTextBytes];
    const hostent* entry = gethostbyname(YexWideToAnsi(host, narrow, sizeof(narrow)));
    if (!entry || !entry->h_addr_list || !entry->h_addr_list[0]) {
        WSASetLastError(WSAEINVAL);
        return false;
    }
    std::memcpy(&address, entry->h_addr_list[0], sizeof(address));
    return true;
}

void SplitAddress(const SOCKADDR_IN& address, CString& text, UINT& port)
{
    port = ntohs(address.sin_port);
    text = CString(inet_ntoa(address.sin_addr));
}

SOCKADDR* AsGeneric(SOCKADDR_IN& address)
{
    return reinterpret_cast<SOCKADDR*>(&address);
}

const SOCKADDR* AsGeneric(const SOCKADDR_IN& address)
{
    return reinterpret_cast<const SOCKADDR*>(&address);
}

using NameQuery = int(PASCAL*)(SOCKET, SOCKADDR*, int*);

// The address at either end of a connection.
BOOL QueryName(NameQuery query, SOCKET handle, CString& address, UINT& port)
{
    SOCKADDR_IN found{};
    int length = sizeof(found);
    if (query(handle, AsGeneric(found), &length) == SOCKET_ERROR)
        return FALSE;
    SplitAddress(found, address, port);
    return TRUE;
}

} // namespace

YEX_DEFINE_CLASS(CAsyncSocket)

CAsyncSocket::CAsyncSocket() = default;

CAsyncSocket::~CAsyncSocket()
{
    CAsyncSocket::Close();
}

BOOL CAsyncSocket::Create(UINT port, int type, long events, const wchar_t* address)
{
    if (!Socket(type, events))
        return FALSE;
    if (Bind(port, address))
        return TRUE;
    const int error = WSAGetLastError();
    Close();
    WSASetLastError(error);
    return FALSE;
}

BOOL CAsyncSocket::Socket(int type, long events, int protocol, int family)
{
    const SOCKET handle = socket(family, type, protocol);
    if (handle == INVALID_SOCKET)
        return FALSE;
    return Attach(handle, events);
}

BOOL CAsyncSocket::Attach(SOCKET handle, long events)
{
    m_hSocket = handle;
    AttachHandle(handle, this);
    return SelectEvents(events);
}

BOOL CAsyncSocket::SelectEvents(long events)
{
    HWND window = YexGetModuleThreadState()->m_hSocketWindow;
    return WSAAsyncSelect(m_hSocket, window, WM_YEX_SOCKET_NOTIFY, events) != SOCKET_ERROR;
}

BOOL CAsyncSocket::AsyncSelect(long events)
{
    return SelectEvents(events);
}

SOCKET CAsyncSocket::Detach()
{
    const SOCKET handle = m_hSocket;
    if (!SelectEvents(0))
        return INVALID_SOCKET;
    KillSocket(handle, this);
    m_hSocket = INVALID_SOCKET;
    return handle;
}

void CAsyncSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    closesocket(m_hSocket);
    KillSocket(m_hSocket, this);
    m_hSocket = INVALID_SOCKET;
}

BOOL CAsyncSocket::Bind(UINT port, const wchar_t* address)
{
    ULONG numeric = INADDR_ANY;
    if (address) {
        numeric = NumericAddress(address);
        if (numeric == INADDR_NONE) {
            WSASetLastError(WSAEINVAL);
            return FALSE;
        }
    }
    const SOCKADDR_IN local = MakeAddress(numeric, port);
    return bind(m_hSocket, AsGeneric(local), sizeof(local)) != SOCKET_ERROR;
}

BOOL CAsyncSocket::Connect(const wchar_t* host, UINT port)
{
    ULONG address = 0;
    if (!ResolveAddress(host, address))
        return FALSE;
    const SOCKADDR_IN remote = MakeAddress(address, port);
    return ConnectHelper(AsGeneric(remote), sizeof(remote));
}

int CAsyncSocket::SendTo(const void* data, int length, UINT port, const wchar_t* host, int flags)
{
    ULONG address = INADDR_BROADCAST;
    if (host && !ResolveAddress(host, address))
        return SOCKET_ERROR;
    const SOCKADDR_IN remote = MakeAddress(address, port);
    return SendToHelper(data, length, AsGeneric(remote), sizeof(remote), flags);
}

int CAsyncSocket::ReceiveFrom(void* buffer, int size, CString& address, UINT& port, int flags)
{
    SOCKADDR_IN remote{};
    int length = sizeof(remote);
    const int received = ReceiveFromHelper(buffer, size, AsGeneric(remote), &length, flags);
    if (received != SOCKET_ERROR)
        SplitAddress(remote, address, port);
    return received;
}

BOOL CAsyncSocket::GetPeerName(CString& address, UINT& port)
{
    return QueryName(getpeername, m_hSocket, address, port);
}

BOOL CAsyncSocket::GetSockName(CString& address, UINT& port)
{
    return QueryName(getsockname, m_hSocket, address, port);
}

// The object waits under INVALID_SOCKET, so that a notification for the new connection that
// comes before accept returns finds it.
BOOL CAsyncSocket::Accept(CAsyncSocket& connected, SOCKADDR* address, int* addressLength)
{
    AttachHandle(INVALID_SOCKET, &connected);
    const SOCKET handle = accept(m_hSocket, address, addressLength);
    if (handle == INVALID_SOCKET) {
        const int error = WSAGetLastError();
        DetachHandle(INVALID_SOCKET);
        connected.m_hSocket = INVALID_SOCKET;
        WSASetLastError(error);
        return FALSE;
    }
    if (LookupHandle(INVALID_SOCKET) == &connected) {
        connected.m_hSocket = handle;
        DetachHandle(INVALID_SOCKET);
        AttachHandle(handle, &connected);
    }
    return TRUE;
}

int CAsyncSocket::Receive(void* buffer, int size, int flags)
{
    return recv(m_hSocket, static_cast<char*>(buffer), size, flags);
}

int CAsyncSocket::Send(const void* data, int length, int flags)
{
    return send(m_hSocket, static_cast<const char*>(data), length, flags);
}

BOOL CAsyncSocket::ConnectHelper(const SOCKADDR* address, int length)
{
    return connect(m_hSocket, address, length) != SOCKET_ERROR;
}

int CAsyncSocket::ReceiveFromHelper(void* buffer, int size, SOCKADDR* address, int* length,
                                    int flags)
{
    return recvfrom(m_hSocket, static_cast<char*>(buffer), size, flags, address, length);
}

int CAsyncSocket::SendToHelper(const void* data, int length, const SOCKADDR* address,
                               int addressLength, int flags)
{
    return sendto(m_hSocket, static_cast<const char*>(data), length, flags, address, addressLength);
}

void CAsyncSocket::OnReceive(int /*error*/) {}
void CAsyncSocket::OnSend(int /*error*/) {}
void CAsyncSocket::OnOutOfBandData(int /*error*/) {}
void CAsyncSocket::OnAccept(int /*error*/) {}
void CAsyncSocket::OnConnect(int /*error*/) {}
void CAsyncSocket::OnClose(int /*error*/) {}

} // namespace Ryk
