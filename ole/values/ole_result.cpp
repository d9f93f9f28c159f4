#include <corvexwin/ole/variant_value.h>

#include <corvexwin/ole/ole_exception.h>

#include <corvex/exceptions.h>

namespace Ryk {

HRESULT YexCheckOleResult(HRESULT result)
{
    if (result == E_OUTOFMEMORY)
        Cvx::ThrowMemoryException();
    if (FAILED(result))
        YexThrowOleException(result);
    return result;
}

} // namespace Ryk
