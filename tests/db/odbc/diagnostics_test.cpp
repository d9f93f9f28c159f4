// Diagnostics that a driver gives in its own words, made by answering in its place.
#include "odbc_fixture.h"

#include <corvexwin/core/errors.h>
#include <support/import_patch.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

#include <cstring>
#include <string>

using namespace Ryk;

namespace {

struct Diagnostic {
    const char* state;
    const char* message;
    bool given = false;
};

// The replaced functions have fixed signatures, so their answer is passed in this global.
// Assigning a new value also sets given back to false, which makes the diagnostic available once
// more.
Diagnostic g_diagnostic;

SQLRETURN SQL_API FailMoreResults(SQLHSTMT)
{
    return SQL_ERROR;
}

// Answers in place of SQLError and ignores the handles, so it does not matter which ones the
// caller passes.
SQLRETURN SQL_API GiveDiagnostic(SQLHENV, SQLHDBC, SQLHSTMT, SQLCHAR* state, SQLINTEGER* native,
                                 SQLCHAR* message, SQLSMALLINT size, SQLSMALLINT* length)
{
    // The second call ends the queue; without this, a caller that reads until SQL_NO_DATA would
    // never stop.
    if (g_diagnostic.given)
        return SQL_NO_DATA;
    g_diagnostic.given = true;
    std::strcpy(reinterpret_cast<char*>(state), g_diagnostic.state);
    *native = 7;
    // The copy is cut to the caller's buffer, while the length reported is that of the whole
    // message.
    lstrcpynA(reinterpret_cast<char*>(message), g_diagnostic.message, size);
    *length = static_cast<SQLSMALLINT>(std::strlen(g_diagnostic.message));
    return SQL_SUCCESS;
}

std::wstring CheckText(auto&& operation)
{
    const auto caught = Test::Raised<Cvx::CCheckException>(operation);
    REQUIRE(caught);
    CHECK(&caught->Error() == &ERR_RYK_DB);
    return std::wstring(caught->MessageText().Ptr());
}

} // namespace

TEST_CASE("a later statement of a batch that fails is reported, unless the driver cannot tell")
{
    Test::SqliteFile file;
    CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    // The patches come after Open, so connecting uses the driver's own answers.
    const Test::ImportPatch moreResults("odbc32.dll", "SQLMoreResults", &FailMoreResults);
    const Test::ImportPatch error("odbc32.dll", "SQLError", &GiveDiagnostic);

    // Both bracketed origins are dropped from the message and a line end is added.
    g_diagnostic = {"42S02", "[vendor][driver] no such table: u"};
    CHECK(CheckText([&] { database.ExecuteStatement(L"SELECT 1"); }) == L"no such table: u\n");
    // These states say that the driver lacks the function or the capability, so ExecuteStatement
    // must return normally; an exception would fail the test.
    for (const char* state : {"IM001", "S1C00"}) {
        g_diagnostic = {state, "[vendor] not capable"};
        database.ExecuteStatement(L"SELECT 1");
    }
}

TEST_CASE("the texts of a failure do not repeat the connect string's password")
{
    Test::SqliteFile file;
    CDatabase database;
    const std::wstring connect = file.Connect() + L";UID=me;PWD=s3cret";
    REQUIRE(database.Open(nullptr, FALSE, FALSE, connect.c_str(), FALSE));
    const Test::ImportPatch error("odbc32.dll", "SQLError", &GiveDiagnostic);
    g_diagnostic = {"28000", "[driver] login as me with s3cret refused"};
    CDBException exception(SQL_ERROR);
    exception.m_nAutoDelete = FALSE;
    // No statement is needed, because the replacement never looks at the handles.
    exception.FillFromErrorQueue(&database, SQL_NULL_HSTMT);
    CHECK(std::wstring(exception.m_strError) == L"login as me with **** refused\n");
    CHECK(std::wstring(exception.m_strStateNativeOrigin) ==
          L"State:28000,Native:7,Origin:[driver]\n");
}

TEST_CASE("an error queue that begins with state 00000 gives empty texts")
{
    Test::SqliteFile file;
    CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    const Test::ImportPatch error("odbc32.dll", "SQLError", &GiveDiagnostic);
    // State 00000 means success, so its message must not reach either text.
    g_diagnostic = {"00000", "nothing"};
    CDBException exception(SQL_ERROR);
    exception.m_nAutoDelete = FALSE;
    exception.FillFromErrorQueue(&database, SQL_NULL_HSTMT);
    CHECK(exception.m_strError.IsEmpty());
    CHECK(exception.m_strStateNativeOrigin.IsEmpty());
}
