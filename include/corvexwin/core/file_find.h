// Enumerates the directory entries that match a wildcard pattern.
#pragma once

#include <corvexwin/core/object.h>
#include <corvexwin/core/string.h>
#include <corvexwin/core/time_value.h>

namespace Ryk {

/// Reads one match ahead, so that FindNextFile tells whether the match it makes current is the
/// last. Use: FindFile, then while the last FindNextFile returned TRUE, FindNextFile and read.
class YEX_API CFileFind : public CObject {
    YEX_EXPORTED_CLASS(CFileFind, CObject)

public:
    CFileFind();
    ~CFileFind() override;

    void Close();

    /// Empty before the first FindNextFile.
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    /// The name without its extension.
    virtual CString GetFileTitle() const;
    virtual CString GetFileURL() const;
    /// The folder of the pattern.
    virtual CString GetRoot() const;
    // The time queries give FALSE without a current match.
    virtual BOOL GetLastWriteTime(CTimeValue& time) const;
    virtual BOOL GetLastWriteTime(FILETIME* time) const;
    virtual BOOL GetLastAccessTime(CTimeValue& time) const;
    virtual BOOL GetLastAccessTime(FILETIME* time) const;
    virtual BOOL GetCreationTime(CTimeValue& time) const;
    virtual BOOL GetCreationTime(FILETIME* time) const;
    /// Whether the current match has one of the FILE_ATTRIBUTE_ bits.
    virtual BOOL MatchesMask(DWORD mask) const;
    /// A folder named . or ..
    virtual BOOL IsDots() const;
    /// Null searches for "*.*". FALSE with the system's error when nothing matches.
    virtual BOOL FindFile(const wchar_t* pattern = nullptr, DWORD flags = 0);
    /// Makes the match read ahead current. FALSE when it is the last, which is still valid.
    virtual BOOL FindNextFile();

    DWORD GetLength() const;
    ULONGLONG GetLength64() const;

protected:
    virtual void CloseContext();

public:
    WIN32_FIND_DATAW* m_pFoundData;
    WIN32_FIND_DATAW* m_pNextData;
    /// Null without a search; INVALID_HANDLE_VALUE after a failed FindFile.
    HANDLE m_hSearch;
    BOOL m_bGotLast;
    CString m_strRoot;
    wchar_t m_chSeparator;
};

} // namespace Ryk
