/*
 * Checks that recreating an existing file through CMirrorFile writes to a temporary file in the
 * same folder, which replaces the target on Close and is discarded on Abort. Each case has a
 * scratch folder of its own, so the names in it show whether a temporary file exists at that
 * moment. An empty m_strMirrorName means that the target itself was opened. The first case also
 * patches SetFileTime to capture the creation time that is handed on.
 */
#include <support/import_patch.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/docview/mirror_file.h>

using namespace Ryk;

namespace {

// Create is the flag that sends an existing file through a temporary one; opening with ReadWrite
// alone works in place.
constexpr UINT CreateForWriting = FileOpen::Create | FileOpen::ReadWrite | FileOpen::ShareNothing;

void Write(CFile& file, std::string_view text)
{
    file.Write(text.data(), static_cast<UINT>(text.size()));
}

FILETIME CreationTimeOf(const wchar_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    REQUIRE(GetFileAttributesExW(path, GetFileExInfoStandard, &data));
    return data.ftCreationTime;
}

// The host's file system keeps no creation time of its own, so the one given is recorded.
FILETIME givenCreation{};

BOOL WINAPI RecordFileTime(HANDLE file, const FILETIME* created, const FILETIME* accessed,
                           const FILETIME* written)
{
    // SetFileTime accepts a null pointer for a time that is to stay as it is, so only a time
    // really given is recorded.
    if (created)
        givenCreation = *created;
    return SetFileTime(file, created, accessed, written);
}

// A FILETIME counts units of 100 nanoseconds in two halves. The high half is widened before the
// shift, since shifting a 32-bit value by 32 is undefined. Fractions are dropped: 15,000,000 units
// give 1 second.
ULONGLONG SecondsOf(const FILETIME& time)
{
    constexpr ULONGLONG ticksPerSecond = 10'000'000;
    return (ULONGLONG{time.dwHighDateTime} << 32 | time.dwLowDateTime) / ticksPerSecond;
}

} // namespace

TEST_CASE("a save over a file goes through a file beside it, which then takes the target's place")
{
    const Test::ScratchFile target("0123456789", L"doc.txt");
    const FILETIME created = CreationTimeOf(target.Path());

    CMirrorFile file;
    {
        // The patch covers Open alone, so the creation time must be passed on there and not later,
        // at Close.
        const Test::ImportPatch patch("kernel32.dll", "SetFileTime", RecordFileTime);
        REQUIRE(file.Open(target.Path(), CreateForWriting));
    }
    CHECK(SecondsOf(givenCreation) == SecondsOf(created));
    Write(file, "new contents");
    const std::vector<std::wstring> during = target.Folder().Names();
    REQUIRE(during.size() == 2);
    // The fixed positions rest on an order by character code, in which the capital R comes before
    // the small d.
    CHECK(during[0].starts_with(L"Ryk"));
    CHECK(during[1] == L"doc.txt");
    CHECK(target.Contents() == "0123456789");
    // While the bytes go elsewhere, the file still reports the target's path.
    CHECK(file.GetFilePath() == CString(target.Path()));

    file.Close();
    CHECK(target.Folder().Names() == std::vector<std::wstring>{L"doc.txt"});
    CHECK(target.Contents() == "new contents");
}

TEST_CASE("an aborted save leaves the old file and no other")
{
    const Test::ScratchFile target("0123456789", L"doc.txt");
    CMirrorFile file;
    REQUIRE(file.Open(target.Path(), CreateForWriting));
    Write(file, "half");
    file.Abort();
    // The temporary file is already gone here, before the file object is destroyed.
    CHECK(target.Folder().Names() == std::vector<std::wstring>{L"doc.txt"});
    CHECK(target.Contents() == "0123456789");
}

TEST_CASE("new files, and files opened without creating, are used in place")
{
    const Test::ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"new.txt");
    {
        CMirrorFile file;
        REQUIRE(file.Open(path.c_str(), CreateForWriting));
        // There were no old contents to protect, so no temporary file was needed.
        CHECK(file.m_strMirrorName.IsEmpty());
        Write(file, "abc");
        file.Close();
    }
    CHECK(Test::ReadWholeFile(path) == "abc");

    CMirrorFile file;
    // Without Create the existing contents are to be kept and changed, which an empty file beside
    // it could not offer.
    REQUIRE(file.Open(path.c_str(), FileOpen::ReadWrite));
    CHECK(file.m_strMirrorName.IsEmpty());
    CHECK(folder.Names() == std::vector<std::wstring>{L"new.txt"});
    file.Close();
}

TEST_CASE("a relative name is mirrored in the folder of its full path")
{
    const Test::ScratchFile target("0123456789", L"f.txt");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    REQUIRE(SetCurrentDirectoryW(target.Folder().Path()));
    // Declared after the scratch file and so run before its clean-up: Windows does not remove a
    // folder that is the current directory of a process.
    const auto restore = CScopeExit([&] { SetCurrentDirectoryW(previous); });

    CMirrorFile file;
    REQUIRE(file.Open(L"f.txt", CreateForWriting));
    CHECK_FALSE(file.m_strMirrorName.IsEmpty());
    CHECK(target.Contents() == "0123456789");
    Write(file, "xyz");
    file.Close();
    CHECK(target.Contents() == "xyz");
    CHECK(target.Folder().Names().size() == 1);
}

TEST_CASE("a temporary name is free and, unless kept, not taken")
{
    const Test::ScratchFolder folder;
    const std::wstring beside = folder.PathOf(L"x.txt");
    // With FALSE only the name is returned and nothing is left on disk; with TRUE a file stays
    // behind to hold the name, and the caller has to delete it.
    const CString dropped = CMirrorFile::MakeTempName(beside.c_str(), FALSE);
    CHECK(folder.Names().empty());
    const CString kept = CMirrorFile::MakeTempName(beside.c_str(), TRUE);
    CHECK(folder.Names().size() == 1);
    CHECK(std::wstring(kept).starts_with(folder.Path()));
    DeleteFileW(kept);
    // Find gives -1 when the text is absent and 0 at the very start, so this also requires a
    // folder in front of the name.
    CHECK(dropped.Find(L"\\Ryk") > 0);
}
