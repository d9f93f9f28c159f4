#pragma once

#include <corvexwin/ole/interface_map.h>

namespace Ryk {

/// The IDispatch of a command target, over its dispatch maps. Unlike other parts, its methods do
/// not switch to the owner's module state: only the member calls do.
class COleDispatchImpl final : public CInterfacePart<CCmdTarget, IDispatch> {
public:
    using CInterfacePart::CInterfacePart;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* excepInfo, UINT* argumentError) override;

    /// Cuts off the owner's clients, as CCmdTarget::DisconnectClients.
    virtual void Disconnect();

    CCmdTarget& Target() const noexcept { return Owner(); }

    /// Returns the flag's previous value.
    static BOOL SetResultExpected(CCmdTarget& target, BOOL expected) noexcept;

    /// Whether the interface is one of these parts.
    static bool IsOurs(IDispatch* dispatch) noexcept;
};

} // namespace Ryk
