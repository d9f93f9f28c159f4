// Questions about files and paths.
#pragma once

#include <corvex/unicode_string.h>

namespace Cvx::FileSystem {

/// The access mode that asks only whether a file (not a folder) exists at the path.
inline constexpr DWORD AccessExisting = 0xFF00FF00;

/// Whether the path allows the access of the mode. The only mode there is is AccessExisting;
/// any other is an internal error and gives false.
CVX_API bool AccessFile(const CUnicodeString& path, DWORD mode);

/// The full path, with slashes turned into backslashes and without a backslash at the end unless
/// the path is a root ("C:\"). The empty path stays empty; a path that the system cannot make
/// full is returned with its slashes turned. Raises CMemoryException.
CVX_API CUnicodeString NormalizePath(const CUnicodeString& path);

} // namespace Cvx::FileSystem
