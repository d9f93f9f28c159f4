/*
 * Times 64 MiB sent over a loopback connection through the library's sockets against the same
 * transfer with plain Winsock calls. For each kind, a thread connects and receives while the
 * benchmark's own thread sends. Ends hides which kind is in use, so both run the same SendRound
 * and ReceiveRounds, and a one-byte answer closes each round.
 */
#include "bench.h"

#include <corvexwin/net/socket.h>

#include <functional>
#include <vector>

namespace {

constexpr int CallBytes = 64 * 1024;
constexpr int RoundBytes = 64 * 1024 * 1024;
constexpr char Acknowledgement = 'k';

// The two ends of a transfer, whichever kind of socket they are.
struct Ends {
    std::function<int(const char*, int)> send;
    std::function<int(char*, int)> receive;
};

// Receives rounds until the sender closes, answering each with one byte.
void ReceiveRounds(const Ends& ends)
{
    std::vector<char> buffer(CallBytes);
    int round = 0;
    for (;;) {
        const int received = ends.receive(buffer.data(), CallBytes);
        // Zero means that the sender closed the connection and a negative value means an error;
        // both end the thread's work.
        if (received <= 0)
            return;
        round += received;
        // A receive may return fewer bytes than a send passed, so the count is summed. It can meet
        // the total exactly because the sender waits for the answer before it starts the next
        // round, and bytes of two rounds never mix.
        if (round == RoundBytes) {
            ends.send(&Acknowledgement, 1);
            round = 0;
        }
    }
}

void SendRound(const Ends& ends)
{
    static const std::vector<char> data(CallBytes, 'd');
    // 64 MiB in blocks of 64 KiB makes 1024 sends.
    for (int sent = 0; sent < RoundBytes; sent += CallBytes)
        ends.send(data.data(), CallBytes);
    char answer = 0;
    // Waiting for the answer makes the round last until the receiver has everything, not just
    // until the last block is buffered.
    ends.receive(&answer, 1);
}

HANDLE StartThread(std::function<void()>* body)
{
    const auto start = [](void* argument) WINAPI -> DWORD {
        (*static_cast<std::function<void()>*>(argument))();
        return 0;
    };
    // The thread gets only a pointer to the function object, so that object must live until the
    // thread has ended.
    return CreateThread(nullptr, 0, start, body, 0, nullptr);
}

SOCKADDR_IN Loopback(UINT port)
{
    SOCKADDR_IN address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    return address;
}

UINT PortOf(SOCKET socket)
{
    SOCKADDR_IN address{};
    int length = sizeof(address);
    // Called after binding to port 0, this yields the port that the system chose.
    getsockname(socket, reinterpret_cast<SOCKADDR*>(&address), &length);
    return ntohs(address.sin_port);
}

Ends PlainEnds(SOCKET socket)
{
    return {[socket](const char* data, int length) { return send(socket, data, length, 0); },
            [socket](char* buffer, int length) { return recv(socket, buffer, length, 0); }};
}

Ends LibraryEnds(Ryk::CSocket& socket)
{
    // The lambdas hold a reference, so the socket must outlive the Ends; PlainEnds copies its
    // handle instead.
    return {[&socket](const char* data, int length) { return socket.Send(data, length); },
            [&socket](char* buffer, int length) { return socket.Receive(buffer, length); }};
}

const Bench::Case socketTransfer("socket-transfer", 1.25, [] {
    Ryk::YexSocketInit();

    Ryk::CSocket listener;
    listener.Create(0, SOCK_STREAM, Ryk::AllSocketEvents, L"127.0.0.1");
    // Listening starts before the peer thread does, so its connection can wait in the queue until
    // Accept takes it.
    listen(listener, 1);
    const UINT libraryPort = PortOf(listener);
    std::function<void()> libraryPeer = [libraryPort] {
        Ryk::CSocket client;
        client.Create();
        client.Connect(L"127.0.0.1", libraryPort);
        ReceiveRounds(LibraryEnds(client));
    };
    HANDLE libraryThread = StartThread(&libraryPeer);
    Ryk::CSocket librarySender;
    listener.Accept(librarySender);

    const SOCKET plainListener = socket(AF_INET, SOCK_STREAM, 0);
    SOCKADDR_IN any = Loopback(0);
    bind(plainListener, reinterpret_cast<SOCKADDR*>(&any), sizeof(any));
    listen(plainListener, 1);
    const UINT plainPort = PortOf(plainListener);
    std::function<void()> plainPeer = [plainPort] {
        const SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
        SOCKADDR_IN address = Loopback(plainPort);
        connect(client, reinterpret_cast<SOCKADDR*>(&address), sizeof(address));
        ReceiveRounds(PlainEnds(client));
        closesocket(client);
    };
    HANDLE plainThread = StartThread(&plainPeer);
    const SOCKET plainSender = accept(plainListener, nullptr, nullptr);

    const Ends library = LibraryEnds(librarySender);
    const Ends plain = PlainEnds(plainSender);
    Bench::Compare([&] { SendRound(library); }, [&] { SendRound(plain); });

    // Closing the senders makes both peers' receive calls return. This has to come before the
    // waits, which would otherwise never end.
    librarySender.Close();
    closesocket(plainSender);
    closesocket(plainListener);
    // The waits also keep libraryPeer and plainPeer alive for as long as the threads use them.
    WaitForSingleObject(libraryThread, INFINITE);
    WaitForSingleObject(plainThread, INFINITE);
    CloseHandle(libraryThread);
    CloseHandle(plainThread);
});

} // namespace
