#include <corvexwin/core/extension_module.h>

#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/tool_tip_ctrl.h>
#include <corvexwin/framework/win_app.h>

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

void CallTerminationCallback(CWinThread* thread, BOOL revokeOnly)
{
    if (thread && thread->m_pfnTerminationCallback)
        thread->m_pfnTerminationCallback(TRUE, revokeOnly);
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

    CallTerminationCallback(state->m_pApplication, FALSE);

    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (thread->m_pToolTip && thread->m_pToolTip->DestroyToolTipCtrl())
        thread->m_pToolTip = nullptr;

    // A DLL leaves the hooks to the program whose thread this is.
    if (!state->m_bIsDll) {
        Unhook(thread->m_hMessageFilterHook);
        Unhook(thread->m_hCreationHook);
    }
}

void YexPostQuitMessage(int exitCode)
{
    CallTerminationCallback(YexGetThread(), TRUE);
    PostQuitMessage(exitCode);
}

void YexAbort()
{
    YexTerminateWindowing();
    std::abort();
}

} // namespace Ryk
