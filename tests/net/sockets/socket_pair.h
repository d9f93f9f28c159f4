// Connected sockets over 127.0.0.1, and a peer on a thread of its own.
#pragma once

#include <support/testing.h>

#include <corvexwin/net/socket.h>

#include <functional>

namespace Test {

/// Starts Winsock for the process; fails the test when it cannot.
void StartSockets();

/// A listening socket of the library on a port that the system chooses.
UINT Listen(Ryk::CAsyncSocket& listener);

/// Connects `client` to a new listener and hands the other end to `served`.
void Connect(Ryk::CAsyncSocket& client, Ryk::CAsyncSocket& served);

/// A plain blocking socket connected to the port, for a peer on another thread.
SOCKET ConnectPlain(UINT port);

/// Runs a body on a new thread; the destructor waits for it.
class PeerThread : Ryk::CNonCopyable {
public:
    explicit PeerThread(std::function<void()> body);
    ~PeerThread();

private:
    std::function<void()> m_body;
    HANDLE m_hThread;
};

} // namespace Test
