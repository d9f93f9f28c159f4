// Connections of a session to one FTP, gopher or HTTP server.
#pragma once

#include <corvexwin/net/gopher_locator.h>
#include <corvexwin/net/http_file.h>
#include <corvexwin/net/internet_session.h>

namespace Ryk {

/// One connect handle. Files opened through it keep handles of their own and are closed apart.
/// The constructors raise through YexThrowInternetException.
class YEX_API CInternetConnection : public CObject {
    YEX_EXPORTED_CLASS(CInternetConnection, CObject)

public:
    /// A context of InternetDefaultContext is the session's.
    CInternetConnection(CInternetSession* session, const wchar_t* server,
                        INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                        DWORD_PTR context = InternetDefaultContext);
    ~CInternetConnection() override;

    CString GetServerName() const;
    CInternetSession* GetSession() const noexcept { return m_pSession; }

    BOOL SetOption(DWORD option, void* buffer, DWORD length, DWORD flags = 0);
    BOOL QueryOption(DWORD option, void* buffer, DWORD* length) const;
    BOOL QueryOption(DWORD option, DWORD& value) const;
    BOOL QueryOption(DWORD option, CString& value) const;

    virtual void Close();

    /// Null after Close.
    HINTERNET m_hConnection = nullptr;
    DWORD_PTR m_dwContext;
    CInternetSession* m_pSession;

protected:
    /// The port of a connection that adopted an existing handle.
    static constexpr INTERNET_PORT AdoptedPort = 0;

    /// Maps a new handle; raises with the thread's last error for null.
    void TakeNewHandle(HINTERNET handle);
    /// Takes an existing connect handle of the type; raises with the error for any other.
    void AdoptHandle(HINTERNET handle, DWORD type, DWORD error);

    CString m_strServerName;
    INTERNET_PORT m_nPort;
};

class YEX_API CFtpConnection : public CInternetConnection {
    YEX_EXPORTED_CLASS(CFtpConnection, CInternetConnection)

public:
    CFtpConnection(CInternetSession* session, const wchar_t* server,
                   const wchar_t* userName = nullptr, const wchar_t* password = nullptr,
                   DWORD_PTR context = InternetDefaultContext,
                   INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER, BOOL passive = FALSE);
    CFtpConnection(CInternetSession* session, HINTERNET connection, const wchar_t* server,
                   DWORD_PTR context);
    ~CFtpConnection() override;

    BOOL Remove(const wchar_t* fileName);
    BOOL Rename(const wchar_t* oldName, const wchar_t* newName);
    BOOL CreateDirectory(const wchar_t* directory);
    BOOL RemoveDirectory(const wchar_t* directory);
    BOOL SetCurrentDirectory(const wchar_t* directory);
    /// The length is in characters.
    BOOL GetCurrentDirectory(wchar_t* buffer, DWORD* length) const;
    BOOL GetCurrentDirectory(CString& directory) const;
    /// "ftp://", the server, and the directory after one "/".
    BOOL GetCurrentDirectoryAsURL(CString& url) const;
    /// Without a buffer, stores the URL's length. FALSE when the URL does not fit.
    BOOL GetCurrentDirectoryAsURL(wchar_t* buffer, DWORD* length) const;

    /// The caller owns the file. Reads when the access is GENERIC_READ, else writes.
    CInternetFile* OpenFile(const wchar_t* fileName, DWORD access = GENERIC_READ,
                            DWORD flags = FTP_TRANSFER_TYPE_BINARY,
                            DWORD_PTR context = InternetDefaultContext);
    BOOL PutFile(const wchar_t* localFile, const wchar_t* remoteFile,
                 DWORD flags = FTP_TRANSFER_TYPE_BINARY,
                 DWORD_PTR context = InternetDefaultContext);
    BOOL GetFile(const wchar_t* remoteFile, const wchar_t* localFile, BOOL failIfExists = TRUE,
                 DWORD attributes = FILE_ATTRIBUTE_NORMAL, DWORD flags = FTP_TRANSFER_TYPE_BINARY,
                 DWORD_PTR context = InternetDefaultContext);

protected:
    CString m_strServer;
};

class YEX_API CGopherConnection : public CInternetConnection {
    YEX_EXPORTED_CLASS(CGopherConnection, CInternetConnection)

public:
    CGopherConnection(CInternetSession* session, const wchar_t* server,
                      const wchar_t* userName = nullptr, const wchar_t* password = nullptr,
                      DWORD_PTR context = InternetDefaultContext,
                      INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER);
    CGopherConnection(CInternetSession* session, HINTERNET connection, const wchar_t* server,
                      DWORD_PTR context);
    ~CGopherConnection() override;

    static CGopherLocator CreateLocator(const wchar_t* locator);
    static CGopherLocator CreateLocator(const wchar_t* host, const wchar_t* displayString,
                                        const wchar_t* selectorString, DWORD gopherType,
                                        INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER);
    /// On this connection's server and port.
    CGopherLocator CreateLocator(const wchar_t* displayString, const wchar_t* selectorString,
                                 DWORD gopherType);

    /// Empties the text on failure.
    BOOL GetAttribute(const CGopherLocator& locator, const wchar_t* attributeNames,
                      CString& result);
    /// The caller owns the file.
    CGopherFile* OpenFile(const CGopherLocator& locator, DWORD flags = 0,
                          const wchar_t* view = nullptr,
                          DWORD_PTR context = InternetDefaultContext);
};

class YEX_API CHttpConnection : public CInternetConnection {
    YEX_EXPORTED_CLASS(CHttpConnection, CInternetConnection)

public:
    /// The verbs of OpenRequest by number.
    enum : int { VerbPost, VerbGet, VerbHead, VerbPut, VerbLink, VerbDelete, VerbUnlink };

    CHttpConnection(CInternetSession* session, const wchar_t* server,
                    INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                    const wchar_t* userName = nullptr, const wchar_t* password = nullptr,
                    DWORD_PTR context = InternetDefaultContext);
    CHttpConnection(CInternetSession* session, const wchar_t* server, DWORD flags,
                    INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                    const wchar_t* userName = nullptr, const wchar_t* password = nullptr,
                    DWORD_PTR context = InternetDefaultContext);
    CHttpConnection(CInternetSession* session, HINTERNET connection, const wchar_t* server,
                    DWORD_PTR context);
    ~CHttpConnection() override;

    /// The caller owns the file. A null version is "HTTP/1.0". The request is not checked: a
    /// failed one gives a file without a handle, which refuses every operation.
    CHttpFile* OpenRequest(const wchar_t* verb, const wchar_t* objectName,
                           const wchar_t* referrer = nullptr,
                           DWORD_PTR context = InternetDefaultContext,
                           const wchar_t** acceptTypes = nullptr, const wchar_t* version = nullptr,
                           DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);
    /// A verb number above VerbUnlink stands for the empty verb.
    CHttpFile* OpenRequest(int verb, const wchar_t* objectName, const wchar_t* referrer = nullptr,
                           DWORD_PTR context = InternetDefaultContext,
                           const wchar_t** acceptTypes = nullptr, const wchar_t* version = nullptr,
                           DWORD flags = INTERNET_FLAG_EXISTING_CONNECT);

protected:
    CString m_strServer;
};

} // namespace Ryk
