#include <corvexwin/docview/mirror_file.h>

#include <corvexwin/core/file_paths.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/sys_data.h>

#include <memory>

namespace Ryk {

namespace {

constexpr wchar_t TempPrefix[] = L"Ryk";
constexpr ULONGLONG CopiesDuringSave = 2;
constexpr UINT UniqueNameBySystem = 0;
constexpr UINT TempNameCapacity = MAX_PATH + 1;
constexpr DWORD ReplaceFlags = REPLACEFILE_WRITE_THROUGH | REPLACEFILE_IGNORE_MERGE_ERRORS;

using ReplaceFileFunction = BOOL(WINAPI*)(const wchar_t*, const wchar_t*, const wchar_t*, DWORD,
                                          void*, void*);

void ThrowOsError(DWORD osError, const wchar_t* fileName)
{
    CFileException::ThrowOsError(static_cast<LONG>(osError), fileName);
}

void ThrowLastErrorUnless(BOOL succeeded, const wchar_t* fileName)
{
    if (!succeeded)
        ThrowOsError(GetLastError(), fileName);
}

/// Deletes a file that is no longer needed, whether or not that works.
void DeleteLeftover(const wchar_t* name) noexcept
{
    DeleteFileW(name);
}

bool Exists(const wchar_t* name) noexcept
{
    return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES;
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

ULONGLONG FreeBytesOnVolumeOf(const wchar_t* path)
{
    // The root of the full path: a relative name has none of its own.
    wchar_t full[MAX_PATH];
    if (!YexGetFullPath(full, path))
        return 0;
    CString root;
    YexGetRoot(full, root);
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (!GetDiskFreeSpaceW(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return 0;
    return ULONGLONG{sectorsPerCluster} * bytesPerSector * freeClusters;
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
    const CString folder = FolderOf(path);
    wchar_t name[TempNameCapacity];
    if (GetTempFileNameW(folder, TempPrefix, UniqueNameBySystem, name) == 0) {
        ThrowOsError(GetLastError(), path);
        return CString();
    }
    if (!keep)
        ThrowLastErrorUnless(DeleteFileW(name), name);
    return name;
}

BOOL CMirrorFile::Open(const wchar_t* name, UINT openFlags, CFileException* error)
{
    m_strMirrorName.Empty();
    CFileStatus status{};
    if ((openFlags & FileOpen::Create) && name && GetStatus(name, status)) {
        // Room for the old file and the new one beside it.
        const ULONGLONG needed = CopiesDuringSave * ULONGLONG{static_cast<DWORD>(status.m_nSize)};
        if (FreeBytesOnVolumeOf(name) > needed) {
            try {
                m_strMirrorName = MakeTempName(name, TRUE);
            } catch (Cvx::CException* exception) {
                exception->Delete();
            }
        }
    }

    if (!m_strMirrorName.IsEmpty()) {
        if (CFile::Open(m_strMirrorName, openFlags, error)) {
            try {
                TakeOverFrom(name, status);
            } catch (...) {
                Abort();
                throw;
            }
            return TRUE;
        }
        // The system made the file when it chose the name.
        DeleteLeftover(m_strMirrorName);
        m_strMirrorName.Empty();
    }
    return CFile::Open(name, openFlags, error);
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
    if (!m_strMirrorName.IsEmpty()) {
        DeleteLeftover(m_strMirrorName);
        m_strMirrorName.Empty();
    }
}

void CMirrorFile::Close()
{
    const CString target = m_strPath;
    CFile::Close();
    if (m_strMirrorName.IsEmpty())
        return;

    DWORD replaceError = ERROR_SUCCESS;
    if (const ReplaceFileFunction replaceFile = FindReplaceFile()) {
        const CString backup = MakeTempName(m_strMirrorName, FALSE);
        if (replaceFile(target, m_strMirrorName, backup, ReplaceFlags, nullptr, nullptr)) {
            DeleteLeftover(backup);
            m_strMirrorName.Empty();
            return;
        }
        replaceError = GetLastError();
        if (replaceError == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            // The old contents already lie under the backup name.
            MoveOver(target, backup);
            return;
        }
    }
    MoveOver(target, CString());
}

void CMirrorFile::MoveOver(const CString& target, CString backup)
{
    // The old file steps aside rather than going, so that a failed move can bring it back.
    if (backup.IsEmpty() && Exists(target)) {
        backup = MakeTempName(m_strMirrorName, FALSE);
        ThrowLastErrorUnless(MoveFileW(target, backup), target);
    }
    if (!MoveFileW(m_strMirrorName, target)) {
        const DWORD osError = GetLastError();
        if (!backup.IsEmpty())
            MoveFileW(backup, target);
        ThrowOsError(osError, target);
        return;
    }
    m_strMirrorName.Empty();
    if (!backup.IsEmpty())
        DeleteLeftover(backup);
}

} // namespace Ryk
