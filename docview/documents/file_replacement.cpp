/*
 * Keeps the old contents of a file aside while a new file takes its name. COldFileAside records a
 * backup name, and then either Restore moves the old file back or Discard deletes it; both do
 * nothing when no backup is held. Deletions after a successful save go through RemoveAfterSave,
 * which turns a file error into a warning.
 */
#include "file_replacement.h"

#include <corvexwin/core/file.h>
#include <corvexwin/docview/mirror_file.h>

#include <corvex/message_box.h>

namespace Ryk::Detail {

namespace {

constexpr DWORD ReasonsToKeep = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY;

bool IsGone(DWORD osError)
{
    return osError == ERROR_FILE_NOT_FOUND || osError == ERROR_PATH_NOT_FOUND;
}

} // namespace

DWORD RefusalToReplace(const wchar_t* path) noexcept
{
    const DWORD attributes = GetFileAttributesW(path);
    // A path without attributes is not refused, since there is nothing there to replace.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & ReasonsToKeep))
        return ERROR_SUCCESS;
    return ERROR_ACCESS_DENIED;
}

void ThrowFileError(DWORD osError, const wchar_t* fileName)
{
    CFileException::ThrowOsError(static_cast<LONG>(osError), fileName);
}

void RemoveLeftover(const wchar_t* name)
{
    if (DeleteFileW(name))
        return;
    const DWORD osError = GetLastError();
    if (!IsGone(osError))
        ThrowFileError(osError, name);
}

void ReportLeftover(CCaught<Cvx::CException> leftover)
{
    if (leftover)
        Cvx::Warning(leftover.get());
}

void RemoveAfterSave(const wchar_t* name)
{
    ReportLeftover(LeftoverOf([name] { RemoveLeftover(name); }));
}

void COldFileAside::SetAside(const wchar_t* target)
{
    const CString backup = CMirrorFile::MakeTempName(target, FALSE);
    if (!MoveFileW(target, backup)) {
        ThrowFileError(GetLastError(), target);
        return;
    }
    // Recorded only after the move, so a failed one leaves nothing held.
    Adopt(target, backup);
}

void COldFileAside::Adopt(const wchar_t* target, const wchar_t* backup)
{
    m_strTarget = target;
    m_strBackup = backup;
}

void COldFileAside::Restore()
{
    if (!IsHeld())
        return;
    // Whatever stands there now is at most half of the new file.
    DeleteFileW(m_strTarget);
    if (!MoveFileW(m_strBackup, m_strTarget)) {
        ThrowFileError(GetLastError(), m_strBackup);
        return;
    }
    // A failed move back skips this, so the backup still counts as held.
    m_strBackup.Empty();
}

void COldFileAside::Discard()
{
    if (!IsHeld())
        return;
    const CString backup = m_strBackup;
    m_strBackup.Empty();
    RemoveAfterSave(backup);
}

} // namespace Ryk::Detail
