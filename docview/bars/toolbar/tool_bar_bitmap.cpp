// What the tool bar takes from the system once: the common controls' version, the width of a
// drop-down arrow, and images with their greys in the current button colours.
#include <corvexwin/docview/tool_bar.h>

#include "../screen_dc.h"

#include <corvexwin/core/owned_handle.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Ryk {
namespace {

/// The record that the common controls' DllGetVersion fills.
struct CVersionRecord {
    // Set by the caller before the call: DllGetVersion uses it to tell which form of the record it
    // was given.
    DWORD size;
    DWORD major;
    DWORD minor;
    DWORD build;
    DWORD platform;
};

static_assert(sizeof(CVersionRecord) == 20, "the system's version record");

using DllGetVersionFunction = HRESULT CALLBACK(CVersionRecord*);

constexpr DWORD NotYetKnown = static_cast<DWORD>(-1);
// Version 4.0, packed as major in the high word and minor in the low word; used when the library
// or its function is not there.
constexpr DWORD DefaultComCtlVersion = 0x00040000;
constexpr int VersionShift = 16;
constexpr DWORD VersionPartMask = 0xFFFF;
/// The Marlett glyph of a downward arrow.
constexpr wchar_t DownArrowGlyph = L'6';

DWORD comCtlVersion = NotYetKnown;
int dropDownWidth = -1;

// One replacement: a table entry equal to stored takes the colour that GetSysColor gives for
// systemColour.
struct CColourMap {
    COLORREF stored;
    int systemColour;
};

/// Stored as 0x00RRGGBB, the order of a colour table's entries read as a DWORD.
constexpr CColourMap ButtonColours[] = {
    {0x000000, COLOR_BTNTEXT},
    {0x808080, COLOR_BTNSHADOW},
    {0xC0C0C0, COLOR_BTNFACE},
    {0xFFFFFF, COLOR_BTNHIGHLIGHT},
};

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr DWORD ColourMaskCount = 3;
constexpr int MaxPaletteBits = 8;

// Leaves out rgbReserved, so that a nonzero value there cannot prevent a match.
DWORD EntryValue(const RGBQUAD& entry)
{
    return (static_cast<DWORD>(entry.rgbRed) << 16) | (static_cast<DWORD>(entry.rgbGreen) << 8) |
           entry.rgbBlue;
}

// A COLORREF has red in its lowest byte, an RGBQUAD has blue there. Copying it as one DWORD would
// swap the two.
void SetEntry(RGBQUAD& entry, COLORREF colour)
{
    entry.rgbRed = GetRValue(colour);
    entry.rgbGreen = GetGValue(colour);
    entry.rgbBlue = GetBValue(colour);
}

// Stops at the first match. Otherwise a new colour could match a later row: black turned into a
// button text of 0x808080 would be replaced again as a shadow. With mono the listed greys become
// white and black stays; colours not in the list are never touched.
void RemapEntry(RGBQUAD& entry, BOOL mono)
{
    for (const CColourMap& map : ButtonColours) {
        if (EntryValue(entry) != map.stored)
            continue;
        if (!mono)
            SetEntry(entry, ::GetSysColor(map.systemColour));
        else if (map.stored != Black)
            SetEntry(entry, White);
        return;
    }
}

/// The colour table's entries, from the header itself; 0 without a table.
DWORD TableEntries(const BITMAPINFOHEADER& header)
{
    // A zero biClrUsed means a full table for shallow bitmaps: 4 bits give 1 << 4 = 16 entries, 24
    // bits give none. With BI_BITFIELDS three colour masks stand in front of the pixels and are
    // counted as well, each being as large as an entry.
    DWORD entries = header.biClrUsed;
    if (entries == 0 && header.biBitCount <= MaxPaletteBits)
        entries = 1u << header.biBitCount;
    if (header.biCompression == BI_BITFIELDS)
        entries += ColourMaskCount;
    return entries;
}

/// The bytes of the pixels that the header says follow.
DWORD PixelBytes(const BITMAPINFOHEADER& header)
{
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
        return header.biSizeImage;
    // Each row fills whole double words.
    constexpr DWORD RowUnitBits = sizeof(DWORD) * CHAR_BIT;
    // A row of 10 pixels at 4 bits has 40 bits: (40 + 31) / 32 = 2 double words, a stride of 8
    // bytes. The height may be negative, for rows stored from the top down, so its absolute value
    // is used.
    const DWORD rowBits = static_cast<DWORD>(header.biWidth) * header.biBitCount;
    const DWORD stride = (rowBits + RowUnitBits - 1) / RowUnitBits * sizeof(DWORD);
    return stride * static_cast<DWORD>(std::abs(header.biHeight));
}

// Returns a bitmap in the screen's format that the caller must delete, or null. Until Detach the
// handle's owner deletes it on each early return.
HBITMAP DrawIntoScreenBitmap(const BITMAPINFO* info, const void* pixels)
{
    const int width = info->bmiHeader.biWidth;
    const int height = std::abs(info->bmiHeader.biHeight);
    const CScreenDCScope screen;
    if (!screen.Get())
        return nullptr;
    COwnedGdiHandle<HBITMAP> bitmap(::CreateCompatibleBitmap(screen.Get(), width, height));
    const COwnedDC memory(::CreateCompatibleDC(screen.Get()));
    if (!bitmap || !memory)
        return nullptr;
    // The old object goes back into the DC before the result is used, because a bitmap should not
    // stay selected in a DC when it is handed on.
    const HGDIOBJ old = ::SelectObject(memory.Get(), bitmap.Get());
    const int lines = ::StretchDIBits(memory.Get(), 0, 0, width, height, 0, 0, width, height,
                                      pixels, info, DIB_RGB_COLORS, SRCCOPY);
    ::SelectObject(memory.Get(), old);
    if (lines == 0 || lines == static_cast<int>(GDI_ERROR))
        return nullptr;
    return bitmap.Detach();
}

} // namespace

DWORD YexGetComCtlVersion()
{
    if (comCtlVersion != NotYetKnown)
        return comCtlVersion;
    DWORD version = DefaultComCtlVersion;
    const HMODULE library = ::GetModuleHandleW(L"COMCTL32.DLL");
    auto* getVersion =
        library ? YexGetFunction<DllGetVersionFunction>(library, "DllGetVersion") : nullptr;
    // The first field must hold the record's size before the call. A version of 4.71 comes out as
    // 4 << 16 | 71 = 0x00040047, so versions can be compared as plain numbers.
    CVersionRecord record = {sizeof(CVersionRecord), 0, 0, 0, 0};
    if (getVersion && SUCCEEDED(getVersion(&record)))
        version =
            ((record.major & VersionPartMask) << VersionShift) | (record.minor & VersionPartMask);
    comCtlVersion = version;
    return version;
}

// Measures the arrow glyph once, in a Marlett font as high as a menu check mark. If the DC or the
// font cannot be had the width is 0, and that too is kept, so the measurement is not tried again.
int YexGetDropDownWidth()
{
    if (dropDownWidth != -1)
        return dropDownWidth;
    int width = 0;
    const CScreenDCScope screen;
    const COwnedGdiHandle<HFONT> font(::CreateFontW(::GetSystemMetrics(SM_CYMENUCHECK), 0, 0, 0,
                                                    FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET,
                                                    0, 0, 0, 0, L"Marlett"));
    if (screen.Get() && font) {
        // The font is destroyed at the end of the scope, before the DC is released, so it must be
        // out of the DC by then.
        const HGDIOBJ old = ::SelectObject(screen.Get(), font.Get());
        ::GetCharWidthW(screen.Get(), DownArrowGlyph, DownArrowGlyph, &width);
        ::SelectObject(screen.Get(), old);
    }
    dropDownWidth = width;
    return width;
}

// The table's size and the pixels' place come from the header, so that bitmaps of any depth
// are read within the resource.
HBITMAP YexLoadSysColorBitmap(HINSTANCE module, HRSRC resource, BOOL mono)
{
    const HGLOBAL loaded = ::LoadResource(module, resource);
    const auto* bytes = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = ::SizeofResource(module, resource);
    if (!bytes || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    // Works on a copy of the header, so the checks and the sizes derived from it all use the same
    // values.
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof(header));
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size || header.biWidth <= 0)
        return nullptr;
    const DWORD entries = TableEntries(header);
    const DWORD infoBytes = header.biSize + entries * sizeof(RGBQUAD);
    // A header of 40 bytes with 16 entries gives 40 + 16 * 4 = 104 bytes before the pixels. The
    // entry count is compared on its own because a huge one could wrap infoBytes round to a small
    // number; the pixels are checked against what remains.
    if (entries > size / sizeof(RGBQUAD) || infoBytes > size ||
        PixelBytes(header) > size - infoBytes)
        return nullptr;
    // Resource memory is not for writing, so the header and the table are copied for the
    // recolouring; the pixels are read from the resource where they lie.
    auto* copy = static_cast<BITMAPINFO*>(std::malloc(infoBytes));
    if (!copy)
        return nullptr;
    std::memcpy(copy, bytes, infoBytes);
    auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(copy) + header.biSize);
    // With BI_BITFIELDS the masks come first in this place, and changing them as if they were
    // colours would spoil the picture.
    if (header.biCompression != BI_BITFIELDS) {
        for (DWORD index = 0; index < entries; ++index)
            RemapEntry(table[index], mono);
    }
    const HBITMAP bitmap = DrawIntoScreenBitmap(copy, bytes + infoBytes);
    std::free(copy);
    return bitmap;
}

} // namespace Ryk
