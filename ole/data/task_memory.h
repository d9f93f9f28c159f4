#pragma once

#include <corvexwin/core/owned_handle.h>

#include <objbase.h>

namespace Ryk {

/// A text that COM handed over in task memory, freed at the end of the owner's scope.
using CTaskMemText = COwnedHandle<wchar_t*, ::CoTaskMemFree>;

} // namespace Ryk
