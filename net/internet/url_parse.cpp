#include <corvexwin/net/internet_session.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/owned_handle.h>

#include "net/internet/internet_options.h"

#include <corvex/memory.h>

namespace Ryk {
namespace {

constexpr DWORD CanonicalizeFlagsMask = 0x3E000000;
constexpr DWORD CrackFlagsMask = 0xC0000000;
constexpr DWORD CanonicalLength = 2084;
constexpr DWORD TerminatedURL = 0;

DWORD ServiceOfScheme(INTERNET_SCHEME scheme)
{
    switch (scheme) {
    case INTERNET_SCHEME_FTP:
        return YEX_INET_SERVICE_FTP;
    case INTERNET_SCHEME_GOPHER:
        return YEX_INET_SERVICE_GOPHER;
    case INTERNET_SCHEME_HTTP:
        return YEX_INET_SERVICE_HTTP;
    case INTERNET_SCHEME_HTTPS:
        return YEX_INET_SERVICE_HTTPS;
    case INTERNET_SCHEME_FILE:
        return YEX_INET_SERVICE_FILE;
    case INTERNET_SCHEME_NEWS:
        return YEX_INET_SERVICE_NEWS;
    case INTERNET_SCHEME_MAILTO:
        return YEX_INET_SERVICE_MAILTO;
    default:
        return YEX_INET_SERVICE_UNKNOWN;
    }
}

BOOL ParseComponents(const wchar_t* url, URL_COMPONENTSW* components, DWORD& service,
                     INTERNET_PORT& port, DWORD flags)
{
    if (!url || !components)
        return FALSE;

    wchar_t fixed[CanonicalLength];
    wchar_t* canonical = fixed;
    COwnedHandle<wchar_t*, Cvx::doFree> allocated;
    DWORD length = CanonicalLength;
    if (!InternetCanonicalizeUrlW(url, canonical, &length, flags & CanonicalizeFlagsMask)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return FALSE;
        allocated.Reset(static_cast<wchar_t*>(YexAllocate((length + 1) * sizeof(wchar_t))));
        canonical = allocated.Get();
        if (!InternetCanonicalizeUrlW(url, canonical, &length, flags & CanonicalizeFlagsMask))
            return FALSE;
    }

    const BOOL cracked =
        InternetCrackUrlW(canonical, TerminatedURL, flags & CrackFlagsMask, components);
    service = YEX_INET_SERVICE_UNKNOWN;
    if (cracked) {
        port = components->nPort;
        service = ServiceOfScheme(components->nScheme);
    }
    return cracked;
}

// Lends a string's buffer to a component and takes the written length back afterwards.
class CComponentText {
public:
    CComponentText(CString& text, DWORD capacity, wchar_t*& field, DWORD& length) : m_text(text)
    {
        field = text.GetBuffer(static_cast<int>(capacity) + 1);
        field[0] = L'\0';
        length = capacity;
    }
    CComponentText(const CComponentText&) = delete;
    CComponentText& operator=(const CComponentText&) = delete;
    ~CComponentText() { m_text.ReleaseBuffer(); }

private:
    CString& m_text;
};

URL_COMPONENTSW EmptyComponents()
{
    URL_COMPONENTSW components{};
    components.dwStructSize = sizeof(components);
    return components;
}

} // namespace

BOOL YexParseURL(const wchar_t* url, DWORD& service, CString& server, CString& object,
                 INTERNET_PORT& port)
{
    constexpr DWORD TextLength = 2084;
    service = YEX_INET_SERVICE_UNKNOWN;
    if (!url)
        return FALSE;
    URL_COMPONENTSW components = EmptyComponents();
    const CComponentText host(server, TextLength, components.lpszHostName,
                              components.dwHostNameLength);
    const CComponentText path(object, TextLength, components.lpszUrlPath,
                              components.dwUrlPathLength);
    return ParseComponents(url, &components, service, port, ICU_BROWSER_MODE);
}

BOOL YexParseURLEx(const wchar_t* url, DWORD& service, CString& server, CString& object,
                   INTERNET_PORT& port, CString& userName, CString& password, DWORD flags)
{
    constexpr DWORD HostLength = 256;
    constexpr DWORD PathLength = 2048;
    constexpr DWORD AccountLength = 128;
    service = YEX_INET_SERVICE_UNKNOWN;
    if (!url)
        return FALSE;
    URL_COMPONENTSW components = EmptyComponents();
    const CComponentText host(server, HostLength, components.lpszHostName,
                              components.dwHostNameLength);
    const CComponentText path(object, PathLength, components.lpszUrlPath,
                              components.dwUrlPathLength);
    const CComponentText user(userName, AccountLength, components.lpszUserName,
                              components.dwUserNameLength);
    const CComponentText secret(password, AccountLength, components.lpszPassword,
                                components.dwPasswordLength);
    return ParseComponents(url, &components, service, port, flags);
}

DWORD YexGetInternetHandleType(HINTERNET handle)
{
    DWORD type = 0;
    if (!handle || !YexQueryInternetOption(handle, INTERNET_OPTION_HANDLE_TYPE, type))
        return YEX_INET_SERVICE_UNKNOWN;
    return type;
}

} // namespace Ryk
