// Narrow text of the system's code page, as UTF-16.
#pragma once

#include <corvexwin/core/api.h>

#include <corvex/unicode_string.h>

/// Converts the text from the system code page into `result` and returns `result`. Null gives
/// the empty string. Raises Cvx::CMemoryException.
YEX_API Cvx::CUnicodeString& YexUnicodeFromAnsi(const char* text, Cvx::CUnicodeString& result);
