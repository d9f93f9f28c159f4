#include <corvexwin/core/global_locks.h>

#include <corvexwin/core/scopes.h>

#include "core/state/system_family.h"

#include <array>
#include <atomic>

namespace Ryk {
namespace {

constexpr size_t LockCount = static_cast<size_t>(GlobalLockId::ProcessLocalValues) + 1;

struct CLazySection {
    CRITICAL_SECTION section = {};
    std::atomic<bool> created = false;
};

// Used before the static constructors and after the static destructors.
constinit bool initialized = false;
constinit bool systemHasNoLocks = false;
constinit CRITICAL_SECTION masterSection = {};
constinit std::array<CLazySection, LockCount> locks;

void Create(CLazySection& lock) noexcept
{
    const CSectionScope scope(masterSection);
    if (!lock.created) {
        InitializeCriticalSection(&lock.section);
        lock.created = true;
    }
}

} // namespace

BOOL YexInitGlobalLocks() noexcept
{
    if (!initialized) {
        initialized = true;
        systemHasNoLocks = SystemIsWin32s();
        if (!systemHasNoLocks)
            InitializeCriticalSection(&masterSection);
    }
    return TRUE;
}

void YexTermGlobalLocks() noexcept
{
    if (!std::exchange(initialized, false) || systemHasNoLocks)
        return;

    DeleteCriticalSection(&masterSection);
    for (CLazySection& lock : locks) {
        if (lock.created.exchange(false))
            DeleteCriticalSection(&lock.section);
    }
}

// Some locks are entered for every message, so a lock that exists is entered at once: it can only
// exist once the locks are initialized on a system that has them.
void YexEnterGlobalLock(GlobalLockId id) noexcept
{
    CLazySection& lock = locks[static_cast<size_t>(id)];
    if (!lock.created.load(std::memory_order_acquire)) [[unlikely]] {
        YexInitGlobalLocks();
        if (systemHasNoLocks)
            return;
        Create(lock);
    }
    EnterCriticalSection(&lock.section);
}

void YexLeaveGlobalLock(GlobalLockId id) noexcept
{
    if (!systemHasNoLocks)
        LeaveCriticalSection(&locks[static_cast<size_t>(id)].section);
}

} // namespace Ryk
