#include <corvexwin/ext/unicode_from_ansi.h>

Cvx::CUnicodeString& YexUnicodeFromAnsi(const char* text, Cvx::CUnicodeString& result)
{
    Cvx::CUnicodeString converted;
    // The length given excludes the terminator, so that none is counted or written.
    const int bytes = text ? lstrlenA(text) : 0;
    const int length = bytes ? MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0) : 0;
    if (length > 0) {
        wchar_t* buffer = converted.GetBufferSetLength(length);
        const int written = MultiByteToWideChar(CP_ACP, 0, text, bytes, buffer, length);
        converted.ReleaseBuffer(written);
    }
    result = std::move(converted);
    return result;
}
