// Starting and ending threads: the creator and the new thread meet through two events, so that
// the creator learns whether the thread could set itself up.
#include <corvexwin/framework/win_thread.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>

#include "framework/threads/escaped_exceptions.h"
#include "framework/tooltips/thread_tool_tip.h"

#include <corvex/exceptions.h>

#include <process.h>

namespace Ryk {
namespace {

/// Lives on the creator's stack; the new thread reads it only until it signals the start.
struct CThreadStartup {
    _YEX_THREAD_STATE* m_pCreatorState;
    CWinThread* m_pThread;
    HANDLE m_hStarted;
    HANDLE m_hContinue;
    // Written by the new thread before it signals the start, and read by the creator after that
    // signal.
    BOOL m_bFailed = FALSE;
    DWORD m_dwFlags;
};

COwnedKernelHandle MakeEvent()
{
    // Manual reset and initially unset: a signal given before the other side starts waiting is not
    // lost.
    return COwnedKernelHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

/// Stands in as the thread's main window until it has one of its own: the application's.
void BorrowApplicationWindow(CWinThread& thread, CWnd& borrowed)
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    // Nothing is borrowed when the thread already has a main window or the application has no live
    // one.
    if (!application || thread.m_pMainWindow || !application->m_pMainWindow ||
        !application->m_pMainWindow->m_hWnd)
        return;
    borrowed.Attach(application->m_pMainWindow->m_hWnd);
    thread.m_pMainWindow = &borrowed;
}

/// Lets the window go without destroying it.
void ReturnBorrowedWindow(CWnd& borrowed)
{
    borrowed.Detach();
}

// Runs on the new thread while the creator waits, which keeps the startup record and the creator's
// state readable.
void SetUpNewThread(CThreadStartup& startup, CWnd& borrowed)
{
    CWinThread* thread = startup.m_pThread;
    YexGetThreadState()->m_pInstalledModule = startup.m_pCreatorState->m_pInstalledModule;
    // The module state must be in place before the next steps: YexInitThread and
    // BorrowApplicationWindow both look up the current module.
    YexSetModuleState(thread->GetModuleState());
    YexGetModuleThreadState()->m_pThread = thread;
    YexInitThread();
    BorrowApplicationWindow(*thread, borrowed);
}

int RunThread(CWinThread& thread)
{
    // A thread with a procedure is a worker: it runs that alone, without InitInstance, Run or
    // ExitInstance. Otherwise a failed InitInstance skips Run, and ExitInstance gives the exit
    // code.
    if (thread.m_pfnThreadProcedure)
        return static_cast<int>(thread.m_pfnThreadProcedure(thread.m_pThreadParameter));
    if (thread.InitInstance())
        return thread.Run();
    return thread.ExitInstance();
}

/// Who reports an exception that leaves the thread's work. A worker's object is the library's
/// own, which shows nothing, so the application reports for it.
CWinThread* EscapeReporter(CWinThread& thread)
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (thread.m_pfnThreadProcedure && application)
        return application;
    return &thread;
}

unsigned __stdcall YexThreadEntry(void* argument)
{
    auto& startup = *static_cast<CThreadStartup*>(argument);
    CWinThread* thread = startup.m_pThread;
    // Copied out because the startup record may be gone once the start has been signalled, while
    // this event is still needed.
    const HANDLE continueEvent = startup.m_hContinue;
    CWnd borrowed;

    // The failure is only noted in the handler and dealt with below, because YexEndThread never
    // returns and would leave the handler unfinished.
    bool setUp = true;
    try {
        SetUpNewThread(startup, borrowed);
    } catch (Cvx::CException* exception) {
        exception->Delete();
        setUp = false;
    }
    if (!setUp) {
        ReturnBorrowedWindow(borrowed);
        // Must come before the signal; after it the creator may read the flag and drop the record.
        startup.m_bFailed = TRUE;
        SetEvent(startup.m_hStarted);
        // The thread object is not deleted here: the creator is still inside its CreateThread, and
        // StartThread deletes it after the failure.
        YexEndThread(static_cast<UINT>(-1), FALSE);
    }

    SetEvent(startup.m_hStarted);
    // Holds back the thread's own work until the creator has finished, and has suspended the
    // thread if that was asked for.
    WaitForSingleObject(continueEvent, INFINITE);
    CloseHandle(continueEvent);

    // An escaped exception yields -1, which the system sees as exit code 0xFFFFFFFF.
    const int exitCode = YexRunToEnd(EscapeReporter(*thread), [&] { return RunThread(*thread); });
    // Has to be done by hand: ending the thread does not unwind this frame, so the destructor of
    // the borrowed window object does not run.
    ReturnBorrowedWindow(borrowed);
    YexEndThread(static_cast<UINT>(exitCode), TRUE);
}

CWinThread* StartThread(CWinThread* thread, int priority, UINT stackBytes, DWORD flags,
                        SECURITY_ATTRIBUTES* security)
{
    // The thread is started suspended whatever the caller asked, so that its priority is set
    // before any of its work runs. It is resumed below unless the caller wanted it suspended, in
    // which case resuming is left to the caller.
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackBytes, security)) {
        thread->Delete();
        return nullptr;
    }
    SetThreadPriority(thread->m_hThread, priority);
    if (!(flags & CREATE_SUSPENDED))
        ResumeThread(thread->m_hThread);
    return thread;
}

} // namespace

BOOL CWinThread::CreateThread(DWORD flags, UINT stackBytes, SECURITY_ATTRIBUTES* security)
{
    COwnedKernelHandle started = MakeEvent();
    COwnedKernelHandle continueEvent = MakeEvent();
    if (!started || !continueEvent)
        return FALSE;

    // The record lives in this frame, so this function must not return before the new thread
    // signals that it has finished with it.
    CThreadStartup startup{YexGetThreadState(), this,  started.Get(),
                           continueEvent.Get(), FALSE, flags};
    // Created suspended in every case, so that the thread handle is stored in the object before
    // the entry function can run.
    const uintptr_t handle =
        _beginthreadex(security, stackBytes, YexThreadEntry, &startup, flags | CREATE_SUSPENDED,
                       reinterpret_cast<unsigned*>(&m_nThreadId));
    if (handle == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(handle);

    ::ResumeThread(m_hThread);
    WaitForSingleObject(started.Get(), INFINITE);
    started.Reset();

    // By now the thread is at or near its wait for the second event, so its own work has not begun
    // when it is suspended.
    if (flags & CREATE_SUSPENDED)
        ::SuspendThread(m_hThread);

    if (!startup.m_bFailed) {
        // The thread closes it.
        SetEvent(continueEvent.Detach());
        return TRUE;
    }
    WaitForSingleObject(m_hThread, INFINITE);
    // The handle is cleared as it is closed, so the object does not keep a stale one.
    CloseHandle(std::exchange(m_hThread, nullptr));
    return FALSE;
}

CWinThread* YexBeginThread(YEX_THREADPROC procedure, void* parameter, int priority, UINT stackBytes,
                           DWORD flags, SECURITY_ATTRIBUTES* security)
{
    return StartThread(new CWinThread(procedure, parameter), priority, stackBytes, flags, security);
}

CWinThread* YexBeginThread(CRuntimeClass* threadClass, int priority, UINT stackBytes, DWORD flags,
                           SECURITY_ATTRIBUTES* security)
{
    CObject* made = threadClass->CreateObject();
    if (!made)
        Cvx::ThrowMemoryException();
    // The cast is unchecked: the class given must derive from CWinThread.
    auto* thread = static_cast<CWinThread*>(made);
    thread->m_pThreadParameter = nullptr;
    return StartThread(thread, priority, stackBytes, flags, security);
}

// Does not return, and no destructors run in the calling frames, so callers must clean up their
// locals first. It acts on the calling thread only.
void YexEndThread(UINT exitCode, BOOL deleteObject)
{
    YEX_MODULE_THREAD_STATE* moduleThread = YexGetModuleThreadState();
    if (CWinThread* thread = moduleThread->m_pThread) {
        if (thread->m_pfnTerminationCallback)
            thread->m_pfnTerminationCallback(TRUE, FALSE);
        if (deleteObject)
            thread->Delete();
        // Cleared after the deletion, so that code running during the release below does not find
        // the old object.
        moduleThread->m_pThread = nullptr;
    }
    YexReleaseThreadState(nullptr);
    // Used rather than ExitThread alone because the thread came from _beginthreadex, and this also
    // frees the runtime's data for it.
    _endthreadex(exitCode);
    // The runtime does not mark its function as one that never returns.
    ExitThread(exitCode);
}

void YexReleaseThreadState(HINSTANCE module)
{
    YexLockTempMaps();
    YexUnlockTempMaps(-1);
    // A null module means the whole thread is ending. The tooltip goes before the thread values,
    // because it is found through the thread state.
    if (!module)
        YexDestroyThreadToolTip(YexGetThreadState());
    YexDeleteThreadValues(module);
}

} // namespace Ryk
