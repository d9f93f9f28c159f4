// Threads: user-interface threads and worker threads.
// A user-interface thread runs a message loop with idle processing; a worker thread runs one
// function.
#pragma once

#include <corvexwin/framework/cmd_target.h>

namespace Ryk {

class CException;
class COleMessageFilter;
class CWnd;

/// A worker thread's function. Its result is the thread's exit code.
using YEX_THREADPROC = UINT (*)(void* parameter);

/// Installed by the COM services; called when a thread or the application ends.
using YEX_TERMINATION_CALLBACK = void (*)(BOOL terminate, BOOL revokeOnly);

class YEX_API CWinThread : public CCmdTarget {
    YEX_EXPORTED_CLASS(CWinThread, CCmdTarget)

public:
    /// A user-interface thread. A class of one is started with the class form of YexBeginThread.
    CWinThread();
    /// A worker thread.
    CWinThread(YEX_THREADPROC procedure, void* parameter);
    ~CWinThread() override;

    /// Starts the thread and waits until it has set itself up. FALSE when it could not be made,
    /// or when its set-up failed. With CREATE_SUSPENDED it waits, suspended, to be resumed.
    BOOL CreateThread(DWORD flags = 0, UINT stackBytes = 0,
                      SECURITY_ATTRIBUTES* security = nullptr);

    /// FALSE ends the thread at once, through ExitInstance.
    virtual BOOL InitInstance();
    /// The message loop. Returns the exit code.
    virtual int Run();
    /// TRUE when the message has been handled and must not be dispatched.
    virtual BOOL PreTranslateMessage(MSG* message);
    /// Gets and dispatches one message. FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    /// Called while no message waits, with a count that grows. FALSE: no more idle work.
    virtual BOOL OnIdle(LONG count);
    /// Whether the message restarts idle processing.
    virtual BOOL IsIdleMessage(MSG* message);
    /// Returns the exit code.
    virtual int ExitInstance();
    /// The result of a message whose handler raised a framework exception. The caller deletes
    /// the exception.
    virtual LRESULT ProcessWndProcException(CException* exception, const MSG* message);
    /// The thread's answer to its message-filter hook. TRUE: the message has been handled.
    virtual BOOL ProcessMessageFilter(int code, MSG* message);
    /// The in-place active window, else the main window, else the active window's object.
    virtual CWnd* GetMainWnd();
    /// Deletes the object when it deletes itself.
    virtual void Delete();

    /// A message without a window that the thread's message maps handle: TRUE when one did.
    BOOL DispatchThreadMessageEx(MSG* message);
    void DispatchThreadMessage(MSG* message);

    /// Not owned.
    CWnd* m_pMainWindow = nullptr;
    /// Asked before the main window; not owned.
    CWnd* m_pActiveWindow = nullptr;
    BOOL m_bAutoDelete = TRUE;
    /// Owned, except in the application object, which holds a pseudo-handle.
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadId = 0;
    /// The message that the loop got last.
    MSG m_currentMessage = {};
    void* m_pThreadParameter = nullptr;
    /// Null for a user-interface thread.
    YEX_THREADPROC m_pfnThreadProcedure = nullptr;
    YEX_TERMINATION_CALLBACK m_pfnTerminationCallback = nullptr;
    COleMessageFilter* m_pMessageFilter = nullptr;

protected:
    POINT m_lastCursorPosition = {};
    UINT m_nLastMouseMessage = 0;

private:
    void RunIdleUpdates();
};

/// Makes a worker thread, which deletes its object when it ends. Null when it cannot be made.
/// `stackBytes` is what the stack commits at first, or, with STACK_SIZE_PARAM_IS_A_RESERVATION in
/// `flags`, its whole reserve: a thread that loads archives needs a reserve of 1 MB at least.
/// That reserve also holds the deepest nesting of stored controls and objects that load through
/// COM inside one another (64 levels) on top of the deepest nesting within archives.
YEX_API CWinThread* YexBeginThread(YEX_THREADPROC procedure, void* parameter,
                                   int priority = THREAD_PRIORITY_NORMAL, UINT stackBytes = 0,
                                   DWORD flags = 0, SECURITY_ATTRIBUTES* security = nullptr);

/// Makes a user-interface thread of a creatable class derived from CWinThread.
YEX_API CWinThread* YexBeginThread(CRuntimeClass* threadClass,
                                   int priority = THREAD_PRIORITY_NORMAL, UINT stackBytes = 0,
                                   DWORD flags = 0, SECURITY_ATTRIBUTES* security = nullptr);

/// Ends the calling thread of the library; `deleteObject` deletes its thread object first.
[[noreturn]] YEX_API void YexEndThread(UINT exitCode, BOOL deleteObject = TRUE);

/// The calling thread's object in the current module, else the module's application.
YEX_API CWinThread* YexGetThread();

/// Sets up a new thread of a program: its message-filter hook and three-dimensional controls.
YEX_API void YexInitThread();

/// Frees the calling thread's temporary wrappers, tool tip and values (null: of every module).
YEX_API void YexReleaseThreadState(HINSTANCE module);

YEX_API BOOL YexIsHelpKey(const MSG* message);
YEX_API BOOL YexIsEnterKey(const MSG* message);
YEX_API BOOL YexIsButtonUp(const MSG* message);

} // namespace Ryk
