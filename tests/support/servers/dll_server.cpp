// The exports of an in-process server.
#include "served_classes.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/object_factory.h>

#include <olectl.h>

using namespace Ryk;

Test::CFactoryRegistrar::CFactoryRegistrar()
{
    COleObjectFactory::RegisterAllFactories();
}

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

HRESULT __stdcall DllUnregisterServer()
{
    const YEX_MODULE_STATE_GUARD guard(YexGetOwnModuleState());
    Test::UnregisterServedClasses();
    return S_OK;
}

} // extern "C"
