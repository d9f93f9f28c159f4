// Errors that an automation member reports to its client.
#pragma once

#include <corvexwin/core/exception.h>
#include <corvexwin/core/string.h>

#include <oaidl.h>

namespace Ryk {

/// What becomes of an automation error when a check handler takes the base library's exception.
class YEX_API COleDispatchException : public CException {
    YEX_EXPORTED_CLASS(COleDispatchException, CException)

public:
    /// A help id of 0 gives no help context.
    COleDispatchException(const wchar_t* description, UINT helpId, WORD errorCode);

    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext = nullptr) override;

    /// Describes any framework exception to an automation client. The caller frees the texts.
    /// Raises Cvx::CMemoryException.
    static void Process(EXCEPINFO* info, CException* exception);

    /// In the low 16 bits.
    DWORD m_wCode;
    CString m_strDescription;
    DWORD m_dwHelpContext = 0;
    CString m_strHelpFile;
    CString m_strSource;
    /// 0 when the error code says it all.
    HRESULT m_scError;
};

/// Help ids of dispatch errors are offset by this in the help file.
inline constexpr DWORD DispatchHelpContextBase = 0x60000;

/// Raises Cvx::CCOMException with the description, the application's help file and the help id.
/// Should a check handler take that, throws a COleDispatchException.
[[noreturn]] YEX_API void YexThrowOleDispatchException(WORD errorCode, const wchar_t* description,
                                                       UINT helpId = 0);
/// The description is a string resource. A help id of -1 is the string id.
[[noreturn]] YEX_API void YexThrowOleDispatchException(WORD errorCode, UINT descriptionId,
                                                       UINT helpId = static_cast<UINT>(-1));

/// For the get or set member of a property that cannot be read or written.
[[noreturn]] YEX_API void YexThrowGetNotSupported();
[[noreturn]] YEX_API void YexThrowSetNotSupported();

} // namespace Ryk
