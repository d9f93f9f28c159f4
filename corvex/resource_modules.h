#pragma once

#include <corvex/unicode_string.h>

namespace Cvx {

/// Asks the registered modules, newest first, for the text of a named error or message.
bool LoadNamedText(const wchar_t* name, CUnicodeString& text);

} // namespace Cvx
