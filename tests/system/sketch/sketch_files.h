// Sketch files as the program stores them.
#pragma once

#include "support/testing.h"

#include <string>

namespace Test {

inline std::string Stored(const Bytes& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// A sketch without strokes: a count of 0.
inline std::string EmptySketch()
{
    return Stored(Hex("0000"));
}

/// One stroke, the first object of its class in the file, with pen width 6 and four points:
/// (40, 40), (120, 40), (120, 100) and (200, 100).
inline std::string OneStroke()
{
    return Stored(Hex("0100"
                      "FFFF 0100 0700 43 53 74 72 6F 6B 65"
                      "06000000 0400"
                      "28000000 28000000 78000000 28000000"
                      "78000000 64000000 C8000000 64000000"));
}

} // namespace Test
