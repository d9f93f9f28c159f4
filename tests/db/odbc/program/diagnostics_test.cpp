// Diagnostics that a driver gives in its own words, made by answering in its place.
#include "odbc_fixture.h"

#include <corvexwin/core/dump_context.h>
#include <corvexwin/core/errors.h>
#include <corvexwin/core/mem_file.h>
#include <support/import_patch.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Ryk;

namespace {

// One answer for the replaced SQLError; given turns true when it has been handed out.
struct Diagnostic {
    const char* state;
    const char* message;
    bool given = false;
};

// Tests set this before the call they check. Assigning a braced pair resets given, so the same
// text can be delivered again.
Diagnostic g_diagnostic;

SQLRETURN SQL_API FailMoreResults(SQLHSTMT)
{
    return SQL_ERROR;
}

// Takes the place of SQLError. The native code is fixed at 7 and the handles are not looked at.
SQLRETURN SQL_API GiveDiagnostic(SQLHENV, SQLHDBC, SQLHSTMT, SQLCHAR* state, SQLINTEGER* native,
                                 SQLCHAR* message, SQLSMALLINT size, SQLSMALLINT* length)
{
    // Ends the queue after one diagnostic, for callers that read until they get this code.
    if (g_diagnostic.given)
        return SQL_NO_DATA;
    g_diagnostic.given = true;
    std::strcpy(reinterpret_cast<char*>(state), g_diagnostic.state);
    *native = 7;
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
    // Installed after Open so that the connection itself is made with the real functions.
    const Test::ImportPatch moreResults("odbc32.dll", "SQLMoreResults", &FailMoreResults);
    const Test::ImportPatch error("odbc32.dll", "SQLError", &GiveDiagnostic);

    g_diagnostic = {"42S02", "[vendor][driver] no such table: u"};
    CHECK(CheckText([&] { database.ExecuteStatement(L"SELECT 1"); }) == L"no such table: u\n");
    // For a driver without the function or the capability, a failed SQLMoreResults is no failure
    // of the statement: the call has to return without raising.
    for (const char* state : {"IM001", "S1C00"}) {
        g_diagnostic = {state, "[vendor] not capable"};
        database.ExecuteStatement(L"SELECT 1");
    }
}

TEST_CASE("a connect string's password appears in no error text or dump")
{
    Test::SqliteFile file;
    CDatabase database;
    const std::wstring connect = file.Connect() + L";UID=me;PWD=s3cret";
    REQUIRE(database.Open(nullptr, FALSE, FALSE, connect.c_str(), FALSE));
    const Test::ImportPatch error("odbc32.dll", "SQLError", &GiveDiagnostic);
    g_diagnostic = {"28000", "[driver] login as me with s3cret refused"};
    CDBException exception(SQL_ERROR);
    exception.m_nAutoDelete = FALSE;
    exception.FillFromErrorQueue(&database, SQL_NULL_HSTMT);
    CHECK(std::wstring(exception.m_strError) == L"login as me with **** refused\n");
    CHECK(std::wstring(exception.m_strStateNativeOrigin) ==
          L"State:28000,Native:7,Origin:[driver]\n");

    CMemFile dump;
    CDebugDumpContext context(&dump);
    context << &database << &exception;
    // The context buffers its output, so it must be flushed before the memory block is read.
    context.Flush();
    // The block holds wide characters, while GetLength counts bytes.
    const std::wstring dumped(reinterpret_cast<const wchar_t*>(dump.m_pBlock),
                              dump.GetLength() / sizeof(wchar_t));
    CHECK(dumped.find(L"s3cret") == std::wstring::npos);

    // However the connect string spells its password.
    struct Case {
        const wchar_t* connect;
        const char* message;
        const wchar_t* shown;
    };
    // In braces a semicolon belongs to the value and }} stands for a single }, so the first
    // password contains both. The second has the keyword spelled out and ends with the string.
    const Case cases[] = {
        {L"ODBC;pwd={s3;cret}}};UID=me", "[driver] s3;cret} is wrong", L"**** is wrong\n"},
        {L"ODBC;UID=me;Password=s3cret", "[driver] bad s3cret", L"bad ****\n"},
    };
    for (const Case& item : cases) {
        CAPTURE(Test::ToUtf8(item.connect));
        // Only the stored string is replaced, not the connection, since the password to hide is
        // taken from it.
        database.m_strConnect = item.connect;
        g_diagnostic = {"28000", item.message};
        exception.Empty();
        exception.FillFromErrorQueue(&database, SQL_NULL_HSTMT);
        CHECK(std::wstring(exception.m_strError) == item.shown);
    }
}

TEST_CASE("an error queue that begins with state 00000 gives empty texts")
{
    Test::SqliteFile file;
    CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    const Test::ImportPatch error("odbc32.dll", "SQLError", &GiveDiagnostic);
    // State 00000 reports success, so the text beside it is dropped.
    g_diagnostic = {"00000", "nothing"};
    CDBException exception(SQL_ERROR);
    exception.m_nAutoDelete = FALSE;
    exception.FillFromErrorQueue(&database, SQL_NULL_HSTMT);
    CHECK(exception.m_strError.IsEmpty());
    CHECK(exception.m_strStateNativeOrigin.IsEmpty());
}

namespace {

// Globals keep their values from test to test, so a test sets the ones it checks before it starts.
int g_prepareRefusals = 0;
int g_timeoutRequests = 0;
std::vector<SQLUINTEGER> g_concurrencies;

SQLRETURN SQL_API RefuseColumnCount(SQLHSTMT, SQLSMALLINT*)
{
    return SQL_ERROR;
}

// Refuses as many calls as g_prepareRefusals says, then passes them on: with 1, the first call
// fails and the second prepares the statement.
SQLRETURN SQL_API RefusePrepareOnce(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length)
{
    if (g_prepareRefusals-- > 0)
        return SQL_ERROR;
    return SQLPrepare(statement, text, length);
}

// Counts and refuses requests for a query time-out, notes each concurrency asked for, and passes
// on everything but the time-out.
SQLRETURN SQL_API WatchStatementOption(SQLHSTMT statement, SQLUSMALLINT option, SQLULEN value)
{
    if (option == SQL_QUERY_TIMEOUT) {
        ++g_timeoutRequests;
        return SQL_ERROR;
    }
    if (option == SQL_CONCURRENCY)
        g_concurrencies.push_back(static_cast<SQLUINTEGER>(value));
    return SQLSetStmtOption(statement, option, value);
}

// A table of one row with a primary key, ready on an open connection.
struct Table : Test::SqliteDatabase {
    Table()
        : SqliteDatabase({
              L"CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20))",
              L"INSERT INTO t VALUES (1, 'one')",
          })
    {}
};

} // namespace

TEST_CASE("IsOpen takes a statement that was never run as closed, and throws other failures")
{
    Table table;
    Test::PeopleSet rows(&table.database);
    // A set over an open database has a statement from the start, so IsOpen cannot go by the
    // handle. It asks for the number of result columns instead, which the patch makes fail.
    REQUIRE(rows.m_hstmt != SQL_NULL_HSTMT);
    const Test::ImportPatch columns("odbc32.dll", "SQLNumResultCols", &RefuseColumnCount);
    const Test::ImportPatch error("odbc32.dll", "SQLError", &GiveDiagnostic);
    g_diagnostic = {"S1010", "[driver] function sequence error"};
    CHECK_FALSE(rows.IsOpen());
    // Assigned anew because the first IsOpen used up the diagnostic.
    g_diagnostic = {"HY000", "[driver] general error"};
    const auto caught = Test::Raised<CDBException>([&] { rows.IsOpen(); });
    REQUIRE(caught);
    CHECK(std::wstring(caught->m_strError) == L"general error\n");
}

TEST_CASE("a driver that cannot prepare at the chosen concurrency gets the statement read-only")
{
    Table table;
    const Test::ImportPatch prepare("odbc32.dll", "SQLPrepare", &RefusePrepareOnce);
    const Test::ImportPatch option("odbc32.dll", "SQLSetStmtOption", &WatchStatementOption);
    const Test::ImportPatch error("odbc32.dll", "SQLError", &GiveDiagnostic);
    g_concurrencies.clear();
    g_prepareRefusals = 1;
    g_diagnostic = {"S1C00", "[driver] not capable"};
    Test::PeopleSet rows(&table.database);
    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    // Locking is tried first; after the refusal the option is set again to read-only and the
    // statement is prepared a second time.
    CHECK(g_concurrencies == std::vector<SQLUINTEGER>{SQL_CONCUR_LOCK, SQL_CONCUR_READ_ONLY});
    // The row still arrives, but the set can no longer edit or add.
    CHECK_FALSE(rows.CanUpdate());
    CHECK_FALSE(rows.CanAppend());
    CHECK(rows.m_id == 1);
    rows.Close();

    // Once read-only, a refusal is the driver's last word.
    g_prepareRefusals = 2;
    g_diagnostic = {"S1C00", "[driver] not capable"};
    const auto caught =
        Test::Raised<CDBException>([&] { rows.Open(CRecordset::snapshot, L"t", readOnly); });
    REQUIRE(caught);
    CHECK(std::wstring(caught->m_strStateNativeOrigin).starts_with(L"State:S1C00"));
    CHECK_FALSE(rows.IsOpen());
    // Refusals left over would reach a later use of the replacement.
    g_prepareRefusals = 0;
}

namespace {

SQLRETURN SQL_API RefuseStatement(SQLHDBC, SQLHSTMT* statement)
{
    *statement = SQL_NULL_HSTMT;
    return SQL_ERROR;
}

} // namespace

TEST_CASE("a set that gets no statement keeps the application's database")
{
    Table table;
    Test::PeopleSet rows(&table.database);
    // Drops the statement that the constructor allocated, so Open has to ask for a new one and
    // meets the refusal.
    rows.Close();
    const Test::ImportPatch allocate("odbc32.dll", "SQLAllocStmt", &RefuseStatement);
    CHECK(Test::Raised<Cvx::CCheckException>([&] { rows.Open(CRecordset::snapshot, L"t"); }));
    CHECK(rows.m_pDatabase == &table.database);
    // A set still listed here would leave the database with a pointer to an object that may be
    // gone.
    CHECK(table.database.m_listRecordsets.IsEmpty());
}

TEST_CASE("a query time-out that the driver refuses is not asked for again")
{
    Table table;
    const Test::ImportPatch option("odbc32.dll", "SQLSetStmtOption", &WatchStatementOption);
    g_timeoutRequests = 0;
    table.database.ExecuteStatement(L"SELECT 1");
    table.database.ExecuteStatement(L"SELECT 1");
    Test::PeopleSet rows(&table.database);
    REQUIRE(rows.Open(CRecordset::forwardOnly, L"t"));
    // Two direct statements and a record set run, yet one request is made: the refusal is
    // remembered for the database, not for a single statement.
    CHECK(g_timeoutRequests == 1);
}

namespace {

int g_busyAnswers = 0;
int g_executeCalls = 0;

SQLRETURN SQL_API BusyExecute(SQLHSTMT statement)
{
    ++g_executeCalls;
    // With g_busyAnswers at 2 the first two calls answer SQL_STILL_EXECUTING and the third runs
    // the statement, hence the 3 calls checked below.
    if (g_busyAnswers-- > 0)
        return SQL_STILL_EXECUTING;
    return SQLExecute(statement);
}

} // namespace

TEST_CASE("a statement that is still executing is asked again")
{
    Table table;
    const Test::ImportPatch execute("odbc32.dll", "SQLExecute", &BusyExecute);
    g_busyAnswers = 2;
    g_executeCalls = 0;
    Test::PeopleSet rows(&table.database);
    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    CHECK(g_executeCalls == 3);
    CHECK(rows.m_id == 1);
}
