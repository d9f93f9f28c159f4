#include <corvexwin/ole/holders.h>

#include <corvex/exceptions.h>

namespace Ryk {

CBstrHolder YexMakeBstr(const wchar_t* text)
{
    CBstrHolder copy(SysAllocString(text));
    if (text && !copy)
        Cvx::ThrowMemoryException();
    return copy;
}

} // namespace Ryk
