#include <corvexwin/core/module_state.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/framework/handle_table.h>

#include "core/state/lifetimes.h"

namespace Ryk {
namespace {

[[gnu::init_priority(StaticOrder::ModuleStates)]] //
constinit CPerProcess<_YEX_BASE_MODULE_STATE>
    baseModuleState;

} // namespace

[[gnu::init_priority(StaticOrder::ModuleStates)]] //
constinit YEX_MODULE_STATE YexControlModuleState(true, YexWndProcControlModule, LibraryVersion,
                                                 true);

YEX_MODULE_THREAD_STATE::YEX_MODULE_THREAD_STATE() : m_pfnAllocationFailed(YexDefaultNewHandler) {}

YEX_MODULE_THREAD_STATE::~YEX_MODULE_THREAD_STATE() noexcept
{
    delete m_pWindowTable;
    delete m_pMenuTable;
    delete m_pDCTable;
    delete m_pGdiTable;
    delete m_pImageListTable;
    while (!m_pendingSocketNotifications.IsEmpty())
        delete static_cast<MSG*>(m_pendingSocketNotifications.RemoveHead());
}

YEX_MODULE_STATE::~YEX_MODULE_STATE()
{
    delete m_pDatabaseEngineState;
    if (m_pTypeLibCaches) {
        m_pTypeLibCaches->RemoveAll(&m_firstTypeLibCache);
        delete m_pTypeLibCaches;
    }
}

_YEX_BASE_MODULE_STATE::_YEX_BASE_MODULE_STATE() noexcept
    : YEX_MODULE_STATE(true, YexWndProcBase, LibraryVersion)
{}

_YEX_BASE_MODULE_STATE::~_YEX_BASE_MODULE_STATE() = default;

void CTypeLibCache::Unlock() noexcept
{
    if (InterlockedDecrement(&m_nLocks) != 0)
        return;

    if (ITypeInfo* info = std::exchange(m_pTypeInfo, nullptr))
        info->Release();
    if (ITypeLib* library = std::exchange(m_pTypeLib, nullptr))
        library->Release();
}

_YEX_BASE_MODULE_STATE* YexGetBaseModuleState()
{
    return baseModuleState.Get();
}

YEX_MODULE_STATE* YexGetModuleState()
{
    YEX_MODULE_STATE* installed = YexGetThreadState()->m_pInstalledModule;
    return installed ? installed : YexGetBaseModuleState();
}

YEX_MODULE_STATE* YexSetModuleState(YEX_MODULE_STATE* state)
{
    return std::exchange(YexGetThreadState()->m_pInstalledModule, state);
}

YEX_MODULE_THREAD_STATE* YexGetModuleThreadState()
{
    return YexGetModuleState()->m_threadState.Get();
}

HINSTANCE YexGetInstanceHandle()
{
    return YexGetModuleState()->m_hModuleInstance;
}

const wchar_t* YexGetAppName()
{
    return YexGetModuleState()->m_pszApplicationName;
}

LRESULT CALLBACK YexWndProcBase(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return YexWndProcInModule(YexGetBaseModuleState(), window, message, wParam, lParam);
}

LRESULT CALLBACK YexWndProcControlModule(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return YexWndProcInModule(&YexControlModuleState, window, message, wParam, lParam);
}

} // namespace Ryk
