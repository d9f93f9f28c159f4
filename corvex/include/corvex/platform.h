// The Windows API as all of Corvex and its users see it.
#pragma once

#if !defined(UNICODE) || !defined(_UNICODE)
#error "All text is UTF-16: define UNICODE and _UNICODE."
#endif

#include <windows.h>

#ifdef CVX_BUILDING_LIBRARY
#define CVX_API __declspec(dllexport)
#else
#define CVX_API __declspec(dllimport)
#endif

/// Marks what belongs to namespace Cvx but is defined by the framework's DLL.
#ifdef YEX_BUILDING_LIBRARY
#define CVX_FRAMEWORK_API __declspec(dllexport)
#else
#define CVX_FRAMEWORK_API __declspec(dllimport)
#endif

namespace Cvx {

/// The version of the base library that is loaded.
CVX_API int GetCorvaneVersion();

} // namespace Cvx
