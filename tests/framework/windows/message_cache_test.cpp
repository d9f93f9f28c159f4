// All threads share one cache of message look-ups; each must still reach the handlers of its own
// window's class while the others replace the entries that it reads.
#include "windows_fixture.h"

#include <corvexwin/framework/win_thread.h>

#include <array>

using namespace Ryk;

namespace {

constexpr UINT FirstMessage = WM_APP + 0x100;
/// More messages than the cache has entries, so that the two classes' look-ups keep taking each
/// entry from each other.
constexpr UINT SweptMessages = 1024;
constexpr int Sweeps = 40;
constexpr LRESULT FirstAnswer = 1;
constexpr LRESULT SecondAnswer = 2;
constexpr DWORD WaitMilliseconds = 90'000;

class CFirstWnd : public CWnd {
    YEX_RUNTIME_CLASS(CFirstWnd, CWnd)
    YEX_HANDLES_MESSAGES

    LRESULT OnMessage(WPARAM, LPARAM) { return FirstAnswer; }
};

class CSecondWnd : public CWnd {
    YEX_RUNTIME_CLASS(CSecondWnd, CWnd)
    YEX_HANDLES_MESSAGES

    LRESULT OnMessage(WPARAM, LPARAM) { return SecondAnswer; }
};

// Both classes handle the first four messages; all others go to default processing.
YEX_MESSAGE_MAP(CFirstWnd, On::Message<&CFirstWnd::OnMessage>(FirstMessage),
                On::Message<&CFirstWnd::OnMessage>(FirstMessage + 1),
                On::Message<&CFirstWnd::OnMessage>(FirstMessage + 2),
                On::Message<&CFirstWnd::OnMessage>(FirstMessage + 3))
YEX_MESSAGE_MAP(CSecondWnd, On::Message<&CSecondWnd::OnMessage>(FirstMessage),
                On::Message<&CSecondWnd::OnMessage>(FirstMessage + 1),
                On::Message<&CSecondWnd::OnMessage>(FirstMessage + 2),
                On::Message<&CSecondWnd::OnMessage>(FirstMessage + 3))

constexpr UINT HandledMessages = 4;

/// The number of answers that were not those of the window's class.
template <class Window>
UINT CountWrongAnswers(LRESULT answer)
{
    Window window;
    if (!window.CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 10, 10, HWND_MESSAGE, nullptr))
        return SweptMessages;
    UINT wrong = 0;
    for (int sweep = 0; sweep < Sweeps; ++sweep) {
        for (UINT offset = 0; offset < SweptMessages; ++offset) {
            const LRESULT expected = offset < HandledMessages ? answer : 0;
            if (window.SendMessage(FirstMessage + offset) != expected)
                ++wrong;
        }
    }
    window.DestroyWindow();
    return wrong;
}

UINT FirstWorker(void*)
{
    return CountWrongAnswers<CFirstWnd>(FirstAnswer);
}

UINT SecondWorker(void*)
{
    return CountWrongAnswers<CSecondWnd>(SecondAnswer);
}

} // namespace

TEST_CASE("threads that share the look-up cache each reach their own class's handlers")
{
    const std::array workers{FirstWorker, SecondWorker, FirstWorker, SecondWorker};
    std::array<CWinThread*, workers.size()> threads{};
    for (std::size_t index = 0; index < workers.size(); ++index) {
        threads[index] =
            YexBeginThread(workers[index], nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        REQUIRE(threads[index] != nullptr);
        threads[index]->m_bAutoDelete = FALSE;
    }
    for (CWinThread* thread : threads)
        ResumeThread(thread->m_hThread);

    for (CWinThread* thread : threads) {
        REQUIRE(WaitForSingleObject(thread->m_hThread, WaitMilliseconds) == WAIT_OBJECT_0);
        DWORD wrong = STILL_ACTIVE;
        GetExitCodeThread(thread->m_hThread, &wrong);
        CHECK(wrong == 0);
        delete thread;
    }
}
