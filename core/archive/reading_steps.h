// Reading a stored count of items in steps, so that a damaged count costs no more memory than the
// archive holds: the data ends first, and the read fails there.
#pragma once

#include <windows.h>

#include <algorithm>

namespace Ryk {

/// Items taken at a time at first.
constexpr DWORD ReadingStep = 0x8000;

/// The room to ask for next, holding `held` of `count` items: enough for the step, and doubling,
/// so that growing stays linear.
inline DWORD NextCapacity(DWORD held, DWORD count)
{
    const DWORD step = std::min(count - held, ReadingStep);
    return std::min(count, std::max(held + step, held * 2));
}

} // namespace Ryk
