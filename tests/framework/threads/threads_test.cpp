#include <support/testing.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_thread.h>

#include <atomic>

using namespace Ryk;

namespace {

constexpr UINT WM_PING = WM_APP + 1;
const UINT registeredPing = RegisterWindowMessageW(L"CorvexWin thread test ping");

std::atomic<int> workerRuns = 0;

UINT Worker(void* parameter)
{
    ++workerRuns;
    return *static_cast<UINT*>(parameter);
}

/// Handles posted thread messages through its map, and quits with the second one's code.
class CPingThread : public CWinThread {
    YEX_CREATABLE_CLASS(CPingThread, CWinThread)
    YEX_HANDLES_MESSAGES

public:
    static inline HANDLE ready = nullptr;
    static inline std::vector<std::pair<WPARAM, LPARAM>> pings;

    BOOL InitInstance() override
    {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        SetEvent(ready);
        return TRUE;
    }

private:
    void OnPing(WPARAM wParam, LPARAM lParam) { pings.emplace_back(wParam, lParam); }
    void OnRegisteredPing(WPARAM wParam, LPARAM) { PostQuitMessage(static_cast<int>(wParam)); }
};

YEX_MESSAGE_MAP(CPingThread, On::ThreadMessage<&CPingThread::OnPing>(WM_PING),
                On::RegisteredThreadMessage<&CPingThread::OnRegisteredPing>(registeredPing))

/// Runs its loop on the calling thread, and records what reaches pre-translation.
class CRecordingThread : public CWinThread {
public:
    BOOL PreTranslateMessage(MSG* message) override
    {
        seen.push_back(message->message);
        return TRUE;
    }

    std::vector<UINT> seen;
};

MSG MouseMove(LONG x, LONG y)
{
    MSG message = {};
    message.message = WM_MOUSEMOVE;
    message.pt = {x, y};
    return message;
}

DWORD ExitCodeOf(HANDLE thread)
{
    DWORD code = STILL_ACTIVE;
    GetExitCodeThread(thread, &code);
    return code;
}

} // namespace

TEST_CASE("a worker begun suspended has started, and runs only when resumed")
{
    workerRuns = 0;
    UINT result = 42;
    CWinThread* thread =
        YexBeginThread(Worker, &result, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    REQUIRE(thread != nullptr);
    thread->m_bAutoDelete = FALSE;
    CHECK(WaitForSingleObject(thread->m_hThread, 200) == WAIT_TIMEOUT);
    CHECK(workerRuns == 0);

    ResumeThread(thread->m_hThread);
    REQUIRE(WaitForSingleObject(thread->m_hThread, 10'000) == WAIT_OBJECT_0);
    CHECK(workerRuns == 1);
    CHECK(ExitCodeOf(thread->m_hThread) == 42);
    delete thread;
}

TEST_CASE("a user-interface thread handles thread messages through its map and quits with a code")
{
    const COwnedKernelHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    CPingThread::ready = ready.Get();
    CPingThread::pings.clear();

    CWinThread* thread =
        YexBeginThread(CPingThread::GetThisClass(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    REQUIRE(thread != nullptr);
    thread->m_bAutoDelete = FALSE;
    ResumeThread(thread->m_hThread);
    REQUIRE(WaitForSingleObject(ready.Get(), 10'000) == WAIT_OBJECT_0);

    CHECK(PostThreadMessageW(thread->m_nThreadId, WM_PING, 5, 6));
    CHECK(PostThreadMessageW(thread->m_nThreadId, registeredPing, 7, 0));
    REQUIRE(WaitForSingleObject(thread->m_hThread, 10'000) == WAIT_OBJECT_0);
    CHECK(ExitCodeOf(thread->m_hThread) == 7);
    CHECK(CPingThread::pings == std::vector<std::pair<WPARAM, LPARAM>>{{5, 6}});
    delete thread;
}

TEST_CASE("only a mouse that moves restarts idle processing, and painting never does")
{
    CWinThread thread;
    MSG first = MouseMove(5, 5);
    MSG same = MouseMove(5, 5);
    MSG moved = MouseMove(6, 5);
    MSG paint = {};
    paint.message = WM_PAINT;
    MSG caret = {};
    caret.message = 0x0118;
    MSG key = {};
    key.message = WM_KEYDOWN;

    CHECK(thread.IsIdleMessage(&first));
    CHECK_FALSE(thread.IsIdleMessage(&same));
    CHECK(thread.IsIdleMessage(&moved));
    CHECK_FALSE(thread.IsIdleMessage(&paint));
    CHECK_FALSE(thread.IsIdleMessage(&caret));
    CHECK(thread.IsIdleMessage(&key));
}

TEST_CASE("the kick message wakes the loop without reaching pre-translation")
{
    CRecordingThread thread;
    PostThreadMessageW(GetCurrentThreadId(), WM_YEX_KICKIDLE, 0, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_PING, 0, 0);
    CHECK(thread.PumpMessage());
    CHECK(thread.PumpMessage());
    CHECK(thread.seen == std::vector<UINT>{WM_PING});

    PostQuitMessage(3);
    CHECK_FALSE(thread.PumpMessage());
    CHECK(thread.ExitInstance() == 3);
}

TEST_CASE("F1 alone is the help key, not when repeated")
{
    MSG help = {};
    help.message = WM_KEYDOWN;
    help.wParam = VK_F1;
    CHECK(YexIsHelpKey(&help));
    help.lParam = 1 << 30;
    CHECK_FALSE(YexIsHelpKey(&help));
    help.lParam = 0;
    help.wParam = VK_F2;
    CHECK_FALSE(YexIsHelpKey(&help));

    MSG enter = {};
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    CHECK(YexIsEnterKey(&enter));
    MSG up = {};
    up.message = WM_LBUTTONUP;
    CHECK(YexIsButtonUp(&up));
}
