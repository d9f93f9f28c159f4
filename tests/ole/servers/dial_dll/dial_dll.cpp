// An in-process server.
#include "../dial_objects.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/server_registration.h>

#include <olectl.h>

using namespace Ryk;

namespace Dials {

YEX_INTERFACE_MAP(CDial, Answer::With<&CDial::m_xPersist>(IID_IPersist))

namespace {

COleObjectFactory dials(DialId, CDial::GetThisClass(), FALSE, DialProgId);
COleObjectFactory plates(PlateId, CPlate::GetThisClass(), FALSE, PlateProgId);

/// A DLL's class objects are there as soon as it is loaded.
struct CRegistrar {
    CRegistrar() { COleObjectFactory::RegisterAllFactories(); }
} registrar;

} // namespace
} // namespace Dials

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
    for (const wchar_t* progId : {Dials::DialProgId, Dials::PlateProgId}) {
        const CLSID& classId = progId == Dials::DialProgId ? Dials::DialId : Dials::PlateId;
        YexUnregisterServerClass(classId, progId, progId, progId, OleAppType::Automation);
    }
    return S_OK;
}

} // extern "C"
