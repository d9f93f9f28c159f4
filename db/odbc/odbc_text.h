// Text crosses the driver manager as 8-bit text in the system code page.
#pragma once

#include <corvexwin/db/odbc_api.h>

#include <string>

namespace Ryk {

std::string ToDriverText(const wchar_t* text);
/// The first `length` characters, without a terminator.
std::string ToDriverText(const wchar_t* text, int length);

inline SQLCHAR* DriverChars(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

/// Repeats a call while the driver answers SQL_STILL_EXECUTING.
template <class Call>
auto UntilDone(Call&& call)
{
    auto code = call();
    while (code == SQL_STILL_EXECUTING)
        code = call();
    return code;
}

} // namespace Ryk
