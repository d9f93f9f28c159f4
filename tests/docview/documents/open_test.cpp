/*
 * Opens documents from good, missing and damaged files and checks what state each attempt leaves
 * behind. A file that cannot be opened changes nothing in the document, while a failure once
 * loading has begun leaves it empty. ReportSaveLoadException is called directly to match causes
 * with messages. The last two cases belong together: the parent passes a path through an
 * environment variable to a child process, which kills itself during a save, and then reads the
 * file.
 */
#include "text_document.h"

#include <support/program_run.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/resource_ids.h>

#include <cstdlib>

using namespace Ryk;

namespace {

// Builds the bytes that the document's own storing produces: a 4-byte count, then the text.
// "hello" becomes 9 bytes.
std::string Stored(const std::string& text)
{
    const auto count = static_cast<DWORD>(text.size());
    return std::string(reinterpret_cast<const char*>(&count), sizeof(count)) + text;
}

// Starts with a text and a path, so that a case can tell a document left alone from one that was
// emptied.
struct LoadedDocument : Test::CTextDocument {
    LoadedDocument()
    {
        text = "unsaved";
        m_strPathName = L"C:\\before.txt";
    }
};

constexpr wchar_t KilledSavePath[] = L"YEX_TEST_KILLED_SAVE";

} // namespace

TEST_CASE("a document loads what it stored, and an empty file as nothing")
{
    const Test::ScratchFile stored(Stored("hello"));
    LoadedDocument document;
    CHECK(document.OnOpenDocument(stored.Path()));
    CHECK(document.text == "hello");
    CHECK_FALSE(document.IsModified());

    const Test::ScratchFile empty("");
    // An empty file has not even a count, yet it opens as an empty document and not as a truncated
    // one. Using the same document again shows that "hello" is dropped.
    CHECK(document.OnOpenDocument(empty.Path()));
    CHECK(document.text.empty());
}

TEST_CASE("a file that cannot be opened is reported and leaves the document as it was")
{
    const Test::ScratchFolder folder;
    const std::wstring missing = folder.PathOf(L"missing.txt");
    LoadedDocument document;
    document.SetModified(TRUE);
    const Test::ExpectedBoxes boxes;
    CHECK_FALSE(document.OnOpenDocument(missing.c_str()));
    CHECK(boxes.Texts() == std::vector<std::wstring>{missing + L" was not found."});
    CHECK(document.text == "unsaved");
    CHECK(document.m_strPathName == CString(L"C:\\before.txt"));
    CHECK(document.IsModified());
}

TEST_CASE("a file that fails to load is warned about once and leaves the document empty")
{
    // Six of the nine bytes remain: the whole count of 5, then "he". Loading therefore fails in
    // the text and not at the count.
    const Test::ScratchFile truncated(Stored("hello").substr(0, 6));
    LoadedDocument document;
    const Test::ExpectedBoxes boxes;
    CHECK_FALSE(document.OnOpenDocument(truncated.Path()));
    CHECK(boxes.Shown().size() == 1);
    CHECK(document.text.empty());
    CHECK(document.IsModified());
}

TEST_CASE("a framework exception from loading passes, and leaves an empty document without path")
{
    struct RaisingDocument : LoadedDocument {
        void Serialize(CArchive&) override
        {
            // Half-loaded text must be in place before the throw, or the check for an empty
            // document would prove nothing about the clean-up.
            text = "half";
            throw &YexStaticResourceException;
        }
    };
    const Test::ScratchFile stored(Stored("hello"));
    RaisingDocument document;
    CHECK(Test::Raised<CException>([&] { document.OnOpenDocument(stored.Path()); }));
    CHECK(document.text.empty());
    CHECK(document.m_strPathName.IsEmpty());
    // The file was closed: it can be opened for writing again.
    Test::WriteWholeFile(stored.Path(), "x");
}

TEST_CASE("load and save failures are reported by what went wrong")
{
    Test::CTextDocument document;
    CArchiveException badFormat(ArchiveBadClass);
    CArchiveException generic(ArchiveGeneric);
    struct Case {
        CException* exception;
        BOOL saving;
        UINT defaultId;
        std::vector<std::wstring> texts;
    };
    // A user exception stays silent, a bad class has a message of its own, and a general archive
    // error falls back to the default text. A null exception also uses the default.
    const Case cases[] = {
        {&YexStaticUserException, FALSE, YEX_STR_FAILED_TO_OPEN_DOC, {}},
        {&badFormat, FALSE, YEX_STR_FAILED_TO_OPEN_DOC, {L"Unexpected file format."}},
        {&generic, FALSE, YEX_STR_FAILED_TO_OPEN_DOC, {L"Failed to open document."}},
        {nullptr, TRUE, YEX_STR_INVALID_FILENAME, {L"Invalid filename."}},
    };
    for (const Case& each : cases) {
        const Test::ExpectedBoxes boxes;
        document.ReportSaveLoadException(L"C:\\a.txt", each.exception, each.saving, each.defaultId);
        CHECK(boxes.Texts() == each.texts);
        for (const Test::ShownBox& box : boxes.Shown())
            CHECK(box.type == MB_ICONEXCLAMATION);
    }
}

TEST_CASE("killed while saving" * doctest::skip())
{
    wchar_t path[MAX_PATH];
    // The path comes from the parent case; without the variable the case stops here, before it
    // saves anything.
    REQUIRE(GetEnvironmentVariableW(KilledSavePath, path, MAX_PATH));
    Test::CTextDocument document;
    document.text = std::string(10'000, 'k');
    // Ends the process at the first piece that brings the total to 5000 bytes or more, halfway
    // through the text. TerminateProcess runs no destructors, so no clean-up code can help the old
    // file survive.
    document.onPieceStored = [](int bytesSoFar) {
        if (bytesSoFar >= 5000)
            TerminateProcess(GetCurrentProcess(), 3);
    };
    document.OnSaveDocument(path);
}

TEST_CASE("a process killed in the middle of a save leaves the old file whole")
{
    const Test::ScratchFile target("0123456789", L"report.txt");
    SetEnvironmentVariableW(KilledSavePath, target.Path());
    // The child inherits the variable set above. Exit code 3 proves that it died inside the save,
    // since a run that finished normally would return 0.
    CHECK(Test::RunCaseAlone(L"killed while saving") == 3);
    CHECK(target.Contents() == "0123456789");
}
