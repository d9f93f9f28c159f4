#include <corvexwin/core/extension_module.h>

#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>

#include <cstdlib>
#include <cwchar>
#include <utility>

namespace Ryk {
namespace {

void UnregisterWindowClasses(YEX_MODULE_STATE& state)
{
    const CGlobalLockScope lock(GlobalLockId::UnregisterList);
    wchar_t* name = state.m_szClassesToUnregister;
    while (wchar_t* end = std::wcschr(name, L'\n')) {
        *end = L'\0';
        UnregisterClassW(name, state.m_hModuleInstance);
        name = end + 1;
    }
    state.m_szClassesToUnregister[0] = L'\0';
}

void Unhook(HHOOK& hook)
{
    if (hook)
        UnhookWindowsHookEx(std::exchange(hook, nullptr));
}

} // namespace

void YexTerminateWindowing()
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    UnregisterWindowClasses(*state);

    // TODO(framework): call the application's termination callback with (TRUE, FALSE).

    _YEX_THREAD_STATE* thread = YexGetThreadState();
    // TODO(framework): clear the thread's tool tip when DestroyToolTipCtrl has destroyed it.

    // A DLL leaves the hooks to the program whose thread this is.
    if (!state->m_bIsDll) {
        Unhook(thread->m_hMessageFilterHook);
        Unhook(thread->m_hCreationHook);
    }
}

void YexPostQuitMessage(int exitCode)
{
    // TODO(framework): call the thread's, else the application's, termination callback.
    PostQuitMessage(exitCode);
}

void YexAbort()
{
    YexTerminateWindowing();
    std::abort();
}

} // namespace Ryk
