// A driver with positioned statements and no SQLSetPos updates, made by answering the library's
// questions in its place: the record set then writes its own UPDATE, INSERT and DELETE.
#include "odbc_fixture.h"

#include <corvexwin/core/errors.h>
#include <support/import_patch.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

// What the replaced entry points record and answer. Statements land here in the order in which the
// record set sends them, and none of them reaches the real driver.
struct Driver {
    std::vector<std::string> executed;
    std::vector<std::string> prepared;
    // The handle of the last recorded prepare; RecordExecute tells by it which executions to
    // record and which to pass on.
    HSTMT preparedOn = SQL_NULL_HSTMT;
    // One row is the answer that lets an update succeed; a test sets another count to provoke an
    // error.
    SQLLEN rowCount = 1;
};

Driver* g_driver = nullptr;
constexpr SQLSMALLINT CursorNameBytes = 19;

// Tells the record set's own statements from the rest by their first word. The match is
// case-sensitive and includes the space, so a SELECT goes on to the real driver.
bool IsGenerated(const SQLCHAR* text)
{
    const std::string sql(reinterpret_cast<const char*>(text));
    return sql.starts_with("UPDATE ") || sql.starts_with("INSERT INTO ") ||
           sql.starts_with("DELETE FROM ");
}

// Overrides two answers and leaves every other question to the real driver. Without SQL_POS_UPDATE
// and its like among the operations, but with positioned statements, the record set has to write
// SQL.
SQLRETURN SQL_API AnswerInfo(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value,
                             SQLSMALLINT size, SQLSMALLINT* length)
{
    if (type == SQL_POS_OPERATIONS) {
        *static_cast<SQLUINTEGER*>(value) = SQL_POS_POSITION;
        return SQL_SUCCESS;
    }
    if (type == SQL_POSITIONED_STATEMENTS) {
        *static_cast<SQLUINTEGER*>(value) = SQL_PS_POSITIONED_DELETE | SQL_PS_POSITIONED_UPDATE;
        return SQL_SUCCESS;
    }
    return SQLGetInfo(connection, type, value, size, length);
}

SQLRETURN SQL_API RecordExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length)
{
    if (!IsGenerated(text))
        return SQLExecDirect(statement, text, length);
    g_driver->executed.emplace_back(reinterpret_cast<const char*>(text));
    return SQL_SUCCESS;
}

SQLRETURN SQL_API RecordPrepare(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length)
{
    if (!IsGenerated(text))
        return SQLPrepare(statement, text, length);
    g_driver->prepared.emplace_back(reinterpret_cast<const char*>(text));
    g_driver->preparedOn = statement;
    return SQL_SUCCESS;
}

// Nothing is executed for a recorded prepare. The entry joins "prepared: " to the latest prepared
// text, so a reused statement shows up as a second entry with no second prepare.
SQLRETURN SQL_API RecordExecute(SQLHSTMT statement)
{
    if (statement != g_driver->preparedOn)
        return SQLExecute(statement);
    g_driver->executed.push_back("prepared: " + g_driver->prepared.back());
    return SQL_SUCCESS;
}

SQLRETURN SQL_API AnswerRowCount(SQLHSTMT, SQLLEN* rows)
{
    *rows = g_driver->rowCount;
    return SQL_SUCCESS;
}

struct Table {
    Table()
    {
        file.Execute(L"CREATE TABLE t (id INTEGER, name VARCHAR(20))");
        file.Execute(L"INSERT INTO t VALUES (1, 'one')");
        file.Execute(L"INSERT INTO t VALUES (2, 'two')");
    }

    Test::SqliteFile file;
};

// The table is made before the entry points are replaced.
struct PositionedDriver : Table {
    // The replacements are members and so in place before this body runs; the database therefore
    // gets the made-up answers when it opens.
    PositionedDriver()
    {
        g_driver = &driver;
        REQUIRE(database.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
    }
    // A record set declared after the fixture is destroyed before it, while g_driver still points
    // to the recorder.
    ~PositionedDriver() { g_driver = nullptr; }

    Driver driver;
    Test::ImportPatch info{"odbc32.dll", "SQLGetInfo", &AnswerInfo};
    Test::ImportPatch execDirect{"odbc32.dll", "SQLExecDirect", &RecordExecDirect};
    Test::ImportPatch prepare{"odbc32.dll", "SQLPrepare", &RecordPrepare};
    Test::ImportPatch execute{"odbc32.dll", "SQLExecute", &RecordExecute};
    Test::ImportPatch rowCount{"odbc32.dll", "SQLRowCount", &AnswerRowCount};
    CDatabase database;
};

// Runs an operation that must raise a check exception with the database error, and returns its
// message for the caller to compare.
std::wstring CheckText(auto&& operation)
{
    const auto caught = Test::Raised<Cvx::CCheckException>(operation);
    REQUIRE(caught);
    CHECK(&caught->Error() == &ERR_RYK_DB);
    return std::wstring(caught->MessageText().Ptr());
}

} // namespace

TEST_CASE("an edit of one column sends a positioned UPDATE of that column")
{
    PositionedDriver fake;
    CHECK(fake.database.m_dwUpdateOptions == YEX_SQL_POSITIONEDSQL + YEX_SQL_GDBOUND);
    Test::PeopleSet rows(&fake.database);
    REQUIRE(rows.Open(CRecordset::snapshot, L"[t]"));
    REQUIRE(rows.CanUpdate());
    rows.Edit();
    rows.m_name = L"uno";
    CHECK(rows.Update());
    // Without optimizeBulkAdd the UPDATE is executed directly, so it is found here and not among
    // the prepared ones.
    REQUIRE(fake.driver.executed.size() == 1);
    char cursor[CursorNameBytes] = {};
    SQLSMALLINT length = 0;
    // The driver names the cursor, so the expected text takes the name from the set's own
    // statement handle.
    REQUIRE(SQL_SUCCEEDED(SQLGetCursorName(rows.m_hstmt, reinterpret_cast<SQLCHAR*>(cursor),
                                           CursorNameBytes, &length)));
    CHECK(fake.driver.executed[0] ==
          std::string("UPDATE \"t\" SET \"name\"=?  WHERE CURRENT OF ") + cursor);

    // The statement is recorded as before; it is the row count asked for afterwards that turns the
    // update into an error.
    fake.driver.rowCount = 2;
    rows.Edit();
    rows.m_name = L"eins";
    CHECK(CheckText([&] { rows.Update(); }) == L"Multiple rows were updated.");
    fake.driver.rowCount = 0;
    rows.CancelUpdate();
    rows.Edit();
    rows.m_name = L"un";
    CHECK(CheckText([&] { rows.Update(); }) ==
          L"No rows were affected by the update or delete operation.");
    // ODBC gives -1 for a count that is not known. The delete takes that as no error, unlike 0 or
    // 2.
    fake.driver.rowCount = -1;
    // A delete is refused while an edit is open, so the edit that failed is cancelled first.
    rows.CancelUpdate();
    rows.Delete();
    CHECK(fake.driver.executed.back().starts_with("DELETE FROM \"t\" WHERE CURRENT OF "));
}

TEST_CASE("repeated adds reuse their INSERT only for the same columns")
{
    PositionedDriver fake;
    Test::PeopleSet rows(&fake.database);
    // With optimizeBulkAdd the set prepares its statements and executes them separately, which is
    // what makes a reuse visible.
    REQUIRE(rows.Open(CRecordset::snapshot, L"[t]", optimizeBulkAdd));
    for (long id : {7, 8}) {
        rows.AddNew();
        rows.m_id = id;
        rows.m_name = L"x";
        CHECK(rows.Update());
    }
    // Leaving out the id changes the column list, so the INSERT with two columns no longer fits
    // and another is prepared.
    rows.AddNew();
    rows.m_name = L"only a name";
    CHECK(rows.Update());
    rows.Delete();
    rows.AddNew();
    rows.m_name = L"again";
    CHECK(rows.Update());
    // A delete after the adds is prepared afresh, not run as the last INSERT, and the add after
    // it is not run as the DELETE.
    REQUIRE(fake.driver.prepared.size() == 4);
    CHECK(fake.driver.prepared[0] == "INSERT INTO \"t\" (\"id\",\"name\") VALUES (?,?)");
    CHECK(fake.driver.prepared[1] == "INSERT INTO \"t\" (\"name\") VALUES (?)");
    CHECK(fake.driver.prepared[2].starts_with("DELETE FROM \"t\" WHERE CURRENT OF "));
    std::vector<std::string> expected;
    CHECK(fake.driver.prepared[3] == fake.driver.prepared[1]);
    // The adds of 7 and 8 both run statement 0, the add of a name alone runs 1, the delete 2 and
    // the last add 3, whose text equals that of 1.
    for (int index : {0, 0, 1, 2, 3})
        expected.push_back("prepared: " + fake.driver.prepared[index]);
    CHECK(fake.driver.executed == expected);
}
