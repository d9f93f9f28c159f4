// The block of a long binary value, as reading and exchanging it grows it. Private to the library.
#pragma once

#include <corvexwin/db/long_binary.h>

namespace Ryk::LongBinaryBlock {

/// Makes the value's block hold at least `minimum` bytes: a new block of `size` bytes where it has
/// none, its own grown to `size` where it is smaller. Raises Cvx::CMemoryException, and leaves a
/// block that cannot grow as it was.
void Reserve(CLongBinary& value, DWORD minimum, DWORD size);

} // namespace Ryk::LongBinaryBlock
