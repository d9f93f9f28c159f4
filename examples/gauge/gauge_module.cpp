// The gauge DLL: its application object, the class objects of the control and of its page,
// their registry entries, and the exports that COM and regsvr32 call. The stock pages that the
// gauge lists come with its application object.
#include "gauge_control.h"
#include "gauge_ids.h"
#include "gauge_page.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/olectl.h>

#include <olectl.h>

using namespace Ryk;

namespace Gauge {
namespace {

// The gauge registers with both flags, its page with Apartment alone.
constexpr UINT ControlFlags = ControlRegistration::Insertable | ControlRegistration::Apartment;

// Pairs the gauge's class id with its runtime class and writes or removes its registry entries.
class CGaugeFactory : public COleObjectFactory {
public:
    CGaugeFactory() : COleObjectFactory(ControlId, CGauge::GetThisClass(), FALSE, ProgId) {}

    BOOL UpdateRegistration(BOOL registering) override
    {
        const HINSTANCE instance = YexGetInstanceHandle();
        // The type library goes first, and && stops at a failure, so the class entries stay if the
        // library cannot be removed.
        if (!registering)
            return YexUnregisterTypeLib(LibraryId, MajorVersion, MinorVersion) &&
                   YexUnregisterClass(ControlId, ProgId);
        // The control class is registered only once the type library is. CGauge::MiscStatus is
        // also what GetMiscStatus returns, so the registry and a running gauge give the same
        // status bits.
        return YexRegisterTypeLib(instance, LibraryId) &&
               YexRegisterControlClass(instance, ControlId, ProgId, IDS_GAUGE_TYPE_NAME,
                                       IDB_GAUGE_TOOLBOX, ControlFlags, CGauge::MiscStatus,
                                       LibraryId, MajorVersion, MinorVersion);
    }
};

class CGaugePageFactory : public COleObjectFactory {
public:
    CGaugePageFactory() : COleObjectFactory(PageId, CGaugePage::GetThisClass(), FALSE, PageProgId)
    {}

    BOOL UpdateRegistration(BOOL registering) override
    {
        if (!registering)
            return YexUnregisterClass(PageId, nullptr);
        return YexRegisterPropertyPageClass(YexGetInstanceHandle(), PageId, IDS_GAUGE_PAGE_NAME,
                                            ControlRegistration::Apartment);
    }
};

// Objects in one file are constructed in the order they are written, so both factories exist
// before the module object, and they are destroyed after it.
CGaugeFactory gaugeFactory;
CGaugePageFactory pageFactory;
COleControlModule module;

} // namespace
} // namespace Gauge

extern "C" {

HRESULT __stdcall DllGetClassObject(REFCLSID classId, REFIID iid, void** object)
{
    // The guard lives until the function returns, so the framework call runs inside this DLL's own
    // module state. The other exports need it too.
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
    // Whatever entry failed, the caller gets the one code SELFREG_E_CLASS.
    return COleObjectFactory::UpdateAllRegistrations(TRUE) ? S_OK : SELFREG_E_CLASS;
}

HRESULT __stdcall DllUnregisterServer()
{
    const YEX_MODULE_STATE_GUARD guard(YexGetOwnModuleState());
    return COleObjectFactory::UpdateAllRegistrations(FALSE) ? S_OK : SELFREG_E_CLASS;
}

} // extern "C"
