#include <support/testing.h>

#include <corvexwin/core/block_allocator.h>
#include <corvexwin/core/sync.h>

#include <set>

using namespace Ryk;

TEST_CASE("threads that share a block allocator never hold the same element")
{
    constexpr int threadCount = 4;
    constexpr int rounds = 200;
    constexpr int heldAtOnce = 50;
    CFixedBlockAllocator pool(sizeof(LONG), 16);
    std::set<void*> held;
    CCriticalSection heldSection;
    bool shared = false;

    Test::RunOnThreads(threadCount, [&] {
        for (int round = 0; round < rounds; ++round) {
            std::vector<void*> mine;
            for (int index = 0; index < heldAtOnce; ++index) {
                void* element = pool.Alloc();
                const CSingleObjectLock lock(&heldSection, TRUE);
                shared |= !held.insert(element).second;
                mine.push_back(element);
            }
            for (void* element : mine) {
                {
                    const CSingleObjectLock lock(&heldSection, TRUE);
                    held.erase(element);
                }
                pool.Free(element);
            }
        }
    });
    CHECK_FALSE(shared);
    CHECK(held.empty());
}

TEST_CASE("a mutex held through a lock scope is free for another thread once the scope ends")
{
    CMutex mutex;
    const auto lockedElsewhere = [&] {
        BOOL acquired = FALSE;
        Test::RunOnThreads(1, [&] {
            CSingleObjectLock lock(&mutex, FALSE);
            acquired = lock.Lock(0);
        });
        return acquired;
    };
    {
        const CSingleObjectLock lock(&mutex, TRUE);
        CHECK(lock.IsLocked());
        CHECK_FALSE(lockedElsewhere());
    }
    CHECK(lockedElsewhere());
}

TEST_CASE("an abandoned mutex does not count as acquired")
{
    CMutex mutex;
    Test::RunOnThreads(1, [&] { CHECK(mutex.Lock(0)); });
    CHECK_FALSE(mutex.Lock(0));
}

TEST_CASE("releasing a count of two applies to semaphores only")
{
    CSemaphore semaphore(0, 2);
    CEvent event;
    LONG previous = -1;
    CHECK(semaphore.Unlock(2, &previous));
    CHECK(previous == 0);
    CHECK(semaphore.Lock(0));
    CHECK(semaphore.Lock(0));
    CHECK_FALSE(semaphore.Lock(0));
    CHECK(event.Unlock(2, &previous));
}
