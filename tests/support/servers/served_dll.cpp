// What a DLL of served classes adds to the exports of dll_server.cpp: its factories are offered
// as soon as it is loaded, and its unregistration removes each served class's entries.
#include "served_classes.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/ole/object_factory.h>

using namespace Ryk;

Test::CFactoryRegistrar::CFactoryRegistrar()
{
    COleObjectFactory::RegisterAllFactories();
}

extern "C" HRESULT __stdcall DllUnregisterServer()
{
    const YEX_MODULE_STATE_GUARD guard(YexGetOwnModuleState());
    Test::UnregisterServedClasses();
    return S_OK;
}
