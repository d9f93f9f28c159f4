/*
 * Gives exceptions their messages, their lifetime and the functions that throw them, and keeps a
 * chain of exception links for each thread. A simple exception loads its text from a string
 * resource when it is first asked for it. A YEX_EXCEPTION_LINK puts itself at the head of the
 * thread's chain, and YexTryCleanup deletes the current exception and takes the link off again.
 */
#include <corvexwin/core/exception.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

#include <corvex/memory.h>

#include <iterator>

namespace Ryk {

YEX_DEFINE_CLASS(CException)
YEX_DEFINE_CLASS(CMemoryException)
YEX_DEFINE_CLASS(CNotSupportedException)
YEX_DEFINE_CLASS(CResourceException)
YEX_DEFINE_CLASS(CUserException)

constinit CMemoryException YexStaticMemoryException(FALSE, YEX_STR_OUT_OF_MEMORY);
constinit CNotSupportedException YexStaticNotSupportedException(FALSE, YEX_STR_NOT_SUPPORTED);
constinit CResourceException YexStaticResourceException(FALSE, YEX_STR_RESOURCE_UNAVAILABLE);
constinit CUserException YexStaticUserException(FALSE, YEX_STR_UNKNOWN_ERROR);

void CException::Delete() noexcept
{
    // Objects that were not made with new, such as the static ones above, must not have a positive
    // count here.
    if (m_nAutoDelete > 0)
        delete this;
}

BOOL CException::GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    if (text && capacity != 0)
        text[0] = L'\0';
    return FALSE;
}

int CException::ReportError(UINT type, UINT fallbackId)
{
    constexpr int ReportLength = 1024;
    wchar_t text[ReportLength];
    UINT helpContext = 0;
    if (GetErrorMessage(text, std::size(text), &helpContext))
        return YexMessageBox(text, type, helpContext);
    // The fallback appears only when the exception has no text of its own; a fallback id of 0
    // selects the general message.
    return YexMessageBoxById(fallbackId ? fallbackId : YEX_STR_NO_ERROR_MESSAGE, type, helpContext);
}

void* CException::operator new(std::size_t bytes)
{
    // While this object lives, the block comes from the default memory manager, whichever one was
    // current before.
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    return YexAllocate(bytes);
}

void CException::operator delete(void* block) noexcept
{
    Cvx::doFree(block);
}

// Threads share the static objects, so the flag is set only when the text is there.
void CSimpleException::InitString()
{
    m_bHasMessage = YexLoadString(m_nStringId, m_szText, MessageLength) != 0;
    // A failed load is remembered too and not tried again.
    m_bTriedLoading = true;
}

BOOL CSimpleException::GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext)
{
    // Clears the text and help context first, so a message that cannot be loaded leaves an empty
    // text.
    CException::GetErrorMessage(text, capacity, helpContext);
    if (!m_bTriedLoading)
        InitString();
    if (m_bHasMessage && text)
        lstrcpynW(text, m_szText, capacity);
    return m_bHasMessage;
}

void YexThrowMemoryException()
{
    Cvx::ThrowMemoryException();
}

void YexThrowNotSupportedException()
{
    Cvx::GenerateCheck(ERR_RYK_UNSUPPORTED);
}

void YexThrowResourceException()
{
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    Cvx::GenerateCheck(Cvx::ERR_CANT_LOAD_RESOURCE);
    // Reached only if the check above returns. Throwing a pointer to a static object needs no
    // allocation for the exception.
    throw &YexStaticResourceException;
}

void YexThrowUserException()
{
    const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
    Cvx::ThrowUserException();
    throw &YexStaticUserException;
}

YEX_EXCEPTION_LINK::YEX_EXCEPTION_LINK()
    : m_pOuter(std::exchange(YexGetExceptionContext()->m_pInnermost, this))
{}

YEX_EXCEPTION_CONTEXT* YexGetExceptionContext()
{
    // Looking up the thread state must not disturb the last error that a caller may still want to
    // read.
    const CLastErrorScope keepLastError;
    return &YexGetThreadState()->m_exceptions;
}

void YexTryCleanup()
{
    const CLastErrorScope keepLastError;
    YEX_EXCEPTION_CONTEXT* context = YexGetExceptionContext();
    const YEX_EXCEPTION_LINK* link = context->m_pInnermost;
    if (!link)
        return;

    // The link is read for its outer one after this, so only the exception is deleted here. With
    // links A and then B, cleanup makes A the innermost again.
    if (link->m_pCurrent)
        link->m_pCurrent->Delete();
    context->m_pInnermost = link->m_pOuter;
}

void YexClearCurrentException()
{
    // The exception itself is not deleted, and a later YexTryCleanup will leave it alone as well.
    if (YEX_EXCEPTION_LINK* link = YexGetExceptionContext()->m_pInnermost)
        link->m_pCurrent = nullptr;
}

} // namespace Ryk
