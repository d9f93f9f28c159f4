/*
 * Checks CFileFind against real files in a scratch folder. FindFile starts a search without making
 * a match current; FindNextFile makes the next one current and returns whether yet another
 * follows. A caller therefore has to handle the current match before it acts on that result.
 */
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/file_find.h>

using namespace Ryk;

namespace {

std::wstring Text(const CString& text)
{
    return static_cast<const wchar_t*>(text);
}

} // namespace

TEST_CASE("a search reads one match ahead")
{
    const Test::ScratchFolder folder;
    Test::WriteWholeFile(folder.PathOf(L"a.txt"), "abc");
    Test::WriteWholeFile(folder.PathOf(L"b.dat"), "");

    CFileFind finder;
    REQUIRE(finder.FindFile(folder.PathOf(L"*.txt").c_str()));
    CHECK(finder.GetFileName().IsEmpty());
    CHECK_FALSE(finder.MatchesMask(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL));
    CTimeValue time;
    CHECK_FALSE(finder.GetLastWriteTime(time));

    // FALSE although a.txt has just become current: it is the only match, so nothing follows it.
    CHECK_FALSE(finder.FindNextFile());
    CHECK(Text(finder.GetFileName()) == L"a.txt");
    CHECK(Text(finder.GetRoot()) == folder.Path());
    CHECK(Text(finder.GetFilePath()) == folder.PathOf(L"a.txt"));
    CHECK(Text(finder.GetFileTitle()) == L"a");
    CHECK(Text(finder.GetFileURL()) == L"file://" + folder.PathOf(L"a.txt"));
    CHECK(finder.GetLength() == 3);
    CHECK(finder.GetLength64() == 3);
    CHECK(finder.GetLastWriteTime(time));
    CHECK(time.GetTime() > 0);
    FILETIME raw;
    CHECK(finder.GetCreationTime(&raw));
    // The cast selects the FILETIME overload, which refuses a null pointer.
    CHECK_FALSE(finder.GetCreationTime(static_cast<FILETIME*>(nullptr)));
    CHECK_FALSE(finder.IsDots());
    CHECK_FALSE(finder.FindNextFile());
}

TEST_CASE("a search of a folder meets the dots, and a failed one keeps the system's error")
{
    const Test::ScratchFolder folder;
    Test::WriteWholeFile(folder.PathOf(L"only"), "");

    CFileFind finder;
    REQUIRE(finder.FindFile(folder.PathOf(L"*").c_str()));
    std::vector<std::wstring> names;
    int dots = 0;
    BOOL more = TRUE;
    // With three matches the calls return TRUE, TRUE, FALSE, and the third name is still recorded.
    // Testing the result before reading the name would lose it.
    while (more) {
        more = finder.FindNextFile();
        dots += finder.IsDots();
        names.push_back(Text(finder.GetFileName()));
    }
    // The order in which a file system lists names is not guaranteed.
    std::ranges::sort(names);
    CHECK(names == std::vector<std::wstring>{L".", L"..", L"only"});
    CHECK(dots == 2);

    // Reusing the finder drops the earlier search, and a failed start leaves no handle behind.
    CHECK_FALSE(finder.FindFile(folder.PathOf(L"*.none").c_str()));
    CHECK(GetLastError() == ERROR_FILE_NOT_FOUND);
    CHECK(finder.m_hSearch == INVALID_HANDLE_VALUE);
    CHECK_FALSE(finder.FindNextFile());
}

TEST_CASE("the root of a pattern at a drive's top is the drive")
{
    CFileFind finder;
    // Without a readable drive C there is nothing to check.
    if (!finder.FindFile(L"C:\\*"))
        return;
    CHECK(Text(finder.GetRoot()) == L"C:");
    finder.FindNextFile();
    // The root has no trailing backslash, so joining it to a name gives exactly one.
    CHECK(Text(finder.GetFilePath()) == L"C:\\" + Text(finder.GetFileName()));
}
