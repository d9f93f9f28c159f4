// Judges whether a reader takes a long line in time proportional to it, against the same
// characters in short lines, with the lengths that testing.h names.
#pragma once

#include "testing.h"

#include <algorithm>
#include <functional>

namespace Test {

/// How many times the lines are read; the fastest reading of each kind is judged.
constexpr int LineReadingSamples = 3;

/// The seconds that a reader took over ShortLineCount short lines, and then over the long line.
struct LineTimes {
    double shortLines;
    double longLine;
};

/// Whether the fastest reading of the long line took less than LongLineSlowdown times the fastest
/// reading of the short lines. `read` reads both, from the start, with a new reader each time. A
/// busy machine only ever slows a reading down, so no one reading that it spoils fails this.
inline bool ReadsLongLineInProportion(const std::function<LineTimes()>& read)
{
    LineTimes fastest = read();
    for (int sample = 1; sample < LineReadingSamples; ++sample) {
        const LineTimes times = read();
        fastest.shortLines = std::min(fastest.shortLines, times.shortLines);
        fastest.longLine = std::min(fastest.longLine, times.longLine);
    }
    return fastest.longLine < fastest.shortLines * LongLineSlowdown;
}

} // namespace Test
