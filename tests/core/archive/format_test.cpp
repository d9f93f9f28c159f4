/*
 * Checks the byte format that CArchive writes and reads: values are stored into bytes, compared
 * with hex written out by hand, and loaded again. The lambdas given to Stored and Loaded do the
 * archive work, and a load asks for the same types in the same order as the store, because plain
 * numbers carry no type marks. Several cases put CPlainFile between an archive and a CMemFile, so
 * that the archive has to copy through a buffer and the position of the memory file shows how much
 * it has fetched. Failures are compared by their full message text.
 */
#include "archive_support.h"

#include <support/line_timing.h>
#include <support/scratch.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/string.h>
#include <corvexwin/core/time_value.h>

#include <corvex/exceptions.h>

using namespace Ryk;
using namespace ArchiveTest;
using Test::Bytes;
using Test::Hex;

namespace {

// The length is passed along so that a NUL inside the string takes part in the comparison;
// building from the bare pointer would stop at it.
std::wstring Text(const CString& text)
{
    return std::wstring(text, static_cast<size_t>(text.GetLength()));
}

// A file that lends no memory of its own, in front of another.
struct CPlainFile : CFile {
    // The default limit is the largest UINT, so std::min leaves a request as it is, while a limit
    // of 1 hands out one byte per read. The inner file is held by reference and must outlive this
    // one.
    explicit CPlainFile(CFile& inner, UINT mostPerRead = 0xFFFFFFFF)
        : m_inner(inner), m_nMostPerRead(mostPerRead)
    {}
    UINT Read(void* buffer, UINT count) override
    {
        return m_inner.Read(buffer, std::min(count, m_nMostPerRead));
    }
    void Write(const void* buffer, UINT count) override { m_inner.Write(buffer, count); }
    LONG Seek(LONG offset, UINT from) override { return m_inner.Seek(offset, from); }

    CFile& m_inner;
    UINT m_nMostPerRead;
};

} // namespace

TEST_CASE("numbers and counts are stored little-endian")
{
    const Bytes bytes = Stored([](CArchive& archive) {
        archive << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << 0x789ABCDEUL << -2 << 1.0
                << 2.0F;
        // FFFF in the WORD announces a DWORD count. So 0xFFFE still fits in two bytes as FEFF,
        // while 0xFFFF itself takes six: FFFF, then FFFF0000.
        archive.WriteCount(0xFFFE);
        archive.WriteCount(0xFFFF);
        // 1'000'000'000 is 0x3B9ACA00 and is stored in four bytes as 00CA9A3B; the span of -1
        // becomes FFFFFFFF.
        archive << CTimeValue(1'000'000'000) << CTimeValueSpan(-1);
    });
    CHECK(bytes == Hex("12 5634 DEBC9A78 FEFFFFFF 000000000000F03F 00000040"
                       "FEFF FFFFFFFF0000 00CA9A3B FFFFFFFF"));

    Loaded(bytes, [](CArchive& archive) {
        BYTE byte = 0;
        WORD word = 0;
        DWORD doubleWord = 0;
        int integer = 0;
        double real = 0;
        float single = 0;
        archive >> byte >> word >> doubleWord >> integer >> real >> single;
        CHECK(byte == 0x12);
        CHECK(word == 0x3456);
        CHECK(doubleWord == 0x789ABCDE);
        CHECK(integer == -2);
        CHECK(real == 1.0);
        CHECK(single == 2.0F);
        CHECK(archive.ReadCount() == 0xFFFE);
        CHECK(archive.ReadCount() == 0xFFFF);
        // Both start from values other than the expected ones, so a load that left them alone
        // would fail the checks.
        CTimeValue time(5);
        CTimeValueSpan span(0);
        archive >> time >> span;
        CHECK(time.GetTime() == 1'000'000'000);
        CHECK(span.GetTotalSeconds() == -1);
    });
}

TEST_CASE("strings are stored as UTF-16 with a length of growing size")
{
    // FF FEFF marks UTF-16 text, and the length follows as a BYTE, as FF and a WORD, or as FF FFFF
    // and a DWORD. So 300, which is 0x012C, gives FF 2C01, and 70'000, which is 0x11170, gives FF
    // FFFF 70110100.
    const std::tuple<int, const char*> cases[] = {
        {0, "FF FEFF 00"},
        {300, "FF FEFF FF 2C01"},
        {70'000, "FF FEFF FF FFFF 70110100"},
    };
    for (const auto& [length, start] : cases) {
        CAPTURE(length);
        const CString text(L'z', length);
        const Bytes bytes = Stored([&](CArchive& archive) { archive << text; });
        const Bytes head = Hex(start);
        // Each unit takes two bytes. REQUIRE ends the case on a wrong size, because the next check
        // would otherwise form an iterator past the end of data that are too short.
        REQUIRE(bytes.size() == head.size() + 2 * length);
        CHECK(Bytes(bytes.begin(), bytes.begin() + head.size()) == head);
        Loaded(bytes, [&](CArchive& archive) {
            CString loaded(L"old");
            archive >> loaded;
            CHECK(loaded == text);
        });
    }
    CHECK(Stored([](CArchive& archive) { archive << CString(L"abc"); }) ==
          Hex("FF FEFF 03 6100 6200 6300"));
}

TEST_CASE("8-bit strings load too")
{
    // Without the FF FEFF mark the length counts single bytes. The first string has the length 3
    // in a BYTE; the second has 4 in a WORD after FF, but its second byte is a NUL, so the loaded
    // text ends after "a".
    Loaded(Hex("03 616263 FF 0400 61006263"), [](CArchive& archive) {
        CString text;
        archive >> text;
        CHECK(Text(text) == L"abc");
        archive >> text;
        CHECK(Text(text) == L"a");
    });
}

TEST_CASE("data that end early raise end of file, without a name")
{
    // The DWORD needs four bytes and finds two. The third check below does the same with a string
    // whose length says 5 units while one unit follows.
    CHECK(Test::RaisedText(ERR_RYK_ARCHIVE, [] {
              Loaded(Hex("0102"), [](CArchive& archive) {
                  DWORD value = 0;
                  archive >> value;
              });
          }) == L"An attempt was made to access an unnamed file past its end.");
    // Also a file that has a name on the disk stays unnamed in this message.
    const Test::ScratchFile twoBytes("\x01\x02");
    CFile named(twoBytes.Path(), FileOpen::Read);
    CHECK(Test::RaisedText(ERR_RYK_ARCHIVE, [&] {
              CArchive archive(&named, CArchive::Load);
              DWORD value = 0;
              archive >> value;
          }) == L"An attempt was made to access an unnamed file past its end.");
    CHECK(Test::RaisedText(ERR_RYK_ARCHIVE, [] {
              Loaded(Hex("FF FEFF 05 6100"), [](CArchive& archive) {
                  CString text;
                  archive >> text;
              });
          }) == L"An attempt was made to access an unnamed file past its end.");
}

TEST_CASE("lengths that no string can have raise the memory exception")
{
    // The first and last are 8-bit lengths of 0x7FFFFFFF and 0xFFFFFFFF. The middle one is UTF-16
    // with 0x40000001 units, which is 0x80000002 bytes and so more than a signed 32-bit size can
    // count.
    for (const char* length :
         {"FF FFFF FFFFFF7F", "FF FEFF FF FFFF 01000040", "FF FFFF FFFFFFFF"}) {
        CAPTURE(length);
        CHECK(Test::Raised<Cvx::CMemoryException>([&] {
            Loaded(Hex(length), [](CArchive& archive) {
                CString text;
                archive >> text;
            });
        }));
    }
    // A length that the data do not hold costs no more than the data.
    CHECK(Test::RaisedText(ERR_RYK_ARCHIVE, [] {
              Loaded(Hex("FF FEFF FF FFFF 00000030 6100"), [](CArchive& archive) {
                  CString text;
                  archive >> text;
              });
          }) == L"An attempt was made to access an unnamed file past its end.");
}

TEST_CASE("lines are read up to a line feed, or a carriage return and the unit after it")
{
    const Bytes bytes = Stored([](CArchive& archive) {
        // WriteString adds neither a length nor a line end, so the line ends inside these texts
        // are the ones that the reads below meet.
        archive.WriteString(L"one\r\ntwo\rXthree\n");
        archive.WriteString(std::wstring(128, L'w').c_str());
        archive.WriteString(L"\nlast");
    });
    Loaded(bytes, [](CArchive& archive) {
        wchar_t buffer[8];
        // A negative count allows as many units as its magnitude and keeps the line end, which
        // comes back as a single line feed even though CR LF was stored. The buffer of 8 leaves
        // room for 7 units and the NUL.
        CHECK(std::wstring(archive.ReadString(buffer, -7)) == L"one\n");
        // The carriage return ends the line and takes the next unit with it, whatever it is: the X
        // is lost and the next read starts at "three".
        CHECK(std::wstring(archive.ReadString(buffer, 7)) == L"two");
        // A full buffer ends the read too. What is left of the line, "ee", stays in the archive
        // for the next call.
        CHECK(std::wstring(archive.ReadString(buffer, 3)) == L"thr");

        CString line;
        CHECK(archive.ReadString(line));
        CHECK(Text(line) == L"ee");
        CHECK(archive.ReadString(line));
        CHECK(Text(line) == std::wstring(128, L'w'));
        // Text without a line end still counts as a line. The next call finds nothing, returns
        // false and empties the string; the buffer form returns nullptr instead.
        CHECK(archive.ReadString(line));
        CHECK(Text(line) == L"last");
        CHECK_FALSE(archive.ReadString(line));
        CHECK(line.IsEmpty());
        CHECK(archive.ReadString(buffer, 7) == nullptr);
    });
}

TEST_CASE("a line keeps its NULs, and a line of any length is read in time proportional to it")
{
    const std::wstring shortLine = std::wstring(Test::ShortLineLength, L'x') + L"\n";
    const std::wstring longLine(Test::LongLineLength, L'x');
    const Bytes bytes = Stored([&](CArchive& archive) {
        // Write takes a byte count, so it can store the NUL, where WriteString would stop. The
        // nine units are "ab", NUL, "cd", a line feed, "ef" and a line feed.
        archive.Write(L"ab\0cd\nef\n", 9 * sizeof(wchar_t));
        for (int index = 0; index < Test::ShortLineCount; ++index)
            archive.WriteString(shortLine.c_str());
        archive.WriteString(longLine.c_str());
    });
    Loaded(bytes, [&](CArchive& archive) {
        CString line;
        CHECK(archive.ReadString(line));
        CHECK(Text(line) == std::wstring(L"ab\0cd", 5));
        CHECK(archive.ReadString(line));
        CHECK(Text(line) == L"ef");
    });
    // The measured work loads the same bytes from their start, so it can be repeated and yields
    // its own pair of times.
    CHECK(Test::ReadsLongLineInProportion([&] {
        Test::LineTimes times{};
        Loaded(bytes, [&](CArchive& archive) {
            CString line;
            // The two lines "ab\0cd" and "ef" are skipped first, so that the first timing covers
            // nothing but the short lines.
            archive.ReadString(line);
            archive.ReadString(line);
            times.shortLines = Test::SecondsTaken([&] {
                for (int index = 0; index < Test::ShortLineCount; ++index)
                    archive.ReadString(line);
            });
            CHECK(Text(line) == shortLine.substr(0, Test::ShortLineLength));
            // The long line was stored last and without a line end, so it runs to the end of the
            // data and the read after it must fail.
            times.longLine = Test::SecondsTaken([&] { CHECK(archive.ReadString(line)); });
            CHECK(Text(line) == longLine);
            CHECK_FALSE(archive.ReadString(line));
        });
        return times;
    }));
}

TEST_CASE("a small buffer becomes 128 bytes of the archive's own")
{
    CMemFile memory;
    CPlainFile file(memory);
    BYTE callers[100] = {};
    // The archive is offered 100 bytes, fewer than the 128 it needs, and so uses a buffer of its
    // own. The untouched first element of callers shows that the array was not written to.
    CArchive archive(&file, CArchive::Store, 100, callers);
    archive.WriteString(std::wstring(90, L'a').c_str());
    archive.Close();
    // 90 units of two bytes are 180 bytes, more than one buffer holds, so this also checks that
    // nothing is lost between two flushes.
    CHECK(memory.GetLength() == 180);
    CHECK(callers[0] == 0);
}

TEST_CASE("a loading flush leaves the file just after the last byte consumed")
{
    CMemFile memory;
    memory.Write(std::string(5000, 'q').data(), 5000);
    memory.SeekToBegin();
    // The archive reads ahead into a buffer through this wrapper, and Seek is passed on, so the
    // position of memory tells what was fetched and what was given back.
    CPlainFile file(memory);

    CArchive archive(&file, CArchive::Load);
    BYTE ten[10];
    CHECK(archive.Read(ten, 10) == 10);
    // Reading 10 bytes fetched a whole buffer of 4096, which the 5000 stored bytes can fill. Flush
    // must then step back over the 4086 unread bytes, to position 10.
    CHECK(memory.GetPosition() == 4096);
    archive.Flush();
    CHECK(memory.GetPosition() == 10);
}

TEST_CASE("a file that gives one byte at a time still fills the buffer")
{
    const Bytes bytes =
        Stored([](CArchive& archive) { archive << 0x11223344UL << 1.5 << CString(L"slow"); });
    Test::Bytes copy = bytes;
    CMemFile memory(copy.data(), static_cast<UINT>(copy.size()));
    // Every read now returns one byte at most, so the DWORD alone takes four reads. A short read
    // must not be taken for the end of the file.
    CPlainFile trickle(memory, 1);

    CArchive archive(&trickle, CArchive::Load);
    DWORD value = 0;
    double real = 0;
    CString text;
    archive >> value >> real >> text;
    CHECK(value == 0x11223344);
    CHECK(real == 1.5);
    CHECK(Text(text) == L"slow");
}

TEST_CASE("an archive refuses the other direction")
{
    CMemFile file;
    CArchive storing(&file, CArchive::Store);
    CHECK(Test::RaisedText(ERR_RYK_ARCHIVE, [&] {
              WORD word = 0;
              storing >> word;
          }) == L"An attempt was made to read from the writing an unnamed file.");
    // The storing archive is closed before another one is attached to the same file, so that two
    // archives do not work on it at once.
    storing.Close();

    CArchive loading(&file, CArchive::Load);
    CHECK(Test::RaisedText(ERR_RYK_ARCHIVE, [&] { loading << static_cast<WORD>(1); }) ==
          L"An attempt was made to write to the reading an unnamed file.");
}

TEST_CASE("large blocks pass the buffer, and memory files are used in place")
{
    Bytes block(1000);
    // The pattern repeats after 256 bytes, and bytes 128 apart differ by 128, so swapping two
    // neighbouring pieces of buffer size would be noticed.
    for (size_t index = 0; index < block.size(); ++index)
        block[index] = static_cast<BYTE>(index * 7);

    CMemFile file;
    {
        CArchive archive(&file, CArchive::Store, 128);
        // This byte is still waiting in the buffer when the large block arrives. It has to reach
        // the file first, or the order of the data would change.
        archive << static_cast<BYTE>(1);
        archive.Write(block.data(), static_cast<UINT>(block.size()));
        archive << static_cast<BYTE>(2);
        archive.Close();
        CHECK(file.GetLength() == 1002);
    }
    // Storing left the file position at the end, and the loading archive starts from wherever the
    // file stands.
    file.SeekToBegin();
    CArchive archive(&file, CArchive::Load, 128);
    BYTE first = 0;
    archive >> first;
    Bytes loaded(1000);
    CHECK(archive.Read(loaded.data(), 1000) == 1000);
    BYTE last = 0;
    archive >> last;
    CHECK(first == 1);
    CHECK(loaded == block);
    CHECK(last == 2);
    BYTE beyond[4];
    // Read reports the end of the data by returning 0, whereas the operators raise an exception
    // when a value is cut short.
    CHECK(archive.Read(beyond, 4) == 0);
}
