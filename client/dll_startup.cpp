// The start and the end of an ordinary DLL. Each function that it exports begins with
//
//     const Ryk::YEX_MODULE_STATE_GUARD guard(Ryk::YexGetOwnModuleState());
#include "own_module.h"

#include <corvexwin/core/bridge.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/win_app.h>

namespace Ryk {
namespace {

// Constructed ahead of the DLL's other static objects, and so destroyed after them.
[[gnu::init_priority(BeforeAllStatics)]] COwnModule dll(true);

BOOL StartApplication(HINSTANCE instance)
{
    static wchar_t noCommandLine[] = L"";
    YexInitModule(instance, nullptr, noCommandLine, 0);
    CWinApp* application = dll.State()->m_pApplication;
    // A DLL without an application object counts as started. Otherwise InitInstance decides, and
    // FALSE travels through DllMain and makes the load fail.
    return !application || application->InitInstance();
}

void EndApplication()
{
    if (CWinApp* application = dll.State()->m_pApplication)
        application->ExitInstance();
    YexLockTempMaps();
    YexUnlockTempMaps(TRUE);
    YexTerminateWindowing();
}

BOOL OnLoaderEvent(HINSTANCE instance, DWORD reason)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // The DLL's static constructors have run before this event arrives. The module is left
        // here, and the guard then covers just StartApplication.
        dll.Leave();
        const YEX_MODULE_STATE_GUARD guard(dll.State());
        return StartApplication(instance);
    }
    if (reason == DLL_PROCESS_DETACH) {
        // Entered without a guard, so the state is not put back on return: the DLL's static
        // destructors run after this event.
        dll.Enter();
        EndApplication();
    }
    return TRUE;
}

} // namespace

YEX_MODULE_STATE* YexGetOwnModuleState()
{
    return dll.State();
}

} // namespace Ryk

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/)
{
    try {
        // An exception must not pass into the system's loader, so it is consumed and reported as
        // FALSE.
        return Ryk::OnLoaderEvent(instance, reason);
    } catch (...) {
        Ryk::YexConsumeCurrentException();
        return FALSE;
    }
}
