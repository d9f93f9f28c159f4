#include <corvex/message_box.h>

#include "allocation.h"
#include "own_messages.h"
#include "slim_lock.h"

#include <atomic>
#include <utility>

namespace Cvx {
namespace {

std::atomic<CMessageHandler*> currentHandler = nullptr;

SRWLOCK titleLock = SRWLOCK_INIT;
constinit CUnicodeString appTitle;

} // namespace

CMessageHandler::~CMessageHandler() = default;

CMessageHandlerSwitcher::CMessageHandlerSwitcher(CMessageHandler* handler) noexcept
    : m_pPrevious(currentHandler.exchange(handler))
{}

CMessageHandlerSwitcher::~CMessageHandlerSwitcher()
{
    currentHandler = m_pPrevious;
}

int CMessageHandlerSwitcher::DoMessage(HWND owner, const wchar_t* text, const wchar_t* caption,
                                       UINT type)
{
    if (CMessageHandler* handler = currentHandler)
        return handler->DoMessage(owner, text, caption, type);
    return ::MessageBoxW(owner, text, caption, type);
}

int MessageBoxW(const CUnicodeString& text, UINT type)
{
    return CMessageHandlerSwitcher::DoMessage(GetActiveWindow(), text, GetAppTitle(), type);
}

void Warning(const CException* exception)
{
    if (!exception || dynamic_cast<const CUserException*>(exception))
        return;

    constexpr UINT type = MB_OK | MB_ICONWARNING;
    const CMemoryManagerSwitcher defaultManager(nullptr);
    try {
        MessageBoxW(exception->MessageText(), type);
    } catch (CMemoryException*) {
        CMessageHandlerSwitcher::DoMessage(GetActiveWindow(), OutOfMemoryText, L"", type);
    }
}

CUnicodeString GetAppTitle()
{
    const CSlimLockScope scope(titleLock);
    return appTitle;
}

void SetAppTitle(const CUnicodeString& title)
{
    CUnicodeString copy = LastingCopy(title);
    const CSlimLockScope scope(titleLock);
    appTitle = std::move(copy);
}

bool HasAppTitle() noexcept
{
    const CSlimLockScope scope(titleLock);
    return !appTitle.IsEmpty();
}

} // namespace Cvx
