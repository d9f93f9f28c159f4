#pragma once

#include <corvex/exceptions.h>
#include <corvex/memory.h>

namespace Cvx {

inline void* AllocOrThrow(std::size_t bytes)
{
    void* block = doAlloc(bytes);
    if (!block)
        ThrowMemoryException();
    return block;
}

/// A copy that may outlive the scope of the current memory manager.
inline CUnicodeString LastingCopy(const wchar_t* text)
{
    const CMemoryManagerSwitcher defaultManager(nullptr);
    return text;
}

} // namespace Cvx
