#include "ole/com/inner_unknown.h"

namespace Ryk {

STDMETHODIMP CInnerUnknown::QueryInterface(REFIID iid, void** object)
{
    return ComMethod([&](CCmdTarget& target) {
        if (!object || iid != IID_IUnknown)
            return target.QuerySelf(iid, object);
        *object = NewReference();
        return S_OK;
    });
}

STDMETHODIMP_(ULONG) CInnerUnknown::AddRef()
{
    return Owner().AddRefSelf();
}

STDMETHODIMP_(ULONG) CInnerUnknown::Release()
{
    return ComMethodOr(ULONG{0}, [](CCmdTarget& target) { return target.ReleaseSelf(); });
}

} // namespace Ryk
