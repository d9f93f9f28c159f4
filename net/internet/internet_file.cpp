#include <corvexwin/net/internet_file.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/net/internet_connection.h>

#include <corvexwin/net/internet_session.h>

#include "net/internet/internet_options.h"

#include <corvex/memory.h>

#include <cwchar>
#include <exception>
#include <utility>

namespace Ryk {

namespace {

constexpr DWORD HeadMethodLength = 16;
constexpr int DecimalBase = 10;

bool QueryNumber(HINTERNET request, DWORD level, DWORD& value)
{
    DWORD length = sizeof(value);
    return HttpQueryInfoW(request, level | HTTP_QUERY_FLAG_NUMBER, &value, &length, nullptr);
}

// A length beyond 64 bits is taken as the largest, which no body reaches. The first digit is
// tested here, as the conversion would also take blanks and a sign; leading zeros are part of
// the number.
bool ParseLength(const CString& text, ULONGLONG& length)
{
    if (text.IsEmpty() || text[0] < L'0' || text[0] > L'9')
        return false;
    const wchar_t* start = text;
    wchar_t* end = nullptr;
    length = std::wcstoull(start, &end, DecimalBase);
    return end == start + text.GetLength();
}

// The system's number form of the header has 32 bits only, so the text is read, at whatever
// length the server sent it. A length that is not a number announces nothing that could be
// checked: the body then ends where the system ends it.
bool QueryAnnouncedLength(HINTERNET request, ULONGLONG& length)
{
    CString text;
    return YexQueryHttpInfo(request, HTTP_QUERY_CONTENT_LENGTH, text, nullptr) &&
           ParseLength(text, length);
}

// The response to HEAD, and one whose status allows no body, announce the length of a body that
// they do not carry.
bool HasOwnBody(HINTERNET request)
{
    DWORD status = 0;
    if (!QueryNumber(request, HTTP_QUERY_STATUS_CODE, status) || status < HTTP_STATUS_OK ||
        status == HTTP_STATUS_NO_CONTENT || status == HTTP_STATUS_NOT_MODIFIED)
        return false;
    wchar_t method[HeadMethodLength] = {};
    DWORD length = sizeof(method);
    return !HttpQueryInfoW(request, HTTP_QUERY_REQUEST_METHOD | HTTP_QUERY_FLAG_REQUEST_HEADERS,
                           method, &length, nullptr) ||
           lstrcmpiW(method, L"HEAD") != 0;
}

} // namespace

YEX_DEFINE_CLASS(CInternetFile)

CInternetFile::CInternetFile(HINTERNET file, HINTERNET /*session*/, const wchar_t* objectName,
                             const wchar_t* serverName, DWORD_PTR context, BOOL reading)
    : m_hFile(file),
      m_dwMode(reading ? ModeRead : ModeWrite),
      m_dwContext(context),
      m_strServerName(serverName)
{
    m_hOsFile = INVALID_HANDLE_VALUE;
    m_bOwnsHandle = FALSE;
    m_pCrtStream = nullptr;
    m_strPath = objectName;
}

CInternetFile::CInternetFile(HINTERNET file, const wchar_t* objectName,
                             CInternetConnection* connection, BOOL reading)
    : CInternetFile(file, nullptr, objectName, connection->GetServerName(), connection->m_dwContext,
                    reading)
{
    if (file)
        YexMapInternetHandle(file, connection->m_pSession);
}

CInternetFile::~CInternetFile()
{
    if (m_hFile) {
        try {
            CInternetFile::Close();
        } catch (...) {
            YexConsumeCurrentException();
        }
    }
    FreeBuffers();
}

void CInternetFile::FreeBuffers() noexcept
{
    Cvx::doFree(std::exchange(m_pWriteBuffer, nullptr));
    Cvx::doFree(std::exchange(m_pReadBuffer, nullptr));
    m_nWriteBufferSize = 0;
    m_nWriteBufferCount = 0;
    m_nReadBufferSize = 0;
    m_nReadBufferPosition = 0;
    m_nReadBufferFill = 0;
}

void CInternetFile::CheckMode(DWORD refused) const
{
    if (!m_hFile || m_dwMode == refused)
        YexThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
}

void CInternetFile::Close()
{
    if (!m_hFile)
        return;
    std::exception_ptr failure;
    try {
        Flush();
    } catch (...) {
        failure = std::current_exception();
    }
    InternetCloseHandle(m_hFile);
    YexUnmapInternetHandle(m_hFile);
    m_hFile = nullptr;
    FreeBuffers();
    if (failure)
        std::rethrow_exception(failure);
}

void CInternetFile::Abort()
{
    if (m_hFile) {
        try {
            Close();
        } catch (...) {
            YexConsumeCurrentException();
        }
    }
    m_strPath.Empty();
}

LONG CInternetFile::Seek(LONG offset, UINT from)
{
    if (m_dwMode != ModeRead || m_pReadBuffer)
        YexThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
    DWORD method = FILE_BEGIN;
    switch (from) {
    case FileSeek::FromStart:
        method = FILE_BEGIN;
        break;
    case FileSeek::FromCurrent:
        method = FILE_CURRENT;
        break;
    case FileSeek::FromEnd:
        method = FILE_END;
        break;
    default:
        YexThrowInternetException(m_dwContext, ERROR_INVALID_PARAMETER);
    }
    const DWORD position = InternetSetFilePointer(m_hFile, offset, nullptr, method, m_dwContext);
    if (position == INVALID_SET_FILE_POINTER)
        YexThrowInternetException(m_dwContext);
    m_nReceived = position;
    return static_cast<LONG>(position);
}

DWORD CInternetFile::GetLength() const
{
    DWORD available = 0;
    if (!m_hFile || !InternetQueryDataAvailable(m_hFile, &available, 0, 0))
        return 0;
    return available;
}

// The services end a response that the server cut short as if it were whole. A body without an
// announced length (a chunked one, or one that the connection's end delimits) cannot be checked
// here: the services report a cut of it as a failed read, where they see it at all.
void CInternetFile::CheckWholeBody() const
{
    if (YexGetInternetHandleType(m_hFile) != INTERNET_HANDLE_TYPE_HTTP_REQUEST)
        return;
    ULONGLONG announced = 0;
    if (QueryAnnouncedLength(m_hFile, announced) && HasOwnBody(m_hFile) && m_nReceived < announced)
        YexThrowInternetException(m_dwContext, ERROR_INTERNET_CONNECTION_RESET);
}

DWORD CInternetFile::GetPosition() const
{
    YexThrowFileError(FileInvalid, CFileException::NoOsError, m_strPath);
    return 0;
}

CFile* CInternetFile::Duplicate() const
{
    YexThrowNotSupportedException();
    return nullptr;
}

void CInternetFile::SetLength(DWORD /*length*/)
{
    YexThrowNotSupportedException();
}

void CInternetFile::LockRange(DWORD /*position*/, DWORD /*count*/)
{
    YexThrowNotSupportedException();
}

void CInternetFile::UnlockRange(DWORD /*position*/, DWORD /*count*/)
{
    YexThrowNotSupportedException();
}

BOOL CInternetFile::SetOption(DWORD option, void* buffer, DWORD length, DWORD flags)
{
    return InternetSetOptionExW(m_hFile, option, buffer, length, flags);
}

BOOL CInternetFile::QueryOption(DWORD option, void* buffer, DWORD* length) const
{
    return InternetQueryOptionW(m_hFile, option, buffer, length);
}

BOOL CInternetFile::QueryOption(DWORD option, DWORD& value) const
{
    return YexQueryInternetOption(m_hFile, option, value);
}

BOOL CInternetFile::QueryOption(DWORD option, CString& value) const
{
    return YexQueryInternetOption(m_hFile, option, value);
}

} // namespace Ryk
