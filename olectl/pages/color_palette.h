// The sixteen colours of the colour page, and the palette that shows them.
#pragma once

#include <windows.h>

namespace Ryk::ColorPalette {

constexpr int Size = 16;

/// Black, white, red, green, blue, yellow, magenta, cyan, grey, light grey, then the dark red,
/// green, blue, olive, purple and teal.
extern const COLORREF Colors[Size];

/// Made once for the process.
HPALETTE Get();

/// Selects and realises the palette; the previous one.
HPALETTE SelectInto(HDC dc);

} // namespace Ryk::ColorPalette
