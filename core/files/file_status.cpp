/*
 * Reads the size, attributes and times of a file, and writes attributes and times back. An open
 * file is asked through its handle, a named one through a directory search, and both routes end in
 * FillTimes. SetStatus writes, placing the attribute change before or after SetTimes depending on
 * whether the file is read-only at that moment. SetTimes converts local CTimeValue times to UTC
 * file times, and failed system calls on the writing side throw through ThrowLastErrorOf.
 */
#include <corvexwin/core/file.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/owned_handle.h>

#include <cstring>

namespace Ryk {
namespace {

// The attributes that a search reports and a status record keeps.
constexpr DWORD StatusAttributeMask = 0x7F;
constexpr DWORD NoAttributes = 0;

using COwnedFile = COwnedHandle<HANDLE, CloseHandle>;

// A file without a creation or access time shows its last-write time instead.
void FillTimes(CFileStatus& status, const FILETIME& creation, const FILETIME& access,
               const FILETIME& write)
{
    status.m_creationTime = CTimeValue(creation);
    status.m_lastAccessTime = CTimeValue(access);
    status.m_lastWriteTime = CTimeValue(write);
    // The write time has to be set before this point, because both fallbacks copy it.
    if (status.m_creationTime.GetTime() == 0)
        status.m_creationTime = status.m_lastWriteTime;
    if (status.m_lastAccessTime.GetTime() == 0)
        status.m_lastAccessTime = status.m_lastWriteTime;
}

void CopyPath(wchar_t (&fullName)[MAX_PATH], const wchar_t* path)
{
    lstrcpynW(fullName, path, MAX_PATH);
}

void ThrowLastErrorOf(BOOL succeeded)
{
    // The last error is read at once, so callers pass in the result of a system call directly,
    // with no other call in between.
    if (!succeeded)
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()));
}

// A zero time leaves the file's own time as it is.
const FILETIME* ConvertUnlessZero(const CTimeValue& time, FILETIME& converted)
{
    if (time.GetTime() == 0)
        return nullptr;
    YexTimeToFileTime(time, &converted);
    // The result points into the caller's variable, which has to live until SetFileTime has used
    // it.
    return &converted;
}

void SetTimes(const wchar_t* name, const CFileStatus& status)
{
    FILETIME write;
    FILETIME access;
    FILETIME creation;
    const FILETIME* lastWrite = ConvertUnlessZero(status.m_lastWriteTime, write);
    const FILETIME* lastAccess = ConvertUnlessZero(status.m_lastAccessTime, access);
    const FILETIME* created = ConvertUnlessZero(status.m_creationTime, creation);

    COwnedFile file(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        ThrowLastErrorOf(FALSE);
        return;
    }
    ThrowLastErrorOf(SetFileTime(file.Get(), created, lastAccess, lastWrite));
    // Detach takes the handle away from the wrapper, so it is closed once and a failing close
    // still throws.
    ThrowLastErrorOf(CloseHandle(file.Detach()));
}

} // namespace

BOOL CFile::GetStatus(CFileStatus& status) const
{
    std::memset(&status, 0, sizeof(status));
    CopyPath(status.m_szFullName, m_strPath);
    // A file that is not open still succeeds, with its path filled in and zeros elsewhere.
    if (m_hOsFile == INVALID_HANDLE_VALUE)
        return TRUE;

    FILETIME creation;
    FILETIME access;
    FILETIME write;
    if (!GetFileTime(m_hOsFile, &creation, &access, &write))
        return FALSE;
    status.m_nSize = static_cast<LONG>(GetFileSize(m_hOsFile, nullptr));
    if (status.m_nSize == static_cast<LONG>(INVALID_FILE_SIZE))
        return FALSE;

    DWORD attributes = NoAttributes;
    if (!m_strPath.IsEmpty()) {
        attributes = GetFileAttributesW(m_strPath);
        // Unreadable attributes do not fail the call; they are reported as 0.
        if (attributes == INVALID_FILE_ATTRIBUTES)
            attributes = NoAttributes;
    }
    status.m_nAttributes = static_cast<BYTE>(attributes);
    FillTimes(status, creation, access, write);
    return TRUE;
}

BOOL CFile::GetStatus(const wchar_t* name, CFileStatus& status)
{
    // The full name is filled in before the search, so it stays set when the file is not found.
    if (!YexGetFullPath(status.m_szFullName, name)) {
        status.m_szFullName[0] = L'\0';
        return FALSE;
    }

    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(name, &found);
    if (search == INVALID_HANDLE_VALUE)
        return FALSE;
    FindClose(search);

    // Attributes of 0x2020, for example, are kept as 0x20.
    status.m_nAttributes = static_cast<BYTE>(found.dwFileAttributes & StatusAttributeMask);
    status.m_nSize = static_cast<LONG>(found.nFileSizeLow);
    FillTimes(status, found.ftCreationTime, found.ftLastAccessTime, found.ftLastWriteTime);
    return TRUE;
}

void CFile::SetStatus(const wchar_t* name, const CFileStatus& status)
{
    const DWORD current = GetFileAttributesW(name);
    if (current == INVALID_FILE_ATTRIBUTES) {
        ThrowLastErrorOf(FALSE);
        return;
    }

    const DWORD wanted = status.m_nAttributes;
    const bool differ = wanted != current;
    const bool readOnly = (current & FILE_ATTRIBUTE_READONLY) != 0;
    // A read-only file takes no new times, so its attributes change first.
    if (differ && readOnly)
        ThrowLastErrorOf(SetFileAttributesW(name, wanted));
    // Without a last-write time no time is written at all, even if the other two are set.
    if (status.m_lastWriteTime.GetTime() != 0)
        SetTimes(name, status);
    // A writable file changes its attributes last, since the new ones may make it read-only and it
    // would then refuse the times.
    if (differ && !readOnly)
        ThrowLastErrorOf(SetFileAttributesW(name, wanted));
}

void YexTimeToFileTime(const CTimeValue& time, FILETIME* fileTime)
{
    SYSTEMTIME local{};
    if (!time.GetAsSystemTime(local)) {
        CFileException::ThrowOsError(ERROR_INVALID_PARAMETER);
        return;
    }

    FILETIME localFileTime;
    if (!SystemTimeToFileTime(&local, &localFileTime) ||
        !LocalFileTimeToFileTime(&localFileTime, fileTime))
        ThrowLastErrorOf(FALSE);
}

} // namespace Ryk
