// What the registration sources share.
#pragma once

#include <corvexwin/core/api.h>

#include <objbase.h>

namespace Ryk {

/// A GUID in braces, as StringFromGUID2 writes it, with its terminator.
inline constexpr int GuidTextLength = 39;
/// Enough for any 32-bit number in decimal, with its terminator.
inline constexpr int DecimalDigits = 12;
inline constexpr const wchar_t* ClassesKeyName = L"CLSID";

/// FALSE when the text is not the expected length.
BOOL YexGuidText(REFGUID guid, wchar_t (&text)[GuidTextLength]);

/// Deletions of keys that are already gone count as done.
inline BOOL YexDeletionSucceeded(LONG result)
{
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND || result == ERROR_BADKEY;
}

} // namespace Ryk
