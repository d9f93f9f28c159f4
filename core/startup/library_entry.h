#pragma once

#include <corvexwin/core/extension_module.h>

namespace Ryk {

/// The handle of CorvexWin.dll.
HINSTANCE YexGetLibraryInstance();

/// The library's own record in the chain of extension libraries.
YEX_EXTENSION_MODULE& YexGetLibraryExtension() noexcept;

} // namespace Ryk
