// The base library's exceptions. They are thrown by pointer; whoever catches one either throws it
// on or ends it with Delete.
#pragma once

#include <corvex/errors.h>

#include <cstddef>
#include <oaidl.h>

namespace Cvx {

class CVX_API CException {
public:
    CException() = default;
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;
    virtual ~CException();

    virtual CUnicodeString MessageText() const = 0;

    /// Ends a caught exception.
    virtual void Delete() noexcept;

    /// Exceptions outlive the scope of any memory manager, so the default one serves them.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block) noexcept;
};

class CVX_API CMemoryException : public CException {
public:
    CUnicodeString MessageText() const override;
    /// Does nothing: there is one object, which needs no memory.
    void Delete() noexcept override;

private:
    CMemoryException() = default;
    friend class CMemoryExceptionSource;
};

/// Ends an operation about which the user has been told already.
class CVX_API CUserException : public CException {
public:
    CUnicodeString MessageText() const override;
};

class CVX_API CCheckException : public CException {
public:
    CCheckException(const CError& error, const wchar_t* text0, const wchar_t* text1,
                    const wchar_t* text2);

    const CError& Error() const noexcept { return *m_pError; }
    /// The error's text with the three texts put in.
    CUnicodeString MessageText() const override;

private:
    const CError* m_pError;
    CUnicodeString m_strMessage;
};

class CVX_API CCOMException : public CException {
public:
    /// Takes a reference of its own to the error information, which may be null.
    CCOMException(HRESULT result, IErrorInfo* errorInfo) noexcept;
    ~CCOMException() override;

    HRESULT Result() const noexcept { return m_result; }
    /// May be null. No reference is added.
    IErrorInfo* ErrorInfo() const noexcept { return m_pErrorInfo; }
    /// The description, or without one the system's text for the result.
    CUnicodeString MessageText() const override;

private:
    HRESULT m_result;
    IErrorInfo* m_pErrorInfo;
};

class CVX_API CFileException : public CException {
public:
    /// The code is a system error code.
    CFileException(int errorCode, const wchar_t* fileName);

    int ErrorCode() const noexcept { return m_nErrorCode; }
    const CUnicodeString& FileName() const noexcept { return m_strFileName; }
    CUnicodeString MessageText() const override;

private:
    int m_nErrorCode;
    CUnicodeString m_strFileName;
};

[[noreturn]] CVX_API void ThrowMemoryException();
[[noreturn]] CVX_API void ThrowUserException();

/// Raises a CCOMException with the result as given. Returns only when a check handler takes it.
CVX_API void ThrowCOMException(HRESULT result, IErrorInfo* errorInfo);

/// Likewise, with new error information. A result of 0 becomes DISP_E_EXCEPTION, so that the
/// failure cannot reach a client as a success.
CVX_API void ThrowCOMException(HRESULT result, const wchar_t* description, const wchar_t* helpFile,
                               DWORD helpContext);

} // namespace Cvx
