#include <corvexwin/core/resources.h>

#include <corvexwin/core/module_state.h>

#include <corvex/resources.h>

namespace Ryk {

HINSTANCE YexFindResourceHandle(const wchar_t* name, const wchar_t* type)
{
    const HINSTANCE registered = Cvx::FindResourceW(name, type);
    return registered ? registered : YexGetModuleState()->m_hResources;
}

int YexLoadString(UINT id, wchar_t* buffer, UINT capacity)
{
    // Given no room, the system would store a pointer in the buffer.
    if (capacity == 0)
        return 0;

    const HINSTANCE module = YexFindResourceHandle(MAKEINTRESOURCEW(id), RT_STRING);
    const int length = ::LoadStringW(module, id, buffer, capacity);
    if (length == 0)
        buffer[0] = L'\0';
    return length;
}

} // namespace Ryk
