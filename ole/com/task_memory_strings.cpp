// Texts handed to COM, which frees them with CoTaskMemFree.
#include <corvexwin/ole/ole_module.h>

#include <corvexwin/core/string.h>

#include <cstring>
#include <string>

namespace Ryk {
namespace {

template <class Character>
Character* AllocateTaskMemory(std::size_t characters) noexcept
{
    return static_cast<Character*>(CoTaskMemAlloc(characters * sizeof(Character)));
}

/// The text with its terminator.
template <class Character>
Character* CopyToTaskMemory(const Character* text) noexcept
{
    if (!text)
        return nullptr;
    const std::size_t characters = std::char_traits<Character>::length(text) + 1;
    Character* copy = AllocateTaskMemory<Character>(characters);
    if (copy)
        std::char_traits<Character>::copy(copy, text, characters);
    return copy;
}

} // namespace

wchar_t* YexCopyStringToTaskMem(const wchar_t* text)
{
    return CopyToTaskMemory(text);
}

char* YexCopyAnsiToTaskMem(const char* text)
{
    return CopyToTaskMemory(text);
}

wchar_t* YexCopyAnsiToTaskMemWide(const char* text)
{
    if (!text)
        return nullptr;
    const int characters = static_cast<int>(std::strlen(text)) + 1;
    wchar_t* copy = AllocateTaskMemory<wchar_t>(static_cast<std::size_t>(characters));
    if (copy && MultiByteToWideChar(CP_ACP, 0, text, -1, copy, characters) == 0)
        copy[0] = L'\0';
    return copy;
}

char* YexCopyWideToTaskMemAnsi(const wchar_t* text)
{
    if (!text)
        return nullptr;
    // Room for two bytes a character, as double-byte code pages need.
    constexpr int MostBytesPerCharacter = 2;
    const int bytes = MostBytesPerCharacter * (static_cast<int>(std::wcslen(text)) + 1);
    char* copy = AllocateTaskMemory<char>(static_cast<std::size_t>(bytes));
    if (copy && WideCharToMultiByte(CP_ACP, 0, text, -1, copy, bytes, nullptr, nullptr) == 0)
        copy[0] = '\0';
    return copy;
}

void YexBstrToString(CString* string, BSTR text)
{
    *string = CString(text, static_cast<int>(SysStringLen(text)));
}

} // namespace Ryk
