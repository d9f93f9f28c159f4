// Allocation through switchable memory managers.
#pragma once

#include <corvex/platform.h>

#include <cstddef>

namespace Cvx {

/// Memory of the calling thread's current manager, or null. The default manager is the C
/// runtime's heap, so its blocks may also be given to `free` or to a program's own `delete`.
CVX_API void* doAlloc(std::size_t bytes) noexcept;

/// Returns a block to the manager that it came from, on any thread. Accepts null.
CVX_API void doFree(void* block) noexcept;

/// A source of memory. A manager must outlive its blocks, unless they are the C runtime's.
class CVX_API CMemoryManager {
public:
    CMemoryManager() = default;
    CMemoryManager(const CMemoryManager&) = delete;
    CMemoryManager& operator=(const CMemoryManager&) = delete;
    virtual ~CMemoryManager();

    /// A block, or null.
    virtual void* Alloc(std::size_t bytes) noexcept = 0;
    /// May be called on any thread.
    virtual void Free(void* block) noexcept = 0;
};

/// The C runtime's heap.
class CVX_API CRuntimeHeapManager : public CMemoryManager {
public:
    void* Alloc(std::size_t bytes) noexcept override;
    void Free(void* block) noexcept override;
};

/// Makes a manager the calling thread's current one for a scope. Null selects the default.
class CVX_API CMemoryManagerSwitcher {
public:
    explicit CMemoryManagerSwitcher(CMemoryManager* manager) noexcept;
    CMemoryManagerSwitcher(const CMemoryManagerSwitcher&) = delete;
    CMemoryManagerSwitcher& operator=(const CMemoryManagerSwitcher&) = delete;
    ~CMemoryManagerSwitcher();

    /// Null while the default manager is current.
    static CMemoryManager* CurrentManager() noexcept;

private:
    CMemoryManager* m_pPrevious;
};

} // namespace Cvx
