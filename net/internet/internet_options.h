// What the sessions, connections and files share about their handles.
#pragma once

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/string.h>

#include <wininet.h>

namespace Ryk {

class CInternetSession;

/// The scheme of the URLs of FTP directories and files.
inline constexpr wchar_t FtpScheme[] = L"ftp://";

using COwnedInternetHandle = COwnedHandle<HINTERNET, ::InternetCloseHandle>;

/// The text of an option of a handle. FALSE, with an empty text, for a null handle.
BOOL YexQueryInternetOption(HINTERNET handle, DWORD option, CString& value);
/// A numeric option of a handle.
BOOL YexQueryInternetOption(HINTERNET handle, DWORD option, DWORD& value);
/// The text of an item of a request's headers, of any length; FALSE, with an empty text, where
/// the request has none. The index, where given, names the item and moves on to the next one.
BOOL YexQueryHttpInfo(HINTERNET request, DWORD level, CString& value, DWORD* index);

/// Enters a handle in the process's map, so that status reports on it reach the session.
void YexMapInternetHandle(HINTERNET handle, CInternetSession* session);
void YexUnmapInternetHandle(HINTERNET handle);
/// Null for a handle that is not mapped.
CInternetSession* YexSessionOfInternetHandle(HINTERNET handle);

/// Takes a string's buffer of at least that many characters, and ends it at the given length.
class CStringBufferScope {
public:
    CStringBufferScope(CString& text, int capacity)
        : m_text(text), m_pBuffer(text.GetBuffer(capacity))
    {}
    CStringBufferScope(const CStringBufferScope&) = delete;
    CStringBufferScope& operator=(const CStringBufferScope&) = delete;
    ~CStringBufferScope() { m_text.ReleaseBuffer(m_nLength); }

    wchar_t* Get() const noexcept { return m_pBuffer; }
    /// -1 measures the text; 0 empties the string.
    void SetLength(int length) noexcept { m_nLength = length; }

private:
    CString& m_text;
    wchar_t* m_pBuffer;
    int m_nLength = 0;
};

} // namespace Ryk
