#include <corvex/memory.h>

#include "slim_lock.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <unordered_map>

namespace Cvx {
namespace {

/// Remembers which manager served each block that is not the default manager's. The default's
/// blocks must be plain C runtime blocks, so there can be no header in front of a block to ask.
class CBlockOwners {
public:
    bool Record(void* block, CMemoryManager* manager) noexcept
    {
        const CSlimLockScope scope(m_lock);
        try {
            m_owners.insert_or_assign(block, manager);
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_nCount = m_owners.size();
        return true;
    }

    /// Forgets the block and returns its manager; null for the default.
    CMemoryManager* Take(void* block) noexcept
    {
        if (m_nCount == 0)
            return nullptr;

        const CSlimLockScope scope(m_lock);
        const auto entry = m_owners.extract(block);
        m_nCount = m_owners.size();
        return entry ? entry.mapped() : nullptr;
    }

    void Forget(const CMemoryManager* manager) noexcept
    {
        const CSlimLockScope scope(m_lock);
        std::erase_if(m_owners, [&](const auto& entry) { return entry.second == manager; });
        m_nCount = m_owners.size();
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<void*, CMemoryManager*> m_owners;
    std::atomic<std::size_t> m_nCount = 0;
};

/// Each thread's current manager. A program that never switches never pays for the look-up.
class CCurrentManagers {
public:
    ~CCurrentManagers() { TlsFree(m_index); }

    CMemoryManager* Get() const noexcept
    {
        if (m_nSwitchedThreads == 0)
            return nullptr;

        const DWORD lastError = GetLastError();
        auto* manager = static_cast<CMemoryManager*>(TlsGetValue(m_index));
        SetLastError(lastError);
        return manager;
    }

    CMemoryManager* Exchange(CMemoryManager* manager) noexcept
    {
        CMemoryManager* previous = Get();
        if (manager != previous) {
            TlsSetValue(m_index, manager);
            m_nSwitchedThreads += (manager != nullptr) - (previous != nullptr);
        }
        return previous;
    }

private:
    DWORD m_index = TlsAlloc();
    std::atomic<int> m_nSwitchedThreads = 0;
};

// Made before and destroyed after every other static object of this DLL.
[[gnu::init_priority(101)]] CBlockOwners blockOwners;
[[gnu::init_priority(101)]] CCurrentManagers currentManagers;

} // namespace

void* doAlloc(std::size_t bytes) noexcept
{
    if (bytes > PTRDIFF_MAX)
        return nullptr;

    CMemoryManager* manager = currentManagers.Get();
    if (!manager)
        return std::malloc(bytes);

    void* block = manager->Alloc(bytes);
    if (block && !blockOwners.Record(block, manager)) {
        manager->Free(block);
        return nullptr;
    }
    return block;
}

void doFree(void* block) noexcept
{
    if (!block)
        return;

    if (CMemoryManager* manager = blockOwners.Take(block))
        manager->Free(block);
    else
        std::free(block);
}

CMemoryManager::~CMemoryManager()
{
    blockOwners.Forget(this);
}

void* CRuntimeHeapManager::Alloc(std::size_t bytes) noexcept
{
    return std::malloc(bytes);
}

void CRuntimeHeapManager::Free(void* block) noexcept
{
    std::free(block);
}

CMemoryManagerSwitcher::CMemoryManagerSwitcher(CMemoryManager* manager) noexcept
    : m_pPrevious(currentManagers.Exchange(manager))
{}

CMemoryManagerSwitcher::~CMemoryManagerSwitcher()
{
    currentManagers.Exchange(m_pPrevious);
}

CMemoryManager* CMemoryManagerSwitcher::CurrentManager() noexcept
{
    return currentManagers.Get();
}

} // namespace Cvx
