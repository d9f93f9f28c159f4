/*
 * Creates, throws and describes the library's exceptions, which travel as pointers and are
 * disposed of by the catcher through Delete. Checks and COM errors go first to an installed
 * handler, which can take them and so prevent the throw; memory and user exceptions are thrown
 * directly. Objects and the texts they store are allocated under the default memory manager, since
 * they may outlive the scope of the current one.
 */
#include <corvex/exceptions.h>

#include "allocation.h"
#include "own_messages.h"

#include <corvex/error_info.h>

#include <atomic>
#include <cstdio>
#include <iterator>
#include <memory>

namespace Cvx {
namespace {

std::atomic<TCheckHandler> checkHandler = nullptr;

/// Throws the exception as its own type, since a handler for a pointer to a derived class does not
/// catch a pointer to the base.
template <class Exception>
void RaiseUnlessTaken(Exception* raised)
{
    // Owns the exception while the handler looks at it, so it is freed if the handler takes it or
    // throws.
    std::unique_ptr<Exception> exception(raised);
    const TCheckHandler handler = checkHandler;
    // A handler that returns true takes the exception, and the function then returns normally.
    // Callers must not rely on control ending here.
    if (!handler || !handler(*exception))
        throw exception.release();
}

std::wstring_view ViewOf(const wchar_t* text)
{
    // Building a string view from a null pointer is undefined, so a missing text becomes an empty
    // one.
    return text ? text : L"";
}

/// Room for the longest system text that a message box is worth showing.
constexpr int SystemTextCapacity = 512;

CUnicodeString SystemText(DWORD code)
{
    wchar_t buffer[SystemTextCapacity] = {};
    const DWORD flags =
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    // Fails for a code without a system text and for a text longer than the buffer. The number
    // then stands in, so 0x1234 would read "Error 0x00001234."
    if (!FormatMessageW(flags, nullptr, code, 0, buffer, std::size(buffer), nullptr))
        _snwprintf(buffer, std::size(buffer) - 1, L"Error 0x%08lX.", code);

    const std::wstring_view text = buffer;
    // Cuts trailing blanks and line ends: in "Done. " the last kept character has index 4, so 5
    // characters remain. If only blanks are found, npos + 1 wraps to 0 and the text is empty.
    return CUnicodeString(text.substr(0, text.find_last_not_of(L" \r\n") + 1));
}

} // namespace

CException::~CException() = default;

void CException::Delete() noexcept
{
    delete this;
}

void* CException::operator new(std::size_t bytes)
{
    const CMemoryManagerSwitcher defaultManager(nullptr);
    return AllocOrThrow(bytes);
}

void CException::operator delete(void* block) noexcept
{
    doFree(block);
}

// The one memory exception exists from the start of the program, so throwing it needs no
// allocation when memory has run out.
class CMemoryExceptionSource {
public:
    static inline constinit CMemoryException exception;
};

CUnicodeString CMemoryException::MessageText() const
{
    return LastingCopy(OutOfMemoryText);
}

// The exception is a static object, so a catcher's Delete must not free it.
void CMemoryException::Delete() noexcept {}

CUnicodeString CUserException::MessageText() const
{
    return L"The operation was cancelled.";
}

// The text is resolved now: its module may be gone by the time the exception is reported.
CCheckException::CCheckException(const CError& error, const wchar_t* text0, const wchar_t* text1,
                                 const wchar_t* text2)
    : m_pError(&error)
{
    // Must stand before the assignment, so that the stored text is built under the default
    // manager. The error itself is kept by address and has to outlive the exception.
    const CMemoryManagerSwitcher defaultManager(nullptr);
    m_strMessage = error.Text().SubstParams({ViewOf(text0), ViewOf(text1), ViewOf(text2)});
}

CUnicodeString CCheckException::MessageText() const
{
    return m_strMessage;
}

CCOMException::CCOMException(HRESULT result, IErrorInfo* errorInfo) noexcept
    : m_result(result), m_pErrorInfo(errorInfo)
{
    // Takes a reference of its own, which the destructor gives back; the caller keeps its
    // reference.
    if (m_pErrorInfo)
        m_pErrorInfo->AddRef();
}

CCOMException::~CCOMException()
{
    if (m_pErrorInfo)
        m_pErrorInfo->Release();
}

CUnicodeString CCOMException::MessageText() const
{
    BSTR description = nullptr;
    // Drops whatever a failed call may have left in the pointer, so that it is neither read nor
    // freed.
    if (m_pErrorInfo && FAILED(m_pErrorInfo->GetDescription(&description)))
        description = nullptr;

    const std::unique_ptr<OLECHAR, decltype(&SysFreeString)> owner(description, SysFreeString);
    // SysStringLen gives 0 for a null BSTR, so a missing and an empty description both fall back
    // on the system text for the result code.
    return SysStringLen(description) != 0 ? CUnicodeString(description) : SystemText(m_result);
}

CFileException::CFileException(int errorCode, const wchar_t* fileName)
    : m_nErrorCode(errorCode), m_strFileName(LastingCopy(fileName))
{}

CUnicodeString CFileException::MessageText() const
{
    // For "a.txt" and error 5, an English Windows gives "a.txt: Access is denied."
    return CUnicodeString(L"%0: %1").SubstParam(m_strFileName, SystemText(m_nErrorCode));
}

void ThrowMemoryException()
{
    throw &CMemoryExceptionSource::exception;
}

void ThrowUserException()
{
    throw new CUserException;
}

void ThrowCOMException(HRESULT result, IErrorInfo* errorInfo)
{
    RaiseUnlessTaken(new CCOMException(result, errorInfo));
}

void ThrowCOMException(HRESULT result, const wchar_t* description, const wchar_t* helpFile,
                       DWORD helpContext)
{
    // CErrorInfoImpl only reads the texts, so they need not be real BSTRs.
    EXCEPINFO info = {};
    info.bstrDescription = const_cast<BSTR>(description);
    info.bstrHelpFile = const_cast<BSTR>(helpFile);
    info.dwHelpContext = helpContext;

    // Gives up the creator's reference on leaving, also when the throw unwinds the stack. The
    // exception has added its own by then, so the record lives on with it.
    const auto release = [](IErrorInfo* errorInfo) { errorInfo->Release(); };
    const std::unique_ptr<IErrorInfo, decltype(release)> errorInfo(new CErrorInfoImpl(info));
    // An exception carrying S_OK would look like success, so that one value is replaced; other
    // codes pass unchanged.
    ThrowCOMException(result == S_OK ? DISP_E_EXCEPTION : result, errorInfo.get());
}

void GenerateCheck(const CError& error, const wchar_t* text0, const wchar_t* text1,
                   const wchar_t* text2)
{
    RaiseUnlessTaken(new CCheckException(error, text0, text1, text2));
}

TCheckHandler SetCheckHandler(TCheckHandler handler) noexcept
{
    return checkHandler.exchange(handler);
}

} // namespace Cvx
