// The errors that the library raises through Cvx::GenerateCheck, and its internal errors.
#pragma once

#include <corvexwin/core/api.h>

#include <corvex/errors.h>

extern YEX_API const Cvx::CError ERR_RYK_INTERNET;
extern YEX_API const Cvx::CError ERR_RYK_UNSUPPORTED;
extern YEX_API const Cvx::CError ERR_RYK_ARCHIVE;
extern YEX_API const Cvx::CError ERR_RYK_FILE;
extern YEX_API const Cvx::CError ERR_RYK_DAO;
extern YEX_API const Cvx::CError ERR_RYK_DB;
extern YEX_API const Cvx::CError ERR_RYK_OLE_DISPATCH;

extern YEX_API const Cvx::CMessage MSG_STRING_INCORRECT_LENGTH;

/// Reports an internal error at this line unless the condition holds, and gives the condition.
/// The caller goes on in either case.
#define YEX_EXPECT(condition)                                                                      \
    ::Ryk::Detail::Expect(static_cast<bool>(condition), L"" __FILE__, __LINE__)

namespace Ryk::Detail {

inline bool Expect(bool holds, const wchar_t* file, int line)
{
    if (!holds)
        Cvx::GenerateInternalError(0, L"", L"", file, line, 0);
    return holds;
}

} // namespace Ryk::Detail
