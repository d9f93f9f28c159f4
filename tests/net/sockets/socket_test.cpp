/*
 * Drives the library's sockets over loopback within one process, where the test either holds both
 * ends or leaves one to a PeerThread. Blocking calls of CSocket run their own message wait, so the
 * tests look at what that wait offers, holds back and delivers later through the thread's module
 * state. That state also owns the notification window, which appears with a thread's first socket
 * and goes with its last. Sockets, events and data that a peer thread uses are declared before the
 * thread, because its destructor waits and the body works on them by reference.
 */
#include "socket_pair.h"

#include <corvexwin/core/archive.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>

#include <corvex/memory.h>

using namespace Ryk;

namespace {

// The ten bytes that a stored CString(L"abc") must put on the wire, which is why the test below
// asks Received for exactly 10.
const Test::Bytes ArchivedAbc = Test::Hex("FF FE FF 03 61 00 62 00 63 00");

// Turns each callback into text such as "receive 0", so a test can compare which notifications
// came, in what order and with what error. It reads no data itself.
class CRecordingSocket : public CAsyncSocket {
public:
    std::vector<std::string> events;
    std::function<void()> onReceive;

protected:
    void OnReceive(int error) override
    {
        // The event is recorded before the hook runs, so it is there to compare even when the hook
        // closes this very socket.
        events.push_back("receive " + std::to_string(error));
        if (onReceive)
            onReceive();
    }
    void OnClose(int error) override { events.push_back("close " + std::to_string(error)); }
};

// Collects exactly `count` bytes. A stream may hand them over in smaller pieces, so each pass asks
// only for the rest: for 10 bytes, a piece of 4 is followed by a request for 6.
Test::Bytes Received(CSocket& socket, int count)
{
    Test::Bytes bytes(static_cast<size_t>(count));
    int got = 0;
    while (got < count) {
        const int piece = socket.Receive(bytes.data() + got, count - got);
        // Zero means that the peer closed and a negative value is an error. Either must stop the
        // test here, or the loop would spin or move `got` backwards.
        REQUIRE(piece > 0);
        got += piece;
    }
    return bytes;
}

// Answers for the calling thread only, since the window belongs to the thread's state. It is null
// while the thread has no sockets.
HWND SocketWindow()
{
    return YexGetModuleThreadState()->m_hSocketWindow;
}

// Waits, without dispatching anything, until a socket notification is queued.
bool WaitForQueuedNotification()
{
    constexpr DWORD Limit = 10'000;
    constexpr DWORD Slice = 10;
    // Counts slices and not time: a wait that ends early still adds 10, so there are at most 1000
    // looks and ten seconds is the upper bound of the sleeping.
    for (DWORD waited = 0; waited < Limit; waited += Slice) {
        MSG message;
        // PM_NOREMOVE leaves the message in the queue, so the caller can act while it is still
        // undelivered.
        if (PeekMessageW(&message, SocketWindow(), WM_YEX_SOCKET_NOTIFY, WM_YEX_SOCKET_NOTIFY,
                         PM_NOREMOVE))
            return true;
        // Sleeps until something new is posted. The short slice matters because a message that an
        // earlier peek has already seen does not wake this wait again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, Slice, QS_POSTMESSAGE);
    }
    return false;
}

} // namespace

TEST_CASE("an archive travels between two sockets, and the last one takes the window with it")
{
    HWND window = nullptr;
    {
        CSocket client;
        CSocket served;
        Test::Connect(client, served);
        // Kept outside the inner block, so that the handle can still be tested after both sockets
        // are gone.
        window = SocketWindow();
        REQUIRE(IsWindow(window));
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        CHECK(std::wstring(title) == L"Socket Notification Sink");

        CSocketFile sending(&client);
        {
            // The archive lives in a block of its own because the test counts on its end to pass
            // on what it has buffered. Reading from the other side inside the block could wait for
            // bytes that were not yet sent.
            CArchive archive(&sending, CArchive::Store);
            archive << CString(L"abc");
        }
        CHECK(Received(served, 10) == ArchivedAbc);

        CSocketFile receiving(&served);
        {
            CArchive archive(&sending, CArchive::Store);
            archive << CString(L"abc") << DWORD{0x01020304};
        }
        // Declared after the file and the sockets, hence destroyed before them: the archive may
        // still use its file, and the file its socket.
        CArchive loading(&receiving, CArchive::Load);
        CString text;
        DWORD number = 0;
        loading >> text >> number;
        CHECK(std::wstring(text) == L"abc");
        CHECK(number == 0x01020304);
    }
    // Both sockets have gone with the block, so the thread must have forgotten the window as well
    // as destroyed it.
    CHECK(SocketWindow() == nullptr);
    CHECK_FALSE(IsWindow(window));

    // A new socket after the last one must bring a new window, not rely on the old handle.
    CSocket again;
    REQUIRE(again.Create());
    CHECK(IsWindow(SocketWindow()));
}

TEST_CASE("an archive that arrives one byte at a time loads whole; one cut short fails")
{
    const Test::Bytes archived = Test::Hex("FF FE FF 03 61 00 62 00 63 00 04 03 02 01");
    for (const bool cut : {false, true}) {
        CAPTURE(cut);
        CSocket listener;
        const UINT port = Test::Listen(listener);
        CSocket served;
        // Of the 14 bytes a cut run sends 11: the 10 of the string and one of the number's four.
        // The string is complete, and the load fails inside the number.
        const size_t sent = cut ? archived.size() - 3 : archived.size();
        // The thread uses `port`, `sent` and `archived` by reference. As the later object it is
        // destroyed, and so waited for, before they go.
        Test::PeerThread peer([&] {
            const SOCKET plain = Test::ConnectPlain(port);
            for (size_t index = 0; index < sent; ++index) {
                // One byte per send, with a pause after it, makes it likely that the reader finds
                // only part of a value and has to wait for more.
                send(plain, reinterpret_cast<const char*>(&archived[index]), 1, 0);
                Sleep(2);
            }
            closesocket(plain);
        });
        REQUIRE(listener.Accept(served));
        CSocketFile file(&served);
        CArchive loading(&file, CArchive::Load);
        CString text;
        DWORD number = 0;
        const auto load = [&] { loading >> text >> number; };
        if (cut) {
            CHECK_FALSE(Test::RaisedText(ERR_RYK_ARCHIVE, load).empty());
            // The load stopped in the middle of a value, so the archive is aborted rather than
            // left to end in the normal way.
            loading.Abort();
        } else {
            load();
            CHECK(std::wstring(text) == L"abc");
            CHECK(number == 0x01020304);
        }
    }
}

TEST_CASE("a stream read waits for its count and comes up short only when the peer closes")
{
    CSocket listener;
    const UINT port = Test::Listen(listener);
    CSocket served;
    Test::PeerThread peer([&] {
        const SOCKET plain = Test::ConnectPlain(port);
        for (int piece = 0; piece < 3; ++piece) {
            send(plain, "0123456789", 10, 0);
            Sleep(5);
        }
        closesocket(plain);
    });
    REQUIRE(listener.Accept(served));
    CSocketFile file(&served, FALSE);
    char buffer[100];
    // The peer sends 30 bytes in pieces of 10. The first read needs two pieces and must wait for
    // both; the second asks for 100 and gets the remaining 10 once the peer has closed; the third
    // finds the end and gives 0.
    CHECK(file.Read(buffer, 20) == 20);
    CHECK(file.Read(buffer, 100) == 10);
    CHECK(file.Read(buffer, 100) == 0);
}

TEST_CASE("a blocking call refuses a second one, and a cancelled one leaves other sockets' news")
{
    // Acts from inside a blocking Receive. The wait calls OnMessagePending when the thread has a
    // message to offer, and that is the moment to try a second call and then cancel the first.
    class CCancellingSocket : public CSocket {
    public:
        int secondResult = 0;
        int secondError = 0;

        BOOL OnMessagePending() override
        {
            // Waits until the other socket's notification has come in, and is held back.
            if (YexGetModuleThreadState()->m_pendingSocketNotifications.IsEmpty())
                return FALSE;
            char byte = 0;
            // The outer Receive is still in progress, so this one must fail at once with
            // WSAEINPROGRESS. The error is saved right away because later calls may change it.
            secondResult = Receive(&byte, 1);
            secondError = WSAGetLastError();
            CancelBlockingCall();
            MSG message;
            // Takes the posted WM_APP out only now. Until the other notification is held back, the
            // message stays queued so that it can be offered again.
            PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE);
            return FALSE;
        }
    };

    CCancellingSocket waiting;
    // This end never sends, so the Receive below can end only by being cancelled.
    CSocket waitingPeer;
    Test::Connect(waiting, waitingPeer);
    CRecordingSocket other;
    CSocket otherPeer;
    Test::Connect(other, otherPeer);

    CHECK(otherPeer.Send("x", 1) == 1);
    // Gives the wait something to offer; the message must be queued before Receive starts, because
    // Receive does not return until the handler has acted.
    REQUIRE(PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0));
    char buffer[8];
    CHECK(waiting.Receive(buffer, sizeof(buffer)) == SOCKET_ERROR);
    CHECK(WSAGetLastError() == WSAEINTR);
    CHECK(waiting.secondResult == SOCKET_ERROR);
    CHECK(waiting.secondError == WSAEINPROGRESS);
    CHECK_FALSE(waiting.IsBlocking());
    // The notification was held back during the wait and not dispatched from within it. Pumping
    // afterwards must deliver it, and exactly once.
    CHECK(other.events.empty());
    CHECK(Test::PumpUntil([&] { return !other.events.empty(); }));
    CHECK(other.events == std::vector<std::string>{"receive 0"});
}

TEST_CASE("notifications still queued for a closed socket are dropped")
{
    CRecordingSocket closing;
    CSocket peer;
    Test::Connect(closing, peer);
    CHECK(peer.Send("data", 4) == 4);
    // The notification has to be in the queue before Close, otherwise nothing would be left over
    // to drop.
    REQUIRE(WaitForQueuedNotification());
    // Copied first, because the closed object no longer holds the handle value.
    const SOCKET handle = closing.m_hSocket;
    closing.Close();
    // With TRUE the lookup finds a handle that is closed but still remembered, since queued
    // messages may name it. Pumping them clears that record, and the same lookup then gives null.
    CHECK(CAsyncSocket::LookupHandle(handle, TRUE) != nullptr);
    Test::PumpPending();
    CHECK(closing.events.empty());
    CHECK(CAsyncSocket::LookupHandle(handle, TRUE) == nullptr);
    CHECK(CAsyncSocket::LookupHandle(peer.m_hSocket) == &peer);
}

TEST_CASE("a handler may close the thread's last socket")
{
    // On the heap so that the handler can destroy the peer. The receiving socket is only closed,
    // never deleted there, because its own OnReceive is still running and its events are read
    // later.
    auto receiving = std::make_unique<CRecordingSocket>();
    auto peer = std::make_unique<CSocket>();
    Test::Connect(*receiving, *peer);
    HWND window = SocketWindow();
    receiving->onReceive = [&] {
        peer.reset();
        receiving->Close();
    };
    CHECK(peer->Send("a", 1) == 1);
    CHECK(Test::PumpUntil([&] { return !receiving->events.empty(); }));
    CHECK(SocketWindow() == nullptr);
    CHECK_FALSE(IsWindow(window));
    CHECK(YexGetModuleThreadState()->m_pendingSocketNotifications.IsEmpty());
}

TEST_CASE("datagrams carry their sender's address, and bad addresses are refused")
{
    Test::StartSockets();
    CSocket receiver;
    // Port 0 lets the system choose, so the real port has to be read back with GetSockName before
    // anything can be sent to it.
    REQUIRE(receiver.Create(0, SOCK_DGRAM, AllSocketEvents, L"127.0.0.1"));
    CString address;
    UINT port = 0;
    REQUIRE(receiver.GetSockName(address, port));
    CAsyncSocket sender;
    REQUIRE(sender.Create(0, SOCK_DGRAM, AllSocketEvents, L"127.0.0.1"));
    CHECK(sender.SendTo("ping", 4, port, L"127.0.0.1") == 4);

    // Filled with zeros, so the four bytes received are followed by a terminator and can be
    // compared as a string.
    char buffer[16] = {};
    CString from;
    UINT fromPort = 0;
    CHECK(receiver.ReceiveFrom(buffer, sizeof(buffer), from, fromPort) == 4);
    CHECK(std::string(buffer) == "ping");
    CHECK(std::wstring(from) == L"127.0.0.1");
    CString senderAddress;
    UINT senderPort = 0;
    REQUIRE(sender.GetSockName(senderAddress, senderPort));
    CHECK(fromPort == senderPort);

    CAsyncSocket unbound;
    CHECK_FALSE(unbound.Create(0, SOCK_STREAM, AllSocketEvents, L"not an address"));
    CHECK(WSAGetLastError() == WSAEINVAL);
    // A Create that fails on the address must not leave a half-made socket behind in the object.
    CHECK(unbound.m_hSocket == INVALID_SOCKET);
    CHECK(sender.SendTo("x", 1, port, L"300.1.2.3") == SOCKET_ERROR);
    CHECK(WSAGetLastError() == WSAEINVAL);
}

TEST_CASE("sockets start once, detach their handles, and refuse what a stream cannot do")
{
    WSADATA data{};
    CHECK(YexSocketInit(&data));
    // A second start must succeed as well and do no harm to the first.
    CHECK(YexSocketInit(&data));
    CHECK((YexGetSockState()->m_pfnTerminate == &YexSocketTerm));

    CAsyncSocket socket;
    REQUIRE(socket.Create());
    // Detach gives up the handle without closing it and takes it out of the lookup. Attach then
    // enters the same handle for `adopted`, which becomes responsible for it.
    const SOCKET handle = socket.Detach();
    CHECK(handle != INVALID_SOCKET);
    CHECK(socket.m_hSocket == INVALID_SOCKET);
    CHECK(CAsyncSocket::LookupHandle(handle) == nullptr);
    CAsyncSocket adopted;
    CHECK(adopted.Attach(handle));
    CHECK(CAsyncSocket::LookupHandle(handle) == &adopted);

    // No socket is created for this object: the refusals below depend on the kind of operation and
    // not on a connection.
    CSocket blocking;
    CSocketFile file(&blocking);
    // Seek is the exception among the positioning calls, as it answers 0 and raises nothing.
    CHECK(file.Seek(10, FileSeek::FromStart) == 0);
    file.Flush();
    const std::wstring unsupported = L"An unsupported operation was attempted.";
    const std::vector<std::function<void()>> refused = {[&] { file.Open(L"x", FileOpen::Read); },
                                                        [&] { file.GetPosition(); },
                                                        [&] { file.Duplicate(); },
                                                        [&] { file.GetLength(); },
                                                        [&] { file.SetLength(1); },
                                                        [&] { file.LockRange(0, 1); },
                                                        [&] { file.UnlockRange(0, 1); },
                                                        [&] { file.Abort(); }};
    for (const auto& operation : refused)
        CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, operation) == unsupported);
    file.Close();
    CHECK(file.m_pSocket == nullptr);
}

TEST_CASE("a waiting call tries again at each tick and outlives base-library exceptions")
{
    // The peer sends only once the waiting call has offered the posted message, so the data
    // arrives while the call waits and after the exception; should the offer never come, it
    // sends all the same and the count shows the fault.
    constexpr DWORD OfferTimeLimit = 30'000;
    class CTickingSocket : public CSocket {
    public:
        int offered = 0;
        HANDLE firstOffer = nullptr;

        BOOL OnMessagePending() override
        {
            MSG message;
            PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE);
            if (++offered == 1) {
                // Signalled before the throw, since nothing after the throw would run and the peer
                // would sit out its whole time limit.
                SetEvent(firstOffer);
                // Thrown as a pointer in the base library's manner, from inside the wait. Receive
                // must absorb it and go on waiting, or the test would never see the four bytes.
                throw new Cvx::CUserException;
            }
            return FALSE;
        }
    };

    CSocket listener;
    const UINT port = Test::Listen(listener);
    // A manual-reset event that starts unsignalled: it stays set, so the peer also gets through
    // when it begins to wait after the offer.
    const COwnedKernelHandle firstOffer(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    CTickingSocket served;
    served.firstOffer = firstOffer.Get();
    served.m_nTimeOut = 20;
    Test::PeerThread peer([&] {
        const SOCKET plain = Test::ConnectPlain(port);
        WaitForSingleObject(firstOffer.Get(), OfferTimeLimit);
        send(plain, "late", 4, 0);
        closesocket(plain);
    });
    REQUIRE(listener.Accept(served));
    // Posted after Accept, so that the wait inside Accept cannot meet the message first.
    REQUIRE(PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0));
    char buffer[8] = {};
    CHECK(served.Receive(buffer, sizeof(buffer)) == 4);
    CHECK(std::string(buffer) == "late");
    // Only a lower bound, because the number of later offers depends on timing.
    CHECK(served.offered >= 1);
}

TEST_CASE("a module thread state frees the socket notifications still queued when it goes")
{
    // Made on the heap so that the test decides when the destructor runs.
    auto* state = new YEX_MODULE_THREAD_STATE;
    for (UINT message : {WM_YEX_SOCKET_NOTIFY, WM_YEX_SOCKET_DEAD}) {
        // Queued records are the library's memory, which it gives back to the base library.
        auto* entry = static_cast<MSG*>(Cvx::doAlloc(sizeof(MSG)));
        REQUIRE(entry);
        *entry = MSG{nullptr, message, 1, 0, 0, {}};
        // The list takes over the record here. The state's destructor has to free it, so the test
        // must not.
        state->m_pendingSocketNotifications.AddTail(entry);
    }
    delete state;
}
