// An in-process server of gauges.
#include "../gauge_maps.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/server_registration.h>

#include <olectl.h>

using namespace Ryk;

namespace Gauges {
namespace {

COleObjectFactory gauges(GaugeDllId, CGauge::GetThisClass(), FALSE, GaugeDllProgId);

/// A DLL's class objects are there as soon as it is loaded.
struct CRegistrar {
    CRegistrar() { COleObjectFactory::RegisterAllFactories(); }
} registrar;

} // namespace
} // namespace Gauges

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
    YexUnregisterServerClass(Gauges::GaugeDllId, Gauges::GaugeDllProgId, Gauges::GaugeDllProgId,
                             Gauges::GaugeDllProgId, OleAppType::Automation);
    return S_OK;
}

} // extern "C"
