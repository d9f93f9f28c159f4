/*
 * Times the library's string against the C runtime and std::wstring, in formatting and in copying.
 * Each pass of a loop makes a fresh string and hands it to Keep, so the work cannot be optimised
 * away.
 */
#include "bench.h"

#include <corvexwin/core/string.h>

#include <cstdio>
#include <string>

namespace {

constexpr int Formats = 20'000;
constexpr int Copies = 200'000;
constexpr int CopiedLength = 64;
constexpr int FormatRoom = 128;

const Bench::Case stringFormat("string-format", 1.5, [] {
    Bench::Compare(
        [] {
            for (int call = 0; call < Formats; ++call) {
                Ryk::CString text;
                text.Format(L"%d of %s at %5.2f%%", call, L"the items", 12.5);
                Bench::Keep(text);
            }
        },
        [] {
            for (int call = 0; call < Formats; ++call) {
                wchar_t text[FormatRoom];
                // The longest result, "19999 of the items at 12.50%", has 28 characters and so
                // fits the buffer with its terminator.
                _snwprintf(text, FormatRoom, L"%d of %s at %5.2f%%", call, L"the items", 12.5);
                Bench::Keep(text);
            }
        });
});

const Bench::Case stringCopy("string-copy", 0.5, [] {
    const Ryk::CString ours(L'x', CopiedLength);
    // The two constructors take character and count in opposite orders. At 64 characters the text
    // is too long for the wide string's internal buffer, so each floor copy allocates.
    const std::wstring floor(CopiedLength, L'x');
    Bench::Compare(
        [&] {
            for (int call = 0; call < Copies; ++call) {
                const Ryk::CString copy(ours);
                Bench::Keep(copy);
            }
        },
        [&] {
            for (int call = 0; call < Copies; ++call) {
                const std::wstring copy(floor);
                Bench::Keep(copy);
            }
        });
});

} // namespace
