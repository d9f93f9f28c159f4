/*
 * Checks how window handles are paired with wrapper objects: permanent ones through Attach, and
 * temporary ones that FromHandle makes on demand and that go when the last lock is released. Locks
 * are counted, so the cases pair each lock with an unlock. The same file covers the library
 * release that hangs on those unlocks, the memory pool kept for allocation failures, and hand-made
 * tables that find a wrapper's handle fields by offset.
 */
#include "windows_fixture.h"

#include <corvexwin/core/thread_state.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/scopes.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <utility>
#include <vector>

using namespace Ryk;

TEST_CASE("a foreign handle has one temporary object until the maps are unlocked")
{
    HWND foreign = Test::MakeForeignWindow(nullptr, WS_POPUP);
    YexLockTempMaps();
    CWnd* first = CWnd::FromHandle(foreign);
    REQUIRE(first);
    CHECK(first->m_hWnd == foreign);
    CHECK(CWnd::FromHandle(foreign) == first);
    CHECK(CWnd::FromHandlePermanent(foreign) == nullptr);
    CHECK(YexGetWindowHandleTable(FALSE)->FindTemporary(foreign) == first);

    // Still locked once more, so nothing is deleted yet.
    YexLockTempMaps();
    // The count goes from 2 to 1. A true result means that locks remain, and the wrapper must
    // still be in the table.
    CHECK(YexUnlockTempMaps(TRUE));
    CHECK(YexGetWindowHandleTable(FALSE)->FindTemporary(foreign) == first);
    // The count reaches 0, so the temporaries are deleted and the result is false.
    CHECK_FALSE(YexUnlockTempMaps(TRUE));

    CHECK(YexGetWindowHandleTable(FALSE)->FindTemporary(foreign) == nullptr);
    // Deleting a temporary wrapper must not destroy the window that it stood for.
    CHECK(IsWindow(foreign));
    // Only the handle is compared, since a new wrapper could be placed at the old one's address.
    CWnd* second = CWnd::FromHandle(foreign);
    CHECK(second->m_hWnd == foreign);
    CWnd::DeleteTempMap();
    DestroyWindow(foreign);
}

namespace {

// Kept at namespace scope because the callback is a plain function pointer and cannot carry a
// reference to a local list.
std::vector<std::pair<BOOL, BOOL>> releaseCalls;

void RecordLibraryRelease(BOOL terminate, BOOL revokeOnly)
{
    releaseCalls.emplace_back(terminate, revokeOnly);
}

} // namespace

TEST_CASE("the thread's library release runs at an idle unlock and when quitting, not at its end")
{
    Test::CScopedApplication application;
    REQUIRE(YexGetThread() == &application);
    const CScopedValue hook(application.m_pfnTerminationCallback, &RecordLibraryRelease);
    releaseCalls.clear();

    YexLockTempMaps();
    YexLockTempMaps();
    YexUnlockTempMaps(TRUE);
    CHECK(releaseCalls.empty());
    // Only this second unlock brings the count to 0, and it reports one release with both flags
    // FALSE.
    YexUnlockTempMaps(TRUE);
    CHECK(releaseCalls == std::vector<std::pair<BOOL, BOOL>>{{FALSE, FALSE}});

    // The thread's last unlock frees its temporaries but leaves its libraries alone.
    YexLockTempMaps();
    // The argument is -1, not TRUE. It counts as true in a plain condition, yet neither this
    // unlock nor the FALSE one below may add a release.
    YexUnlockTempMaps(-1);
    YexLockTempMaps();
    YexUnlockTempMaps(FALSE);
    CHECK(releaseCalls.size() == 1);

    YexPostQuitMessage(7);
    // Quitting calls the hook at once, with both flags TRUE and without waiting for an unlock.
    CHECK(releaseCalls.back() == std::pair<BOOL, BOOL>{TRUE, TRUE});
    MSG quit{};
    // Takes WM_QUIT out of the queue, so that it cannot end a later message loop on this thread.
    REQUIRE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CHECK(quit.wParam == 7);
}

TEST_CASE("an attached object stands for its handle even when a temporary one exists")
{
    HWND window = Test::MakeForeignWindow(nullptr, WS_POPUP);
    CWnd* temporary = CWnd::FromHandle(window);
    CWnd permanent;
    permanent.Attach(window);
    CHECK(CWnd::FromHandle(window) == &permanent);
    // Attaching hides the temporary wrapper but does not delete it, so pointers handed out earlier
    // stay valid until the map is cleared.
    CHECK(YexGetWindowHandleTable(FALSE)->FindTemporary(window) == temporary);
    permanent.Detach();
    CWnd::DeleteTempMap();
    DestroyWindow(window);
}

TEST_CASE("null handles and missing tables give null")
{
    CHECK(CWnd::FromHandle(nullptr) == nullptr);
    CHECK(CWnd::FromHandlePermanent(nullptr) == nullptr);
    CHandleTable* missing = nullptr;
    missing->DeleteTemp();
    const CWnd* none = nullptr;
    CHECK(none->GetSafeHwnd() == nullptr);
    CHECK(none->GetParent() == nullptr);
    CHECK(none->GetTopLevelParent() == nullptr);
}

TEST_CASE("the safety pool is given up piece by piece, and then memory runs out")
{
    // A reference to the thread's own pointer, so the handler's changes show up here and the real
    // pool can be put back at the end.
    void*& pool = YexGetThreadState()->m_pSafetyPool;
    void* const saved = std::exchange(pool, std::malloc(1000));

    // A result of 1 tells the allocator to try again. The pool must have shrunk by at least 104
    // bytes, to 896 or less.
    CHECK(YexSafetyPoolNewHandler(100) == 1);
    REQUIRE(pool);
    CHECK(_msize(pool) <= 1000 - 104);
    // 2000 is more than the pool still holds, so all of it is freed and the pointer becomes null.
    // The next call has nothing to give and throws.
    CHECK(YexSafetyPoolNewHandler(2000) == 1);
    CHECK(pool == nullptr);
    CHECK(Test::Raised<Cvx::CMemoryException>([] { YexSafetyPoolNewHandler(1); }));

    pool = saved;
}

namespace {

/// A wrapper with two handle fields that notes what they hold when it is deleted.
class CPairWrapper : public CObject {
    YEX_CREATABLE_CLASS(CPairWrapper, CObject)

public:
    // Records true if either field is still set when the destructor runs, so one forgotten field
    // is enough to show.
    ~CPairWrapper() override { handlesAtDeletion.push_back(m_hFirst || m_hSecond); }

    HANDLE m_hFirst = nullptr;
    HANDLE m_hSecond = nullptr;
    static inline std::vector<bool> handlesAtDeletion;
};

class CFailingWrapper : public CObject {
    YEX_CREATABLE_CLASS(CFailingWrapper, CObject)

public:
    // Throws while the object is being built, so the table fails after it has begun to make a
    // wrapper.
    CFailingWrapper() { Cvx::ThrowMemoryException(); }

    HANDLE m_hHandle = nullptr;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The table is given only one offset and a count, so the two handle fields have to stay next to
// each other in the class.
constexpr std::size_t PairOffset = offsetof(CPairWrapper, m_hFirst);
constexpr std::size_t FailingOffset = offsetof(CFailingWrapper, m_hHandle);
#pragma GCC diagnostic pop

// The values name no system object and serve here only as keys and field contents.
HANDLE FakeHandle(std::uintptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

} // namespace

TEST_CASE("a wrapper with two handle fields gets both, and loses both before it is deleted")
{
    CHandleTable table(CPairWrapper::GetThisClass(), PairOffset, 2);
    auto* wrapper = static_cast<CPairWrapper*>(table.FromHandle(FakeHandle(0x40)));
    REQUIRE(wrapper);
    CHECK(wrapper->m_hFirst == FakeHandle(0x40));
    CHECK(wrapper->m_hSecond == FakeHandle(0x40));

    CPairWrapper::handlesAtDeletion.clear();
    table.DeleteTemp();
    // Exactly one deletion, with both fields already null.
    CHECK(CPairWrapper::handlesAtDeletion == std::vector<bool>{false});
    CHECK(table.FindTemporary(FakeHandle(0x40)) == nullptr);
}

TEST_CASE("a wrapper that cannot be made leaves no entry and the old handler in place")
{
    CHandleTable table(CFailingWrapper::GetThisClass(), FailingOffset, 1);
    const YEX_NEW_HANDLER before = YexGetNewHandler();
    CHECK(Test::Raised<Cvx::CMemoryException>([&] { table.FromHandle(FakeHandle(0x50)); }));
    CHECK(table.FindTemporary(FakeHandle(0x50)) == nullptr);
    // The failure leaves by exception, so the handler has to be restored on that path as well.
    CHECK((YexGetNewHandler() == before));
}
