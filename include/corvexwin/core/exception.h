// The framework's exceptions. Like the base library's, to which they are not related, they are
// thrown by pointer; whoever catches one either throws it on or ends it with Delete.
#pragma once

#include <corvexwin/core/object.h>

#include <corvex/exceptions.h>

#include <atomic>
#include <memory>

namespace Ryk {

struct YEX_EXCEPTION_CONTEXT;

class YEX_API CException : public CObject {
    YEX_EXPORTED_CLASS(CException, CObject)

public:
    /// Pass FALSE for an object that is not on the heap.
    constexpr explicit CException(BOOL autoDelete = TRUE) noexcept : m_nAutoDelete(autoDelete) {}

    /// Ends a caught exception.
    void Delete() noexcept;

    /// FALSE, with an empty text, when the exception has no message.
    virtual BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext = nullptr);

    /// Shows the message, or without one the given string resource (0: the library's text for an
    /// error without a message). Returns the chosen button.
    virtual int ReportError(UINT type = MB_OK, UINT fallbackId = 0);

    /// Exceptions outlive the scope of any memory manager, so the default one serves them.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block) noexcept;

    /// Delete frees the object only while this is above zero.
    int m_nAutoDelete;
};

/// An exception whose message is one string resource.
class YEX_API CSimpleException : public CException {
public:
    constexpr CSimpleException(BOOL autoDelete, UINT stringId) noexcept
        : CException(autoDelete), m_nStringId(stringId)
    {}

    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext = nullptr) override;

protected:
    void InitString();

private:
    static constexpr int MessageLength = 128;

    std::atomic<bool> m_bTriedLoading = false;
    bool m_bHasMessage = false;
    wchar_t m_szText[MessageLength] = {};
    UINT m_nStringId;
};

class YEX_API CMemoryException : public CSimpleException {
    YEX_EXPORTED_CLASS(CMemoryException, CException)

public:
    using CSimpleException::CSimpleException;
};

class YEX_API CNotSupportedException : public CSimpleException {
    YEX_EXPORTED_CLASS(CNotSupportedException, CException)

public:
    using CSimpleException::CSimpleException;
};

class YEX_API CResourceException : public CSimpleException {
    YEX_EXPORTED_CLASS(CResourceException, CException)

public:
    using CSimpleException::CSimpleException;
};

class YEX_API CUserException : public CSimpleException {
    YEX_EXPORTED_CLASS(CUserException, CException)

public:
    using CSimpleException::CSimpleException;
};

/// The static object of each simple kind. All threads share it, and Delete leaves it alone. They
/// need no constructor to run, so they can be thrown while the library's static objects are made.
extern YEX_API CMemoryException YexStaticMemoryException;
extern YEX_API CNotSupportedException YexStaticNotSupportedException;
extern YEX_API CResourceException YexStaticResourceException;
extern YEX_API CUserException YexStaticUserException;

/// Raises Cvx::CMemoryException.
[[noreturn]] YEX_API void YexThrowMemoryException();

/// Raises the check ERR_RYK_UNSUPPORTED. Returns only when a check handler takes it.
YEX_API void YexThrowNotSupportedException();

/// Raises the check Cvx::ERR_CANT_LOAD_RESOURCE or, when that is taken, a CResourceException.
[[noreturn]] YEX_API void YexThrowResourceException();

/// Raises Cvx::CUserException or, should that return, a CUserException.
[[noreturn]] YEX_API void YexThrowUserException();

struct CExceptionDeleter {
    void operator()(auto* exception) const noexcept { exception->Delete(); }
};

/// Owns a caught exception of either family, for a handler that may itself raise.
template <class Exception>
using CCaught = std::unique_ptr<Exception, CExceptionDeleter>;

/// A protected block's entry in the thread's chain. YexTryCleanup ends it.
struct YEX_API YEX_EXCEPTION_LINK {
    YEX_EXCEPTION_LINK();

    YEX_EXCEPTION_LINK* m_pOuter;
    CException* m_pCurrent = nullptr;
};

// These keep the thread's last-error value.
YEX_API YEX_EXCEPTION_CONTEXT* YexGetExceptionContext();
/// Deletes the innermost link's exception and takes the link off the chain.
YEX_API void YexTryCleanup();
/// Makes the innermost link forget its exception, which is then not deleted.
YEX_API void YexClearCurrentException();

} // namespace Ryk
