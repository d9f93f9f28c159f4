// What a currency, date or span value holds besides its number.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// Stored as 32 bits in archives.
enum class ValueStatus : LONG { Valid = 0, Invalid = 1, Null = 2 };

} // namespace Ryk
