// Makes the library's file calls fail, one kind at a time.
#pragma once

#include <support/testing.h>

namespace Test {

enum class FileCall { Write, Flush, Rename, Delete };

/// How a failing replacement of one file by another leaves the two.
enum class ReplaceFailure {
    /// Both keep their names.
    BothKept,
    /// The old file has moved to the backup name.
    OldMoved,
    /// The system has no such call: files are only moved.
    Unavailable,
};

/// For a scope, the Nth call of the kind fails (0: none does). Renames are MoveFileW and the
/// replacement of a file by another.
class FailingFileCalls : Ryk::CNonCopyable {
public:
    /// With `fromNth`, every call of the kind from the Nth on fails.
    FailingFileCalls(FileCall kind, int failing, ReplaceFailure how = ReplaceFailure::BothKept,
                     bool fromNth = false);
    ~FailingFileCalls();

    /// Whether the failing call was reached.
    bool Failed() const;

private:
    struct Patches;
    Patches* m_pPatches;
};

} // namespace Test
