#include <support/testing.h>

#include <corvex/memory.h>

#include <limits>

namespace {

/// Hands out the C runtime's blocks, and counts what it hands out and takes back.
class CCountingManager : public Cvx::CMemoryManager {
public:
    void* Alloc(std::size_t bytes) noexcept override
    {
        ++allocated;
        return std::malloc(bytes);
    }

    void Free(void* block) noexcept override
    {
        ++freed;
        std::free(block);
    }

    int allocated = 0;
    int freed = 0;
};

class CRefusingManager : public Cvx::CMemoryManager {
public:
    void* Alloc(std::size_t) noexcept override { return nullptr; }
    void Free(void*) noexcept override { FAIL("a refusing manager was given a block"); }
};

} // namespace

TEST_CASE("a block goes back to the manager that made it, under any manager and on any thread")
{
    CCountingManager first;
    CCountingManager second;
    void* fromFirst = nullptr;
    void* fromSecond = nullptr;
    void* fromDefault = Cvx::doAlloc(16);
    {
        const Cvx::CMemoryManagerSwitcher useFirst(&first);
        fromFirst = Cvx::doAlloc(16);
        const Cvx::CMemoryManagerSwitcher useSecond(&second);
        fromSecond = Cvx::doAlloc(16);
    }
    REQUIRE(fromFirst);
    REQUIRE(fromSecond);
    CHECK(first.allocated == 1);
    CHECK(second.allocated == 1);

    {
        const Cvx::CMemoryManagerSwitcher useSecond(&second);
        Cvx::doFree(fromFirst);
        Cvx::doFree(fromDefault);
    }
    CHECK(first.freed == 1);
    CHECK(second.freed == 0);

    Test::RunOnThreads(1, [&] {
        const Cvx::CMemoryManagerSwitcher useFirst(&first);
        Cvx::doFree(fromSecond);
    });
    CHECK(second.freed == 1);
    CHECK(first.freed == 1);
}

TEST_CASE("the current manager belongs to the thread and returns at the end of its scope")
{
    CCountingManager counting;
    CRefusingManager refusing;
    CHECK(Cvx::CMemoryManagerSwitcher::CurrentManager() == nullptr);
    try {
        const Cvx::CMemoryManagerSwitcher outer(&counting);
        {
            const Cvx::CMemoryManagerSwitcher inner(&refusing);
            CHECK(Cvx::doAlloc(8) == nullptr);
            const Cvx::CMemoryManagerSwitcher backToDefault(nullptr);
            CHECK(Cvx::CMemoryManagerSwitcher::CurrentManager() == nullptr);
        }
        CHECK(Cvx::CMemoryManagerSwitcher::CurrentManager() == &counting);
        Test::RunOnThreads(1,
                           [] { CHECK(Cvx::CMemoryManagerSwitcher::CurrentManager() == nullptr); });
        throw 1;
    } catch (int) {
    }
    CHECK(Cvx::CMemoryManagerSwitcher::CurrentManager() == nullptr);
    CHECK(counting.allocated == 0);
}

TEST_CASE("an impossible size gives null, and null may be freed")
{
    CHECK(Cvx::doAlloc(std::numeric_limits<std::size_t>::max()) == nullptr);
    CHECK(Cvx::doAlloc(std::numeric_limits<std::size_t>::max() / 2 + 1) == nullptr);
    Cvx::doFree(nullptr);
}
