/*
 * Checks which module state and thread state a thread sees, and how long per-thread values live.
 * The test thread starts in the program's own module state and a new thread in the base state; a
 * guard replaces that for its own thread and scope. A CPerThread value is made when a thread first
 * uses it and goes with the thread or with the variable, whichever ends first. The lifetime tests
 * share one counter of live objects, so they compare it with its value at their start.
 */
#include <support/testing.h>

#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/module_state.h>

using namespace Ryk;

namespace {

constexpr UINT FailCriticalErrorsAndNoOpenFileErrors =
    SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;

std::vector<CDynLinkLibrary*> LibrariesOf(YEX_MODULE_STATE& state)
{
    std::vector<CDynLinkLibrary*> libraries;
    for (CDynLinkLibrary* library : state.m_libraries)
        libraries.push_back(library);
    return libraries;
}

/// Counts its objects, so that a test sees them destroyed.
class CCountedState : public CNoTrackObject {
public:
    // Several threads make and destroy these objects at the same time, hence the interlocked
    // count.
    CCountedState() { InterlockedIncrement(&live); }
    ~CCountedState() override { InterlockedDecrement(&live); }

    static inline LONG live = 0;
    int value = 0;
};

CPerThread<CCountedState> countedState;

/// A thread that gives itself a value of the variable and waits to be let go.
struct CVariableUser {
    CPerThread<CCountedState>* variable;
    HANDLE made;
    HANDLE release;

    static DWORD WINAPI Run(void* parameter)
    {
        auto* user = static_cast<CVariableUser*>(parameter);
        user->variable->Get()->value = 2;
        // Signalled only after Get has made the value, so the waiting test can count it. From here
        // on the thread must leave the variable alone, because the test deletes it while this
        // thread still waits.
        SetEvent(user->made);
        WaitForSingleObject(user->release, INFINITE);
        return 0;
    }
};

} // namespace

TEST_CASE("the loaded library sets the error mode and has its base state")
{
    // Comparing the masked value with the whole mask requires both bits; a test for nonzero would
    // accept one.
    CHECK((GetErrorMode() & FailCriticalErrorsAndNoOpenFileErrors) ==
          FailCriticalErrorsAndNoOpenFileErrors);

    _YEX_BASE_MODULE_STATE& base = *YexGetBaseModuleState();
    CHECK(base.m_dwBuiltAgainst == LibraryVersion);
    CHECK(LibraryVersion == 0x600);
    CHECK(base.m_bUserControl == TRUE);
    CHECK(base.m_bIsDll);
    CHECK_FALSE(base.m_bIsSystem);

    const std::vector<CDynLinkLibrary*> libraries = LibrariesOf(base);
    REQUIRE(libraries.size() == 1);
    CHECK(libraries[0]->m_bIsSystem);
    CHECK(libraries[0]->m_factories.IsEmpty());
}

TEST_CASE("a program runs in a state of its own, which is no DLL's")
{
    YEX_MODULE_STATE* own = YexGetModuleState();
    CHECK(own != YexGetBaseModuleState());
    CHECK_FALSE(own->m_bIsDll);
    CHECK(own->m_hModuleInstance == GetModuleHandleW(nullptr));
}

TEST_CASE("threads have states of their own and share the base module state")
{
    _YEX_THREAD_STATE* mine = YexGetThreadState();
    _YEX_THREAD_STATE* theirs = nullptr;
    YEX_MODULE_STATE* theirModule = nullptr;
    Test::RunOnThreads(1, [&] {
        theirs = YexGetThreadState();
        theirModule = YexGetModuleState();
    });
    // The other thread has ended, so its state is compared by address only and not looked into.
    CHECK(theirs != mine);
    CHECK(theirModule == YexGetBaseModuleState());
    CHECK(YexGetThreadState() == mine);
}

TEST_CASE("a thread's values are destroyed when the thread ends")
{
    const LONG before = CCountedState::live;
    Test::RunOnThreads(3, [] {
        countedState->value = 1;
        // Only this thread's own value is certain to exist here; the other two threads may not
        // have begun or may have ended.
        CHECK(CCountedState::live > 0);
    });
    CHECK(CCountedState::live == before);
}

TEST_CASE("a thread-local variable that ends takes every thread's value with it")
{
    const LONG before = CCountedState::live;
    auto* variable = new CPerThread<CCountedState>;
    variable->Get()->value = 1;
    HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CVariableUser user{variable, made, release};
    HANDLE other = CreateThread(nullptr, 0, &CVariableUser::Run, &user, 0, nullptr);
    REQUIRE(other);
    REQUIRE(WaitForSingleObject(made, 10000) == WAIT_OBJECT_0);
    // One value belongs to this thread and one to the thread that is waiting.
    CHECK(CCountedState::live == before + 2);

    // The other thread still runs, so only the variable's end can free its value.
    delete variable;
    CHECK(CCountedState::live == before);
    SetEvent(release);
    // The thread reads its parameter from this function's stack, so it has to end before the
    // function returns.
    WaitForSingleObject(other, 10000);
    CloseHandle(other);
    CloseHandle(release);
    CloseHandle(made);
}

TEST_CASE("a module-state guard affects only its thread, and is undone when an exception passes")
{
    YEX_MODULE_STATE* own = YexGetModuleState();
    _YEX_BASE_MODULE_STATE* base = YexGetBaseModuleState();
    try {
        const YEX_MODULE_STATE_GUARD guard(base);
        CHECK(YexGetModuleState() == base);
        Test::RunOnThreads(1, [] { CHECK(YexGetModuleState() == YexGetBaseModuleState()); });
        const YEX_MODULE_STATE_GUARD nested(own);
        CHECK(YexGetModuleState() == own);
        // Unwinding ends the guards in reverse order: the nested one brings back the base state,
        // then the outer one the program's own.
        throw 1;
    } catch (int) {
    }
    CHECK(YexGetModuleState() == own);

    YEX_MODULE_STATE* seenThere = nullptr;
    Test::RunOnThreads(1, [&] {
        const YEX_MODULE_STATE_GUARD guard(own);
        seenThere = YexGetModuleState();
    });
    // Without the guard a new thread would have seen the base state.
    CHECK(seenThere == own);
    CHECK(YexGetModuleState() == own);
}
