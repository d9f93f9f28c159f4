/*
 * Times a million DWORDs streamed through an archive over a memory file against a loop that copies
 * them one at a time. Both cases prepare their buffers once, and each round rewinds the file, so
 * that repeated rounds cover the same 4,000,000 bytes.
 */
#include "bench.h"

#include <corvexwin/core/archive.h>
#include <corvexwin/core/mem_file.h>

#include <cstring>
#include <vector>

namespace {

constexpr DWORD Values = 1'000'000;
constexpr UINT Bytes = Values * sizeof(DWORD);

// The floor: each value copied on its own into or out of a block.
void CopyEach(BYTE* to, const BYTE* from)
{
    for (DWORD index = 0; index < Values; ++index) {
        std::memcpy(to, from, sizeof(DWORD));
        to += sizeof(DWORD);
        from += sizeof(DWORD);
        // The memory clobber in Keep forces each four-byte store to happen; without it the loop
        // could be merged into one block copy.
        Bench::Keep(to);
    }
}

const Bench::Case archiveWrite("archive-write", 5.0, [] {
    std::vector<BYTE> source(Bytes);
    std::vector<BYTE> target(Bytes);
    Ryk::CMemFile file(Bytes);
    Bench::Compare(
        [&] {
            file.SeekToBegin();
            Ryk::CArchive archive(&file, Ryk::CArchive::Store);
            for (DWORD value = 0; value < Values; ++value)
                archive << value;
            archive.Close();
        },
        [&] { CopyEach(target.data(), source.data()); });
});

const Bench::Case archiveRead("archive-read", 5.0, [] {
    Ryk::CMemFile file(Bytes);
    std::vector<BYTE> target(Bytes);
    // The file has to hold all the bytes before the first round loads them.
    file.Write(target.data(), Bytes);
    std::vector<BYTE> source(Bytes);
    Bench::Compare(
        [&] {
            file.SeekToBegin();
            Ryk::CArchive archive(&file, Ryk::CArchive::Load);
            DWORD value = 0;
            for (DWORD index = 0; index < Values; ++index) {
                archive >> value;
                Bench::Keep(value);
            }
        },
        [&] { CopyEach(target.data(), source.data()); });
});

} // namespace
