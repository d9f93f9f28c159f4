// Hashing, splitting and converting texts.
#include <corvexwin/core/string.h>

#include <cwchar>
#include <type_traits>

namespace Ryk {
namespace {

constexpr UINT HashMultiplier = 33;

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
    piece = CString(text, length);
    return TRUE;
}

// A text that does not fit gives 0, and the part of it that was converted is terminated too.
int YexWideToMultiByteZ(char* buffer, const wchar_t* text, int bytes) noexcept
{
    if (bytes == 0 && buffer)
        return 0;
    const int count = WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, bytes, nullptr, nullptr);
    if (count > 0 && buffer)
        buffer[count - 1] = '\0';
    else if (buffer && bytes > 0)
        buffer[bytes - 1] = '\0';
    return count;
}

int YexMultiByteToWideZ(wchar_t* buffer, const char* text, int characters) noexcept
{
    if (characters == 0 && buffer)
        return 0;
    const int count = MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, characters);
    if (count > 0 && buffer)
        buffer[count - 1] = L'\0';
    else if (buffer && characters > 0)
        buffer[characters - 1] = L'\0';
    return count;
}

wchar_t* YexAnsiToWideBuffer(wchar_t* buffer, const char* text, int characters) noexcept
{
    if (!text)
        return nullptr;
    if (characters <= 0)
        return buffer;
    buffer[0] = L'\0';
    // A text that does not fit is cut, and still terminated.
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, characters) == 0)
        buffer[characters - 1] = L'\0';
    return buffer;
}

char* YexWideToAnsiBuffer(char* buffer, const wchar_t* text, int bytes) noexcept
{
    if (!text)
        return nullptr;
    if (bytes <= 0)
        return buffer;
    buffer[0] = '\0';
    if (WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, bytes, nullptr, nullptr) == 0)
        buffer[bytes - 1] = '\0';
    return buffer;
}

} // namespace Ryk
