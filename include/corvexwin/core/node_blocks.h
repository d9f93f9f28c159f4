// The storage of lists and maps: nodes taken from blocks, and positions that name them.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// Where an iteration over a list or a map stands: the address of a node. Null means that there
/// is no element there.
struct YEX_POSITION_NODE;
using YEX_POSITION = YEX_POSITION_NODE*;

/// One allocation of nodes, linked to the block made before it. The nodes follow the link.
struct YEX_NODE_BLOCK {
    YEX_NODE_BLOCK* m_pNext;

    void* Nodes() noexcept { return this + 1; }
};

/// Allocates a block of count nodes of that size, puts it at the front of the chain and returns
/// it. Raises Cvx::CMemoryException and leaves the chain as it was.
YEX_API YEX_NODE_BLOCK* YexAllocNodeBlock(YEX_NODE_BLOCK*& chain, UINT count, UINT nodeSize);

/// Frees the block and all the blocks made before it. Accepts null.
YEX_API void YexFreeNodeBlocks(YEX_NODE_BLOCK* first) noexcept;

} // namespace Ryk
