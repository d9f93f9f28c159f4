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

} // namespace Ryk
