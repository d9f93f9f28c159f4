// Named errors and messages, and the reports made with them.
#pragma once

#include <corvex/unicode_string.h>

namespace Cvx {

/// A text known by name. The text is looked up each time it is needed, so the object may be made
/// before the module that has the text is registered. A registered module supplies texts by
/// exporting `int GetResourceID(const wchar_t* name)`, which gives a string resource's id or 0.
class CVX_API CMessage {
public:
    /// The name must outlive the object.
    constexpr explicit CMessage(const wchar_t* name) noexcept : m_pszName(name) {}

    const wchar_t* Name() const noexcept { return m_pszName; }

    /// The text, or the name when no module has one.
    CUnicodeString Text() const;
    operator CUnicodeString() const { return Text(); }

    CUnicodeString SubstParam(const CUnicodeString& text0) const;
    CUnicodeString SubstParam(const CUnicodeString& text0, const CUnicodeString& text1) const;

private:
    const wchar_t* m_pszName;
};

/// A kind of failure, told from others by its address.
class CError : public CMessage {
public:
    using CMessage::CMessage;
    CError(const CError&) = delete;
    CError& operator=(const CError&) = delete;
};

extern CVX_API const CError ERR_CANT_LOAD_RESOURCE;
/// "%0" is the name of the DLL.
extern CVX_API const CError ERR_CANT_LOAD_DLL;
extern CVX_API const CError ERR_NO_GDI_RESOURCE;

/// Raises a CCheckException. Returns only when a check handler takes the exception.
CVX_API void GenerateCheck(const CError& error, const wchar_t* text0 = L"",
                           const wchar_t* text1 = L"", const wchar_t* text2 = L"");

class CException;

/// Sees each exception that GenerateCheck or ThrowCOMException is about to raise. When it answers
/// true the exception is deleted instead, and that function returns.
using TCheckHandler = bool (*)(const CException& exception);

/// Installs a handler, or none, for the process and returns the previous one.
CVX_API TCheckHandler SetCheckHandler(TCheckHandler handler) noexcept;

/// A broken precondition or invariant, as it is given to the handler.
struct CInternalError {
    int Type;
    const wchar_t* Text0;
    const wchar_t* Text1;
    const wchar_t* File;
    int Line;
    int Code;
};

using TInternalErrorHandler = void (*)(const CInternalError& error);

/// Installs a handler for the process and returns the previous one. Null stands for the default,
/// which writes to the debugger's output and to the standard error stream.
CVX_API TInternalErrorHandler SetInternalErrorHandler(TInternalErrorHandler handler) noexcept;

/// Reports an internal error and returns. May be called while a DLL is being loaded.
CVX_API void GenerateInternalError(int type, const wchar_t* text0, const wchar_t* text1,
                                   const wchar_t* file, int line, int code);

} // namespace Cvx
