// Keeps what a test shows on the screen for a while, for a picture of it.
#pragma once

#include <support/testing.h>

#include <windows.h>

#include <cstdlib>

namespace Boxes {

inline constexpr DWORD MillisecondsPerSecond = 1000;

/// Dispatches messages for the seconds that CORVEXWIN_HOLD_SECONDS gives; returns at once when
/// it is not set.
inline void HoldForPicture()
{
    const char* seconds = std::getenv("CORVEXWIN_HOLD_SECONDS");
    if (!seconds)
        return;
    const DWORD held = static_cast<DWORD>(std::atoi(seconds)) * MillisecondsPerSecond;
    Test::PumpUntil([] { return false; }, held);
}

} // namespace Boxes
