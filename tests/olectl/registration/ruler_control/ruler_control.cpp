// An in-process server of one control class, registered as controls are, type library and all.
#include "../ruler_ids.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/olectl.h>

#include <olectl.h>

using namespace Ryk;

namespace Ruler {
namespace {

constexpr DWORD MiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;

class CRuler : public COleControl {
    YEX_CREATABLE_CLASS(CRuler, COleControl)
    YEX_HAS_DISPATCH

public:
    CRuler() { InitializeIIDs(&DispatchId, &EventsId); }

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = ClassId;
        return S_OK;
    }
    UINT GetUserTypeNameID() override { return TypeNameId; }
    DWORD GetMiscStatus() override { return MiscStatus; }
};

YEX_DISPATCH_MAP(CRuler, StockProp::BorderStyle(), StockProp::Caption())

class CRulerFactory : public COleObjectFactory {
public:
    CRulerFactory() : COleObjectFactory(ClassId, CRuler::GetThisClass(), FALSE, ProgId) {}

    BOOL UpdateRegistration(BOOL registering) override
    {
        const HINSTANCE instance = YexGetInstanceHandle();
        if (!registering)
            return YexUnregisterTypeLib(LibraryId, MajorVersion, MinorVersion) &&
                   YexUnregisterClass(ClassId, ProgId);
        const UINT flags = ControlRegistration::Insertable | ControlRegistration::Apartment;
        return YexRegisterTypeLib(instance, LibraryId) &&
               YexRegisterControlClass(instance, ClassId, ProgId, TypeNameId, BitmapId, flags,
                                       MiscStatus, LibraryId, MajorVersion, MinorVersion);
    }
};

CRulerFactory factory;
COleControlModule module;

} // namespace
} // namespace Ruler

// The shared exports serve the rest; unregistering is this server's own, since it must also remove
// its type library, which the factory's registration does.
extern "C" HRESULT __stdcall DllUnregisterServer()
{
    const YEX_MODULE_STATE_GUARD guard(YexGetOwnModuleState());
    return COleObjectFactory::UpdateAllRegistrations(FALSE) ? S_OK : SELFREG_E_CLASS;
}
