// Hashing, splitting and converting texts.
#include <corvexwin/core/string.h>

#include <cwchar>
#include <type_traits>

namespace Ryk {
namespace {

constexpr UINT HashMultiplier = 33;

// Multiplies and adds unit by unit, wrapping on overflow: "ab" gives 97 * 33 + 98 = 3299. The
// unsigned cast keeps a char above 0x7F from being added as a negative number. The key must not be
// null.
template <class Unit>
UINT HashOf(const Unit* key) noexcept
{
    UINT hash = 0;
    for (; *key; ++key)
        hash = hash * HashMultiplier + static_cast<std::make_unsigned_t<Unit>>(*key);
    return hash;
}

} // namespace

UINT YexHashKey(const wchar_t* key) noexcept
{
    return HashOf(key);
}

UINT YexHashKey(const char* key) noexcept
{
    return HashOf(key);
}

// Takes the piece at a zero-based index: in "a,b,c", index 1 gives "b" and index 3 fails with the
// piece emptied. An empty piece between two separators counts as found. A null text leaves the
// piece untouched.
BOOL YexExtractSubString(CString& piece, const wchar_t* text, int index, wchar_t separator)
{
    if (!text)
        return FALSE;

    for (; index > 0; --index) {
        text = std::wcschr(text, separator);
        if (!text) {
            piece.Empty();
            return FALSE;
        }
        ++text;
    }
    const wchar_t* end = std::wcschr(text, separator);
    const int length = end ? static_cast<int>(end - text) : lstrlenW(text);
    // The temporary copies the characters before the old text goes, so the text may lie in the
    // piece itself.
    piece = CString(text, length);
    return TRUE;
}

namespace {

int ToMultiByte(char* buffer, int bytes, const wchar_t* text) noexcept
{
    return WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, bytes, nullptr, nullptr);
}

int ToWide(wchar_t* buffer, int characters, const char* text) noexcept
{
    return MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, characters);
}

// Both directions have this shape, so the termination rules below are written once.
template <class Unit, class Source>
using TConversion = int (*)(Unit*, int, const Source*) noexcept;

// Converts the whole text. One that does not fit gives 0, and the part of it that was converted
// is terminated too.
template <class Unit, class Source>
int ConvertTerminated(Unit* buffer, const Source* text, int room,
                      TConversion<Unit, Source> convert) noexcept
{
    // With a room of 0 the system functions return the size needed instead of converting. That
    // answer is let through only for a null buffer.
    if (room == 0 && buffer)
        return 0;
    // The count includes the terminator: "abc" gives 4 in a room of 8. In a room of 3 it gives 0,
    // and the last unit is zeroed below.
    const int count = convert(buffer, room, text);
    if (count > 0 && buffer)
        buffer[count - 1] = Unit();
    else if (buffer && room > 0)
        buffer[room - 1] = Unit();
    return count;
}

template <class Unit, class Source>
Unit* ConvertIntoBuffer(Unit* buffer, const Source* text, int room,
                        TConversion<Unit, Source> convert) noexcept
{
    if (!text)
        return nullptr;
    if (room > 0) {
        // Zeroed first, so that a conversion that fails before writing leaves an empty text.
        buffer[0] = Unit();
        ConvertTerminated(buffer, text, room, convert);
    }
    return buffer;
}

} // namespace

// Returns the bytes written with the terminator, or 0 on failure. A null buffer with 0 bytes asks
// for the size needed.
int YexWideToMultiByteZ(char* buffer, const wchar_t* text, int bytes) noexcept
{
    return ConvertTerminated(buffer, text, bytes, ToMultiByte);
}

int YexMultiByteToWideZ(wchar_t* buffer, const char* text, int characters) noexcept
{
    return ConvertTerminated(buffer, text, characters, ToWide);
}

// Returns the buffer and not a count, so a text that was cut short looks like any other result. A
// null text gives null.
wchar_t* YexAnsiToWideBuffer(wchar_t* buffer, const char* text, int characters) noexcept
{
    return ConvertIntoBuffer(buffer, text, characters, ToWide);
}

char* YexWideToAnsiBuffer(char* buffer, const wchar_t* text, int bytes) noexcept
{
    return ConvertIntoBuffer(buffer, text, bytes, ToMultiByte);
}

} // namespace Ryk
