#include "odbc_fixture.h"

#include <corvexwin/core/errors.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

std::wstring CheckText(auto&& operation)
{
    const auto caught = Test::Raised<Cvx::CCheckException>(operation);
    REQUIRE(caught);
    CHECK(&caught->Error() == &ERR_RYK_DB);
    return std::wstring(caught->MessageText().Ptr());
}

// The SQLite driver finds the row of a positioned update by its key.
struct PeopleFile : Test::SqliteDatabase {
    PeopleFile()
        : SqliteDatabase({
              L"CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20))",
              L"INSERT INTO t VALUES (1, 'one')",
              L"INSERT INTO t VALUES (2, 'two')",
          })
    {}

    // What a second connection sees.
    std::vector<std::string> Rows()
    {
        CDatabase other;
        REQUIRE(other.Open(nullptr, FALSE, FALSE, file.Connect().c_str(), FALSE));
        Test::PeopleSet rows(&other);
        REQUIRE(rows.Open(CRecordset::forwardOnly, L"SELECT id, name FROM t ORDER BY id"));
        std::vector<std::string> found;
        for (; !rows.IsEOF(); rows.MoveNext())
            found.push_back(std::to_string(rows.m_id) + ":" +
                            Test::ToUtf8(rows.m_name.operator const wchar_t*()));
        return found;
    }
};

} // namespace

TEST_CASE("rows are added, edited and deleted through the cursor")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database);
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    REQUIRE(rows.CanUpdate());
    REQUIRE(rows.CanAppend());

    rows.AddNew();
    CHECK(rows.GetEditMode() == CRecordset::addnew);
    rows.m_id = 3;
    rows.m_name = L"three";
    CHECK(rows.Update());
    CHECK(people.Rows() == std::vector<std::string>{"1:one", "2:two", "3:three"});
    // The cursor is back on the row it was on.
    CHECK(rows.m_id == 1);

    rows.Edit();
    rows.m_name = L"uno";
    CHECK(rows.Update());
    CHECK(people.Rows() == std::vector<std::string>{"1:uno", "2:two", "3:three"});

    rows.MoveNext();
    rows.Delete();
    CHECK(rows.IsDeleted());
    CHECK(people.Rows() == std::vector<std::string>{"1:uno", "3:three"});
    CHECK(CheckText([&] { rows.Edit(); }) == L"Operation failed, no current record.");
}

TEST_CASE("updates check the edit mode and the set's access")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database);
    REQUIRE(rows.Open(CRecordset::snapshot, L"SELECT id, name FROM t", readOnly));
    CHECK(CheckText([&] { rows.Edit(); }) == L"Recordset is read-only");
    CHECK(CheckText([&] { rows.AddNew(); }) == L"Recordset is read-only");
    CHECK(CheckText([&] { rows.Update(); }) == L"Attempt to Update or Delete failed.");
    rows.Close();

    REQUIRE(rows.Open(CRecordset::snapshot, L"SELECT t.id, u.name FROM t, t u"));
    CHECK_FALSE(rows.CanUpdate());
    CHECK_FALSE(rows.CanAppend());
    rows.Close();

    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    rows.Edit();
    CHECK(CheckText([&] { rows.Delete(); }) == L"Attempt to Update or Delete failed.");
    rows.CancelUpdate();
    CHECK(rows.GetEditMode() == CRecordset::noMode);
}

TEST_CASE("an add that is rolled back leaves no row")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database);
    REQUIRE(people.database.BeginTransaction());
    people.database.ExecuteStatement(L"UPDATE t SET id = 1 WHERE id = 1");
    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    rows.AddNew();
    rows.m_id = 9;
    rows.m_name = L"nine";
    CHECK(rows.Update());
    CHECK(people.database.RollbackTransaction());
    rows.Close();
    CHECK(people.Rows() == std::vector<std::string>{"1:one", "2:two"});
}
