#include <support/testing.h>

#include <corvexwin/net/internet_connection.h>
#include <corvexwin/net/internet_find.h>

#include <loopback/loopback_server.h>

#include <fstream>
#include <memory>
#include <set>

using namespace Ryk;

namespace {

std::wstring ScratchPath(const std::wstring& name)
{
    static const std::wstring token = Test::LoopbackServer::UniqueToken();
    return Test::LoopbackServer::WindowsPath(L"/tmp/corvexwin-ftp-" + token + name);
}

std::string Contents(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The server's home and the test's own files lie apart, so a fetch cannot read the original.
struct FtpPeer {
    const std::wstring home = ScratchPath(L"-home");
    const std::wstring password = L"pw" + std::to_wstring(GetTickCount());
    Test::LoopbackServer server{L"ftp_server.py",
                                password + L" " + Test::LoopbackServer::UnixPath(home)};
    CInternetSession session{L"CorvexWin tests"};
    std::unique_ptr<CFtpConnection> connection{
        session.GetFtpConnection(L"127.0.0.1", L"tester", password.c_str(), server.Port(), TRUE)};

    ~FtpPeer()
    {
        connection.reset();
        session.Close();
    }
};

std::set<std::wstring> Listed(CFtpFileFind& find, const wchar_t* name)
{
    std::set<std::wstring> names;
    BOOL more = find.FindFile(name);
    while (more) {
        more = find.FindNextFile();
        names.insert(std::wstring(find.GetFileName()));
    }
    return names;
}

} // namespace

TEST_CASE("a file is put, renamed, listed and fetched unchanged")
{
    FtpPeer peer;
    const std::wstring local = ScratchPath(L"-local.bin");
    const std::string contents("binary\0data\r\n\xff", 14);
    std::ofstream(local.c_str(), std::ios::binary) << contents;

    CHECK(peer.connection->SetCurrentDirectory(L"/pub"));
    CString url;
    CHECK(peer.connection->GetCurrentDirectoryAsURL(url));
    CHECK(std::wstring(url) == L"ftp://127.0.0.1/pub");

    CHECK(peer.connection->PutFile(local.c_str(), L"first.bin"));
    CHECK(peer.connection->Rename(L"first.bin", L"renamed.bin"));
    CHECK(peer.connection->CreateDirectory(L"sub"));
    {
        CFtpFileFind find(peer.connection.get());
        CHECK(Listed(find, nullptr) == std::set<std::wstring>{L"renamed.bin", L"sub"});
        CHECK(std::wstring(find.GetRoot()) == L"/pub");
    }

    const std::wstring fetched = ScratchPath(L"-fetched.bin");
    CHECK(peer.connection->GetFile(L"renamed.bin", fetched.c_str(), FALSE));
    CHECK(Contents(fetched) == contents);

    std::unique_ptr<CInternetFile> remote(peer.connection->OpenFile(L"renamed.bin"));
    char read[32] = {};
    CHECK(remote->Read(read, sizeof(read)) == contents.size());
    CHECK(std::string(read, contents.size()) == contents);
    remote->Close();

    CHECK(peer.connection->RemoveDirectory(L"sub"));
    CHECK(peer.connection->Remove(L"renamed.bin"));
    CFile::Remove(local.c_str());
    CFile::Remove(fetched.c_str());
}

TEST_CASE("a listing's root is its directory part, and its URLs name the server and the path")
{
    FtpPeer peer;
    {
        std::unique_ptr<CInternetFile> upload(
            peer.connection->OpenFile(L"/pub/a.txt", GENERIC_WRITE));
        const Test::ReturningChecks returning;
        const auto refused = Test::Raised<CInternetException>([&] {
            char byte = 0;
            upload->Read(&byte, 1);
        });
        REQUIRE(refused);
        CHECK(refused->m_dwError == ERROR_INVALID_HANDLE);
        upload->Write("a", 1);
    }
    CFtpFileFind find(peer.connection.get());
    CHECK(Listed(find, L"pub/*") == std::set<std::wstring>{L"a.txt"});
    CHECK(std::wstring(find.GetRoot()) == L"pub");
    CHECK(std::wstring(find.GetFilePath()) == L"pub/a.txt");
    CHECK(std::wstring(find.GetFileURL()) == L"ftp://127.0.0.1/pub/a.txt");
    find.Close();
    CHECK(find.GetFileURL().IsEmpty());

    // A directory's name finds the directory itself.
    CHECK(Listed(find, L"/pub") == std::set<std::wstring>{L"pub"});
    CHECK(std::wstring(find.GetRoot()) == L"/");
    find.Close();

    CHECK(Listed(find, L"pub") == std::set<std::wstring>{L"pub"});
    CHECK(std::wstring(find.GetRoot()) == L"/pub");
    find.Close();
    CString current;
    CHECK(peer.connection->GetCurrentDirectory(current));
    CHECK(std::wstring(current) == L"/");

    CHECK_FALSE(find.FindFile(L"missing/*"));
    CHECK(peer.connection->Remove(L"/pub/a.txt"));
}

TEST_CASE("the directory URL is given only to a buffer that holds it")
{
    FtpPeer peer;
    const std::wstring expected = L"ftp://127.0.0.1/";
    DWORD length = 0;
    CHECK(peer.connection->GetCurrentDirectoryAsURL(nullptr, &length));
    CHECK(length == expected.size());
    wchar_t buffer[32] = L"untouched";
    length = static_cast<DWORD>(expected.size());
    CHECK_FALSE(peer.connection->GetCurrentDirectoryAsURL(buffer, &length));
    length = static_cast<DWORD>(expected.size() + 1);
    CHECK(peer.connection->GetCurrentDirectoryAsURL(buffer, &length));
    CHECK(std::wstring(buffer) == expected);
    length = 0;
    CHECK_FALSE(peer.connection->GetCurrentDirectoryAsURL(buffer, &length));
    CHECK_FALSE(peer.connection->GetCurrentDirectoryAsURL(buffer, nullptr));
}

TEST_CASE("a connect handle is adopted only by a connection of its own kind")
{
    FtpPeer peer;
    HINTERNET handle = peer.connection->m_hConnection;
    {
        const Test::ReturningChecks returning;
        const auto refused = Test::Raised<CInternetException>(
            [&] { CHttpConnection wrong(&peer.session, handle, L"127.0.0.1", 8); });
        REQUIRE(refused);
        CHECK(refused->m_dwError == ERROR_INVALID_HANDLE);
        CHECK(refused->m_dwContext == 8);
    }
    CFtpConnection adopted(&peer.session, handle, L"127.0.0.1", 8);
    CString current;
    CHECK(adopted.GetCurrentDirectory(current));
    CHECK(std::wstring(current) == L"/");
    adopted.m_hConnection = nullptr;
}
