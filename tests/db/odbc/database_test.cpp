/*
 * Runs a database object against a real SQLite file: opening and closing, quoting, statements,
 * error texts and transactions. Each test that connects makes its own scratch file, so no table
 * carries over from one test to the next. Failures are observed either as raised checks, through
 * CheckText, or by filling an exception straight from a statement's error queue.
 */
#include "odbc_fixture.h"

#include <corvexwin/core/errors.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

using namespace Ryk;

namespace {

// Runs the operation, which has to raise a check with the database error, and returns its message.
// The error is compared by address, so an equal copy would not pass.
std::wstring CheckText(auto&& operation)
{
    const auto caught = Test::Raised<Cvx::CCheckException>(operation);
    REQUIRE(caught);
    CHECK(&caught->Error() == &ERR_RYK_DB);
    return std::wstring(caught->MessageText().Ptr());
}

std::wstring Rewritten(char quote, const wchar_t* sql)
{
    CDatabase database;
    database.m_chIDQuoteChar = quote;
    std::wstring text = sql;
    database.ReplaceBracketQuotes(text.data());
    // The replacement works in place and can shorten the text, as [[b]] to [b], while the string
    // keeps its old size. Copying from c_str() stops at the new terminator and drops the stale
    // tail.
    return text.c_str();
}

} // namespace

TEST_CASE("a connect string needs the prefix, in any case")
{
    Test::SqliteFile file;
    CDatabase database;
    CHECK_FALSE(database.Open(L"name", FALSE, FALSE, nullptr, FALSE));
    // Dropping the first five characters removes "ODBC;" and leaves an otherwise valid string, so
    // only the prefix can be the reason for the refusal.
    CHECK_FALSE(database.Open(nullptr, FALSE, FALSE, file.Connect().substr(5).c_str(), FALSE));
    CHECK_FALSE(database.IsOpen());
    const std::wstring lower = L"odbc;" + file.Connect().substr(5);
    REQUIRE(database.Open(nullptr, FALSE, FALSE, lower.c_str(), FALSE));
    CHECK(database.IsOpen());
    // The prefix reads back in capitals although it was given in lower case.
    CHECK(std::wstring(database.GetConnect()).starts_with(L"ODBC;"));
    CHECK(database.m_chIDQuoteChar == '"');
    CHECK(database.CanUpdate());
    database.Close();
    CHECK_FALSE(database.IsOpen());
}

TEST_CASE("bracket quotes become the driver's, outside literals")
{
    // A doubled bracket stands for a literal one. The '' inside the last literal does not end it,
    // so [q] stays as it is.
    CHECK(Rewritten('"', L"SELECT [a],[[b]] FROM [t] WHERE x='[y]' AND z='it''s [q]'") ==
          L"SELECT \"a\",[b] FROM \"t\" WHERE x='[y]' AND z='it''s [q]'");
    CHECK(Rewritten(' ', L"[a]") == L" a ");
    CHECK(Rewritten('`', L"[[]]") == L"[]");
}

TEST_CASE("statements run, and their failures carry the driver's text without its origins")
{
    Test::SqliteFile file;
    CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    database.ExecuteStatement(L"CREATE TABLE t (id INTEGER, name VARCHAR(20))");
    database.ExecuteStatement(L"INSERT INTO t VALUES (1, 'one')");
    const std::wstring text =
        CheckText([&] { database.ExecuteStatement(L"INSERT INTO nosuch VALUES (1)"); });
    CHECK(text.find(L"nosuch") != std::wstring::npos);
    CHECK(text.find(L'[') == std::wstring::npos);
    CHECK(text.ends_with(L"\n"));
}

TEST_CASE("the exception's texts hold one line for each diagnostic")
{
    Test::SqliteFile file;
    CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    // The statement is run by hand so that its diagnostics stay in the queue for
    // FillFromErrorQueue to collect.
    HSTMT statement = SQL_NULL_HSTMT;
    REQUIRE(SQLAllocStmt(database.m_hdbc, &statement) == SQL_SUCCESS);
    char sql[] = "SELECT * FROM nosuch";
    CHECK(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(sql), SQL_NTS) == SQL_ERROR);
    CDBException exception(SQL_ERROR);
    // A stack object must not delete itself.
    exception.m_nAutoDelete = FALSE;
    exception.FillFromErrorQueue(&database, statement);
    const std::wstring state = exception.m_strStateNativeOrigin.operator const wchar_t*();
    CHECK(state.starts_with(L"State:"));
    // "State:" takes 6 characters and the SQLSTATE 5, so the next part begins at 11.
    CHECK(state.find(L",Native:") == 11);
    CHECK(state.find(L",Origin:[") != std::wstring::npos);
    CHECK(state.ends_with(L"]\n"));
    CHECK(std::wstring(exception.m_strError).find(L"nosuch") != std::wstring::npos);
    exception.Empty();
    exception.FillFromErrorQueue(nullptr, statement);
    CHECK(exception.m_strError.IsEmpty());
    SQLFreeStmt(statement, SQL_DROP);
}

TEST_CASE("transactions commit and roll back")
{
    Test::SqliteFile file;
    // The table is made through a separate connection first, so it belongs to neither transaction
    // below.
    file.Execute(L"CREATE TABLE t (id INTEGER, name VARCHAR(20))");
    CDatabase database;
    REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    REQUIRE(database.CanTransact());
    CHECK(database.BeginTransaction());
    database.ExecuteStatement(L"INSERT INTO t VALUES (1, 'a')");
    CHECK(database.RollbackTransaction());
    CHECK(database.BeginTransaction());
    database.ExecuteStatement(L"INSERT INTO t VALUES (2, 'b')");
    CHECK(database.CommitTransaction());
    Test::PeopleSet rows(&database);
    // Only the committed row is there.
    REQUIRE(rows.Open(CRecordset::forwardOnly, L"SELECT id, name FROM t"));
    CHECK(rows.m_id == 2);
    rows.MoveNext();
    CHECK(rows.IsEOF());
}

TEST_CASE("without transactions commit answers FALSE")
{
    CDatabase database;
    CHECK_FALSE(database.CommitTransaction());
    CHECK_FALSE(database.BeginTransaction());
}
