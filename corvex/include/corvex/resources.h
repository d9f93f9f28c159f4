// The modules in which resources are looked for.
#pragma once

#include <corvex/unicode_string.h>

namespace Cvx {

/// Puts a module at the front of the search order. No load reference is taken: remove the module
/// before it is unloaded. Both functions may be called under the loader lock.
CVX_API void AddNotUnloadingResourceModule(HINSTANCE module);
CVX_API void RemoveResourceModule(HINSTANCE module) noexcept;

/// The most recently registered module that holds the resource, or null. For RT_STRING the name
/// is the id of a string, not that of its block.
CVX_API HINSTANCE FindResourceW(const wchar_t* name, const wchar_t* type) noexcept;

/// Loads a string of a registered module or, failing that, of the program.
CVX_API bool LoadStringW(UINT id, CUnicodeString& text);

} // namespace Cvx
