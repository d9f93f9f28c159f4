#include "odbc_text.h"

namespace Ryk {

std::string ToDriverText(const wchar_t* text)
{
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string converted(bytes > 0 ? bytes : 1, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, text, -1, converted.data(), bytes, nullptr, nullptr);
    converted.resize(converted.size() - 1);
    return converted;
}

} // namespace Ryk
