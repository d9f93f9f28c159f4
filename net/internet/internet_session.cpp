/*
 * Opens the WinINet session that connections and files hang from, routes its status reports and
 * opens URLs. The constructor obtains the handle and maps it to this object; LibraryStatusCallback
 * uses that map to get from a reported handle back to a session and its OnStatusCallback. OpenURL
 * picks a file class by the kind of URL, and the connection getters build objects that share the
 * session's context. Close undoes the callback, the handle and the mapping in that order.
 */
#include <corvexwin/net/internet_session.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/stdio_file.h>
#include <corvexwin/net/http_file.h>
#include <corvexwin/net/internet_connection.h>

#include "net/internet/internet_options.h"

namespace Ryk {
namespace {

constexpr wchar_t GetVerb[] = L"GET";

// The services call this on threads of their own, so nothing may leave it.
void CALLBACK LibraryStatusCallback(HINTERNET handle, DWORD_PTR context, DWORD status,
                                    void* information, DWORD informationLength) noexcept
{
    try {
        // Reports on a handle that is not in the map are dropped.
        if (CInternetSession* session = YexSessionOfInternetHandle(handle))
            session->OnStatusCallback(context, status, information, informationLength);
    } catch (...) {
        YexConsumeCurrentException();
    }
}

CStdioFile* OpenLocalFile(const CString& path, DWORD flags)
{
    // Text mode is the default; the binary transfer flag is the only one of the URL flags that
    // matters for a local file.
    const UINT mode = (flags & INTERNET_FLAG_TRANSFER_BINARY) ? FileOpen::Binary : FileOpen::Text;
    return new CStdioFile(path, FileOpen::Read | mode);
}

} // namespace

YEX_DEFINE_CLASS(CInternetSession)

CInternetSession::CInternetSession(const wchar_t* agent, DWORD_PTR context, DWORD accessType,
                                   const wchar_t* proxy, const wchar_t* proxyBypass, DWORD flags)
    : m_dwContext(context)
{
    if (!agent)
        agent = YexGetAppName();
    m_hSession = InternetOpenW(agent, accessType, proxy, proxyBypass, flags);
    if (!m_hSession)
        YexThrowInternetException(m_dwContext);
    YexMapInternetHandle(m_hSession, this);
}

CInternetSession::~CInternetSession()
{
    CInternetSession::Close();
}

void CInternetSession::Close()
{
    // The callback is removed while the handle is still valid, since it is set through that
    // handle.
    if (m_bCallbackInstalled && m_hSession) {
        InternetSetStatusCallbackW(m_hSession, nullptr);
        m_bCallbackInstalled = FALSE;
    }
    if (m_hSession) {
        InternetCloseHandle(m_hSession);
        YexUnmapInternetHandle(m_hSession);
        m_hSession = nullptr;
    }
}

BOOL CInternetSession::EnableStatusCallback(BOOL enable)
{
    if (!m_hSession)
        return FALSE;
    if (enable) {
        // Installing twice would return LibraryStatusCallback as the previous callback.
        // OnStatusCallback would then forward each report to it and be called again without end.
        if (m_bCallbackInstalled)
            return TRUE;
        const INTERNET_STATUS_CALLBACK previous =
            InternetSetStatusCallbackW(m_hSession, LibraryStatusCallback);
        // This value means failure, unlike null, which means that no callback was set before.
        if (previous == INTERNET_INVALID_STATUS_CALLBACK)
            YexThrowInternetException(m_dwContext);
        m_pfnPreviousCallback = previous;
        m_bCallbackInstalled = TRUE;
    } else if (m_bCallbackInstalled) {
        InternetSetStatusCallbackW(m_hSession, nullptr);
        m_bCallbackInstalled = FALSE;
    }
    return TRUE;
}

void CInternetSession::OnStatusCallback(DWORD_PTR context, DWORD status, void* information,
                                        DWORD informationLength)
{
    // Forwards the report to the callback that was in place before. It receives the session's
    // handle, not that of the connection or request concerned, because the latter is not passed to
    // this method.
    if (m_pfnPreviousCallback)
        m_pfnPreviousCallback(m_hSession, context, status, information, informationLength);
}

CStdioFile* CInternetSession::OpenURL(const wchar_t* url, DWORD_PTR context, DWORD flags,
                                      const wchar_t* headers, DWORD headersLength)
{
    if (context == InternetDefaultContext)
        context = m_dwContext;

    DWORD service = YEX_INET_SERVICE_UNKNOWN;
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    const BOOL parsed = YexParseURL(url, service, server, object, port);
    // A file URL is opened from disk without using the session handle. The result is a plain
    // CStdioFile, so callers must not assume an internet file.
    if (parsed && service == YEX_INET_SERVICE_FILE)
        return OpenLocalFile(object, flags);

    // Closed unless a file takes it over.
    COwnedInternetHandle handle(
        InternetOpenUrlW(m_hSession, url, headers, headersLength, flags, context));
    // Uses the context of this call, which may differ from the session's.
    if (!handle)
        YexThrowInternetException(context);

    // Holds one of two kinds of code: the service if the URL could be parsed, otherwise the type
    // of the opened handle. Each test below therefore checks both; an FTP file is recognised by
    // its service or by its handle type.
    const DWORD kind = parsed ? service : YexGetInternetHandleType(handle.Get());
    CInternetFile* file = nullptr;
    if (kind == YEX_INET_SERVICE_FTP || kind == INTERNET_HANDLE_TYPE_FTP_FILE)
        file = new CInternetFile(handle.Get(), m_hSession, object, server, context, TRUE);
    else if (kind == YEX_INET_SERVICE_GOPHER || kind == INTERNET_HANDLE_TYPE_GOPHER_FILE)
        file = new CGopherFile(handle.Get(), m_hSession, L"", 0, context);
    else if (kind == YEX_INET_SERVICE_HTTP || kind == YEX_INET_SERVICE_HTTPS ||
             kind == INTERNET_HANDLE_TYPE_HTTP_REQUEST)
        file = new CHttpFile(handle.Get(), m_hSession, object, server, GetVerb, context);
    else
        return nullptr;

    // Detached only once the file exists: if its construction throws, or no class fits and null is
    // returned, the owner above still closes the handle. The mapping is made here because the
    // CInternetFile constructor that takes a session handle does not make it.
    YexMapInternetHandle(handle.Detach(), this);
    return file;
}

CFtpConnection* CInternetSession::GetFtpConnection(const wchar_t* server, const wchar_t* userName,
                                                   const wchar_t* password, INTERNET_PORT port,
                                                   BOOL passive)
{
    // The order changes here: the context comes before the port, and the passive flag is last.
    return new CFtpConnection(this, server, userName, password, m_dwContext, port, passive);
}

CGopherConnection* CInternetSession::GetGopherConnection(const wchar_t* server,
                                                         const wchar_t* userName,
                                                         const wchar_t* password,
                                                         INTERNET_PORT port)
{
    return new CGopherConnection(this, server, userName, password, m_dwContext, port);
}

CHttpConnection* CInternetSession::GetHttpConnection(const wchar_t* server, INTERNET_PORT port,
                                                     const wchar_t* userName,
                                                     const wchar_t* password)
{
    // The caller receives a new object that the session does not keep track of. The connection
    // holds a plain pointer to this session, so the session must outlive its use.
    return new CHttpConnection(this, server, port, userName, password, m_dwContext);
}

CHttpConnection* CInternetSession::GetHttpConnection(const wchar_t* server, DWORD flags,
                                                     INTERNET_PORT port, const wchar_t* userName,
                                                     const wchar_t* password)
{
    // Here the flags come before the port, which is what tells this overload from the one above;
    // that one ends up connecting with flags of 0.
    return new CHttpConnection(this, server, flags, port, userName, password, m_dwContext);
}

BOOL CInternetSession::SetOption(DWORD option, void* buffer, DWORD length, DWORD flags)
{
    return InternetSetOptionExW(m_hSession, option, buffer, length, flags);
}

BOOL CInternetSession::QueryOption(DWORD option, void* buffer, DWORD* length) const
{
    return InternetQueryOptionW(m_hSession, option, buffer, length);
}

BOOL CInternetSession::QueryOption(DWORD option, DWORD& value) const
{
    return YexQueryInternetOption(m_hSession, option, value);
}

BOOL CInternetSession::QueryOption(DWORD option, CString& value) const
{
    // After Close the handle is null, and this overload then empties the text and returns FALSE
    // without asking the services.
    return YexQueryInternetOption(m_hSession, option, value);
}

} // namespace Ryk
