#include <support/testing.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/net/internet_connection.h>

#include <loopback/loopback_server.h>
#include <support/import_patch.h>
#include <support/line_timing.h>

#include <memory>

using namespace Ryk;

namespace {

constexpr DWORD BodyBytes = 10'000;
constexpr UINT ReadPiece = 10;
constexpr UINT ReadBuffer = 4096;

std::vector<BYTE> ExpectedBody()
{
    std::vector<BYTE> body(BodyBytes);
    for (DWORD index = 0; index < BodyBytes; ++index)
        body[index] = static_cast<BYTE>(index * 7);
    return body;
}

// The body to its end; a failure on the way raises.
std::vector<BYTE> ReadAll(CHttpFile& file)
{
    std::vector<BYTE> body;
    BYTE piece[1000];
    while (const UINT read = file.Read(piece, sizeof(piece)))
        body.insert(body.end(), piece, piece + read);
    return body;
}

struct HttpPeer {
    Test::LoopbackServer server{L"http_server.py"};
    CInternetSession session{L"CorvexWin tests"};
    std::unique_ptr<CHttpConnection> connection{
        session.GetHttpConnection(L"127.0.0.1", server.Port())};

    std::unique_ptr<CHttpFile> Get(const wchar_t* path)
    {
        std::unique_ptr<CHttpFile> file(
            connection->OpenRequest(CHttpConnection::VerbGet, path, nullptr, InternetDefaultContext,
                                    nullptr, nullptr, INTERNET_FLAG_RELOAD));
        file->SendRequest();
        return file;
    }
};

} // namespace

TEST_CASE("a GET request is sent as HTTP/1.0, and its response is read by header and in pieces")
{
    HttpPeer peer;
    const auto file = peer.Get(L"/a");

    DWORD status = 0;
    CHECK(file->QueryInfoStatusCode(status));
    CHECK(status == 200);
    CString headers;
    CHECK(file->QueryInfo(HTTP_QUERY_RAW_HEADERS_CRLF, headers));
    CHECK(headers.Find(L"X-Request-Line: GET /a HTTP/1.0\r\n") >= 0);

    CString value;
    DWORD index = 0;
    CHECK(file->QueryInfo(HTTP_QUERY_VIA, value, &index));
    CHECK(std::wstring(value) == L"one");
    CHECK(file->QueryInfo(HTTP_QUERY_VIA, value, &index));
    CHECK(std::wstring(value) == L"the second, longer");
    CHECK(value.GetLength() == 18);
    CHECK_FALSE(file->QueryInfo(HTTP_QUERY_VIA, value, &index));

    CHECK(file->SetReadBufferSize(ReadBuffer));
    std::vector<BYTE> body;
    BYTE piece[ReadPiece];
    while (const UINT read = file->Read(piece, ReadPiece))
        body.insert(body.end(), piece, piece + read);
    CHECK(body == ExpectedBody());
    CHECK(std::wstring(file->GetFileURL()) == L"http://127.0.0.1/a");
}

TEST_CASE("a body started with SendRequestEx is written as raw UTF-16 and read back")
{
    HttpPeer peer;
    std::unique_ptr<CHttpFile> file(
        peer.connection->OpenRequest(CHttpConnection::VerbPost, L"/echo"));
    {
        const Test::ReturningChecks returning;
        const auto refused = Test::Raised<CInternetException>([&] { file->WriteString(L"abc"); });
        REQUIRE(refused);
        CHECK(refused->m_dwError == ERROR_INVALID_HANDLE);
    }
    CHECK(file->SendRequestEx(6));
    file->WriteString(L"abc");
    CHECK(file->EndRequest());

    BYTE echoed[16] = {};
    CHECK(file->Read(echoed, sizeof(echoed)) == 6);
    CHECK(Test::Bytes(echoed, echoed + 6) == Test::Hex("61 00 62 00 63 00"));
}

TEST_CASE("lines of UTF-16 text end at line feeds, without carriage returns")
{
    HttpPeer peer;
    const auto file = peer.Get(L"/lines");
    CString line;
    CHECK(file->ReadString(line));
    CHECK(std::wstring(line) == L"ab");
    CHECK(file->ReadString(line));
    CHECK(std::wstring(line) == L"cd");
    CHECK_FALSE(file->ReadString(line));
    CHECK(line.IsEmpty());
}

TEST_CASE("the status of a missing object, and a body that the server cuts short")
{
    HttpPeer peer;
    DWORD status = 0;
    CHECK(peer.Get(L"/missing")->QueryInfoStatusCode(status));
    CHECK(status == 404);

    // The second announces a length beyond 32 bits, the third one padded with zeros to a length
    // beyond any number's.
    for (const wchar_t* path : {L"/cut", L"/cut-long", L"/padded-cut"}) {
        CAPTURE(Test::ToUtf8(path));
        const auto cut = peer.Get(path);
        std::vector<BYTE> body;
        const Test::ReturningChecks returning;
        const auto failure = Test::Raised<CInternetException>([&] { body = ReadAll(*cut); });
        REQUIRE(failure);
        CHECK(failure->m_dwError == ERROR_INTERNET_CONNECTION_RESET);
    }
    const std::vector<BYTE> whole = ExpectedBody();
    CHECK(ReadAll(*peer.Get(L"/chunked")) == std::vector<BYTE>(whole.begin(), whole.begin() + 100));
    CHECK(ReadAll(*peer.Get(L"/padded")) == whole);
    // A length that is not a number cannot be checked: the body reads as the system gives it.
    const auto unchecked = peer.Get(L"/no-number");
    const Test::ReturningChecks returning;
    CHECK_FALSE(Test::Raised<CInternetException>([&] { ReadAll(*unchecked); }));
}

TEST_CASE("a line of any length is read in time proportional to it")
{
    HttpPeer peer;
    CHECK(Test::ReadsLongLineInProportion([&] {
        const auto file = peer.Get(L"/long-line");
        CString line;
        const double shortLines = Test::SecondsTaken([&] {
            for (int index = 0; index < Test::ShortLineCount; ++index)
                file->ReadString(line);
        });
        CHECK(line.GetLength() == Test::ShortLineLength);
        const double longLine = Test::SecondsTaken([&] { CHECK(file->ReadString(line)); });
        CHECK(std::wstring(line, static_cast<size_t>(line.GetLength())) ==
              std::wstring(Test::LongLineLength, L'x'));
        CHECK_FALSE(file->ReadString(line));
        return Test::LineTimes{shortLines, longLine};
    }));
}

TEST_CASE("OpenURL gives HTTP files, local files for file URLs, and nothing for other kinds")
{
    Test::LoopbackServer server(L"http_server.py");
    CInternetSession session;
    const std::wstring base = L"http://127.0.0.1:" + std::to_wstring(server.Port());

    std::unique_ptr<CStdioFile> opened(
        session.OpenURL((base + L"/a").c_str(), InternetDefaultContext, INTERNET_FLAG_RELOAD));
    auto* http = YexDynamicDownCast<CHttpFile>(opened.get());
    REQUIRE(http);
    CHECK(std::wstring(http->GetVerb()) == L"GET");
    CHECK(std::wstring(http->GetObject()) == L"/a");
    CHECK(std::wstring(http->GetFileURL()) == L"http://");
    BYTE first[4] = {};
    CHECK(http->Read(first, sizeof(first)) == 4);
    CHECK(Test::Bytes(first, first + 4) == Test::Hex("00 07 0E 15"));

    const std::wstring local = Test::LoopbackServer::WindowsPath(
        L"/tmp/corvexwin-url-" + Test::LoopbackServer::UniqueToken());
    {
        CStdioFile writer(local.c_str(), FileOpen::Create | FileOpen::Write | FileOpen::Binary);
        writer.Write("local", 5);
    }
    const std::wstring fileURL =
        L"file://" + Test::LoopbackServer::UnixPath(local).insert(0, L"Z:");
    std::unique_ptr<CStdioFile> file(
        session.OpenURL(fileURL.c_str(), InternetDefaultContext, INTERNET_FLAG_TRANSFER_BINARY));
    REQUIRE(file);
    CHECK_FALSE(file->IsKindOf(CInternetFile::GetThisClass()));
    char text[8] = {};
    CHECK(file->Read(text, sizeof(text)) == 5);
    CHECK(std::string(text) == "local");
    file.reset();
    CFile::Remove(local.c_str());

    // The system opens no handle for mail URLs here; wherever it does, they give no file.
    const Test::ReturningChecks returning;
    std::unique_ptr<CStdioFile> mail;
    Test::Raised<CInternetException>([&] { mail.reset(session.OpenURL(L"mailto:a@127.0.0.1")); });
    CHECK(mail == nullptr);
}

TEST_CASE("requests take their verb by number, and a failed one gives a file without a handle")
{
    HttpPeer peer;
    const std::pair<int, std::wstring> verbs[] = {{CHttpConnection::VerbPost, L"POST"},
                                                  {CHttpConnection::VerbHead, L"HEAD"},
                                                  {CHttpConnection::VerbUnlink, L"UNLINK"},
                                                  {7, L""}};
    for (const auto& [number, verb] : verbs) {
        std::unique_ptr<CHttpFile> file(peer.connection->OpenRequest(number, L"/a"));
        CHECK(std::wstring(file->GetVerb()) == verb);
    }

    CInternetSession session;
    CHttpConnection adopted(&session, peer.connection->m_hConnection, L"127.0.0.1", 5);
    CHECK(adopted.m_dwContext == 5);
    CHECK(adopted.GetServerName() == CString(L"127.0.0.1"));
    adopted.m_hConnection = nullptr;

    peer.connection->Close();
    std::unique_ptr<CHttpFile> failed(
        peer.connection->OpenRequest(CHttpConnection::VerbGet, L"/a"));
    CHECK(failed->m_hFile == nullptr);
    const Test::ReturningChecks returning;
    const auto refused = Test::Raised<CInternetException>([&] {
        BYTE byte = 0;
        failed->Read(&byte, 1);
    });
    REQUIRE(refused);
    CHECK(refused->m_dwError == ERROR_INVALID_HANDLE);
}

TEST_CASE("added headers are sent, and numbers and dates are read from the response")
{
    HttpPeer peer;
    std::unique_ptr<CHttpFile> file(peer.connection->OpenRequest(CHttpConnection::VerbPost, L"/e"));
    {
        static DWORD givenLength = 1;
        const auto add = [](HINTERNET, const wchar_t*, DWORD length, DWORD) WINAPI -> BOOL {
            givenLength = length;
            return TRUE;
        };
        const Test::ImportPatch patch(
            "wininet.dll", "HttpAddRequestHeadersW",
            static_cast<BOOL(WINAPI*)(HINTERNET, const wchar_t*, DWORD, DWORD)>(add));
        CHECK(file->AddRequestHeaders(nullptr));
        CHECK(givenLength == 0);
    }
    CHECK(file->AddRequestHeaders(CString(L"X-Added: yes\r\n")));
    CHECK(file->SendRequest(CString(L"X-Sent: also\r\n"), const_cast<char*>("body"), 4));

    DWORD length = 0;
    CHECK(file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, length));
    CHECK(length == 4);
    SYSTEMTIME date{};
    CHECK(file->QueryInfo(HTTP_QUERY_DATE, &date));
    CHECK(date.wYear >= 2000);
    CString sent;
    CHECK(file->QueryInfo(HTTP_QUERY_RAW_HEADERS_CRLF | HTTP_QUERY_FLAG_REQUEST_HEADERS, sent));
    CHECK(sent.Find(L"X-Added: yes") >= 0);
    CHECK(sent.Find(L"X-Sent: also") >= 0);
}

TEST_CASE("the session hears the services' progress reports")
{
    class CListeningSession : public CInternetSession {
    public:
        using CInternetSession::CInternetSession;
        std::vector<DWORD> statuses;
        std::vector<DWORD_PTR> contexts;

        void OnStatusCallback(DWORD_PTR context, DWORD status, void*, DWORD) override
        {
            statuses.push_back(status);
            contexts.push_back(context);
            throw std::runtime_error("must not reach the services");
        }
    };

    Test::LoopbackServer server(L"http_server.py");
    CListeningSession session(L"CorvexWin tests", 21);
    CHECK(session.EnableStatusCallback());
    {
        std::unique_ptr<CHttpConnection> connection(
            session.GetHttpConnection(L"127.0.0.1", server.Port()));
        std::unique_ptr<CHttpFile> file(connection->OpenRequest(CHttpConnection::VerbGet, L"/a"));
        file->SendRequest();
    }
    CHECK(std::find(session.statuses.begin(), session.statuses.end(),
                    INTERNET_STATUS_REQUEST_SENT) != session.statuses.end());
    CHECK(std::count(session.contexts.begin(), session.contexts.end(), 21) ==
          static_cast<std::ptrdiff_t>(session.contexts.size()));
}

TEST_CASE("the error dialog without a parent belongs to the desktop")
{
    static HWND owner = nullptr;
    static void** data = nullptr;
    const auto dialog = [](HWND window, HINTERNET, DWORD, DWORD, void** given) WINAPI -> DWORD {
        owner = window;
        data = given;
        return ERROR_SUCCESS;
    };
    const Test::ImportPatch patch(
        "wininet.dll", "InternetErrorDlg",
        static_cast<DWORD(WINAPI*)(HWND, HINTERNET, DWORD, DWORD, void**)>(dialog));
    HttpPeer peer;
    std::unique_ptr<CHttpFile> file(peer.connection->OpenRequest(CHttpConnection::VerbGet, L"/a"));
    CHECK(file->ErrorDlg() == ERROR_SUCCESS);
    CHECK(owner == GetDesktopWindow());
    REQUIRE(data);
}
