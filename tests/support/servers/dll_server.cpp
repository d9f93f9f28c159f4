// The exports that every in-process server of the tests shares. DllUnregisterServer is each
// server's own: what it removes differs (served_dll.cpp gives the served classes' one).
#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/object_factory.h>

#include <olectl.h>

using namespace Ryk;

extern "C" {

HRESULT __stdcall DllGetClassObject(REFCLSID classId, REFIID iid, void** object)
{
    const YEX_MODULE_STATE_GUARD guard(YexGetOwnModuleState());
    return YexGetClassObject(classId, iid, object);
}

HRESULT __stdcall DllCanUnloadNow()
{
    const YEX_MODULE_STATE_GUARD guard(YexGetOwnModuleState());
    return YexCanUnloadModule();
}

HRESULT __stdcall DllRegisterServer()
{
    const YEX_MODULE_STATE_GUARD guard(YexGetOwnModuleState());
    return COleObjectFactory::UpdateAllRegistrations(TRUE) ? S_OK : SELFREG_E_CLASS;
}

} // extern "C"
