// Reading a stored count of items in steps, so that a damaged count costs no more memory than the
// archive holds: the data ends first, and the read fails there.
#pragma once

#include <corvexwin/core/archive.h>

#include <windows.h>

#include <algorithm>
#include <vector>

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

/// Reads the `count` bytes that the archive says follow, growing the buffer as they arrive;
/// false when it holds fewer, with what it held in `bytes`.
inline bool ReadStoredBytes(CArchive& archive, DWORD count, std::vector<BYTE>& bytes)
{
    bytes.clear();
    DWORD held = 0;
    while (held < count) {
        bytes.resize(NextCapacity(held, count));
        const UINT wanted = static_cast<UINT>(bytes.size()) - held;
        const UINT read = archive.Read(bytes.data() + held, wanted);
        held += read;
        if (read < wanted) {
            bytes.resize(held);
            return false;
        }
    }
    return true;
}

} // namespace Ryk
