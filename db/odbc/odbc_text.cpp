/*
 * Converts wide text to the system code page in two passes, one to measure and one to fill; empty
 * text and a failed measurement give an empty string.
 */
#include "odbc_text.h"

namespace Ryk {

std::string ToDriverText(const wchar_t* text)
{
    return ToDriverText(text, lstrlenW(text));
}

std::string ToDriverText(const wchar_t* text, int length)
{
    if (length == 0)
        return {};
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, text, length, converted.data(), bytes, nullptr, nullptr);
    return converted;
}

} // namespace Ryk
