/*
 * Ties a WinINet server connection to its session and opens HTTP requests on it. A constructor
 * first stores server, port and context, then takes a handle through TakeNewHandle or AdoptHandle.
 * Both throw on a bad handle; otherwise they store it and map it to the session, so that status
 * reports can be traced back. OpenRequest creates a CHttpFile on that handle, and Close, which the
 * destructor also runs, ends the handle and its mapping together.
 */
#include <corvexwin/net/internet_connection.h>

#include "net/internet/internet_options.h"

#include <iterator>

namespace Ryk {
namespace {

// The position is the verb number that OpenRequest takes: 0 is POST, 1 is GET, 6 is UNLINK.
// Reordering the list would change what callers' numbers mean.
constexpr const wchar_t* HttpVerbs[] = {L"POST", L"GET",    L"HEAD",  L"PUT",
                                        L"LINK", L"DELETE", L"UNLINK"};
constexpr wchar_t DefaultHttpVersion[] = L"HTTP/1.0";

} // namespace

YEX_DEFINE_CLASS(CInternetConnection)
YEX_DEFINE_CLASS(CHttpConnection)

CInternetConnection::CInternetConnection(CInternetSession* session, const wchar_t* server,
                                         INTERNET_PORT port, DWORD_PTR context)
    : m_dwContext(context == InternetDefaultContext ? session->m_dwContext : context),
      m_pSession(session),
      m_strServerName(server),
      m_nPort(port)
{}

CInternetConnection::~CInternetConnection()
{
    CInternetConnection::Close();
}

void CInternetConnection::Close()
{
    if (!m_hConnection)
        return;
    // The handle stays mapped while it is being closed, so a report made during the closing can
    // still be traced to the session.
    InternetCloseHandle(m_hConnection);
    YexUnmapInternetHandle(m_hConnection);
    // Null marks the connection as closed and turns a second Close, such as the destructor's, into
    // a no-op.
    m_hConnection = nullptr;
}

void CInternetConnection::TakeNewHandle(HINTERNET handle)
{
    if (!handle)
        YexThrowInternetException(m_dwContext);
    m_hConnection = handle;
    YexMapInternetHandle(handle, m_pSession);
}

void CInternetConnection::AdoptHandle(HINTERNET handle, DWORD type, DWORD error)
{
    DWORD found = 0;
    // A null handle, one whose type cannot be read and one of another type are all refused before
    // the member is set, so a refused handle is not stored and stays the caller's.
    if (!handle || !YexQueryInternetOption(handle, INTERNET_OPTION_HANDLE_TYPE, found) ||
        found != type)
        YexThrowInternetException(m_dwContext, error);
    m_hConnection = handle;
    YexMapInternetHandle(handle, m_pSession);
}

CString CInternetConnection::GetServerName() const
{
    return m_strServerName;
}

BOOL CInternetConnection::SetOption(DWORD option, void* buffer, DWORD length, DWORD flags)
{
    return InternetSetOptionExW(m_hConnection, option, buffer, length, flags);
}

BOOL CInternetConnection::QueryOption(DWORD option, void* buffer, DWORD* length) const
{
    return InternetQueryOptionW(m_hConnection, option, buffer, length);
}

BOOL CInternetConnection::QueryOption(DWORD option, DWORD& value) const
{
    return YexQueryInternetOption(m_hConnection, option, value);
}

BOOL CInternetConnection::QueryOption(DWORD option, CString& value) const
{
    return YexQueryInternetOption(m_hConnection, option, value);
}

CHttpConnection::CHttpConnection(CInternetSession* session, const wchar_t* server,
                                 INTERNET_PORT port, const wchar_t* userName,
                                 const wchar_t* password, DWORD_PTR context)
    : CHttpConnection(session, server, 0, port, userName, password, context)
{}

CHttpConnection::CHttpConnection(CInternetSession* session, const wchar_t* server, DWORD flags,
                                 INTERNET_PORT port, const wchar_t* userName,
                                 const wchar_t* password, DWORD_PTR context)
    : CInternetConnection(session, server, port, context), m_strServer(server)
{
    TakeNewHandle(InternetConnectW(session->m_hSession, server, port, userName, password,
                                   INTERNET_SERVICE_HTTP, flags, m_dwContext));
}

CHttpConnection::CHttpConnection(CInternetSession* session, HINTERNET connection,
                                 const wchar_t* server, DWORD_PTR context)
    : CInternetConnection(session, server, AdoptedPort, context), m_strServer(server)
{
    AdoptHandle(connection, INTERNET_HANDLE_TYPE_CONNECT_HTTP, ERROR_INVALID_HANDLE);
}

CHttpConnection::~CHttpConnection() = default;

CHttpFile* CHttpConnection::OpenRequest(const wchar_t* verb, const wchar_t* objectName,
                                        const wchar_t* referrer, DWORD_PTR context,
                                        const wchar_t** acceptTypes, const wchar_t* version,
                                        DWORD flags)
{
    if (context == InternetDefaultContext)
        context = m_dwContext;
    HINTERNET request =
        HttpOpenRequestW(m_hConnection, verb, objectName, version ? version : DefaultHttpVersion,
                         referrer, acceptTypes, flags, context);
    auto* file = new CHttpFile(request, verb, objectName, this);
    // The constructor is not given the context, so the one the request was opened with is stored
    // here. Exceptions from the file and status reports on the request then carry the same value.
    file->m_dwContext = context;
    return file;
}

CHttpFile* CHttpConnection::OpenRequest(int verb, const wchar_t* objectName,
                                        const wchar_t* referrer, DWORD_PTR context,
                                        const wchar_t** acceptTypes, const wchar_t* version,
                                        DWORD flags)
{
    // As unsigned, a negative verb becomes a huge index: -1 turns into 4294967295 and fails the
    // same bound check as 7 does.
    const auto index = static_cast<unsigned>(verb);
    const wchar_t* text = index < std::size(HttpVerbs) ? HttpVerbs[index] : L"";
    return OpenRequest(text, objectName, referrer, context, acceptTypes, version, flags);
}

} // namespace Ryk
