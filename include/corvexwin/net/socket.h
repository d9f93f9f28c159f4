// Windows Sockets 1.1: event-driven and blocking sockets, and a file over a socket.
// The events of a socket arrive as messages; a blocking socket keeps the thread's messages
// flowing.
#pragma once

#include <corvexwin/core/file.h>
#include <corvexwin/core/local_values.h>
#include <corvexwin/core/string.h>

#include <winsock.h>

namespace Ryk {

/// Posted by the sockets of a thread to its notification window: the word parameter is the
/// socket, the long one the event in the low word and the error in the high word.
inline constexpr UINT WM_YEX_SOCKET_NOTIFY = 0x0373;
/// A closed socket's notifications that are still queued end with this one.
inline constexpr UINT WM_YEX_SOCKET_DEAD = 0x0374;

inline constexpr long AllSocketEvents =
    FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

/// The sockets' state of the process.
class YEX_API _YEX_SOCK_STATE : public CNoTrackObject {
public:
    /// Runs the termination function, when one is recorded.
    ~_YEX_SOCK_STATE() override;

    /// Nothing in the library loads the socket library itself: an application that does so
    /// records its handle here, and termination then frees it.
    HINSTANCE m_hSocketLibrary = nullptr;
    void (*m_pfnTerminate)() = nullptr;
};

YEX_API _YEX_SOCK_STATE* YexGetSockState();

/// Starts version 1.1 of the socket library once for the process. The record, when given,
/// receives the library's description.
YEX_API BOOL YexSocketInit(WSADATA* data = nullptr);
/// Ends the socket library, when a socket library module is recorded.
YEX_API void YexSocketTerm();

/// A socket whose events call the handlers below, from the message loop of the thread that made
/// it; use it on that thread only. The results are the socket library's, and so are the errors
/// left in WSAGetLastError. Listening and socket options use the handle directly.
class YEX_API CAsyncSocket : public CObject {
    YEX_EXPORTED_CLASS(CAsyncSocket, CObject)

public:
    CAsyncSocket();
    /// Closes the socket.
    ~CAsyncSocket() override;

    /// A socket of the type, bound to the port and address (null: any address).
    BOOL Create(UINT port = 0, int type = SOCK_STREAM, long events = AllSocketEvents,
                const wchar_t* address = nullptr);
    BOOL Socket(int type = SOCK_STREAM, long events = AllSocketEvents, int protocol = 0,
                int family = AF_INET);
    /// Takes over an open socket.
    BOOL Attach(SOCKET handle, long events = AllSocketEvents);
    /// Gives the socket up without closing it. INVALID_SOCKET when its events stay selected.
    SOCKET Detach();
    BOOL AsyncSelect(long events = AllSocketEvents);

    /// Addresses are dotted numbers or, for Connect and SendTo, host names; others give
    /// WSAEINVAL.
    BOOL Bind(UINT port, const wchar_t* address = nullptr);
    BOOL Connect(const wchar_t* host, UINT port);
    /// A null host broadcasts.
    int SendTo(const void* data, int length, UINT port, const wchar_t* host = nullptr,
               int flags = 0);
    int ReceiveFrom(void* buffer, int size, CString& address, UINT& port, int flags = 0);
    BOOL GetPeerName(CString& address, UINT& port);
    BOOL GetSockName(CString& address, UINT& port);

    /// Gives the new connection to the object, which must have no socket.
    virtual BOOL Accept(CAsyncSocket& connected, SOCKADDR* address = nullptr,
                        int* addressLength = nullptr);
    virtual void Close();
    virtual int Receive(void* buffer, int size, int flags = 0);
    virtual int Send(const void* data, int length, int flags = 0);

    operator SOCKET() const noexcept { return m_hSocket; }

    /// The object of a socket of the calling thread; with `dead`, whether a closed socket still
    /// has notifications queued. Null when there is none.
    static CAsyncSocket* LookupHandle(SOCKET handle, BOOL dead = FALSE);

    SOCKET m_hSocket = INVALID_SOCKET;

protected:
    // The event handlers get the error of the event, or 0. They do nothing here.
    virtual void OnReceive(int error);
    virtual void OnSend(int error);
    virtual void OnOutOfBandData(int error);
    virtual void OnAccept(int error);
    virtual void OnConnect(int error);
    virtual void OnClose(int error);

    virtual BOOL ConnectHelper(const SOCKADDR* address, int length);
    virtual int ReceiveFromHelper(void* buffer, int size, SOCKADDR* address, int* length,
                                  int flags);
    virtual int SendToHelper(const void* data, int length, const SOCKADDR* address,
                             int addressLength, int flags);

    /// Enters the handle in the thread's map (with `dead`, counts a closed handle's pending
    /// "dead" message). The first handle makes the notification window.
    static void AttachHandle(SOCKET handle, CAsyncSocket* socket, BOOL dead = FALSE);
    /// The last handle takes the notification window and the queued notifications with it.
    static void DetachHandle(SOCKET handle, BOOL dead = FALSE);
    /// Forgets a closed handle, whose queued notifications are then dropped.
    static void KillSocket(SOCKET handle, CAsyncSocket* socket);
    /// Calls the handler of one notification.
    static void DoCallBack(WPARAM wParam, LPARAM lParam);
    /// Dispatches the queued notifications.
    static void ProcessNotifications();
    static void DispatchEvent(CAsyncSocket* socket, SOCKET handle, LPARAM lParam);

    BOOL SelectEvents(long events);

    friend class CSocketWnd;
};

/// A socket whose calls wait for their event, dispatching paint messages meanwhile and queuing
/// the notifications of other sockets for afterwards. One blocking call at a time: a second one
/// fails with WSAEINPROGRESS; a cancelled one with WSAEINTR.
class YEX_API CSocket : public CAsyncSocket {
    YEX_EXPORTED_CLASS(CSocket, CAsyncSocket)

public:
    static constexpr int DefaultTimeOut = 2000;

    CSocket();
    ~CSocket() override;

    BOOL IsBlocking() const noexcept { return m_pbBlocking != nullptr; }
    /// Ends the blocking call in progress, if any.
    void CancelBlockingCall();

    BOOL Accept(CAsyncSocket& connected, SOCKADDR* address = nullptr,
                int* addressLength = nullptr) override;
    /// Cancels a blocking call first.
    void Close() override;
    int Receive(void* buffer, int size, int flags = 0) override;
    /// Returns when all bytes are sent.
    int Send(const void* data, int length, int flags = 0) override;

    /// Runs while a blocking call waits and other messages are there. TRUE asks for the thread's
    /// idle step; FALSE waits for the next message. Dispatches one paint message here.
    virtual BOOL OnMessagePending();

    /// Milliseconds after which a waiting call tries its operation again.
    int m_nTimeOut = DefaultTimeOut;

protected:
    /// Waits for the event. FALSE when the call was cancelled, which may have deleted the
    /// object.
    virtual BOOL PumpMessages(UINT event);

    BOOL ConnectHelper(const SOCKADDR* address, int length) override;
    int ReceiveFromHelper(void* buffer, int size, SOCKADDR* address, int* length,
                          int flags) override;
    int SendToHelper(const void* data, int length, const SOCKADDR* address, int addressLength,
                     int flags) override;

    /// The flag of the blocking call in progress; null without one.
    BOOL* m_pbBlocking = nullptr;
    /// The connect error while a connection is being made.
    static constexpr int ConnectPending = -1;
    int m_nConnectError = ConnectPending;

private:
    BOOL RefuseIfBlocking() const;
    /// Handles one message of the pump; TRUE when the wait is over.
    BOOL PumpOnce(UINT event, HWND window, bool& offerOthers);
};

/// A stream over a connected socket, such as for an archive. The socket stays open when the file
/// closes. Transfer errors raise the file error; operations that a stream has no use for raise
/// the check ERR_RYK_UNSUPPORTED.
class YEX_API CSocketFile : public CFile {
    YEX_EXPORTED_CLASS(CSocketFile, CFile)

public:
    /// For an archive, a read takes what one receive gives; otherwise it waits for the whole
    /// count or the end of the stream.
    explicit CSocketFile(CSocket* socket, BOOL archiveCompatible = TRUE);
    ~CSocketFile() override;

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    /// Forgets the socket.
    void Close() override;
    void Flush() override;
    /// Does nothing.
    LONG Seek(LONG offset, UINT from) override;

    // Not supported.
    BOOL Open(const wchar_t* name, UINT openFlags, CFileException* error = nullptr) override;
    DWORD GetPosition() const override;
    CFile* Duplicate() const override;
    DWORD GetLength() const override;
    void SetLength(DWORD length) override;
    void LockRange(DWORD position, DWORD count) override;
    void UnlockRange(DWORD position, DWORD count) override;
    void Abort() override;

    CSocket* m_pSocket;
    BOOL m_bArchiveCompatible;
};

} // namespace Ryk
