#pragma once

#include <corvexwin/ole/interface_map.h>

namespace Ryk {

/// The IUnknown through which an aggregating object holds a command target. Unlike every other
/// part, it counts on the target itself.
class CInnerUnknown final : public CInterfacePart<CCmdTarget, IUnknown> {
public:
    using CInterfacePart::CInterfacePart;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
};

} // namespace Ryk
