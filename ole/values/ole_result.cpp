#include <corvexwin/ole/variant_value.h>

#include <corvex/exceptions.h>

namespace Ryk {

HRESULT YexCheckOleResult(HRESULT result)
{
    if (result == E_OUTOFMEMORY)
        Cvx::ThrowMemoryException();
    if (FAILED(result)) {
        // TODO(ole): YexThrowOleException, which also throws the framework's OLE exception.
        Cvx::ThrowCOMException(result, static_cast<IErrorInfo*>(nullptr));
    }
    return result;
}

} // namespace Ryk
