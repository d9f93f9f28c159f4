// A control's properties as named values in a container's property bag.
#include <corvexwin/olectl/prop_exchange.h>

#include "olectl/persistence/persistence_internal.h"

namespace Ryk {

STDMETHODIMP COleControl::XPersistPropertyBag::GetClassID(CLSID* classId)
{
    return ComMethod([&](COleControl& control) { return control.GetClassID(classId); });
}

STDMETHODIMP COleControl::XPersistPropertyBag::InitNew()
{
    return ComMethod([](COleControl& control) {
        control.InitializeNewState();
        return S_OK;
    });
}

STDMETHODIMP COleControl::XPersistPropertyBag::Load(IPropertyBag* bag, IErrorLog* log)
{
    return ComMethod([&](COleControl& control) {
        HRESULT result = S_OK;
        try {
            CPropbagPropExchange exchange(bag, log, TRUE);
            control.DoPropExchange(&exchange);
        } catch (Cvx::CException* failure) {
            failure->Delete();
            result = E_FAIL;
        }
        control.BoundPropertyChanged(DISPID_UNKNOWN);
        control.InvalidateControl(nullptr, TRUE);
        // Unlike the other loads, a bag leaves the loaded-since-site bit as it was.
        control.m_nState &= ~ControlState::Modified;
        control.m_nState |= ControlState::Initialized;
        YexEmptyAmbientCache();
        return result;
    });
}

STDMETHODIMP COleControl::XPersistPropertyBag::Save(IPropertyBag* bag, BOOL clearDirty,
                                                    BOOL saveAll)
{
    return ComMethod([&](COleControl& control) {
        HRESULT result = S_OK;
        try {
            CPropbagPropExchange exchange(bag, nullptr, FALSE, saveAll);
            control.DoPropExchange(&exchange);
        } catch (Cvx::CException* failure) {
            failure->Delete();
            result = E_FAIL;
        }
        if (clearDirty && SUCCEEDED(result))
            control.SetModifiedFlag(FALSE);
        return result;
    });
}

} // namespace Ryk
