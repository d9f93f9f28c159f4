#include <corvexwin/core/file.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/framework/win_app.h>

#include "destruction.h"
#include "open_failure.h"

namespace Ryk {

YEX_DEFINE_CLASS(CFile)

namespace {

// The GetFileName and GetFileTitle results are cut at this length.
constexpr int FileNameLength = 256;

DWORD AccessOf(UINT flags)
{
    switch (flags & FileOpen::AccessMask) {
    case FileOpen::Read:
        return GENERIC_READ;
    case FileOpen::Write:
        return GENERIC_WRITE;
    case FileOpen::ReadWrite:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return 0;
    }
}

DWORD SharingOf(UINT flags)
{
    switch (flags & FileOpen::ShareMask) {
    case FileOpen::ShareReading:
        return FILE_SHARE_READ;
    case FileOpen::ShareWriting:
        return FILE_SHARE_WRITE;
    case FileOpen::ShareAll:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default:
        return 0;
    }
}

DWORD DispositionOf(UINT flags)
{
    if (!(flags & FileOpen::Create))
        return OPEN_EXISTING;
    return flags & FileOpen::KeepExisting ? OPEN_ALWAYS : CREATE_ALWAYS;
}

} // namespace

CFile::CFile() : m_hOsFile(INVALID_HANDLE_VALUE), m_bOwnsHandle(FALSE) {}

CFile::CFile(HANDLE file) : m_hOsFile(file), m_bOwnsHandle(FALSE) {}

CFile::CFile(const wchar_t* name, UINT openFlags) : CFile()
{
    CFileException failure;
    if (!Open(name, openFlags, &failure))
        YexThrowFileError(failure.m_nCause, failure.m_nOsError, failure.m_strFileName);
}

CFile::~CFile() noexcept(false)
{
    if (m_hOsFile != INVALID_HANDLE_VALUE && m_bOwnsHandle)
        CloseOnDestruction();
}

void CFile::CloseOnDestruction()
{
    Detail::RunFromDestructor([this] { CFile::Close(); });
}

void CFile::ThrowLastError()
{
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()));
}

BOOL CFile::Open(const wchar_t* name, UINT openFlags, CFileException* error)
{
    m_bOwnsHandle = FALSE;
    m_hOsFile = INVALID_HANDLE_VALUE;
    m_strPath.Empty();
    if (!name)
        name = L"";

    wchar_t fullPath[MAX_PATH];
    YexGetFullPath(fullPath, name);
    m_strPath = fullPath;

    SECURITY_ATTRIBUTES security{sizeof(security), nullptr, !(openFlags & FileOpen::Private)};
    const HANDLE file = CreateFileW(name, AccessOf(openFlags), SharingOf(openFlags), &security,
                                    DispositionOf(openFlags), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Detail::RecordOpenFailure(error, static_cast<LONG>(GetLastError()), name);
        return FALSE;
    }
    m_hOsFile = file;
    m_bOwnsHandle = TRUE;
    return TRUE;
}

CFile* CFile::Duplicate() const
{
    auto* copy = new CFile;
    HANDLE duplicate = INVALID_HANDLE_VALUE;
    const HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, m_hOsFile, process, &duplicate, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        const LONG osError = static_cast<LONG>(GetLastError());
        delete copy;
        YexThrowFileError(CFileException::CauseFromOsError(osError), osError);
        return nullptr;
    }
    copy->m_hOsFile = duplicate;
    copy->m_bOwnsHandle = m_bOwnsHandle;
    return copy;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;

    DWORD read = 0;
    if (!ReadFile(m_hOsFile, buffer, count, &read, nullptr))
        ThrowLastError();
    return read;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;

    DWORD written = 0;
    if (!WriteFile(m_hOsFile, buffer, count, &written, nullptr)) {
        const LONG osError = static_cast<LONG>(GetLastError());
        YexThrowFileError(CFileException::CauseFromOsError(osError), osError, m_strPath);
        return;
    }
    if (written < count)
        YexThrowFileError(FileDiskFull, CFileException::NoOsError, m_strPath);
}

// A result of INVALID_SET_FILE_POINTER is also a valid position, so only the error tells.
LONG CFile::Seek(LONG offset, UINT from)
{
    SetLastError(NO_ERROR);
    const DWORD position = SetFilePointer(m_hOsFile, offset, nullptr, from);
    if (position == INVALID_SET_FILE_POINTER)
        ThrowLastError();
    return static_cast<LONG>(position);
}

DWORD CFile::GetPosition() const
{
    SetLastError(NO_ERROR);
    const DWORD position = SetFilePointer(m_hOsFile, 0, nullptr, FILE_CURRENT);
    if (position == INVALID_SET_FILE_POINTER)
        ThrowLastError();
    return position;
}

void CFile::SetLength(DWORD length)
{
    Seek(static_cast<LONG>(length), FileSeek::FromStart);
    if (!SetEndOfFile(m_hOsFile))
        ThrowLastError();
}

DWORD CFile::GetLength() const
{
    auto* self = const_cast<CFile*>(this);
    const LONG position = self->Seek(0, FileSeek::FromCurrent);
    const LONG length = self->Seek(0, FileSeek::FromEnd);
    self->Seek(position, FileSeek::FromStart);
    return static_cast<DWORD>(length);
}

void CFile::LockRange(DWORD position, DWORD count)
{
    if (!LockFile(m_hOsFile, position, 0, count, 0))
        ThrowLastError();
}

void CFile::UnlockRange(DWORD position, DWORD count)
{
    if (!UnlockFile(m_hOsFile, position, 0, count, 0))
        ThrowLastError();
}

void CFile::Flush()
{
    if (m_hOsFile == INVALID_HANDLE_VALUE)
        return;
    if (!FlushFileBuffers(m_hOsFile))
        ThrowLastError();
}

void CFile::Close()
{
    bool failed = false;
    if (m_hOsFile != INVALID_HANDLE_VALUE)
        failed = !CloseHandle(m_hOsFile);
    const DWORD osError = GetLastError();

    m_hOsFile = INVALID_HANDLE_VALUE;
    m_bOwnsHandle = FALSE;
    m_strPath.Empty();
    if (failed)
        CFileException::ThrowOsError(static_cast<LONG>(osError));
}

void CFile::Abort()
{
    if (m_hOsFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hOsFile);
        m_hOsFile = INVALID_HANDLE_VALUE;
    }
    m_strPath.Empty();
}

UINT CFile::GetDirectBuffer(UINT /*command*/, UINT /*count*/, void** /*start*/, void** /*end*/)
{
    return 0;
}

CString CFile::GetFilePath() const
{
    return m_strPath;
}

CString CFile::GetFileName() const
{
    wchar_t name[FileNameLength];
    YexGetFileName(GetFilePath(), name, FileNameLength);
    return name;
}

CString CFile::GetFileTitle() const
{
    wchar_t title[FileNameLength];
    YexGetFileTitle(GetFilePath(), title, FileNameLength);
    return title;
}

void CFile::SetFilePath(const wchar_t* path)
{
    m_strPath = path;
}

void CFile::Rename(const wchar_t* oldName, const wchar_t* newName)
{
    if (!MoveFileW(oldName, newName))
        ThrowLastError();
}

void CFile::Remove(const wchar_t* name)
{
    if (!DeleteFileW(name))
        ThrowLastError();
}

} // namespace Ryk
