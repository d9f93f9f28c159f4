// The files of HTTP requests and of gopher items.
#pragma once

#include <corvexwin/net/gopher_locator.h>
#include <corvexwin/net/internet_file.h>

namespace Ryk {

class CGopherConnection;
class CHttpConnection;
class CWnd;

/// One request: headers and body go out, then the response is read as the file.
class YEX_API CHttpFile : public CInternetFile {
    YEX_EXPORTED_CLASS(CHttpFile, CInternetFile)

public:
    CHttpFile(HINTERNET request, HINTERNET session, const wchar_t* object, const wchar_t* server,
              const wchar_t* verb, DWORD_PTR context);
    /// Remembers the connection's handle, so that GetFileURL is complete.
    CHttpFile(HINTERNET request, const wchar_t* verb, const wchar_t* object,
              CHttpConnection* connection);
    ~CHttpFile() override;

    /// A length of -1 measures the text.
    BOOL AddRequestHeaders(const wchar_t* headers, DWORD modifiers = HTTP_ADDREQ_FLAG_ADD_IF_NEW,
                           int length = -1);
    BOOL AddRequestHeaders(const CString& headers, DWORD modifiers = HTTP_ADDREQ_FLAG_ADD_IF_NEW);

    // A failure raises; the sending forms answer TRUE otherwise.
    BOOL SendRequest(const wchar_t* headers = nullptr, DWORD headersLength = 0,
                     void* optional = nullptr, DWORD optionalLength = 0);
    BOOL SendRequest(const CString& headers, void* optional = nullptr, DWORD optionalLength = 0);
    /// Starts a request whose body of that many bytes is then written to the file.
    BOOL SendRequestEx(DWORD totalBytes, DWORD flags = HSR_INITIATE,
                       DWORD_PTR context = InternetDefaultContext);
    BOOL SendRequestEx(INTERNET_BUFFERSW* in, INTERNET_BUFFERSW* out, DWORD flags = HSR_INITIATE,
                       DWORD_PTR context = InternetDefaultContext);
    BOOL EndRequest(DWORD flags = 0, INTERNET_BUFFERSW* out = nullptr,
                    DWORD_PTR context = InternetDefaultContext);

    // The index, when given, picks among headers of one name and moves on to the next.
    BOOL QueryInfo(DWORD level, void* buffer, DWORD* length, DWORD* index = nullptr) const;
    BOOL QueryInfo(DWORD level, DWORD& value, DWORD* index = nullptr) const;
    BOOL QueryInfo(DWORD level, SYSTEMTIME* value, DWORD* index = nullptr) const;
    BOOL QueryInfo(DWORD level, CString& value, DWORD* index = nullptr) const;
    BOOL QueryInfoStatusCode(DWORD& statusCode) const;

    CString GetVerb() const;
    CString GetObject() const;
    /// "http://" alone unless the file knows its connection.
    virtual CString GetFileURL() const;

    /// Without a parent window, or one without a handle, the desktop owns the dialog.
    DWORD ErrorDlg(CWnd* parent = nullptr, DWORD error = ERROR_INTERNET_INCORRECT_PASSWORD,
                   DWORD flags = FLAGS_ERROR_UI_FLAGS_GENERATE_DATA |
                                 FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS,
                   void** data = nullptr);

    void Close() override;

protected:
    CString m_strObject;
    CString m_strVerb;
};

/// A gopher item, which can only be read.
class YEX_API CGopherFile : public CInternetFile {
    YEX_EXPORTED_CLASS(CGopherFile, CInternetFile)

public:
    CGopherFile(HINTERNET file, const CGopherLocator& locator, CGopherConnection* connection);
    CGopherFile(HINTERNET file, HINTERNET session, const wchar_t* locator, DWORD length,
                DWORD_PTR context);
    ~CGopherFile() override;

    /// Not supported.
    void Write(const void* buffer, UINT count) override;
    /// Not supported.
    void WriteString(const wchar_t* text) override;
    void Close() override;

protected:
    CGopherLocator m_locator;
};

} // namespace Ryk
