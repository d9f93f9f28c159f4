#include <corvexwin/docview/mirror_file.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/sys_data.h>

#include "core/files/open_failure.h"
#include "file_replacement.h"

#include <memory>
#include <utility>

namespace Ryk {

namespace {

constexpr wchar_t TempPrefix[] = L"Ryk";
constexpr UINT UniqueNameBySystem = 0;
constexpr UINT TempNameCapacity = MAX_PATH + 1;
constexpr DWORD ReplaceFlags = REPLACEFILE_WRITE_THROUGH | REPLACEFILE_IGNORE_MERGE_ERRORS;

using ReplaceFileFunction = BOOL(WINAPI*)(const wchar_t*, const wchar_t*, const wchar_t*, DWORD,
                                          void*, void*);

bool Exists(const wchar_t* name) noexcept
{
    return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES;
}

/// Fills the caller's record, when there is one, as a failed CFile::Open does.
void Report(CFileException* error, DWORD osError, const wchar_t* fileName)
{
    Detail::RecordOpenFailure(error, static_cast<LONG>(osError), fileName);
}

CString FolderOf(const wchar_t* path)
{
    wchar_t full[MAX_PATH];
    wchar_t* namePart = nullptr;
    const DWORD length = GetFullPathNameW(path, MAX_PATH, full, &namePart);
    if (length == 0 || length >= MAX_PATH)
        return path;
    if (namePart)
        *namePart = L'\0';
    return full;
}

/// Lets the system make an empty file with a free name beside the path. Returns the OS error
/// when it cannot.
DWORD CreateTempFileBeside(const wchar_t* path, CString& name)
{
    wchar_t made[TempNameCapacity];
    if (GetTempFileNameW(FolderOf(path), TempPrefix, UniqueNameBySystem, made) == 0)
        return GetLastError();
    name = made;
    return ERROR_SUCCESS;
}

/// Deletes a mirror that could not be opened. The record names the file that the user chose,
/// unless it is the mirror that stays behind.
void DropUnopened(CString& mirror, const wchar_t* target, CFileException* error)
{
    const CString name = std::exchange(mirror, CString());
    if (!DeleteFileW(name))
        Report(error, GetLastError(), name);
    else if (error)
        error->m_strFileName = target;
}

void SetCreationTime(HANDLE file, const CTimeValue& creation)
{
    FILETIME created;
    FILETIME accessed;
    FILETIME written;
    if (!GetFileTime(file, &created, &accessed, &written))
        return;
    try {
        YexTimeToFileTime(creation, &created);
    } catch (Cvx::CException* exception) {
        exception->Delete();
        return;
    }
    SetFileTime(file, &created, &accessed, &written);
}

/// Gives the mirror the access rights of the file that it will replace.
void CopyAccessList(const wchar_t* target, const wchar_t* mirror)
{
    const SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION;
    DWORD needed = 0;
    GetFileSecurityW(target, what, nullptr, 0, &needed);
    if (needed == 0)
        return;
    const std::unique_ptr<BYTE[]> descriptor(new BYTE[needed]);
    if (GetFileSecurityW(target, what, descriptor.get(), needed, &needed))
        SetFileSecurityW(mirror, what, descriptor.get());
}

// The wide entry: the plain name is the 8-bit one on some systems.
ReplaceFileFunction FindReplaceFile()
{
    if (YexSystemData.m_bWindows9xFamily)
        return nullptr;
    const HMODULE kernel = GetModuleHandleA("KERNEL32");
    if (!kernel)
        return nullptr;
    return reinterpret_cast<ReplaceFileFunction>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "ReplaceFileW")));
}

} // namespace

CMirrorFile::CMirrorFile() = default;

CMirrorFile::~CMirrorFile() noexcept(false) = default;

CString CMirrorFile::MakeTempName(const wchar_t* path, BOOL keep)
{
    CString name;
    if (const DWORD osError = CreateTempFileBeside(path, name)) {
        Detail::ThrowFileError(osError, path);
        return CString();
    }
    if (!keep && !DeleteFileW(name))
        Detail::ThrowFileError(GetLastError(), name);
    return name;
}

BOOL CMirrorFile::Open(const wchar_t* name, UINT openFlags, CFileException* error)
{
    m_strMirrorName.Empty();
    // A new file may be written in place: there is nothing to lose.
    if (!(openFlags & FileOpen::Create) || !name || !Exists(name))
        return CFile::Open(name, openFlags, error);

    if (const DWORD refusal = Detail::RefusalToReplace(name)) {
        Report(error, refusal, name);
        return FALSE;
    }
    CFileStatus status{};
    GetStatus(name, status);
    if (const DWORD osError = CreateTempFileBeside(name, m_strMirrorName)) {
        Report(error, osError, name);
        return FALSE;
    }
    if (!CFile::Open(m_strMirrorName, openFlags, error)) {
        m_strPath.Empty();
        DropUnopened(m_strMirrorName, name, error);
        return FALSE;
    }
    try {
        TakeOverFrom(name, status);
    } catch (...) {
        Abort();
        throw;
    }
    return TRUE;
}

void CMirrorFile::TakeOverFrom(const wchar_t* target, const CFileStatus& status)
{
    // Messages name the file that the user chose.
    wchar_t fullTarget[MAX_PATH];
    YexGetFullPath(fullTarget, target);
    m_strPath = fullTarget;
    SetCreationTime(m_hOsFile, status.m_creationTime);
    CopyAccessList(target, m_strMirrorName);
}

void CMirrorFile::Abort()
{
    CFile::Abort();
    const CString mirror = m_strMirrorName;
    m_strMirrorName.Empty();
    if (!mirror.IsEmpty())
        Detail::RemoveLeftover(mirror);
}

void CMirrorFile::Close()
{
    const CString target = m_strPath;
    CFile::Close();
    if (m_strMirrorName.IsEmpty())
        return;

    if (const ReplaceFileFunction replaceFile = FindReplaceFile()) {
        const CString backup = MakeTempName(m_strMirrorName, FALSE);
        if (replaceFile(target, m_strMirrorName, backup, ReplaceFlags, nullptr, nullptr)) {
            m_strMirrorName.Empty();
            Detail::RemoveAfterSave(backup);
            return;
        }
        // The old contents may already lie under the backup name, as after
        // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2.
        if (!Exists(target) && Exists(backup)) {
            MoveOver(target, backup);
            return;
        }
    }
    MoveOver(target, CString());
}

void CMirrorFile::MoveOver(const CString& target, CString backup)
{
    // The old file steps aside rather than going, so that a failed move can bring it back.
    Detail::COldFileAside old;
    if (!backup.IsEmpty())
        old.Adopt(target, backup);
    else if (Exists(target))
        old.SetAside(target);
    if (!MoveFileW(m_strMirrorName, target)) {
        const DWORD osError = GetLastError();
        old.Restore();
        Detail::ThrowFileError(osError, target);
        return;
    }
    m_strMirrorName.Empty();
    old.Discard();
}

} // namespace Ryk
