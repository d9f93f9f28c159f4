#include <support/started_application.h>
#include <support/testing.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/win_thread.h>

#include <corvex/exceptions.h>

#include <atomic>

using namespace Ryk;

namespace {

Test::CStartedApplication application(L"CorvexWin Thread Tests");

constexpr DWORD EndMilliseconds = 10'000;
constexpr DWORD FailureCode = static_cast<DWORD>(-1);

std::atomic<int> exceptionsDeleted = 0;
std::atomic<int> threadsDeleted = 0;

/// A framework exception of the test's own, which counts its deletions.
class CThreadFailure : public CException {
public:
    ~CThreadFailure() override { ++exceptionsDeleted; }

    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext) override
    {
        if (helpContext)
            *helpContext = 0;
        lstrcpynW(text, L"The thread failed.", static_cast<int>(capacity));
        return TRUE;
    }
};

enum class Stage { Start, Run, Exit };

/// Raises a framework exception at one stage; with no start it goes straight to its exit. Like
/// the library's own thread object, it shows nothing for an exception.
class CFailingThread : public CWinThread {
    YEX_CREATABLE_CLASS(CFailingThread, CWinThread)

public:
    static inline Stage failing = Stage::Start;

    ~CFailingThread() override { ++threadsDeleted; }

    BOOL InitInstance() override
    {
        if (failing == Stage::Start)
            throw new CThreadFailure;
        return failing == Stage::Run;
    }

    int Run() override { throw new CThreadFailure; }

    int ExitInstance() override { throw new CThreadFailure; }
};

/// Hands what escapes its windows and its work to the application, which shows it.
class CReportingThread : public CFailingThread {
    YEX_CREATABLE_CLASS(CReportingThread, CFailingThread)

public:
    static inline UINT reportedFor = WM_NULL;

    LRESULT ProcessWndProcException(CException* exception, const MSG* message) override
    {
        reportedFor = message->message;
        return application.ProcessWndProcException(exception, message);
    }
};

enum class Raise { Framework, BaseLibrary };

UINT FailingWorker(void* parameter)
{
    if (*static_cast<const Raise*>(parameter) == Raise::BaseLibrary)
        Cvx::ThrowMemoryException();
    throw new CThreadFailure;
}

/// Lets the thread, begun suspended, run to its end, and gives its exit code. The thread
/// deletes its own object.
DWORD ExitCodeAtEnd(CWinThread* thread)
{
    REQUIRE(thread != nullptr);
    HANDLE copy = nullptr;
    REQUIRE(DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &copy, 0,
                            FALSE, DUPLICATE_SAME_ACCESS));
    const COwnedKernelHandle handle(copy);
    ResumeThread(thread->m_hThread);
    DWORD code = STILL_ACTIVE;
    REQUIRE(WaitForSingleObject(copy, EndMilliseconds) == WAIT_OBJECT_0);
    GetExitCodeThread(copy, &code);
    return code;
}

} // namespace

TEST_CASE("a framework exception that leaves a user-interface thread ends it with -1, "
          "reported once by the thread and deleted")
{
    struct Case {
        const char* name;
        CRuntimeClass* threadClass;
        Stage failing;
        std::vector<std::wstring> shown;
    };
    const std::vector<std::wstring> report = {L"The thread failed."};
    const Case cases[] = {
        {"start, reported", CReportingThread::GetThisClass(), Stage::Start, report},
        {"run, reported", CReportingThread::GetThisClass(), Stage::Run, report},
        {"exit, reported", CReportingThread::GetThisClass(), Stage::Exit, report},
        {"start, by a thread that shows nothing", CFailingThread::GetThisClass(), Stage::Start, {}},
    };
    for (const Case& row : cases) {
        CAPTURE(row.name);
        CFailingThread::failing = row.failing;
        CReportingThread::reportedFor = WM_APP;
        exceptionsDeleted = 0;
        threadsDeleted = 0;
        const Test::ExpectedBoxes boxes;

        const DWORD code = ExitCodeAtEnd(
            YexBeginThread(row.threadClass, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        CHECK(code == FailureCode);
        CHECK(boxes.Texts() == row.shown);
        if (!row.shown.empty()) {
            CHECK(boxes.Shown()[0].type == MB_ICONSTOP);
            CHECK(CReportingThread::reportedFor == WM_NULL);
        }
        CHECK(exceptionsDeleted == 1);
        CHECK(threadsDeleted == 1);
    }
}

TEST_CASE("an exception that leaves a worker's procedure ends it with -1, reported once by the "
          "application and deleted")
{
    {
        const Test::ExpectedBoxes boxes;
        exceptionsDeleted = 0;
        Raise raise = Raise::Framework;
        CHECK(ExitCodeAtEnd(YexBeginThread(FailingWorker, &raise, THREAD_PRIORITY_NORMAL, 0,
                                           CREATE_SUSPENDED)) == FailureCode);
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"The thread failed."});
        CHECK(exceptionsDeleted == 1);
    }
    {
        const Test::ExpectedBoxes boxes;
        Raise raise = Raise::BaseLibrary;
        CHECK(ExitCodeAtEnd(YexBeginThread(FailingWorker, &raise, THREAD_PRIORITY_NORMAL, 0,
                                           CREATE_SUSPENDED)) == FailureCode);
        CHECK(boxes.Shown().size() == 1);
    }
}
