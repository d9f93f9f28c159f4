// The failure of an internet operation.
#pragma once

#include <corvexwin/core/exception.h>

namespace Ryk {

/// The context value of a call that the caller leaves to the object that makes it.
inline constexpr DWORD_PTR InternetDefaultContext = 1;

/// Follows the base library's check ERR_RYK_INTERNET, and only when a check handler takes that.
class YEX_API CInternetException : public CException {
    YEX_EXPORTED_CLASS(CInternetException, CException)

public:
    explicit CInternetException(DWORD error);

    /// The text of the internet services, else the system's. For a server's extended error, the
    /// server's last response. FALSE, with an empty text, when there is none.
    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext = nullptr) override;

    /// An error of the internet services or of the system.
    DWORD m_dwError;
    /// The context value of the call that failed.
    DWORD_PTR m_dwContext = 0;
};

/// Raises the check ERR_RYK_INTERNET and, should that return, a CInternetException. An error of 0
/// stands for the thread's last error, which is read before anything else can change it.
[[noreturn]] YEX_API void YexThrowInternetException(DWORD_PTR context, DWORD error = 0);

} // namespace Ryk
