#include "windows_fixture.h"

#include <corvexwin/core/thread_state.h>

#include <cstdlib>
#include <malloc.h>
#include <utility>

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
    CHECK(YexUnlockTempMaps(TRUE));
    CHECK(YexGetWindowHandleTable(FALSE)->FindTemporary(foreign) == first);
    CHECK_FALSE(YexUnlockTempMaps(TRUE));

    CHECK(YexGetWindowHandleTable(FALSE)->FindTemporary(foreign) == nullptr);
    CHECK(IsWindow(foreign));
    CWnd* second = CWnd::FromHandle(foreign);
    CHECK(second->m_hWnd == foreign);
    CWnd::DeleteTempMap();
    DestroyWindow(foreign);
}

TEST_CASE("an attached object stands for its handle even when a temporary one exists")
{
    HWND window = Test::MakeForeignWindow(nullptr, WS_POPUP);
    CWnd* temporary = CWnd::FromHandle(window);
    CWnd permanent;
    permanent.Attach(window);
    CHECK(CWnd::FromHandle(window) == &permanent);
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
    void*& pool = YexGetThreadState()->m_pSafetyPool;
    void* const saved = std::exchange(pool, std::malloc(1000));

    CHECK(YexSafetyPoolNewHandler(100) == 1);
    REQUIRE(pool);
    CHECK(_msize(pool) <= 1000 - 104);
    CHECK(YexSafetyPoolNewHandler(2000) == 1);
    CHECK(pool == nullptr);
    CHECK(Test::Raised<Cvx::CMemoryException>([] { YexSafetyPoolNewHandler(1); }));

    pool = saved;
}
