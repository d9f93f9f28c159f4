/*
 * Saves documents while storing, file calls or allocations fail, and checks that the target then
 * holds either all of its old contents or all of the new. A save over an existing file writes a
 * temporary file beside it and puts that in its place at the end; LookAtFolder, called from within
 * the storing, records this middle state in variables shared with CheckSavedBeside. Injected file
 * faults live in inner blocks that end before the checks read the files. The last cases answer the
 * save dialog to test how a name is chosen and adopted.
 */
#include "file_faults.h"
#include "text_document.h"

#include <support/faults.h>
#include <support/import_patch.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/scopes.h>

#include <algorithm>
#include <optional>

using namespace Ryk;

namespace {

const std::string oldContents = "0123456789";
/// Stored as a count, then the text.
std::string Stored(const std::string& text)
{
    const auto count = static_cast<DWORD>(text.size());
    return std::string(reinterpret_cast<const char*>(&count), sizeof(count)) + text;
}

// Long enough that a failure or a look at 5000 bytes falls in the middle of the storing.
const std::string newText(10'000, 'n');

// What LookAtFolder saw. The hook is given nothing but a byte count, so its input and its findings
// are kept at file level.
std::vector<std::wstring> namesDuringSave;
std::string targetDuringSave;
// Both pointers are borrowed from the arguments of CheckSavedBeside and are good only while those
// live.
const wchar_t* watchedFolder = nullptr;
const wchar_t* watchedTarget = nullptr;

void LookAtFolder(int bytesSoFar)
{
    // Looks once per save, at the piece that brings the total to exactly 5000 bytes. The pieces
    // must meet that number, or nothing is recorded.
    if (bytesSoFar != 5000)
        return;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((std::wstring(watchedFolder) + L"\\*").c_str(), &found);
    namesDuringSave.clear();
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) {
        // Leaves out the entries "." and "..", which a search for everything in a folder returns
        // as well.
        if (found.cFileName[0] != L'.')
            namesDuringSave.emplace_back(found.cFileName);
    }
    FindClose(search);
    // The target can be read in the middle of the save because the new bytes are going to another
    // file.
    targetDuringSave = Test::ReadWholeFile(watchedTarget);
}

// Looks for the name anywhere in a message, since the messages give full paths.
bool AnyNames(const std::vector<Test::ShownBox>& boxes, const std::wstring& name)
{
    return std::ranges::any_of(boxes, [&](const Test::ShownBox& box) {
        return box.text.find(name) != std::wstring::npos;
    });
}

/// Every file beside the target was made by the save and named to the user, who must remove it.
void CheckLeftoversReported(const Test::ScratchFile& target,
                            const std::vector<Test::ShownBox>& boxes)
{
    for (const std::wstring& name : target.Folder().Names()) {
        CAPTURE(Test::ToUtf8(name));
        if (name != L"report.txt")
            CHECK(AnyNames(boxes, name));
    }
}

std::wstring AccessDenied(const std::wstring& path)
{
    return L"Access to " + path + L" was denied.";
}

// Takes the place of GetTempFileNameW, which returns 0 on failure. The error code set here is what
// leads to the "was denied" message.
UINT WINAPI RefuseTempFileName(const wchar_t*, const wchar_t*, UINT, wchar_t*)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
}

// Begins as modified, so that a case can see whether the save cleared the flag.
struct ModifiedDocument : Test::CTextDocument {
    explicit ModifiedDocument(const std::string& newContents = newText)
    {
        text = newContents;
        SetModified(TRUE);
    }
};

/// Saves over the target, which must stay whole beside one temporary file while the new contents
/// are written, and then be the only file in its folder.
void CheckSavedBeside(ModifiedDocument& document, const Test::ScratchFolder& folder,
                      const std::wstring& target, const std::string& old)
{
    watchedFolder = folder.Path();
    watchedTarget = target.c_str();
    // The watched paths are set first, because the hook reads them during the save that follows.
    document.onPieceStored = LookAtFolder;
    CHECK(document.OnSaveDocument(target.c_str()));
    // The target and one temporary file. The count below finds the latter by its prefix, whatever
    // order the search returned.
    REQUIRE(namesDuringSave.size() == 2);
    CHECK(std::ranges::count_if(namesDuringSave, [](const std::wstring& name) {
              return name.starts_with(L"Ryk");
          }) == 1);
    CHECK(targetDuringSave == old);
    CHECK(folder.Names() == std::vector<std::wstring>{L"report.txt"});
}

constexpr std::size_t KiB = 1024;

/// The root of the small volume that the runner of these cases has mounted for them.
std::wstring SmallVolume()
{
    wchar_t drive[MAX_PATH] = L"";
    const DWORD length = GetEnvironmentVariableW(L"SMALL_VOLUME", drive, MAX_PATH);
    // The function returns 0 for a variable that is not set, and the size needed when the buffer
    // is too small; both are refused.
    REQUIRE_MESSAGE((length > 0 && length < MAX_PATH), "on_small_volume mounts the volume");
    return drive + std::wstring(L"\\");
}

} // namespace

TEST_CASE("a save over a file writes beside it and then replaces it")
{
    const Test::ScratchFile target(oldContents, L"report.txt");
    ModifiedDocument document;
    CheckSavedBeside(document, target.Folder(), target.Path(), oldContents);
    CHECK(target.Contents() == Stored(newText));
    CHECK_FALSE(document.IsModified());
}

TEST_CASE("a save that fails keeps the old file and the edits, and shows one warning")
{
    const Test::ScratchFile target(oldContents, L"report.txt");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    // The case with a relative path needs the target's folder as the current one. The guard below
    // leaves it again before the scratch folder is removed.
    REQUIRE(SetCurrentDirectoryW(target.Folder().Path()));
    const auto restore = CScopeExit([&] { SetCurrentDirectoryW(previous); });

    struct Case {
        const char* name;
        const wchar_t* path;
        bool serializeFails;
    };
    // The first two fail while the text is being stored, the third only when the finished
    // temporary file is to take the target's place. The relative path checks that the clean-up
    // finds the same folder.
    const Case cases[] = {
        {"serialize raises", target.Path(), true},
        {"serialize raises, relative path", L"report.txt", true},
        {"the final move fails", target.Path(), false},
    };
    for (const Case& each : cases) {
        CAPTURE(each.name);
        ModifiedDocument document;
        if (each.serializeFails)
            document.failAfterBytes = 5000;
        const Test::ExpectedBoxes boxes;
        {
            // In the third case the first rename fails. The others pass 0, as they never get as
            // far as a rename.
            const Test::FailingFileCalls failing(Test::FileCall::Rename,
                                                 each.serializeFails ? 0 : 1,
                                                 Test::ReplaceFailure::BothKept, true);
            CHECK_FALSE(document.OnSaveDocument(each.path));
        }
        CHECK(boxes.Shown().size() == 1);
        CHECK(target.Contents() == oldContents);
        CHECK(target.Folder().Names() == std::vector<std::wstring>{L"report.txt"});
        CHECK(document.IsModified());
    }
}

TEST_CASE("a save meets a failing file call at every step: one of the two files is whole")
{
    struct Case {
        Test::FileCall kind;
        Test::ReplaceFailure how;
    };
    const Case cases[] = {
        {Test::FileCall::Write, Test::ReplaceFailure::BothKept},
        {Test::FileCall::Flush, Test::ReplaceFailure::BothKept},
        {Test::FileCall::Rename, Test::ReplaceFailure::BothKept},
        {Test::FileCall::Rename, Test::ReplaceFailure::OldMoved},
        {Test::FileCall::Rename, Test::ReplaceFailure::Unavailable},
        {Test::FileCall::Delete, Test::ReplaceFailure::Unavailable},
        {Test::FileCall::Delete, Test::ReplaceFailure::BothKept},
    };
    for (const Case& each : cases) {
        // Fails the first call of the kind, then the second, and so on, until a save makes fewer
        // calls than the number asked for. If a save made two flushes, rounds 1 and 2 would fail
        // one each and round 3 would end the loop.
        for (int failing = 1;; ++failing) {
            CAPTURE(static_cast<int>(each.kind));
            CAPTURE(static_cast<int>(each.how));
            CAPTURE(failing);
            const Test::ScratchFile target(oldContents, L"report.txt");
            ModifiedDocument document;
            const Test::ExpectedBoxes boxes;
            bool saved = false;
            bool reached = false;
            {
                const Test::FailingFileCalls calls(each.kind, failing, each.how);
                saved = document.OnSaveDocument(target.Path());
                // Has to be read before the block ends, while the counter of calls still exists.
                reached = calls.Failed();
            }
            // A failed call need not fail the save: once the new file is in place, a delete that
            // fails leaves the save standing. The result returned decides which contents are
            // expected.
            CHECK(target.Contents() == (saved ? Stored(newText) : oldContents));
            CheckLeftoversReported(target, boxes.Shown());
            CHECK(document.IsModified() == !saved);
            // No call failed in this round, so every step has had its turn, and the save must have
            // succeeded.
            if (!reached) {
                CHECK(saved);
                break;
            }
        }
    }
}

TEST_CASE("a save meets a failing allocation at every step: one of the two files is whole")
{
    // One file and one document serve all rounds, so each round has to put back what the one
    // before it changed.
    const Test::ScratchFile target(oldContents, L"report.txt");
    ModifiedDocument document;
    Test::SweepAllocationFailures(
        [&] {
            // A save that succeeds clears the flag, so it is set again for each attempt.
            document.SetModified(TRUE);
            const bool saved = document.OnSaveDocument(target.Path());
            CHECK(target.Contents() == (saved ? Stored(newText) : oldContents));
            return saved;
        },
        [&] {
            CHECK(document.IsModified());
            // Undo a save that got through before the failure was reported.
            Test::WriteWholeFile(target.Path(), oldContents);
        });
    // The sweep ends with an attempt that no allocation failure stops, which leaves the new
    // contents in place.
    CHECK(target.Contents() == Stored(newText));
}

TEST_CASE("a save over a folder, a read-only file or in a folder that refuses files writes nothing")
{
    const Test::ScratchFolder folder;
    const std::wstring report = folder.PathOf(L"report.txt");
    const std::wstring sub = folder.PathOf(L"sub");
    Test::WriteWholeFile(report, oldContents);
    REQUIRE(CreateDirectoryW(sub.c_str(), nullptr));
    // Gives the folder some contents, so that a save that replaced or emptied it would be noticed.
    Test::WriteWholeFile(sub + L"\\inside.txt", oldContents);
    const std::vector<std::wstring> listing = folder.Names();

    struct Case {
        const char* name;
        std::wstring path;
        bool readOnly;
        bool refuseNewFiles;
    };
    const Case cases[] = {
        {"a folder", sub, false, false},
        {"a read-only file", report, true, false},
        {"no file may be made beside it", report, false, true},
    };
    for (const Case& each : cases) {
        CAPTURE(each.name);
        // Set in each round, which also takes the read-only mark away again before the next case.
        REQUIRE(SetFileAttributesW(report.c_str(), each.readOnly ? FILE_ATTRIBUTE_READONLY
                                                                 : FILE_ATTRIBUTE_NORMAL));
        const DWORD attributes = GetFileAttributesW(each.path.c_str());
        ModifiedDocument document;
        const Test::ExpectedBoxes boxes;
        {
            // Optional, so that the patch exists only in the case that wants it and is undone at
            // the end of the block.
            std::optional<Test::ImportPatch> refusal;
            if (each.refuseNewFiles)
                refusal.emplace("kernel32.dll", "GetTempFileNameW", RefuseTempFileName);
            CHECK_FALSE(document.OnSaveDocument(each.path.c_str()));
        }
        // Must hold before the first message is read in the next check.
        REQUIRE(boxes.Shown().size() == 1);
        // The message names the path the user asked for, even where it was the temporary file that
        // could not be made.
        CHECK(boxes.Shown()[0].text == AccessDenied(each.path));
        CHECK(folder.Names() == listing);
        CHECK(GetFileAttributesW(each.path.c_str()) == attributes);
        CHECK(Test::ReadWholeFile(report) == oldContents);
        CHECK(Test::ReadWholeFile(sub + L"\\inside.txt") == oldContents);
        CHECK(document.IsModified());
    }
    // Windows refuses to delete a read-only file, so the mark must be off before the scratch
    // folder is cleared, whatever the order of the cases.
    SetFileAttributesW(report.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_CASE("a temporary file that a save cannot delete is named after it, and the save stands "
          "once the new file is in place")
{
    // The first delete is that of the temporary file; in a whole save, the first one is that of
    // the free name for the old file's copy, and the second one deletes that copy.
    struct Case {
        const char* name;
        int failingDelete;
        bool serializeFails;
        bool saved;
    };
    const Case cases[] = {
        {"the save fails", 1, true, false},
        {"the copy of the old file stays", 2, false, true},
    };
    for (const Case& each : cases) {
        CAPTURE(each.name);
        const Test::ScratchFile target(oldContents, L"report.txt");
        ModifiedDocument document;
        if (each.serializeFails)
            document.failAfterBytes = 5000;
        const Test::ExpectedBoxes boxes;
        {
            const Test::FailingFileCalls failing(Test::FileCall::Delete, each.failingDelete);
            CHECK(document.OnSaveDocument(target.Path()) == each.saved);
        }
        CHECK(target.Contents() == (each.saved ? Stored(newText) : oldContents));
        CHECK(document.IsModified() == !each.saved);
        const std::vector<std::wstring> names = target.Folder().Names();
        // The target and the one file that could not be deleted. In an order by character code the
        // capital R of "Ryk" puts it before "report.txt".
        REQUIRE(names.size() == 2);
        CHECK(names[0].starts_with(L"Ryk"));
        REQUIRE_FALSE(boxes.Shown().empty());
        // The leftover is reported last and by its full path, so that the user can find and remove
        // it.
        CHECK(AccessDenied(target.Folder().PathOf(names[0])) == boxes.Shown().back().text);
        // A failed save shows its own message and then the one about the leftover; a save that
        // stands shows only the latter.
        CHECK(boxes.Shown().size() == (each.saved ? 1 : 2));
    }
}

// The volume holds 256 KB. Beside an old file of 100 KB a new one of 110 KB fits, though two
// copies of the old one would not: the save goes through a temporary file all the same.
TEST_CASE("on a small volume a save that does not fit keeps the old file, and one that fits "
          "replaces it" *
          doctest::skip())
{
    const Test::ScratchFolder folder(SmallVolume());
    const std::wstring target = folder.PathOf(L"report.txt");
    // The count takes 4 bytes, so 102,396 letters make a file of exactly 102,400 bytes, or 100
    // KiB.
    const std::string old = Stored(std::string(100 * KiB - sizeof(DWORD), 'o'));
    Test::WriteWholeFile(target, old);
    {
        // 200 KiB beside the old 100 KiB would need 300, more than the volume has, so writing the
        // temporary file fails.
        ModifiedDocument document(std::string(200 * KiB, 'n'));
        const Test::ExpectedBoxes boxes;
        CHECK_FALSE(document.OnSaveDocument(target.c_str()));
        REQUIRE(boxes.Shown().size() == 1);
        // The message names the target, though it was the temporary file that filled the disk.
        CHECK(boxes.Shown()[0].text == L"Disk full while accessing " + target + L".");
        CHECK(Test::ReadWholeFile(target) == old);
        CHECK(folder.Names() == std::vector<std::wstring>{L"report.txt"});
        CHECK(document.IsModified());
    }

    // The old file and the new one take about 210 KiB together. With a second copy of the old one
    // it would be 310, which does not fit.
    const std::string fits(110 * KiB, 'f');
    ModifiedDocument document(fits);
    CheckSavedBeside(document, folder, target, old);
    CHECK(Test::ReadWholeFile(target) == Stored(fits));
}

TEST_CASE("a framework exception from Serialize passes after the file is abandoned")
{
    const Test::ScratchFile target(oldContents, L"report.txt");
    ModifiedDocument document;
    document.raiseFrameworkException = true;
    // An exception of this kind is not turned into a warning and a FALSE result but reaches the
    // caller, after the temporary file has been removed.
    const auto raised = Test::Raised<CException>([&] { document.OnSaveDocument(target.Path()); });
    CHECK(raised);
    CHECK(target.Contents() == oldContents);
    CHECK(target.Folder().Names() == std::vector<std::wstring>{L"report.txt"});
}

TEST_CASE("a new document is saved under the name that the user chooses")
{
    const Test::ScratchFolder folder;
    ModifiedDocument document;
    document.m_strTitle = L"Report #3";
    const std::wstring chosen = folder.PathOf(L"chosen.txt");
    {
        const Test::SaveDialogAnswer answer(chosen);
        CHECK(document.DoFileSave());
        CHECK(Test::SaveDialogAnswer::Shown() == 1);
        // The proposal ends before the space and the "#", so "Report #3" becomes "Report".
        CHECK(Test::SaveDialogAnswer::Proposed() == L"Report");
    }
    CHECK(Test::ReadWholeFile(chosen) == Stored(newText));
    CHECK(std::wstring(document.m_strPathName) == chosen);
    // Only the start is compared, which leaves open whether the title shows the extension.
    CHECK(std::wstring(document.m_strTitle).starts_with(L"chosen"));
    CHECK_FALSE(document.IsModified());
}

TEST_CASE("Save asks for a name again when the file has gone, and Cancel saves nothing")
{
    const Test::ScratchFolder folder;
    ModifiedDocument document;
    // The document has a path, but no file exists there, so DoFileSave asks for a name and does
    // not silently create the file again.
    document.m_strPathName = folder.PathOf(L"gone.txt").c_str();
    // An empty answer stands for Cancel.
    const Test::SaveDialogAnswer cancel(L"");
    CHECK_FALSE(document.DoFileSave());
    CHECK(Test::SaveDialogAnswer::Shown() == 1);
    CHECK(folder.Names().empty());
    CHECK(document.IsModified());
}

TEST_CASE("a copy saved elsewhere leaves the document modified and under its own name")
{
    const Test::ScratchFile original(oldContents, L"report.txt");
    ModifiedDocument document;
    document.m_strPathName = original.Path();
    const std::wstring copy = original.Folder().PathOf(L"copy.txt");
    const Test::SaveDialogAnswer answer(copy);
    // The null path makes DoSave ask for a name. FALSE makes the result a mere copy: the path and
    // the modified flag stay as they were.
    CHECK(document.DoSave(nullptr, FALSE));
    CHECK(Test::ReadWholeFile(copy) == Stored(newText));
    CHECK(document.IsModified());
    CHECK(document.m_strPathName == CString(original.Path()));
    CHECK(original.Contents() == oldContents);
}

TEST_CASE("a failed save under a new chosen name leaves no file behind")
{
    const Test::ScratchFolder folder;
    ModifiedDocument document;
    // No file of the chosen name exists, so there is no old one to fall back on. The failure comes
    // after 1000 bytes, and the unfinished file must be removed.
    document.failAfterBytes = 1000;
    const Test::SaveDialogAnswer answer(folder.PathOf(L"new.txt"));
    const Test::ExpectedBoxes boxes;
    CHECK_FALSE(document.DoSave(nullptr, TRUE));
    CHECK(folder.Names().empty());
    // The chosen name is adopted only when the save succeeds, even though TRUE was passed.
    CHECK(document.m_strPathName.IsEmpty());
}
