#include <corvexwin/core/node_blocks.h>

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <cstdint>
#include <new>
#include <utility>

namespace Ryk {

YEX_NODE_BLOCK* YexAllocNodeBlock(YEX_NODE_BLOCK*& chain, UINT count, UINT nodeSize)
{
    if (nodeSize != 0 && count > (SIZE_MAX - sizeof(YEX_NODE_BLOCK)) / nodeSize)
        Cvx::ThrowMemoryException();
    void* memory = Cvx::doAlloc(sizeof(YEX_NODE_BLOCK) + count * nodeSize);
    if (!memory)
        Cvx::ThrowMemoryException();
    chain = new (memory) YEX_NODE_BLOCK{chain};
    return chain;
}

void YexFreeNodeBlocks(YEX_NODE_BLOCK* first) noexcept
{
    while (first)
        Cvx::doFree(std::exchange(first, first->m_pNext));
}

} // namespace Ryk
