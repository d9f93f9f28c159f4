#include "fake_internet.h"

#include <corvexwin/core/errors.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/net/internet_session.h>

using namespace Ryk;

namespace {

constexpr DWORD NoSuchMessage = 0x3FFF1234;

std::wstring MessageOf(CInternetException& exception, BOOL& found)
{
    wchar_t text[256] = L"untouched";
    found = exception.GetErrorMessage(text, 256);
    return text;
}

} // namespace

TEST_CASE("URLs are split by kind, and what is no URL is unknown")
{
    struct Case {
        const wchar_t* url;
        BOOL parsed;
        DWORD service;
        const wchar_t* server;
        const wchar_t* object;
        INTERNET_PORT port;
    };
    const Case cases[] = {
        {L"http://example.test:8080/a/b?c=d", TRUE, YEX_INET_SERVICE_HTTP, L"example.test",
         L"/a/b?c=d", 8080},
        {L"https://example.test/", TRUE, YEX_INET_SERVICE_HTTPS, L"example.test", L"/", 443},
        {L"ftp://files.test/pub/x.txt", TRUE, YEX_INET_SERVICE_FTP, L"files.test", L"/pub/x.txt",
         21},
        {L"gopher://menu.test:7070/", TRUE, YEX_INET_SERVICE_GOPHER, L"menu.test", L"/", 7070},
        {L"file://C:\\dir\\x.txt", TRUE, YEX_INET_SERVICE_FILE, L"", L"C:\\dir\\x.txt", 0},
        {L"no url at all", FALSE, YEX_INET_SERVICE_UNKNOWN, L"", L"", 0},
    };
    for (const Case& expected : cases) {
        CAPTURE(Test::ToUtf8(expected.url));
        DWORD service = 0;
        CString server;
        CString object;
        INTERNET_PORT port = 0;
        CHECK(YexParseURL(expected.url, service, server, object, port) == expected.parsed);
        CHECK(service == expected.service);
        if (expected.parsed) {
            CHECK(std::wstring(server) == expected.server);
            CHECK(std::wstring(object) == expected.object);
            CHECK(port == expected.port);
        }
    }
    DWORD service = 0;
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    CHECK_FALSE(YexParseURL(nullptr, service, server, object, port));
    CHECK(service == YEX_INET_SERVICE_UNKNOWN);
}

TEST_CASE("a URL longer than the first buffer is canonicalised in a second one")
{
    const std::wstring url =
        L"http://" + std::wstring(1500, L'u') + L"@long.test/" + std::wstring(1000, L'p');
    DWORD service = 0;
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    CString user;
    CString password;
    CHECK(YexParseURLEx(L"ftp://me:secret@short.test:2121/x", service, server, object, port, user,
                        password));
    CHECK(std::wstring(user) == L"me");
    CHECK(std::wstring(password) == L"secret");
    CHECK(port == 2121);
    CHECK(YexParseURL(url.c_str(), service, server, object, port));
    CHECK(service == YEX_INET_SERVICE_HTTP);
    CHECK(std::wstring(server) == L"long.test");
    CHECK(object.GetLength() == 1001);
}

TEST_CASE("an internet failure is the check first, and the exception only when that returns")
{
    CHECK(Test::RaisedText(ERR_RYK_INTERNET, [] { YexThrowInternetException(3, 12007); }) ==
          L"An unsupported operation was attempted.");

    const Test::ReturningChecks returning;
    const auto raised = Test::Raised<CInternetException>([] {
        SetLastError(ERROR_INTERNET_TIMEOUT);
        YexThrowInternetException(9);
    });
    REQUIRE(raised);
    CHECK(raised->m_dwError == ERROR_INTERNET_TIMEOUT);
    CHECK(raised->m_dwContext == 9);
    CHECK(raised->m_nAutoDelete == TRUE);

    BOOL found = FALSE;
    CHECK_FALSE(MessageOf(*raised, found).empty());
    CHECK(found);
    CInternetException unknown(NoSuchMessage);
    CHECK(MessageOf(unknown, found).empty());
    CHECK_FALSE(found);
    UINT help = 5;
    unknown.GetErrorMessage(nullptr, 0, &help);
    CHECK(help == 0);
}

TEST_CASE("a server's extended error shows its response, or the general text without one")
{
    Test::FakeInternet fake;
    CInternetException extended(ERROR_INTERNET_EXTENDED_ERROR);
    BOOL found = FALSE;
    const std::wstring general = MessageOf(extended, found);
    // Whether the system has a general text for this error varies; the buffer is written anyway.
    CHECK(general != L"untouched");
    CHECK(found == !general.empty());

    fake.lastResponse = L"550 No such file.";
    CHECK(MessageOf(extended, found) == L"550 No such file.");
    wchar_t cut[5];
    CHECK(extended.GetErrorMessage(cut, 5));
    CHECK(std::wstring(cut) == L"550 ");
}

TEST_CASE("a URL of a kind that has no file gives none, and its handle is closed")
{
    using OpenUrl =
        HINTERNET(WINAPI*)(HINTERNET, const wchar_t*, const wchar_t*, DWORD, DWORD, DWORD_PTR);
    const auto open = [](HINTERNET, const wchar_t*, const wchar_t*, DWORD, DWORD, DWORD_PTR)
                          WINAPI -> HINTERNET { return Test::FakeFile; };
    Test::FakeInternet fake;
    const Test::ImportPatch patch("wininet.dll", "InternetOpenUrlW", static_cast<OpenUrl>(open));
    CInternetSession session;
    for (const wchar_t* url : {L"mailto:someone@127.0.0.1", L"news:comp.test", L"no url"}) {
        CAPTURE(Test::ToUtf8(url));
        CHECK(session.OpenURL(url) == nullptr);
    }
    CHECK(fake.closed == std::vector<HINTERNET>(3, Test::FakeFile));
}

TEST_CASE("a session without an agent is known by the application's name")
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    const CScopedValue name(state->m_pszApplicationName, L"Agent of the tests");
    CInternetSession session(nullptr, 42);
    CHECK(session.m_dwContext == 42);
    CString agent;
    CHECK(session.QueryOption(INTERNET_OPTION_USER_AGENT, agent));
    CHECK(std::wstring(agent) == L"Agent of the tests");
    DWORD type = 0;
    CHECK(session.QueryOption(INTERNET_OPTION_HANDLE_TYPE, type));
    CHECK(type == INTERNET_HANDLE_TYPE_INTERNET);
    CHECK(YexGetInternetHandleType(session.m_hSession) == INTERNET_HANDLE_TYPE_INTERNET);
    CHECK(YexGetInternetHandleType(nullptr) == YEX_INET_SERVICE_UNKNOWN);

    CHECK(session.EnableStatusCallback());
    CHECK(session.EnableStatusCallback());
    CHECK(session.EnableStatusCallback(FALSE));
    session.Close();
    CHECK(session.m_hSession == nullptr);
    CHECK_FALSE(session.EnableStatusCallback());
    CHECK_FALSE(session.QueryOption(INTERNET_OPTION_USER_AGENT, agent));
    CHECK(agent.IsEmpty());
}

TEST_CASE("cookies are set and read back without their terminator")
{
    const char* url = "http://cookies.test/";
    CHECK(CInternetSession::SetCookie(url, L"flavour", L"oat"));
    const DWORD length = CInternetSession::GetCookieLength(url, L"flavour");
    CHECK(length >= 11);
    CString cookie;
    CHECK(CInternetSession::GetCookie(url, L"flavour", cookie));
    CHECK(std::wstring(cookie).find(L"flavour=oat") != std::wstring::npos);
    CHECK(cookie.GetLength() == lstrlenW(cookie));
    CHECK(cookie[cookie.GetLength() - 1] != L'\0');
    wchar_t buffer[64] = {};
    CHECK(CInternetSession::GetCookie(url, L"flavour", buffer, 64));
    CHECK(std::wstring(buffer) == std::wstring(cookie));

    CHECK_FALSE(CInternetSession::GetCookie("http://no-cookies.test/", L"none", cookie));
    CHECK(cookie.IsEmpty());
    CHECK(CInternetSession::GetCookieLength("http://no-cookies.test/", L"none") == 0);
}
