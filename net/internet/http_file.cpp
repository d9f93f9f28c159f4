#include <corvexwin/net/http_file.h>

#include <corvexwin/framework/wnd.h>
#include <corvexwin/net/internet_connection.h>

#include "net/internet/internet_options.h"

#include <cstdlib>

namespace Ryk {
namespace {

constexpr DWORD StatusTextBytes = 80;

} // namespace

YEX_DEFINE_CLASS(CHttpFile)

CHttpFile::CHttpFile(HINTERNET request, HINTERNET session, const wchar_t* object,
                     const wchar_t* server, const wchar_t* verb, DWORD_PTR context)
    : CInternetFile(request, session, object, server, context, TRUE),
      m_strObject(object),
      m_strVerb(verb)
{}

CHttpFile::CHttpFile(HINTERNET request, const wchar_t* verb, const wchar_t* object,
                     CHttpConnection* connection)
    : CInternetFile(request, object, connection, TRUE), m_strObject(object), m_strVerb(verb)
{
    m_hConnection = connection->m_hConnection;
}

CHttpFile::~CHttpFile() = default;

void CHttpFile::Close()
{
    CInternetFile::Close();
}

BOOL CHttpFile::AddRequestHeaders(const wchar_t* headers, DWORD modifiers, int length)
{
    if (length == -1)
        length = headers ? lstrlenW(headers) : 0;
    return HttpAddRequestHeadersW(m_hFile, headers, static_cast<DWORD>(length), modifiers);
}

BOOL CHttpFile::AddRequestHeaders(const CString& headers, DWORD modifiers)
{
    return AddRequestHeaders(headers, modifiers, headers.GetLength());
}

BOOL CHttpFile::SendRequest(const wchar_t* headers, DWORD headersLength, void* optional,
                            DWORD optionalLength)
{
    if (!HttpSendRequestW(m_hFile, headers, headersLength, optional, optionalLength))
        YexThrowInternetException(m_dwContext);
    return TRUE;
}

BOOL CHttpFile::SendRequest(const CString& headers, void* optional, DWORD optionalLength)
{
    return SendRequest(headers, static_cast<DWORD>(headers.GetLength()), optional, optionalLength);
}

BOOL CHttpFile::SendRequestEx(DWORD totalBytes, DWORD flags, DWORD_PTR context)
{
    INTERNET_BUFFERSW in{};
    in.dwStructSize = sizeof(in);
    in.dwBufferTotal = totalBytes;
    return SendRequestEx(&in, nullptr, flags, context);
}

BOOL CHttpFile::SendRequestEx(INTERNET_BUFFERSW* in, INTERNET_BUFFERSW* out, DWORD flags,
                              DWORD_PTR context)
{
    if (context == InternetDefaultContext)
        context = m_dwContext;
    if (!HttpSendRequestExW(m_hFile, in, out, flags, context))
        YexThrowInternetException(m_dwContext);
    // The body is written next, and the response read after it.
    m_dwMode = ModeReadWrite;
    return TRUE;
}

BOOL CHttpFile::EndRequest(DWORD flags, INTERNET_BUFFERSW* out, DWORD_PTR context)
{
    if (context == InternetDefaultContext)
        context = m_dwContext;
    if (!HttpEndRequestW(m_hFile, out, flags, context))
        YexThrowInternetException(m_dwContext);
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD level, void* buffer, DWORD* length, DWORD* index) const
{
    return HttpQueryInfoW(m_hFile, level, buffer, length, index);
}

BOOL CHttpFile::QueryInfo(DWORD level, DWORD& value, DWORD* index) const
{
    DWORD length = sizeof(value);
    return HttpQueryInfoW(m_hFile, level | HTTP_QUERY_FLAG_NUMBER, &value, &length, index);
}

BOOL CHttpFile::QueryInfo(DWORD level, SYSTEMTIME* value, DWORD* index) const
{
    DWORD length = sizeof(*value);
    return HttpQueryInfoW(m_hFile, level | HTTP_QUERY_FLAG_SYSTEMTIME, value, &length, index);
}

BOOL CHttpFile::QueryInfo(DWORD level, CString& value, DWORD* index) const
{
    return YexQueryHttpInfo(m_hFile, level, value, index);
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& statusCode) const
{
    wchar_t text[StatusTextBytes / sizeof(wchar_t)] = {};
    DWORD length = StatusTextBytes;
    const BOOL got = HttpQueryInfoW(m_hFile, HTTP_QUERY_STATUS_CODE, text, &length, nullptr);
    if (got)
        statusCode = static_cast<DWORD>(_wtol(text));
    return got;
}

CString CHttpFile::GetVerb() const
{
    return m_strVerb;
}

CString CHttpFile::GetObject() const
{
    return m_strObject;
}

CString CHttpFile::GetFileURL() const
{
    CString url(L"http://");
    if (!m_hConnection)
        return url;
    url += m_strServerName;
    if (!m_strObject.IsEmpty()) {
        if (m_strObject[0] != L'/' && m_strObject[0] != L'\\')
            url += L'/';
        url += m_strObject;
    }
    return url;
}

DWORD CHttpFile::ErrorDlg(CWnd* parent, DWORD error, DWORD flags, void** data)
{
    HWND window = parent && parent->m_hWnd ? parent->m_hWnd : GetDesktopWindow();
    void* none = nullptr;
    return InternetErrorDlg(window, m_hFile, error, flags, data ? data : &none);
}

} // namespace Ryk
