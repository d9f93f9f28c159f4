// Replacing a user's file by a new one, so that the old one is neither lost nor hidden on the way.
#pragma once

#include <corvexwin/core/exception.h>
#include <corvexwin/core/string.h>

namespace Ryk::Detail {

/// Why a save must not replace what stands under the path: a folder or a read-only file, each
/// ERROR_ACCESS_DENIED. ERROR_SUCCESS when it may, and when nothing stands there.
DWORD RefusalToReplace(const wchar_t* path) noexcept;

/// Raises the file error for the OS error, naming the file; nothing for ERROR_SUCCESS.
void ThrowFileError(DWORD osError, const wchar_t* fileName);

/// Deletes a file that a save made for its own use. Raises the file error, naming it, when the
/// file stays; one that has gone already is no failure.
void RemoveLeftover(const wchar_t* name);

/// Deletes a file that a save made for its own use, once the new file is whole and in place. One
/// that stays is named to the user in a warning: the save itself stands.
void RemoveAfterSave(const wchar_t* name);

/// Runs a step that gives up a save's own files, and hands back the file error that it raised
/// for one that stays behind; null when there is none.
template <class Step>
CCaught<Cvx::CException> LeftoverOf(Step step)
{
    try {
        step();
    } catch (Cvx::CException* exception) {
        return CCaught<Cvx::CException>(exception);
    }
    return nullptr;
}

/// Tells the user of a file that a save left behind, if there is one.
void ReportLeftover(CCaught<Cvx::CException> leftover);

/// The old contents of a file, kept under a free name beside it while a new file takes its name.
class COldFileAside : CNonCopyable {
public:
    COldFileAside() = default;

    /// Whether old contents are kept aside.
    bool IsHeld() const { return !m_strBackup.IsEmpty(); }
    /// Moves the file aside. Raises the file error when it cannot, and then nothing has moved.
    void SetAside(const wchar_t* target);
    /// Takes over old contents that were already moved to the backup name.
    void Adopt(const wchar_t* target, const wchar_t* backup);
    /// Puts the old contents back under the target's name, over a half-made new file there.
    /// Raises the file error, naming where the old contents lie, when they cannot go back.
    void Restore();
    /// The new file is whole and in place: deletes the old contents, and names them to the user
    /// when they stay.
    void Discard();

private:
    CString m_strTarget;
    CString m_strBackup;
};

} // namespace Ryk::Detail
