#include "net/internet/internet_options.h"

namespace Ryk {

BOOL YexQueryInternetOption(HINTERNET handle, DWORD option, DWORD& value)
{
    DWORD length = sizeof(value);
    return InternetQueryOptionW(handle, option, &value, &length);
}

BOOL YexQueryInternetOption(HINTERNET handle, DWORD option, CString& value)
{
    DWORD length = 0;
    if (!handle) {
        value.Empty();
        return FALSE;
    }
    if (!InternetQueryOptionW(handle, option, nullptr, &length) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        value.Empty();
        return FALSE;
    }
    // The length is in bytes; as a count of characters it is more than enough.
    CStringBufferScope buffer(value, static_cast<int>(length) + 1);
    const BOOL got = InternetQueryOptionW(handle, option, buffer.Get(), &length);
    buffer.SetLength(got ? lstrlenW(buffer.Get()) : 0);
    return got;
}

// The size is asked for the item that the index names, which the asking leaves unchanged.
BOOL YexQueryHttpInfo(HINTERNET request, DWORD level, CString& value, DWORD* index)
{
    value.Empty();
    DWORD length = 0;
    DWORD sizedIndex = index ? *index : 0;
    if (HttpQueryInfoW(request, level, nullptr, &length, index ? &sizedIndex : nullptr))
        return TRUE;
    // A count of bytes, used as a count of characters: more than enough.
    CStringBufferScope buffer(value, static_cast<int>(length) + 1);
    const BOOL got = HttpQueryInfoW(request, level, buffer.Get(), &length, index);
    buffer.SetLength(got ? static_cast<int>(length / sizeof(wchar_t)) : 0);
    return got;
}

} // namespace Ryk
