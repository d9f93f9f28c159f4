/*
 * Writes and reads scratch files through CStdioFile and compares the lines it returns with the
 * bytes on disk. In text mode line feeds become CR LF and characters become single bytes here,
 * while binary mode stores the UTF-16 units as they are. Where contents are checked after writing,
 * an inner block ends the file object first, so that buffered output has reached the disk.
 * ReadString into a CString drops the line end; ReadString into a buffer keeps it.
 */
#include <support/line_timing.h>
#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/file_find.h>
#include <corvexwin/core/stdio_file.h>

using namespace Ryk;

namespace {

std::wstring Text(const CString& text)
{
    // The length is passed along because a line may hold NULs, at which a plain conversion would
    // stop.
    return std::wstring(text, static_cast<size_t>(text.GetLength()));
}

std::vector<std::wstring> ReadLines(const wchar_t* path)
{
    CStdioFile file(path, FileOpen::Read);
    std::vector<std::wstring> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(Text(line));
    // The read that fails at the end also clears the string, so the last line does not linger in
    // it.
    CHECK(line.IsEmpty());
    return lines;
}

} // namespace

TEST_CASE("text lines are written with CR LF and read back without line ends")
{
    const Test::ScratchFile scratch;
    {
        CStdioFile file(scratch.Path(), FileOpen::Create | FileOpen::Write);
        file.WriteString(L"one\n");
        file.WriteString(L"two");
    }
    CHECK(scratch.Contents() == "one\r\ntwo");

    CFileFind finder;
    REQUIRE(finder.FindFile(scratch.Path()));
    finder.FindNextFile();
    // Five bytes for "one" with CR LF and three for "two", which has no line end.
    CHECK(finder.GetLength() == 8);

    CHECK(ReadLines(scratch.Path()) == std::vector<std::wstring>{L"one", L"two"});
}

TEST_CASE("long lines are read in pieces, also when the last has no line end")
{
    // Lengths of 128 and 256 try the case where a line fills whole pieces, so that its line end,
    // or the end of the file, turns up only in the next read.
    const std::string exact(128, 'x');
    const std::string twice(256, 'y');
    const Test::ScratchFile scratch(exact + "\n" + twice + "\n" + exact);
    CHECK(ReadLines(scratch.Path()) == std::vector<std::wstring>{std::wstring(128, L'x'),
                                                                 std::wstring(256, L'y'),
                                                                 std::wstring(128, L'x')});

    CStdioFile file(scratch.Path(), FileOpen::Read);
    wchar_t buffer[200];
    REQUIRE(file.ReadString(buffer, 200));
    CHECK(std::wstring(buffer) == std::wstring(128, L'x') + L"\n");
}

TEST_CASE("a line keeps its NULs, and a buffer of one character reads nothing without ending")
{
    // The explicit 9 keeps the text after the embedded NUL, where the literal alone would end.
    const Test::ScratchFile scratch(std::string("ab\0cd\nef\n", 9));
    CStdioFile file(scratch.Path(), FileOpen::Read);
    wchar_t single[1] = {L'?'};
    // One character has room for the terminator only. The call returns the buffer, not null, since
    // the file has not ended, and it consumes nothing: the next read still gets the whole first
    // line.
    CHECK(file.ReadString(single, 1) == single);
    CHECK(single[0] == L'\0');
    CHECK(Test::RaisedText(ERR_RYK_FILE, [&] { file.ReadString(single, 0); }) != L"");

    CString line;
    CHECK(file.ReadString(line));
    CHECK(Text(line) == std::wstring(L"ab\0cd", 5));
    CHECK(file.ReadString(line));
    CHECK(Text(line) == L"ef");
    CHECK_FALSE(file.ReadString(line));
}

TEST_CASE("a line of any length is read in time proportional to it")
{
    const std::string shortLine = std::string(Test::ShortLineLength, 'x') + "\n";
    std::string text;
    for (int index = 0; index < Test::ShortLineCount; ++index)
        text += shortLine;
    text += std::string(Test::LongLineLength, 'x');
    const Test::ScratchFile scratch(text);
    CHECK(Test::ReadsLongLineInProportion([&] {
        CStdioFile file(scratch.Path(), FileOpen::Read);
        CString line;
        // The short lines must be read first, both as the yardstick and because the long line lies
        // behind them.
        const double shortLines = Test::SecondsTaken([&] {
            for (int index = 0; index < Test::ShortLineCount; ++index)
                file.ReadString(line);
        });
        CHECK(line.GetLength() == Test::ShortLineLength);
        const double longLine = Test::SecondsTaken([&] { CHECK(file.ReadString(line)); });
        CHECK(Text(line) == std::wstring(Test::LongLineLength, L'x'));
        return Test::LineTimes{shortLines, longLine};
    }));
}

TEST_CASE("the open flags choose the stream mode")
{
    const Test::ScratchFile scratch("kept\n");
    {
        // Opening for writing without creating appends.
        CStdioFile file(scratch.Path(), FileOpen::Write);
        file.WriteString(L"added\n");
    }
    CHECK(scratch.Contents() == "kept\nadded\r\n");
    {
        CStdioFile file(scratch.Path(), FileOpen::Create | FileOpen::ReadWrite | FileOpen::Binary);
        CHECK(file.GetLength() == 0);
        // Without translation the text goes out as its UTF-16 units.
        file.WriteString(L"a\nb");
        // A stream needs a reposition between writing and reading; this also brings the position
        // back to the text just written.
        file.SeekToBegin();
        char bytes[8] = {};
        // Three UTF-16 units make 6 bytes, so a request for 8 comes back short and the next one
        // gives 0.
        CHECK(file.Read(bytes, 8) == 6);
        CHECK(file.Read(bytes, 8) == 0);
        CHECK(file.GetPosition() == 6);
    }
    CHECK(scratch.Contents() == std::string("a\0\n\0b\0", 6));
}

TEST_CASE("a text file cannot be duplicated or locked, and a missing one raises")
{
    const Test::ScratchFile scratch("x");
    CStdioFile file(scratch.Path(), FileOpen::Read);
    // If the call did return a file, delete would free it and the check would fail without a leak.
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { delete file.Duplicate(); }) ==
          L"An unsupported operation was attempted.");
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { file.LockRange(0, 1); }) ==
          L"An unsupported operation was attempted.");
    file.Close();
    CHECK(Text(file.GetFilePath()) == scratch.Path());

    CHECK(Test::RaisedText(ERR_RYK_FILE, [] { CStdioFile missing(L"missing.txt", 0); }) ==
          L"missing.txt was not found.");
}

TEST_CASE("a stream of the caller's is used and left open")
{
    const Test::ScratchFile scratch("first\nsecond\n");
    std::FILE* stream = _wfopen(scratch.Path(), L"rt");
    REQUIRE(stream);
    {
        CStdioFile file(stream);
        CHECK_FALSE(file.m_bOwnsHandle);
        CString line;
        CHECK(file.ReadString(line));
        CHECK(Text(line) == L"first");
    }
    wchar_t rest[16];
    // The stream goes on exactly at the second line, so the wrapper took no more from it than the
    // line it returned.
    CHECK(std::wstring(std::fgetws(rest, 16, stream)) == L"second\n");
    std::fclose(stream);
}
