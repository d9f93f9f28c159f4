// Reading a stored count of items in steps, so that a damaged count costs no more memory than the
// archive holds: the data ends first, and the read fails there.
#pragma once

#include <corvexwin/core/archive.h>
#include <corvexwin/core/arrays.h>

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

/// Reads the `count` bytes that a source says follow, growing `bytes` as they arrive; `read`
/// (destination, wanted) answers how many it gave. False when the source holds fewer, with what
/// it held in `bytes`. Memory that cannot be had raises the memory exception.
template <class Read>
bool ReadBytesInSteps(DWORD count, CByteArray& bytes, Read&& read)
{
    bytes.RemoveAll();
    DWORD held = 0;
    while (held < count) {
        bytes.SetSize(static_cast<int>(NextCapacity(held, count)));
        const UINT wanted = static_cast<UINT>(bytes.GetSize()) - held;
        const UINT got = read(bytes.GetData() + held, wanted);
        held += got;
        if (got < wanted) {
            bytes.SetSize(static_cast<int>(held));
            return false;
        }
    }
    return true;
}

/// The bytes that the archive says follow, read as above.
inline bool ReadStoredBytes(CArchive& archive, DWORD count, CByteArray& bytes)
{
    return ReadBytesInSteps(count, bytes,
                            [&](BYTE* into, UINT wanted) { return archive.Read(into, wanted); });
}

} // namespace Ryk
