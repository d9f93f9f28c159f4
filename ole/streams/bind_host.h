#pragma once

#include <corvexwin/ole/moniker_file.h>

namespace Ryk {

/// Makes URL monikers and binds them to storage with a fresh bind context.
class _YexBindHost : public CCmdTarget {
    YEX_RUNTIME_CLASS(_YexBindHost, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    _YexBindHost() = default;

private:
    struct XBindHost : CInterfacePart<_YexBindHost, IBindHost> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP CreateMoniker(LPOLESTR name, IBindCtx* context, IMoniker** moniker,
                                   DWORD reserved) override;
        STDMETHODIMP MonikerBindToStorage(IMoniker* moniker, IBindCtx* context,
                                          IBindStatusCallback* callback, REFIID iid,
                                          void** object) override;
        STDMETHODIMP MonikerBindToObject(IMoniker* moniker, IBindCtx* context,
                                         IBindStatusCallback* callback, REFIID iid,
                                         void** object) override;
    } m_xBindHost{this};

    friend IBindHost* YexCreateDefaultBindHost();
};

} // namespace Ryk
