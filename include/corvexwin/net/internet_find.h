// Listings of FTP directories and gopher menus, in the manner of the file search.
#pragma once

#include <corvexwin/core/file_find.h>
#include <corvexwin/net/gopher_locator.h>
#include <corvexwin/net/internet_exception.h>

#include <wininet.h>

namespace Ryk {

class CFtpConnection;
class CGopherConnection;

/// Lists a directory of the connection's server; paths use "/".
class YEX_API CFtpFileFind : public CFileFind {
    YEX_EXPORTED_CLASS(CFtpFileFind, CFileFind)

public:
    /// A context of InternetDefaultContext is the connection's.
    explicit CFtpFileFind(CFtpConnection* connection, DWORD_PTR context = InternetDefaultContext);
    ~CFtpFileFind() override;

    /// "ftp://", the server and the path; empty without a search.
    CString GetFileURL() const override;
    /// A null name lists "*" in the current directory. The root is the name's directory part,
    /// the directory that the name is, or else the current directory.
    BOOL FindFile(const wchar_t* name = nullptr, DWORD flags = INTERNET_FLAG_RELOAD) override;
    BOOL FindNextFile() override;

protected:
    void CloseContext() override;

    CFtpConnection* m_pConnection;
    DWORD_PTR m_dwContext;

private:
    void SetRoot(const CString& name);
};

/// Lists a gopher menu. Its entries have no names, paths or attributes: ask for the screen name
/// and the locator.
class YEX_API CGopherFileFind : public CFileFind {
    YEX_EXPORTED_CLASS(CGopherFileFind, CFileFind)

public:
    explicit CGopherFileFind(CGopherConnection* connection,
                             DWORD_PTR context = InternetDefaultContext);
    ~CGopherFileFind() override;

    // Not supported.
    CString GetFileName() const override;
    CString GetFilePath() const override;
    CString GetFileTitle() const override;
    CString GetFileURL() const override;
    CString GetRoot() const override;

    BOOL GetLastWriteTime(FILETIME* time) const override;
    BOOL GetLastWriteTime(CTimeValue& time) const override;
    // The menus know no other times: these give the last-write time.
    BOOL GetLastAccessTime(FILETIME* time) const override;
    BOOL GetLastAccessTime(CTimeValue& time) const override;
    BOOL GetCreationTime(FILETIME* time) const override;
    BOOL GetCreationTime(CTimeValue& time) const override;
    /// Gopher entries have no attributes: FALSE.
    BOOL MatchesMask(DWORD mask) const override;
    /// FALSE: menus have no dots.
    BOOL IsDots() const override;
    BOOL FindFile(const wchar_t* searchString, DWORD flags = INTERNET_FLAG_RELOAD) override;
    BOOL FindNextFile() override;
    /// Lists the menu that the locator names.
    virtual BOOL FindFile(const CGopherLocator& locator, const wchar_t* searchString,
                          DWORD flags = INTERNET_FLAG_RELOAD);
    virtual DWORD GetLength() const;
    virtual ULONGLONG GetLength64() const;

    /// Empty without a current entry.
    CGopherLocator GetLocator() const;
    /// Empty without a current entry.
    BOOL GetScreenName(CString& name) const;

protected:
    void CloseContext() override;

    CGopherConnection* m_pConnection;
    DWORD_PTR m_dwContext;

private:
    const GOPHER_FIND_DATAW* Current() const noexcept;
    BOOL StartSearch(const wchar_t* locator, const wchar_t* searchString, DWORD flags);
};

} // namespace Ryk
