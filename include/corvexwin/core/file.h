// Files of the operating system, without buffering, whose failures raise.
#pragma once

#include <corvexwin/core/exception.h>
#include <corvexwin/core/string.h>
#include <corvexwin/core/time_value.h>

#include <type_traits>

namespace Ryk {

/// The open flags. Access, sharing and creation bits are combined.
namespace FileOpen {
inline constexpr UINT Read = 0x0000;
inline constexpr UINT Write = 0x0001;
inline constexpr UINT ReadWrite = 0x0002;
/// Opens the file without asking for any access right.
inline constexpr UINT NoAccess = 0x0003;
inline constexpr UINT AccessMask = 0x0003;
inline constexpr UINT ShareLegacy = 0x0000;
inline constexpr UINT ShareNothing = 0x0010;
/// Other handles may only read.
inline constexpr UINT ShareReading = 0x0020;
/// Other handles may only write.
inline constexpr UINT ShareWriting = 0x0030;
inline constexpr UINT ShareAll = 0x0040;
inline constexpr UINT ShareMask = 0x0070;
/// Child processes do not inherit the handle.
inline constexpr UINT Private = 0x0080;
/// Creates the file, or empties an existing one unless KeepExisting is given too.
inline constexpr UINT Create = 0x1000;
inline constexpr UINT KeepExisting = 0x2000;
/// For text files: translate line ends, or do not.
inline constexpr UINT Text = 0x4000;
inline constexpr UINT Binary = 0x8000;
} // namespace FileOpen

/// Where a seek counts from.
namespace FileSeek {
inline constexpr UINT FromStart = 0;
inline constexpr UINT FromCurrent = 1;
inline constexpr UINT FromEnd = 2;
} // namespace FileSeek

/// What GetDirectBuffer is asked for.
namespace DirectBuffer {
inline constexpr UINT ReadWindow = 0;
inline constexpr UINT WriteWindow = 1;
inline constexpr UINT Commit = 2;
inline constexpr UINT IsSupported = 3;
} // namespace DirectBuffer

struct CFileStatus {
    CTimeValue m_creationTime;
    CTimeValue m_lastWriteTime;
    CTimeValue m_lastAccessTime;
    /// The low 32 bits of the size.
    LONG m_nSize;
    /// The FILE_ATTRIBUTE_ bits of the low byte.
    BYTE m_nAttributes;
    wchar_t m_szFullName[MAX_PATH];
};

class CFileException;

class YEX_API CFile : public CObject {
    YEX_EXPORTED_CLASS(CFile, CObject)

public:
    CFile();
    /// Uses a handle that the caller keeps owning.
    explicit CFile(HANDLE file);
    /// Raises the file error when the file cannot be opened.
    CFile(const wchar_t* name, UINT openFlags);
    /// Closes a file that the object opened. A failing close raises unless an exception is
    /// already on its way, or unless object destructors may not raise at all.
    ~CFile() noexcept(false) override;

    virtual DWORD GetPosition() const;
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;
    /// Only records the path.
    virtual void SetFilePath(const wchar_t* path);

    /// Never raises: a failure fills the record, when one is given, and returns FALSE.
    virtual BOOL Open(const wchar_t* name, UINT openFlags, CFileException* error = nullptr);
    /// A new object on a duplicate of the handle. The caller owns it.
    virtual CFile* Duplicate() const;
    /// Counts 32 bits only. Returns the new position.
    virtual LONG Seek(LONG offset, UINT from);
    virtual void SetLength(DWORD length);
    virtual DWORD GetLength() const;
    /// Fewer bytes than asked for mean the end of the file, which is no error.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual void LockRange(DWORD position, DWORD count);
    virtual void UnlockRange(DWORD position, DWORD count);
    /// Closes and ignores any failure.
    virtual void Abort();
    virtual void Flush();
    virtual void Close();
    /// Lends the file's own memory, for a file that has some. Commands are DirectBuffer values.
    /// Returns the bytes of the window, or for IsSupported whether there is such memory.
    virtual UINT GetDirectBuffer(UINT command, UINT count, void** start, void** end);

    void SeekToBegin() { Seek(0, FileSeek::FromStart); }
    DWORD SeekToEnd() { return Seek(0, FileSeek::FromEnd); }

    /// TRUE, with only the name, for a closed file.
    BOOL GetStatus(CFileStatus& status) const;
    static BOOL GetStatus(const wchar_t* name, CFileStatus& status);
    /// Sets the attributes and the times that are not 0.
    static void SetStatus(const wchar_t* name, const CFileStatus& status);
    static void Rename(const wchar_t* oldName, const wchar_t* newName);
    static void Remove(const wchar_t* name);

    HANDLE m_hOsFile;
    /// The object opened the handle and closes it.
    BOOL m_bOwnsHandle;
    /// The full path of the open file; empty when it is closed.
    CString m_strPath;

protected:
    /// Raises the file error for GetLastError, when it is not 0.
    static void ThrowLastError();
    /// Closes from a destructor, by the rule above.
    void CloseOnDestruction();
};

/// How a file operation failed.
enum FileCause : int {
    FileNone,
    FileGeneric,
    FileNotFound,
    FileBadPath,
    FileTooManyOpen,
    FileAccessDenied,
    FileInvalid,
    FileRemoveCurrentDir,
    FileDirectoryFull,
    FileBadSeek,
    FileHardware,
    FileSharingViolation,
    FileLockViolation,
    FileDiskFull,
    FileEndOfFile,
};

/// Only formats the message of a file failure: the failure itself is raised as the check
/// ERR_RYK_FILE of the base library.
class YEX_API CFileException : public CException {
    YEX_EXPORTED_CLASS(CFileException, CException)

public:
    enum : LONG { NoOsError = -1 };

    explicit CFileException(int cause = FileNone, const wchar_t* fileName = nullptr,
                            LONG osError = NoOsError);
    ~CFileException() override;

    static int CauseFromOsError(LONG osError);
    static int CauseFromErrno(int number);
    /// Nothing for 0.
    static void ThrowOsError(LONG osError, const wchar_t* fileName = nullptr);
    static void ThrowErrno(int number, const wchar_t* fileName = nullptr);

    /// An unnamed file is called so in the message.
    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext = nullptr) override;

    int m_nCause;
    LONG m_nOsError;
    CString m_strFileName;
};

/// Raises the check ERR_RYK_FILE with the message of such a failure. Returns only when a check
/// handler takes it.
YEX_API void YexThrowFileError(int cause, LONG osError = CFileException::NoOsError,
                               const wchar_t* fileName = nullptr);

} // namespace Ryk
