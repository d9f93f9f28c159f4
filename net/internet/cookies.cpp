#include <corvexwin/net/internet_session.h>

#include "net/internet/internet_options.h"

#include <corvexwin/ext/unicode_from_ansi.h>

namespace Ryk {
namespace {

/// The URLs are narrow text of the system's code page.
Cvx::CUnicodeString WideUrl(const char* url)
{
    Cvx::CUnicodeString wide;
    return YexUnicodeFromAnsi(url, wide);
}

} // namespace

BOOL CInternetSession::SetCookie(const char* url, const wchar_t* name, const wchar_t* data)
{
    return InternetSetCookieW(WideUrl(url), name, data);
}

BOOL CInternetSession::GetCookie(const char* url, const wchar_t* name, wchar_t* buffer,
                                 DWORD length)
{
    return InternetGetCookieW(WideUrl(url), name, buffer, &length);
}

DWORD CInternetSession::GetCookieLength(const char* url, const wchar_t* name)
{
    DWORD length = 0;
    return InternetGetCookieW(WideUrl(url), name, nullptr, &length) ? length : 0;
}

BOOL CInternetSession::GetCookie(const char* url, const wchar_t* name, CString& value)
{
    const Cvx::CUnicodeString wideURL = WideUrl(url);
    DWORD length = 0;
    if (!InternetGetCookieW(wideURL, name, nullptr, &length)) {
        value.Empty();
        return FALSE;
    }
    // The reported length may count the terminator, which must stay outside the text.
    CStringBufferScope buffer(value, static_cast<int>(length) + 1);
    DWORD written = length + 1;
    const BOOL got = InternetGetCookieW(wideURL, name, buffer.Get(), &written);
    buffer.SetLength(got ? lstrlenW(buffer.Get()) : 0);
    return got;
}

} // namespace Ryk
