// The kind of system, for code that runs before the system data are set up.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

inline bool SystemIsNtFamily() noexcept
{
    constexpr DWORD notNt = 0x80000000;
    return (GetVersion() & notNt) == 0;
}

inline bool SystemIsWin32s() noexcept
{
    constexpr BYTE firstVersionWithThreads = 4;
    return !SystemIsNtFamily() && LOBYTE(GetVersion()) < firstVersionWithThreads;
}

/// The system's version in one word, major version high: 0x0400 for version 4.0.
inline WORD SystemVersionWord() noexcept
{
    const DWORD version = GetVersion();
    return MAKEWORD(HIBYTE(LOWORD(version)), LOBYTE(LOWORD(version)));
}

} // namespace Ryk
