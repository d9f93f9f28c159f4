// Making the tables, the locks on their temporary wrappers, and the safety pool.
#include "framework/windows/handles/temporary_wrapper.h"
#include <corvexwin/core/module_state.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/scopes.h>

#include <corvex/memory.h>

#include <cstdlib>
#include <malloc.h>
#include <utility>

#include "framework/windows/creation/current_thread.h"

namespace Ryk {
namespace {

/// The tables in the order in which idle time empties them.
CHandleTable* YEX_MODULE_THREAD_STATE::*const tablesInDeletionOrder[] = {
    &YEX_MODULE_THREAD_STATE::m_pGdiTable,       &YEX_MODULE_THREAD_STATE::m_pDCTable,
    &YEX_MODULE_THREAD_STATE::m_pMenuTable,      &YEX_MODULE_THREAD_STATE::m_pWindowTable,
    &YEX_MODULE_THREAD_STATE::m_pImageListTable,
};

/// What a safety-pool block costs besides the bytes asked for.
constexpr std::size_t SafetyPoolOverhead = 4;

/// Makes the thread's reserve as large as the application wants it, or else as large as it was.
void RefillSafetyPool()
{
    const CWinApp* application = YexGetModuleState()->m_pApplication;
    if (!application)
        return;
    const std::size_t wanted = application->m_nSafetyPoolBytes;
    void*& pool = YexGetThreadState()->m_pSafetyPool;
    if (wanted == 0 || (pool && _msize(pool) >= wanted))
        return;
    const std::size_t old = pool ? _msize(pool) : 0;
    std::free(std::exchange(pool, nullptr));
    pool = std::malloc(wanted);
    if (!pool && old)
        pool = std::malloc(old);
}

} // namespace

CHandleTable* YexGetHandleTable(const YEX_HANDLE_TABLE_KIND& kind, BOOL create)
{
    YEX_MODULE_THREAD_STATE* state = YexGetModuleThreadState();
    CHandleTable*& table = state->*kind.m_pSlot;
    if (!table && create) {
        const CScopedValue handler(state->m_pfnAllocationFailed, YexSafetyPoolNewHandler);
        table = new CHandleTable(kind.m_pfnTemporaryClass(), kind.m_nHandleOffset, kind.m_nHandles);
    }
    return table;
}

void YexLockTempMaps()
{
    ++YexGetModuleThreadState()->m_nTemporaryLocks;
}

BOOL YexUnlockTempMaps(BOOL deleteTemporaries)
{
    YEX_MODULE_THREAD_STATE* state = YexGetModuleThreadState();
    if (state->m_nTemporaryLocks == 0)
        return FALSE;
    if (--state->m_nTemporaryLocks > 0)
        return TRUE;

    if (deleteTemporaries) {
        CWinThread* thread = YexGetThread();
        if (deleteTemporaries != -1 && thread && thread->m_pfnTerminationCallback)
            thread->m_pfnTerminationCallback(FALSE, FALSE);
        for (CHandleTable* YEX_MODULE_THREAD_STATE::*slot : tablesInDeletionOrder)
            (state->*slot)->DeleteTemp();
    }
    RefillSafetyPool();
    return FALSE;
}

int YexSafetyPoolNewHandler(std::size_t bytes)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (!thread->m_pSafetyPool)
        Cvx::ThrowMemoryException();

    const std::size_t given = bytes + SafetyPoolOverhead;
    const std::size_t size = _msize(thread->m_pSafetyPool);
    if (given < size && _expand(thread->m_pSafetyPool, size - given))
        return 1;
    std::free(std::exchange(thread->m_pSafetyPool, nullptr));
    return 1;
}

} // namespace Ryk
