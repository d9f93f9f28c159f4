/*
 * Gives the tests' controls a module state whose window procedure makes that state current before
 * passing a message to YexWndProc, and keeps class objects registered with COM while a
 * RegisteredClass lives.
 */
#include "control_classes.h"

#include <corvexwin/framework/wnd.h>

using namespace Ryk;

namespace Test {

namespace {

LRESULT CALLBACK ControlModuleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const YEX_MODULE_STATE_GUARD guard(&ControlModule());
    return YexWndProc(window, message, wParam, lParam);
}

} // namespace

YEX_MODULE_STATE& ControlModule()
{
    // Built on the first call and shared by later ones; each call sets both handles to the running
    // program's module.
    static YEX_MODULE_STATE state(true, &ControlModuleProcedure, LibraryVersion);
    state.m_hModuleInstance = GetModuleHandleW(nullptr);
    state.m_hResources = state.m_hModuleInstance;
    return state;
}

RegisteredClass::RegisteredClass(REFCLSID classId, IClassFactory* factory)
{
    // COM must already be started here; the cookie received is what the destructor revokes by.
    REQUIRE(CoRegisterClassObject(classId, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &m_dwCookie) == S_OK);
}

RegisteredClass::~RegisteredClass()
{
    CoRevokeClassObject(m_dwCookie);
}

} // namespace Test
