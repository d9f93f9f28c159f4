#include <corvexwin/core/bridge.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/ole/ole_exception.h>

#include "core/state/system_family.h"

#include <corvex/memory.h>
#include <corvex/message_box.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

namespace {

constinit std::atomic<Cvx::TWndProcExceptionHandler> wndProcExceptionHandler =
    Ryk::YexDefaultWndProcExceptionHandler;

} // namespace

Cvx::TWndProcExceptionHandler Cvx::SetWndProcExceptionHandler(TWndProcExceptionHandler handler)
{
    return wndProcExceptionHandler.exchange(handler ? handler
                                                    : Ryk::YexDefaultWndProcExceptionHandler);
}

namespace Ryk {

void* YexAllocate(std::size_t bytes)
{
    void* block = Cvx::doAlloc(bytes);
    if (!block)
        Cvx::ThrowMemoryException();
    return block;
}

int YexDefaultNewHandler(std::size_t /*bytes*/)
{
    Cvx::ThrowMemoryException();
}

YEX_NEW_HANDLER YexGetNewHandler()
{
    return YexGetModuleThreadState()->m_pfnAllocationFailed;
}

YEX_NEW_HANDLER YexSetNewHandler(YEX_NEW_HANDLER handler)
{
    return std::exchange(YexGetModuleThreadState()->m_pfnAllocationFailed, handler);
}

LRESULT YexDefaultWndProcExceptionHandler(Cvx::CException* exception, const MSG* message)
{
    switch (message->message) {
    case WM_CREATE:
        return -1;
    case WM_PAINT:
        // Or painting would be asked for, and fail, again and again.
        ValidateRect(message->hwnd, nullptr);
        return 0;
    default:
        Cvx::Warning(exception);
        return message->message == WM_COMMAND;
    }
}

LRESULT YexCallWndProcExceptionHandler(Cvx::CException* exception, const MSG* message)
{
    return wndProcExceptionHandler.load()(exception, message);
}

HRESULT YexMapExceptionToHResult(const Cvx::CException* exception) noexcept
{
    if (dynamic_cast<const Cvx::CMemoryException*>(exception))
        return E_OUTOFMEMORY;
    if (const auto* comException = dynamic_cast<const Cvx::CCOMException*>(exception))
        return comException->Result();
    return E_UNEXPECTED;
}

HRESULT YexConsumeCurrentException() noexcept
{
    try {
        throw;
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        return YexMapExceptionToHResult(caught);
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
        return COleException::StatusFromException(caught);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

void YexFillExcepInfo(EXCEPINFO* info, const Cvx::CException* exception) noexcept
{
    constexpr WORD baseLibraryErrorCode = 0xFFFF;
    *info = {};
    info->wCode = baseLibraryErrorCode;
    try {
        info->bstrDescription = SysAllocString(exception->MessageText());
        info->bstrSource = SysAllocString(Cvx::GetAppTitle());
    } catch (...) {
        YexConsumeCurrentException();
    }
}

BOOL YexIsCheckException(const Cvx::CException* exception, const Cvx::CError& error)
{
    const auto* check = dynamic_cast<const Cvx::CCheckException*>(exception);
    return check && &check->Error() == &error;
}

char* YexWideToAnsi(const wchar_t* text, char* buffer, int bufferBytes) noexcept
{
    if (bufferBytes <= 0)
        return buffer;

    buffer[0] = '\0';
    const auto convert = [&](int room) {
        return WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, room, nullptr, nullptr);
    };
    if (convert(bufferBytes) == 0) {
        // The system neither terminates a cut text nor says where it has stopped.
        std::fill_n(buffer, bufferBytes, '\0');
        convert(bufferBytes - 1);
    }
    return buffer;
}

BOOL YexIsValidString(const wchar_t* text, int maxLength) noexcept
{
    return text && (!SystemIsNtFamily() || !IsBadStringPtrW(text, maxLength));
}

BOOL YexIsValidStringA(const char* text, int maxLength) noexcept
{
    return text && !IsBadStringPtrA(text, maxLength);
}

BOOL YexIsValidAddress(const void* address, UINT bytes, BOOL writable) noexcept
{
    if (!address || IsBadReadPtr(address, bytes))
        return FALSE;
    return !writable || !IsBadWritePtr(const_cast<void*>(address), bytes);
}

} // namespace Ryk
