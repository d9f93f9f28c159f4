// Sessions of the system's internet services, and the parsing of URLs.
#pragma once

#include <corvexwin/core/object.h>
#include <corvexwin/core/string.h>
#include <corvexwin/net/internet_exception.h>

#include <wininet.h>

namespace Ryk {

class CFtpConnection;
class CGopherConnection;
class CHttpConnection;
class CStdioFile;

// The kinds of URL. The first three are also the kinds of connection.
inline constexpr DWORD YEX_INET_SERVICE_FTP = 1;
inline constexpr DWORD YEX_INET_SERVICE_GOPHER = 2;
inline constexpr DWORD YEX_INET_SERVICE_HTTP = 3;
inline constexpr DWORD YEX_INET_SERVICE_UNKNOWN = 0x1000;
inline constexpr DWORD YEX_INET_SERVICE_FILE = 0x1001;
inline constexpr DWORD YEX_INET_SERVICE_MAILTO = 0x1002;
inline constexpr DWORD YEX_INET_SERVICE_NEWS = 0x1006;
inline constexpr DWORD YEX_INET_SERVICE_HTTPS = 0x100B;

/// Splits a canonical form of the URL. FALSE, with the service unknown, when it is no URL.
YEX_API BOOL YexParseURL(const wchar_t* url, DWORD& service, CString& server, CString& object,
                         INTERNET_PORT& port);
/// The same with the user and password, and the system's canonicalising and cracking flags.
YEX_API BOOL YexParseURLEx(const wchar_t* url, DWORD& service, CString& server, CString& object,
                           INTERNET_PORT& port, CString& userName, CString& password,
                           DWORD flags = 0);
/// The INTERNET_HANDLE_TYPE_ value of a handle; YEX_INET_SERVICE_UNKNOWN when it has none.
YEX_API DWORD YexGetInternetHandleType(HINTERNET handle);

/// One session of the internet services. Connections and files made from it must be closed
/// before it. Failures raise through YexThrowInternetException.
class YEX_API CInternetSession : public CObject {
    YEX_EXPORTED_CLASS(CInternetSession, CObject)

public:
    /// A null agent stands for the application's name.
    explicit CInternetSession(const wchar_t* agent = nullptr, DWORD_PTR context = 1,
                              DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG,
                              const wchar_t* proxy = nullptr, const wchar_t* proxyBypass = nullptr,
                              DWORD flags = 0);
    ~CInternetSession() override;

    /// A local file for a file URL; for FTP, gopher and HTTP an internet file; null for any other
    /// kind. The caller owns the file. A context of InternetDefaultContext is the session's.
    CStdioFile* OpenURL(const wchar_t* url, DWORD_PTR context = InternetDefaultContext,
                        DWORD flags = INTERNET_FLAG_TRANSFER_ASCII,
                        const wchar_t* headers = nullptr, DWORD headersLength = 0);

    // The caller owns the connection.
    CFtpConnection* GetFtpConnection(const wchar_t* server, const wchar_t* userName = nullptr,
                                     const wchar_t* password = nullptr,
                                     INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                     BOOL passive = FALSE);
    CGopherConnection* GetGopherConnection(const wchar_t* server, const wchar_t* userName = nullptr,
                                           const wchar_t* password = nullptr,
                                           INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER);
    CHttpConnection* GetHttpConnection(const wchar_t* server,
                                       INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                       const wchar_t* userName = nullptr,
                                       const wchar_t* password = nullptr);
    CHttpConnection* GetHttpConnection(const wchar_t* server, DWORD flags,
                                       INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                       const wchar_t* userName = nullptr,
                                       const wchar_t* password = nullptr);

    BOOL SetOption(DWORD option, void* buffer, DWORD length, DWORD flags = 0);
    BOOL QueryOption(DWORD option, void* buffer, DWORD* length) const;
    BOOL QueryOption(DWORD option, DWORD& value) const;
    BOOL QueryOption(DWORD option, CString& value) const;

    /// Routes the services' progress reports to OnStatusCallback.
    BOOL EnableStatusCallback(BOOL enable = TRUE);

    // The URLs of the cookie functions are 8-bit text of the system's code page.
    static BOOL SetCookie(const char* url, const wchar_t* name, const wchar_t* data);
    /// The length is that of the buffer, in characters.
    static BOOL GetCookie(const char* url, const wchar_t* name, wchar_t* buffer, DWORD length);
    /// 0 when there is no such cookie.
    static DWORD GetCookieLength(const char* url, const wchar_t* name);
    /// Empties the text when there is no such cookie.
    static BOOL GetCookie(const char* url, const wchar_t* name, CString& value);

    virtual void Close();
    /// May run on a thread of the internet services. Passes the report on to the callback that
    /// was installed before the session's own, if any.
    virtual void OnStatusCallback(DWORD_PTR context, DWORD status, void* information,
                                  DWORD informationLength);

    /// Given to calls whose caller leaves the context to the session.
    DWORD_PTR m_dwContext;
    /// Null after Close.
    HINTERNET m_hSession = nullptr;

private:
    INTERNET_STATUS_CALLBACK m_pfnPreviousCallback = nullptr;
    BOOL m_bCallbackInstalled = FALSE;
};

} // namespace Ryk
