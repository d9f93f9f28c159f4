// Where the base library's memory and exceptions meet windows and COM.
#pragma once

#include <corvexwin/core/module_state.h>

#include <corvex/exceptions.h>

#include <cstddef>

namespace Cvx {

/// Gives the result of a message whose handler raised. It does not own the exception.
using TWndProcExceptionHandler = LRESULT (*)(CException* exception, const MSG* message);

/// Installs a handler for the process (null: the default) and returns the previous one.
YEX_API TWndProcExceptionHandler SetWndProcExceptionHandler(TWndProcExceptionHandler handler);

} // namespace Cvx

namespace Ryk {

/// Base-library memory, to be given back with Cvx::doFree. Raises Cvx::CMemoryException.
[[gnu::returns_nonnull]] YEX_API void* YexAllocate(std::size_t bytes);

/// Raises Cvx::CMemoryException.
YEX_API int YexDefaultNewHandler(std::size_t bytes);
/// The allocation-failure handler of the current module on the calling thread.
YEX_API YEX_NEW_HANDLER YexGetNewHandler();
/// Returns the handler that it replaces.
YEX_API YEX_NEW_HANDLER YexSetNewHandler(YEX_NEW_HANDLER handler);

/// Fails WM_CREATE and validates the window on WM_PAINT, in silence; otherwise shows a warning.
YEX_API LRESULT YexDefaultWndProcExceptionHandler(Cvx::CException* exception, const MSG* message);

/// Gives an exception to the installed handler. The caller still owns it.
YEX_API LRESULT YexCallWndProcExceptionHandler(Cvx::CException* exception, const MSG* message);

/// E_OUTOFMEMORY, a COM exception's own result, or E_UNEXPECTED.
YEX_API HRESULT YexMapExceptionToHResult(const Cvx::CException* exception) noexcept;

/// For `catch (...)`: ends the exception being handled, of whatever family, and maps it.
YEX_API HRESULT YexConsumeCurrentException() noexcept;

/// Describes an exception to an automation client. A text for which there is no memory is null.
YEX_API void YexFillExcepInfo(EXCEPINFO* info, const Cvx::CException* exception) noexcept;

/// Whether Cvx::GenerateCheck raised the exception for that error.
YEX_API BOOL YexIsCheckException(const Cvx::CException* exception, const Cvx::CError& error);

/// Converts to the system's code page. The result is terminated, also when it had to be cut.
YEX_API char* YexWideToAnsi(const wchar_t* text, char* buffer, int bufferBytes) noexcept;

inline const OLECHAR* YexToOleString(const wchar_t* text) noexcept
{
    return text;
}

/// Null is never valid. A negative maximum checks up to the terminator.
YEX_API BOOL YexIsValidString(const wchar_t* text, int maxLength = -1) noexcept;
YEX_API BOOL YexIsValidStringA(const char* text, int maxLength = -1) noexcept;
YEX_API BOOL YexIsValidAddress(const void* address, UINT bytes, BOOL writable = TRUE) noexcept;

} // namespace Ryk
