#include "fake_internet.h"

#include <corvexwin/core/errors.h>
#include <corvexwin/net/internet_connection.h>
#include <corvexwin/net/internet_find.h>

using namespace Ryk;

namespace {

constexpr DWORD_PTR Context = 31;

struct GopherServer {
    Test::FakeInternet fake;
    CInternetSession session{L"gopher tests", Context};
    CGopherConnection connection{&session, L"menu.test"};
};

} // namespace

TEST_CASE("a gopher menu is listed with its screen names, sizes and times")
{
    GopherServer server;
    server.fake.menu = {Test::MenuEntry(L"first", 10, 0, 100),
                        Test::MenuEntry(L"second", 5, 2, 200)};
    {
        CGopherFileFind find(&server.connection);
        CHECK(find.GetLength() == 0);
        CString name = L"stale";
        CHECK_FALSE(find.GetScreenName(name));
        CHECK(name.IsEmpty());
        CHECK(std::wstring(find.GetLocator()).empty());
        CHECK(find.FindFile(L""));
        CHECK(find.FindNextFile());

        CHECK(find.GetScreenName(name));
        CHECK(std::wstring(name) == L"first");
        CHECK(find.GetLength() == 10);
        FILETIME written{};
        FILETIME accessed{};
        FILETIME created{};
        CHECK(find.GetLastWriteTime(&written));
        CHECK(find.GetLastAccessTime(&accessed));
        CHECK(find.GetCreationTime(&created));
        CHECK(written.dwLowDateTime == 100);
        CHECK(accessed.dwLowDateTime == 100);
        CHECK(created.dwLowDateTime == 100);
        CTimeValue writeTime;
        CTimeValue accessTime;
        CHECK(find.GetLastWriteTime(writeTime));
        CHECK(find.GetLastAccessTime(accessTime));
        CHECK(writeTime == accessTime);
        CHECK_FALSE(find.GetLastWriteTime(static_cast<FILETIME*>(nullptr)));
        CHECK_FALSE(find.IsDots());
        CHECK_FALSE(find.MatchesMask(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_NORMAL));
        CHECK(std::wstring(find.GetLocator()) == L"0first\tsel\thost\t70");

        CHECK_FALSE(find.FindNextFile());
        CHECK(find.GetScreenName(name));
        CHECK(std::wstring(name) == L"second");
        CHECK(find.GetLength64() == 2 * 0x100000000ULL + 5);

        const std::wstring unsupported = L"An unsupported operation was attempted.";
        CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { find.GetFileName(); }) == unsupported);
        CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { find.GetFilePath(); }) == unsupported);
        CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { find.GetFileTitle(); }) == unsupported);
        CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { find.GetFileURL(); }) == unsupported);
        CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { find.GetRoot(); }) == unsupported);
    }
    // The finder's own destructor closed the search as an internet handle.
    CHECK(server.fake.closed == std::vector<HINTERNET>{Test::FakeSearch});
    CGopherFileFind empty(&server.connection);
    CHECK_FALSE(empty.FindFile(L""));
    CHECK(empty.m_hSearch == nullptr);
}

TEST_CASE("gopher locators are made by the system, and items are opened for reading only")
{
    GopherServer server;
    const CGopherLocator made = CGopherConnection::CreateLocator(L"host.test", L"Notes", L"/notes",
                                                                 GOPHER_TYPE_TEXT_FILE, 70);
    CHECK(std::wstring(made) == L"1Notes\t/notes\thost.test\t70");
    CHECK(made.GetLength() == 27);
    const CGopherLocator own = server.connection.CreateLocator(L"Own", L"/own", 0);
    CHECK(std::wstring(own) == L"0Own\t/own\tmenu.test\t0");
    const CGopherLocator copied(own);
    CHECK(std::wstring(copied) == std::wstring(own));
    CHECK(std::wstring(CGopherConnection::CreateLocator(L"0Text")) == L"0Text");
    CHECK(CGopherConnection::CreateLocator(L"0Text").GetLength() == 5);

    CString attribute;
    CHECK(server.connection.GetAttribute(own, L"Size", attribute));
    CHECK(std::wstring(attribute) == L"Size 10");

    server.fake.Serve(Test::Bytes{'g', 'o', 'p', 'h'}, 2);
    std::unique_ptr<CGopherFile> file(server.connection.OpenFile(own));
    CHECK(file->m_dwContext == Context);
    char text[8] = {};
    CHECK(file->Read(text, sizeof(text)) == 2);
    CHECK(file->Read(text + 2, sizeof(text)) == 2);
    CHECK(std::string(text) == "goph");
    const std::wstring unsupported = L"An unsupported operation was attempted.";
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { file->Write("x", 1); }) == unsupported);
    CHECK(Test::RaisedText(ERR_RYK_UNSUPPORTED, [&] { file->WriteString(L"x"); }) == unsupported);
    file->Close();
    CHECK(server.fake.closed == std::vector<HINTERNET>{Test::FakeFile});
}
