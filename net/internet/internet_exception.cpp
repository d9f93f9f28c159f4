/*
 * Raises WinINet failures as exceptions and turns their codes into text. YexThrowInternetException
 * captures the error code when the failure happens; GetErrorMessage looks up the words only when
 * asked, trying the server's own response first for an extended error, then the message table of
 * WININET.DLL, then the system's.
 */
#include <corvexwin/net/internet_exception.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/owned_handle.h>

#include <corvex/memory.h>

#include <atomic>
#include <wininet.h>

namespace Ryk {
namespace {

constexpr DWORD NeutralLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT);

// Kept for the life of the process: its texts are needed whenever an error is shown.
HMODULE InternetServicesModule()
{
    static std::atomic<HMODULE> module = nullptr;
    // Two threads may both get here and load the library; they receive the same module, so either
    // store is right. A failed load leaves null and is tried again on the next call.
    if (!module.load())
        module = LoadLibraryA("WININET.DLL");
    return module;
}

wchar_t* FormatErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function wants the address of the pointer, hence the
    // cast. The text comes from LocalAlloc, and the caller must free it.
    const auto format = [&](DWORD source, HMODULE module) {
        return FormatMessageW(source | FORMAT_MESSAGE_ALLOCATE_BUFFER, module, error,
                              NeutralLanguage, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    };
    if (HMODULE module = InternetServicesModule();
        module && format(FORMAT_MESSAGE_FROM_HMODULE, module))
        return text;
    if (format(FORMAT_MESSAGE_FROM_SYSTEM, nullptr))
        return text;
    return nullptr;
}

// FALSE when the server left no text, so that the caller shows the general one.
BOOL CopyServerResponse(wchar_t* text, UINT capacity)
{
    DWORD detail = 0;
    DWORD length = 0;
    if (InternetGetLastResponseInfoW(&detail, nullptr, &length) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return FALSE;
    // Room for the terminator: a response of 40 characters needs 41, which is 82 bytes.
    ++length;
    const COwnedLocalMemory<wchar_t> response(
        static_cast<wchar_t*>(LocalAlloc(LPTR, length * sizeof(wchar_t))));
    if (!response || !InternetGetLastResponseInfoW(&detail, response.Get(), &length))
        return FALSE;
    lstrcpynW(text, response.Get(), capacity);
    return TRUE;
}

} // namespace

YEX_DEFINE_CLASS(CInternetException)

CInternetException::CInternetException(DWORD error) : CException(TRUE), m_dwError(error) {}

BOOL CInternetException::GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    if (!text || capacity == 0)
        return FALSE;
    // The server's own words say more than any general text, which may also be missing.
    if (m_dwError == ERROR_INTERNET_EXTENDED_ERROR && CopyServerResponse(text, capacity))
        return TRUE;
    const COwnedLocalMemory<wchar_t> message(FormatErrorText(m_dwError));
    if (!message) {
        text[0] = L'\0';
        return FALSE;
    }
    lstrcpynW(text, message.Get(), static_cast<int>(capacity));
    return TRUE;
}

void YexThrowInternetException(DWORD_PTR context, DWORD error)
{
    // Read before anything else runs, since later calls could overwrite the thread's last error.
    if (error == 0)
        error = GetLastError();
    {
        const Cvx::CMemoryManagerSwitcher defaultManager(nullptr);
        Cvx::GenerateCheck(ERR_RYK_INTERNET);
    }
    auto* exception = new CInternetException(error);
    exception->m_dwContext = context;
    // Thrown as a pointer, so handlers must catch a pointer too.
    throw exception;
}

} // namespace Ryk
