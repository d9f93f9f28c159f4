#include <corvexwin/core/block_allocator.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/scopes.h>

#include <corvex/memory.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace Ryk {

CFixedBlockAllocator::CFixedBlockAllocator(UINT elementSize, UINT elementsPerBlock) noexcept
    : m_nElementSize(std::max<UINT>(elementSize, sizeof(Link))),
      m_nElementsPerBlock(std::max<UINT>(elementsPerBlock, 1))
{
    InitializeCriticalSection(&m_section);
}

CFixedBlockAllocator::~CFixedBlockAllocator()
{
    FreeAll();
    DeleteCriticalSection(&m_section);
}

void* CFixedBlockAllocator::Alloc()
{
    const CSectionScope scope(m_section);
    if (!m_pFreeElements)
        AddBlock();
    return std::exchange(m_pFreeElements, m_pFreeElements->next);
}

void CFixedBlockAllocator::AddBlock()
{
    if (m_nElementsPerBlock > (SIZE_MAX - sizeof(Link)) / m_nElementSize)
        Cvx::ThrowMemoryException();

    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    void* block = YexAllocate(sizeof(Link) + m_nElementSize * m_nElementsPerBlock);
    m_pBlockChain = new (block) Link{m_pBlockChain};

    // From the last to the first, so that they are handed out in the order of their addresses.
    std::byte* elements = static_cast<std::byte*>(block) + sizeof(Link);
    for (UINT index = m_nElementsPerBlock; index-- > 0;)
        m_pFreeElements = new (elements + index * m_nElementSize) Link{m_pFreeElements};
}

void CFixedBlockAllocator::Free(void* element) noexcept
{
    if (!element)
        return;

    const CSectionScope scope(m_section);
    m_pFreeElements = new (element) Link{m_pFreeElements};
}

void CFixedBlockAllocator::FreeAll() noexcept
{
    const CSectionScope scope(m_section);
    while (m_pBlockChain)
        Cvx::doFree(std::exchange(m_pBlockChain, m_pBlockChain->next));
    m_pFreeElements = nullptr;
}

} // namespace Ryk
