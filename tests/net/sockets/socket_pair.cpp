#include "socket_pair.h"

namespace Test {
namespace {

constexpr int Backlog = 5;
constexpr DWORD PeerMilliseconds = 30'000;

} // namespace

void StartSockets()
{
    REQUIRE(Ryk::YexSocketInit());
}

UINT Listen(Ryk::CAsyncSocket& listener)
{
    StartSockets();
    REQUIRE(listener.Create(0, SOCK_STREAM, Ryk::AllSocketEvents, L"127.0.0.1"));
    REQUIRE(listen(listener, Backlog) == 0);
    Ryk::CString address;
    UINT port = 0;
    REQUIRE(listener.GetSockName(address, port));
    CHECK(std::wstring(address) == L"127.0.0.1");
    return port;
}

void Connect(Ryk::CAsyncSocket& client, Ryk::CAsyncSocket& served)
{
    Ryk::CSocket listener;
    const UINT port = Listen(listener);
    REQUIRE(client.Create());
    if (!client.Connect(L"127.0.0.1", port))
        REQUIRE(WSAGetLastError() == WSAEWOULDBLOCK);
    Ryk::CSocket& blocking = listener;
    REQUIRE(blocking.Accept(served));
}

SOCKET ConnectPlain(UINT port)
{
    const SOCKET plain = socket(AF_INET, SOCK_STREAM, 0);
    SOCKADDR_IN address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    REQUIRE(connect(plain, reinterpret_cast<SOCKADDR*>(&address), sizeof(address)) == 0);
    return plain;
}

PeerThread::PeerThread(std::function<void()> body) : m_body(std::move(body))
{
    const auto start = [](void* argument) WINAPI -> DWORD {
        (*static_cast<std::function<void()>*>(argument))();
        return 0;
    };
    m_hThread = CreateThread(nullptr, 0, start, &m_body, 0, nullptr);
    REQUIRE(m_hThread);
}

PeerThread::~PeerThread()
{
    CHECK(WaitForSingleObject(m_hThread, PeerMilliseconds) == WAIT_OBJECT_0);
    CloseHandle(m_hThread);
}

} // namespace Test
