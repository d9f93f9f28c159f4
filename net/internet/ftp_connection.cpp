#include <corvexwin/net/internet_connection.h>

#include "net/internet/internet_options.h"

namespace Ryk {
namespace {

constexpr int DirectoryLength = 2048;

} // namespace

YEX_DEFINE_CLASS(CFtpConnection)

CFtpConnection::CFtpConnection(CInternetSession* session, const wchar_t* server,
                               const wchar_t* userName, const wchar_t* password, DWORD_PTR context,
                               INTERNET_PORT port, BOOL passive)
    : CInternetConnection(session, server, port, context), m_strServer(server)
{
    TakeNewHandle(InternetConnectW(session->m_hSession, server, port, userName, password,
                                   INTERNET_SERVICE_FTP, passive ? INTERNET_FLAG_PASSIVE : 0,
                                   m_dwContext));
}

CFtpConnection::CFtpConnection(CInternetSession* session, HINTERNET connection,
                               const wchar_t* server, DWORD_PTR context)
    : CInternetConnection(session, server, AdoptedPort, context), m_strServer(server)
{
    AdoptHandle(connection, INTERNET_HANDLE_TYPE_CONNECT_FTP, ERROR_INVALID_HANDLE);
}

CFtpConnection::~CFtpConnection() = default;

BOOL CFtpConnection::Remove(const wchar_t* fileName)
{
    return FtpDeleteFileW(m_hConnection, fileName);
}

BOOL CFtpConnection::Rename(const wchar_t* oldName, const wchar_t* newName)
{
    return FtpRenameFileW(m_hConnection, oldName, newName);
}

BOOL CFtpConnection::CreateDirectory(const wchar_t* directory)
{
    return FtpCreateDirectoryW(m_hConnection, directory);
}

BOOL CFtpConnection::RemoveDirectory(const wchar_t* directory)
{
    return FtpRemoveDirectoryW(m_hConnection, directory);
}

BOOL CFtpConnection::SetCurrentDirectory(const wchar_t* directory)
{
    return FtpSetCurrentDirectoryW(m_hConnection, directory);
}

BOOL CFtpConnection::GetCurrentDirectory(wchar_t* buffer, DWORD* length) const
{
    return FtpGetCurrentDirectoryW(m_hConnection, buffer, length);
}

BOOL CFtpConnection::GetCurrentDirectory(CString& directory) const
{
    CStringBufferScope buffer(directory, DirectoryLength);
    DWORD length = DirectoryLength;
    const BOOL got = FtpGetCurrentDirectoryW(m_hConnection, buffer.Get(), &length);
    // The length that the services report may count the terminator.
    buffer.SetLength(got ? -1 : 0);
    return got;
}

BOOL CFtpConnection::GetCurrentDirectoryAsURL(CString& url) const
{
    CString directory;
    if (!GetCurrentDirectory(directory))
        return FALSE;
    url = FtpScheme;
    url += m_strServerName;
    if (directory.IsEmpty() || directory[0] != L'/')
        url += L'/';
    url += directory;
    return TRUE;
}

BOOL CFtpConnection::GetCurrentDirectoryAsURL(wchar_t* buffer, DWORD* length) const
{
    CString url;
    if (!length || !GetCurrentDirectoryAsURL(url))
        return FALSE;
    const auto needed = static_cast<DWORD>(url.GetLength());
    if (!buffer) {
        *length = needed;
        return TRUE;
    }
    if (*length <= needed)
        return FALSE;
    lstrcpynW(buffer, url, static_cast<int>(*length));
    return TRUE;
}

CInternetFile* CFtpConnection::OpenFile(const wchar_t* fileName, DWORD access, DWORD flags,
                                        DWORD_PTR context)
{
    if (context == InternetDefaultContext)
        context = m_dwContext;
    HINTERNET file = FtpOpenFileW(m_hConnection, fileName, access, flags, context);
    if (!file)
        YexThrowInternetException(context);
    return new CInternetFile(file, fileName, this, access == GENERIC_READ);
}

BOOL CFtpConnection::PutFile(const wchar_t* localFile, const wchar_t* remoteFile, DWORD flags,
                             DWORD_PTR context)
{
    if (context == InternetDefaultContext)
        context = m_dwContext;
    return FtpPutFileW(m_hConnection, localFile, remoteFile, flags, context);
}

BOOL CFtpConnection::GetFile(const wchar_t* remoteFile, const wchar_t* localFile, BOOL failIfExists,
                             DWORD attributes, DWORD flags, DWORD_PTR context)
{
    if (context == InternetDefaultContext)
        context = m_dwContext;
    return FtpGetFileW(m_hConnection, remoteFile, localFile, failIfExists, attributes, flags,
                       context);
}

} // namespace Ryk
