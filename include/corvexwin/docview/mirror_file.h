// The file through which documents are saved, so that a failed save leaves the old file whole.
// Over an existing file it writes a temporary file beside it, which replaces the target only
// when the save completes.
#pragma once

#include <corvexwin/core/file.h>

namespace Ryk {

/// Reading and every other operation are those of CFile.
class YEX_API CMirrorFile : public CFile {
public:
    CMirrorFile();
    ~CMirrorFile() noexcept(false) override;

    /// A free name beginning with "Ryk" in the folder of the path. With `keep` the system's empty
    /// file of that name stays. Raises the file error when the name cannot be made.
    static CString MakeTempName(const wchar_t* path, BOOL keep);

    /// Creating over an existing file, opens a temporary file beside it instead; a new file is
    /// written in place. A folder or a read-only file under the name is refused (access denied)
    /// before anything is made. Failures, also of making the temporary file, are reported as by
    /// CFile, and leave no temporary file behind; only a want of memory raises.
    BOOL Open(const wchar_t* name, UINT openFlags, CFileException* error = nullptr) override;
    /// Closes and discards the temporary file; the target keeps its old contents. Raises the
    /// file error when the temporary file stays.
    void Abort() override;
    /// Closes, and moves the temporary file over the target. The old file survives a failure
    /// under its own name, or else the error names where it lies. Once the new file is in place,
    /// a copy of the old one that cannot be deleted is named in a warning and raises nothing.
    void Close() override;

    /// The full path of the temporary file; empty while the target is written in place.
    CString m_strMirrorName;

private:
    /// Gives the open mirror the target's name, creation time and access rights.
    void TakeOverFrom(const wchar_t* target, const CFileStatus& status);
    /// Moves the mirror onto the target, whose old contents are under `backup` or else still
    /// under its own name. A failure puts the old contents back under the target's name, or else
    /// raises naming where they lie.
    void MoveOver(const CString& target, CString backup);
};

} // namespace Ryk
