// What the library's wrapper classes need to have handle tables: a temporary class with a pool,
// and the accessor of a thread's table.
#pragma once

#include <corvexwin/core/block_allocator.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/handle_table.h>

#include "core/state/lifetimes.h"

#include <cstddef>

namespace Ryk {

/// The base of a temporary wrapper class `Self` of `Base`: its objects live in a process-wide
/// pool of 64-element blocks, which goes back to the heap only when the library unloads.
///
///     class CTempDC : public CTemporaryWrapper<CDC, CTempDC> {
///         YEX_CREATABLE_CLASS(CTempDC, CDC)
///     };
template <class Base, class Self>
class CTemporaryWrapper : public Base {
public:
    static void* operator new(std::size_t) { return s_pool.Alloc(); }
    static void operator delete(void* block) noexcept { s_pool.Free(block); }

private:
    [[gnu::init_priority(StaticOrder::Pools)]] static inline CFixedBlockAllocator s_pool{
        sizeof(Self)};
};

/// How the table of one kind of handle is made.
struct YEX_HANDLE_TABLE_KIND {
    CHandleTable* YEX_MODULE_THREAD_STATE::*m_pSlot;
    CRuntimeClass* (*m_pfnTemporaryClass)();
    /// Where the handle fields lie in a wrapper, and how many there are.
    std::size_t m_nHandleOffset;
    int m_nHandles;
};

/// The calling thread's table of that kind in the current module; made when `create` is set.
CHandleTable* YexGetHandleTable(const YEX_HANDLE_TABLE_KIND& kind, BOOL create);

} // namespace Ryk
