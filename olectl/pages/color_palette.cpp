/*
 * Turns the sixteen fixed colours into one logical palette, created on first use, whose entry
 * numbers equal the indexes of Colors, and selects it into device contexts.
 */
#include "color_palette.h"

namespace Ryk::ColorPalette {

namespace {

constexpr WORD PaletteVersion = 0x300;

} // namespace

const COLORREF Colors[Size] = {
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),
    RGB(0, 0, 255),     RGB(255, 255, 0),   RGB(255, 0, 255), RGB(0, 255, 255),
    RGB(128, 128, 128), RGB(192, 192, 192), RGB(128, 0, 0),   RGB(0, 128, 0),
    RGB(0, 0, 128),     RGB(128, 128, 0),   RGB(128, 0, 128), RGB(0, 128, 128),
};

HPALETTE Get()
{
    static const HPALETTE palette = [] {
        // LOGPALETTE ends in a one-entry array, so this struct repeats its layout with room for
        // all the entries.
        struct {
            WORD version;
            WORD count;
            PALETTEENTRY entries[Size];
        } description{PaletteVersion, Size, {}};
        for (int index = 0; index < Size; ++index)
            description.entries[index] = {GetRValue(Colors[index]), GetGValue(Colors[index]),
                                          GetBValue(Colors[index]), 0};
        return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&description));
    }();
    return palette;
}

HPALETTE SelectInto(HDC dc)
{
    // The caller must select the returned palette back after drawing.
    const HPALETTE previous = SelectPalette(dc, Get(), FALSE);
    RealizePalette(dc);
    return previous;
}

} // namespace Ryk::ColorPalette
