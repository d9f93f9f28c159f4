// A COM call that failed, as a framework exception.
#pragma once

#include <corvexwin/core/exception.h>

namespace Ryk {

class YEX_API COleException : public CException {
    YEX_EXPORTED_CLASS(COleException, CException)

public:
    explicit COleException(HRESULT status) noexcept : m_sc(status) {}

    /// The system's text for the status; FALSE, with an empty text, when it has none.
    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext = nullptr) override;

    /// The HRESULT that stands for a framework exception: an OLE exception's own status,
    /// E_OUTOFMEMORY, E_NOTIMPL for an unsupported operation, or else E_UNEXPECTED.
    static HRESULT StatusFromException(CException* exception);

    /// The failed call's result.
    HRESULT m_sc;
};

/// Raises Cvx::CCOMException with the result, success codes too. When a check handler takes that,
/// throws a COleException.
[[noreturn]] YEX_API void YexThrowOleException(HRESULT result);

} // namespace Ryk
