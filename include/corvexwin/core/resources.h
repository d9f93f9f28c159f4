// Finding resources: first in the base library's registered modules, then in the current module.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// The module to load a resource from. For RT_STRING the name is the id of the string itself.
YEX_API HINSTANCE YexFindResourceHandle(const wchar_t* name, const wchar_t* type);

/// Returns the number of characters loaded. A missing string gives 0 and an empty buffer.
YEX_API int YexLoadString(UINT id, wchar_t* buffer, UINT capacity);

} // namespace Ryk
