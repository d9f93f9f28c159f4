// A pool of equal-sized elements.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// Thread-safe. Its blocks come from the default memory manager and are kept until FreeAll.
class YEX_API CFixedBlockAllocator {
public:
    // An enumerator, so that it needs no storage in the library.
    enum : UINT { DefaultElementsPerBlock = 64 };

    explicit CFixedBlockAllocator(UINT elementSize,
                                  UINT elementsPerBlock = DefaultElementsPerBlock) noexcept;
    CFixedBlockAllocator(const CFixedBlockAllocator&) = delete;
    CFixedBlockAllocator& operator=(const CFixedBlockAllocator&) = delete;
    ~CFixedBlockAllocator();

    /// Raises Cvx::CMemoryException.
    void* Alloc();
    /// Accepts null.
    void Free(void* element) noexcept;
    /// Frees every block, with the elements that are still in use.
    void FreeAll() noexcept;

private:
    /// The first word of a block, and of a free element.
    struct Link {
        Link* next;
    };

    void AddBlock();

    UINT m_nElementSize;
    UINT m_nElementsPerBlock;
    Link* m_pBlockChain = nullptr;
    Link* m_pFreeElements = nullptr;
    CRITICAL_SECTION m_section;
};

} // namespace Ryk
