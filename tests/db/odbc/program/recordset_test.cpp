/*
 * Opens record sets over small SQLite files and checks the SQL they build, how they move, and what
 * they refuse. The tests follow a set through its life: table name or SELECT, open, moves and
 * requery, then the close by itself or through its database. Failures are compared by message
 * text, and after a failed open the set must be closed. Each test makes its own file, so that rows
 * added in one are not seen in another.
 */
#include "odbc_fixture.h"

#include <corvexwin/core/errors.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

// Requires that the operation raises a check exception carrying ERR_RYK_DB, and returns the
// message. An operation that raises nothing ends the test here.
std::wstring CheckText(auto&& operation)
{
    const auto caught = Test::Raised<Cvx::CCheckException>(operation);
    REQUIRE(caught);
    CHECK(&caught->Error() == &ERR_RYK_DB);
    return std::wstring(caught->MessageText().Ptr());
}

// Three rows chosen for their edge cases: a NULL id, which sorts first and fails comparisons, and
// a name in brackets, which must not be taken for a quoted identifier.
struct PeopleFile : Test::SqliteDatabase {
    PeopleFile()
        : SqliteDatabase({
              L"CREATE TABLE t (id INTEGER, name VARCHAR(20))",
              L"INSERT INTO t VALUES (1, 'one')",
              L"INSERT INTO t VALUES (NULL, 'two')",
              L"INSERT INTO t VALUES (3, '[x]')",
          })
    {}
};

// Makes the two SQL parsing functions callable from a test, and takes over the constructor.
class ExposedSet : public Test::PeopleSet {
public:
    using CRecordset::FindSQLToken;
    using CRecordset::IsSQLUpdatable;
    using PeopleSet::PeopleSet;
};

// Collects the ids from the current row on and leaves the set at its end. It does not go back to
// the first row, so it is called right after an open or a requery.
std::vector<int> Ids(Test::PeopleSet& rows)
{
    std::vector<int> ids;
    for (; !rows.IsEOF(); rows.MoveNext())
        ids.push_back(rows.m_id);
    return ids;
}

} // namespace

TEST_CASE("a table name becomes a SELECT of the bound columns with the filter and the sort")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database);
    rows.m_strFilter = L"name<>'[x]'";
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::snapshot, L"[t]"));
    // The brackets of [t], [id] and [name] become the driver's quotes, while the brackets inside
    // the literal '[x]' are left as they are.
    CHECK(std::wstring(rows.GetSQL()) ==
          L"SELECT \"id\",\"name\"  FROM \"t\" WHERE name<>'[x]' ORDER BY id");
    CHECK(Test::ToUtf8(rows.GetTableName().operator const wchar_t*()) == "[t]");
    // The NULL id sorts first.
    CHECK(rows.m_id == 32484);
    CHECK(rows.IsFieldNull(&rows.m_id));
    CHECK(rows.m_name == L"two");
    rows.MoveNext();
    CHECK(rows.m_id == 1);
    CHECK_FALSE(rows.IsFieldNull(&rows.m_id));
    rows.MoveNext();
    CHECK(rows.IsEOF());
    // The filter drops the row named '[x]', which leaves two of the three.
    CHECK(rows.GetRecordCount() == 2);
    // One move past the last row reaches the end; a further one is an error.
    CHECK(CheckText([&] { rows.MoveNext(); }) ==
          L"Attempt to scroll past end or before beginning of data.");
    rows.MoveFirst();
    CHECK(rows.m_name == L"two");
    CHECK(rows.GetAbsolutePosition() == 0);
    rows.MoveLast();
    CHECK(rows.m_id == 1);
    CHECK(rows.GetAbsolutePosition() == 1);
    // The set stands at position 1, so the first step back reaches position 0 and the second goes
    // before the beginning.
    rows.MovePrev();
    rows.MovePrev();
    CHECK(rows.IsBOF());
    CHECK_FALSE(rows.IsEOF());
}

TEST_CASE("moving back from either end counts the rows from where the set stands")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database);
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    // Walks off the end first, since that is where the row count of 3 is settled.
    while (!rows.IsEOF())
        rows.MoveNext();
    CHECK(rows.GetRecordCount() == 3);
    // From the end, a step back lands on the last row: position 2 of the three, counted from 0.
    rows.MovePrev();
    CHECK(rows.m_id == 3);
    CHECK(rows.GetAbsolutePosition() == 2);
    rows.MovePrev();
    rows.MovePrev();
    CHECK(rows.GetAbsolutePosition() == 0);
    // One more step from position 0 leaves the rows, and the next move forward returns to position
    // 0, not to 1.
    rows.MovePrev();
    CHECK(rows.IsBOF());
    rows.MoveNext();
    CHECK(rows.m_name == L"two");
    CHECK(rows.GetAbsolutePosition() == 0);
}

TEST_CASE("the table of a SQL is found outside literals and brackets")
{
    // No database is needed, as the calls below look at the SQL text alone.
    ExposedSet rows(nullptr);
    const wchar_t* text = L"SELECT a FROM ' FROM ' WHERE [ FROM ]= 1 from t";
    // "SELECT a" takes up 8 characters, so the token found is the one at offset 8, its leading
    // space included.
    CHECK(ExposedSet::FindSQLToken(text, L" FROM ") == text + 8);
    const wchar_t* quoted = L"SELECT ' FROM x', [ FROM ] from t";
    // Both earlier matches are skipped, the one in the literal and the one in brackets. The real
    // one starts at offset 26 and is in lower case, so the search ignores case.
    CHECK(ExposedSet::FindSQLToken(quoted, L" FROM ") == quoted + 26);
    struct Case {
        const wchar_t* sql;
        bool updatable;
        const wchar_t* table;
    };
    // A SELECT can be updated if it reads one table, with or without WHERE and ORDER BY. A second
    // table, a JOIN, GROUP BY or UNION rules it out, as does text without a FROM or in call
    // braces.
    const Case cases[] = {
        {L"SELECT a FROM t WHERE b=1", true, L"t"},
        {L"SELECT a from t ORDER BY a", true, L"t"},
        {L"SELECT a FROM t, u WHERE b=1", false, L""},
        {L"SELECT a FROM t JOIN u ON t.a=u.a", false, L""},
        {L"SELECT a FROM t GROUP BY a", false, L""},
        {L"SELECT a FROM t UNION SELECT a FROM u", false, L""},
        {L"SELECT 1", false, L""},
        {L"{CALL p}", false, L""},
        {L"{x}", false, L""},
    };
    for (const Case& item : cases) {
        CAPTURE(Test::ToUtf8(item.sql));
        // The same set judges all the cases, so the table name read next has to be the one that
        // this call found.
        CHECK(static_cast<bool>(rows.IsSQLUpdatable(item.sql)) == item.updatable);
        if (item.updatable)
            CHECK(std::wstring(rows.GetTableName()) == item.table);
    }
}

TEST_CASE("a forward-only set moves forward only")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database);
    REQUIRE(rows.Open(CRecordset::forwardOnly, L"SELECT id, name FROM t ORDER BY name"));
    // The open was not asked for readOnly; a forward-only set takes it on by itself.
    CHECK((rows.GetOptions() & readOnly) != 0);
    CHECK(CheckText([&] { rows.MovePrev(); }) == L"Recordset supports forward movement only.");
    // SQLite compares text by bytes, and "[" comes before the small letters, so the order is
    // "[x]", "one", "two".
    CHECK(rows.m_name == L"[x]");
    rows.MoveNext();
    rows.MoveNext();
    rows.MoveNext();
    CHECK(rows.IsEOF());
    rows.Close();
    // Closing a closed set does nothing.
    rows.Close();
    CHECK_FALSE(rows.IsOpen());
}

TEST_CASE("the SQLite driver has no dynasets and no dynamic cursors")
{
    PeopleFile people;
    struct Case {
        UINT type;
        const wchar_t* text;
    };
    const Case cases[] = {
        {CRecordset::dynaset, L"ODBC driver does not support dynasets."},
        {CRecordset::dynamic, L"Dynamic cursors not supported by ODBC driver."},
    };
    for (const Case& item : cases) {
        Test::PeopleSet rows(&people.database);
        CHECK(CheckText([&] { rows.Open(item.type, L"t"); }) == item.text);
        CHECK_FALSE(rows.IsOpen());
        // The statement handle must be released too, not just the set marked as closed.
        CHECK(rows.m_hstmt == SQL_NULL_HSTMT);
    }
}

TEST_CASE("a refused prepare throws the database exception itself and leaves the set closed")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database);
    // Here the driver itself reports the error, so the exception carries its return code and text,
    // unlike the library's own checks that CheckText catches.
    const auto caught = Test::Raised<CDBException>(
        [&] { rows.Open(CRecordset::snapshot, L"SELECT id, name FROM nosuch"); });
    REQUIRE(caught);
    CHECK(caught->m_nRetCode == SQL_ERROR);
    CHECK(std::wstring(caught->m_strError).find(L"nosuch") != std::wstring::npos);
    CHECK_FALSE(rows.IsOpen());
    // A set that failed to open must not stay in the database's list, which would keep a pointer
    // to it.
    CHECK(people.database.m_listRecordsets.IsEmpty());
}

TEST_CASE("requery finds new rows after a parameter change and after a filter change")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database, TRUE);
    // The parameter's value is set before the open, which runs the query with it: id > 1 leaves 3
    // alone, as a comparison with the NULL id is not true.
    rows.m_param = 1;
    rows.m_strFilter = L"id > ?";
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    CHECK(Ids(rows) == std::vector<int>{3});
    people.database.ExecuteStatement(L"INSERT INTO t VALUES (4, 'four')");
    rows.m_param = 0;
    // The SQL is the same and only the value has changed; id > 0 finds 1, 3 and the new 4.
    REQUIRE(rows.Requery());
    CHECK(Ids(rows) == std::vector<int>{1, 3, 4});
    // A changed filter has to get into the SQL text itself, which the requery builds again; id < 4
    // then drops the new row.
    rows.m_strFilter = L"id > ? AND id < 4";
    REQUIRE(rows.Requery());
    CHECK(std::wstring(rows.GetSQL()).ends_with(L"WHERE id > ? AND id < 4 ORDER BY id"));
    CHECK(Ids(rows) == std::vector<int>{1, 3});
}

TEST_CASE("closing the database closes its record sets")
{
    PeopleFile people;
    Test::PeopleSet first(&people.database);
    Test::PeopleSet second(&people.database);
    REQUIRE(first.Open(CRecordset::snapshot, L"t"));
    REQUIRE(second.Open(CRecordset::forwardOnly, L"t"));
    CHECK(people.database.m_listRecordsets.GetCount() == 2);
    people.database.Close();
    CHECK_FALSE(first.IsOpen());
    CHECK_FALSE(second.IsOpen());
    // The set lets go of its database as well, so the later Close has nothing left to reach
    // through it.
    CHECK(first.m_pDatabase == nullptr);
    first.Close();
}

TEST_CASE("a record set without a database makes its own from the default connection")
{
    PeopleFile people;
    // Supplies the connection string that a set asks for when it was constructed with a null
    // database.
    class OwnConnection : public Test::PeopleSet {
    public:
        explicit OwnConnection(std::wstring connect) : PeopleSet(nullptr), m_connect(connect) {}

    protected:
        CString GetDefaultConnect() override { return m_connect.c_str(); }

    private:
        std::wstring m_connect;
    };
    OwnConnection rows(people.file.Connect());
    REQUIRE(rows.Open(CRecordset::snapshot, L"t", readOnly));
    REQUIRE(rows.m_pDatabase != nullptr);
    CHECK(rows.m_pDatabase->IsOpen());
    CHECK_FALSE(rows.m_pDatabase->m_bIncRecordCountOnAdd);
    CHECK(rows.m_id == 1);

    // An updatable snapshot of its own asks for the cursor library.
    OwnConnection updatable(people.file.Connect());
    // Without readOnly the flag checked next is set; the read-only set above left it clear.
    REQUIRE(updatable.Open(CRecordset::snapshot, L"t"));
    CHECK(updatable.m_pDatabase->m_bIncRecordCountOnAdd);
    updatable.MoveLast();
    CHECK(updatable.m_id == 3);
}

TEST_CASE("bookmarks need the option and a driver that scrolls to them")
{
    PeopleFile people;
    CHECK((people.database.m_dwBookmarkAttributes & SQL_BP_SCROLL) != 0);
    CDBVariant mark;
    Test::PeopleSet plain(&people.database);
    REQUIRE(plain.Open(CRecordset::snapshot, L"t"));
    CHECK_FALSE(plain.CanBookmark());
    // The option is missing here, which is reported before anything about the driver.
    CHECK(CheckText([&] { plain.GetBookmark(mark); }) == L"Bookmarks not enabled on recordset.");
    CHECK(CheckText([&] { plain.SetBookmark(mark); }) == L"Bookmarks not enabled on recordset.");
    Test::PeopleSet forward(&people.database);
    // Asking for bookmarks does not stop a forward-only set from opening; it is their use that
    // fails, with another message than for the missing option.
    REQUIRE(forward.Open(CRecordset::forwardOnly, L"t", useBookmarks));
    CHECK_FALSE(forward.CanBookmark());
    CHECK(CheckText([&] { forward.GetBookmark(mark); }) ==
          L"Bookmarks not supported for ODBC driver.");
    // The SQLite driver answers SQL_BP_SCROLL but refuses SQL_USE_BOOKMARKS as a statement option.
    Test::PeopleSet scrolling(&people.database);
    CHECK_FALSE(
        CheckText([&] { scrolling.Open(CRecordset::snapshot, L"t", useBookmarks); }).empty());
    CHECK_FALSE(scrolling.IsOpen());
}

TEST_CASE("a parameter made null before the set opens stays null")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database, TRUE);
    rows.m_strFilter = L"coalesce(?, 0) = 0";
    // The null mark is made before the set has a statement, and must outlast both the assignment
    // of 3 and the open.
    rows.SetParamNull(0);
    rows.m_param = 3;
    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    // NULL counts as 0, so every row is there; the value 3 would have found none.
    CHECK(Ids(rows).size() == 3);
    // With one parameter the only index is 0, so 1 is out of range.
    CHECK(CheckText([&] { rows.SetParamNull(1); }) == L"Invalid field name or field index.");
}
