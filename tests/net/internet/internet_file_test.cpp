#include "fake_internet.h"

#include <corvexwin/core/errors.h>
#include <corvexwin/net/http_file.h>

using namespace Ryk;

namespace {

constexpr DWORD_PTR Context = 77;

Test::Bytes Pattern(size_t count, BYTE start = 0)
{
    Test::Bytes bytes(count);
    for (size_t index = 0; index < count; ++index)
        bytes[index] = static_cast<BYTE>(start + index);
    return bytes;
}

Test::Bytes Utf16(const std::wstring& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    return Test::Bytes(bytes, bytes + text.size() * sizeof(wchar_t));
}

struct FakeFile {
    Test::FakeInternet fake;
    CInternetFile file{Test::FakeFile, nullptr, L"/dir/object.txt", L"server", Context, TRUE};

    Test::Bytes Read(UINT count)
    {
        Test::Bytes bytes(count);
        bytes.resize(file.Read(bytes.data(), count));
        return bytes;
    }
};

DWORD RaisedError(const std::function<void()>& operation)
{
    const Test::ReturningChecks returning;
    const auto raised = Test::Raised<CInternetException>(operation);
    REQUIRE(raised);
    CHECK(raised->m_dwContext == Context);
    return raised->m_dwError;
}

} // namespace

TEST_CASE("a buffered read takes what is left and the rest from one refill")
{
    FakeFile fake;
    const Test::Bytes data = Pattern(4200);
    fake.fake.pieces = {Test::Bytes(data.begin(), data.begin() + 4090),
                        Test::Bytes(data.begin() + 4090, data.end())};
    CHECK(fake.file.SetReadBufferSize(4096));

    CHECK(fake.Read(4084) == Test::Bytes(data.begin(), data.begin() + 4084));
    CHECK(fake.Read(10) == Test::Bytes(data.begin() + 4084, data.begin() + 4094));
    CHECK_FALSE(fake.file.SetReadBufferSize(50));
    CHECK(fake.Read(200) == Test::Bytes(data.begin() + 4094, data.end()));
    CHECK(fake.Read(10).empty());
}

TEST_CASE("a read larger than the buffer goes past it, after the bytes it holds")
{
    FakeFile fake;
    const Test::Bytes data = Pattern(300);
    fake.fake.Serve(data, 100);
    CHECK(fake.file.SetReadBufferSize(64));
    CHECK(fake.Read(10) == Test::Bytes(data.begin(), data.begin() + 10));
    CHECK(fake.Read(80) == Test::Bytes(data.begin() + 10, data.begin() + 90));
}

TEST_CASE("lines read whole when the refills split their characters")
{
    FakeFile fake;
    fake.fake.Serve(Utf16(L"a\x00F1"
                          L"b\r\ncd\n\nlast"),
                    3);
    CString line;
    const std::vector<std::wstring> expected = {L"a\x00F1"
                                                L"b",
                                                L"cd", L"", L"last"};
    for (const std::wstring& text : expected) {
        CHECK(fake.file.ReadString(line));
        CHECK(std::wstring(line) == text);
    }
    CHECK_FALSE(fake.file.ReadString(line));
}

TEST_CASE("a last line of any length without a line feed is read")
{
    for (const int length : {126, 127, 128, 300}) {
        FakeFile fake;
        const std::wstring text(static_cast<size_t>(length), L'x');
        fake.fake.Serve(Utf16(text), 1000);
        CString line;
        CHECK(fake.file.ReadString(line));
        CHECK(line.GetLength() == length);
        CHECK_FALSE(fake.file.ReadString(line));
    }
}

TEST_CASE("the buffer form of ReadString keeps the line feed and stops at the capacity")
{
    FakeFile fake;
    fake.fake.Serve(Utf16(L"abcdef\nz"), 1000);
    wchar_t text[5];
    CHECK(std::wstring(fake.file.ReadString(text, 5)) == L"abcd");
    CHECK(std::wstring(fake.file.ReadString(text, 5)) == L"ef\n");
    CHECK(std::wstring(fake.file.ReadString(text, 5)) == L"z");
    CHECK(fake.file.ReadString(text, 5) == nullptr);
}

TEST_CASE("a line keeps its NULs, and a buffer of one character reads nothing without ending")
{
    FakeFile fake;
    fake.fake.Serve(Utf16(std::wstring(L"ab\0cd\nef\n", 9)), 3);
    wchar_t single[1] = {L'?'};
    CHECK(fake.file.ReadString(single, 1) == single);
    CHECK(single[0] == L'\0');
    CHECK(RaisedError([&] { fake.file.ReadString(single, 0); }) == ERROR_INVALID_PARAMETER);

    CString line;
    CHECK(fake.file.ReadString(line));
    CHECK(std::wstring(line, line.GetLength()) == std::wstring(L"ab\0cd", 5));
    CHECK(fake.file.ReadString(line));
    CHECK(std::wstring(line) == L"ef");
    CHECK_FALSE(fake.file.ReadString(line));
}

TEST_CASE("the odd last byte of a body raises after the text before it, and stays for Read")
{
    for (const int length : {2, 127}) {
        CAPTURE(length);
        FakeFile fake;
        Test::Bytes body = Utf16(std::wstring(static_cast<size_t>(length), L'x'));
        body.push_back('z');
        fake.fake.Serve(body, 1000);
        CString line;
        if (length < 127) {
            CHECK(fake.file.ReadString(line));
            CHECK(line.GetLength() == length);
        }
        CHECK(RaisedError([&] { fake.file.ReadString(line); }) == ERROR_INVALID_DATA);
        CHECK(line.GetLength() == (length < 127 ? 0 : length));
        CHECK(fake.Read(4) == Test::Bytes{'z'});
    }
}

TEST_CASE("a read that the services fail at the end raises their error")
{
    FakeFile fake;
    fake.fake.Serve(Pattern(100), 1000);
    fake.fake.endFailure = ERROR_INTERNET_CONNECTION_RESET;
    CHECK(fake.Read(200).size() == 100);
    CHECK(RaisedError([&] { fake.Read(200); }) == ERROR_INTERNET_CONNECTION_RESET);
}

TEST_CASE("buffered writes go out when the buffer fills, and short writes raise")
{
    Test::FakeInternet fake;
    CInternetFile file(Test::FakeFile, nullptr, L"up", L"server", Context, FALSE);
    CHECK(file.SetWriteBufferSize(8));
    file.Write("abc", 3);
    file.Write("def", 3);
    CHECK(fake.written.empty());
    file.Write("ghij", 4);
    file.Flush();
    CHECK(fake.written == std::vector<Test::Bytes>{Test::Bytes{'a', 'b', 'c', 'd', 'e', 'f'},
                                                   Test::Bytes{'g', 'h', 'i', 'j'}});

    fake.writeShortfall = 1;
    const Test::Bytes large = Pattern(20);
    CHECK(RaisedError([&] { file.Write(large.data(), 20); }) == ERROR_WRITE_FAULT);
    CHECK(RaisedError([&] { file.WriteString(L"unbuffered too"); }) == ERROR_WRITE_FAULT);
    CHECK(RaisedError([&] { file.Read(nullptr, 0); }) == ERROR_INVALID_HANDLE);
    fake.writeShortfall = 0;
}

TEST_CASE("a close whose flush fails releases the handle and then raises")
{
    Test::FakeInternet fake;
    auto file =
        std::make_unique<CInternetFile>(Test::FakeFile, nullptr, L"up", L"server", Context, FALSE);
    CHECK(file->SetWriteBufferSize(16));
    file->Write("waiting", 7);
    fake.failWrites = true;
    CHECK(RaisedError([&] { file->Close(); }) == ERROR_INTERNET_CONNECTION_ABORTED);
    CHECK(file->m_hFile == nullptr);
    CHECK(fake.closed == std::vector<HINTERNET>{Test::FakeFile});

    file =
        std::make_unique<CInternetFile>(Test::FakeFile, nullptr, L"up", L"server", Context, FALSE);
    CHECK(file->SetWriteBufferSize(16));
    file->Write("waiting", 7);
    file->Abort();
    CHECK(file->m_hFile == nullptr);
    CHECK(file->GetFileName().IsEmpty());

    file =
        std::make_unique<CInternetFile>(Test::FakeFile, nullptr, L"up", L"server", Context, FALSE);
    CHECK(file->SetWriteBufferSize(16));
    file->Write("waiting", 7);
    file.reset();
    CHECK(fake.closed.size() == 3);
}

TEST_CASE("seeking works only for reading without a buffer, from the three origins")
{
    FakeFile fake;
    CHECK(fake.file.Seek(10, FileSeek::FromStart) == 10);
    CHECK(fake.file.Seek(5, FileSeek::FromCurrent) == 15);
    CHECK(RaisedError([&] { fake.file.Seek(0, 3); }) == ERROR_INVALID_PARAMETER);
    CHECK(fake.file.SetReadBufferSize(64));
    CHECK(RaisedError([&] { fake.file.Seek(0, FileSeek::FromStart); }) == ERROR_INVALID_HANDLE);
}

TEST_CASE("what a stream cannot do is refused")
{
    FakeFile fake;
    CFileException invalid(FileInvalid, L"/dir/object.txt");
    wchar_t invalidText[256] = {};
    REQUIRE(invalid.GetErrorMessage(invalidText, 256));
    CHECK(Test::RaisedText(ERR_RYK_FILE, [&] { fake.file.GetPosition(); }) == invalidText);
    const std::wstring unsupported = L"An unsupported operation was attempted.";
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { fake.file.Duplicate(); }) == unsupported);
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { fake.file.SetLength(1); }) == unsupported);
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { fake.file.LockRange(0, 1); }) == unsupported);
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { fake.file.UnlockRange(0, 1); }) ==
          unsupported);
    const Test::ReturningChecks returning;
    CHECK(fake.file.Duplicate() == nullptr);
}
