/*
 * Adds, edits and deletes rows through SQLite cursors and compares what the set shows with what a
 * second connection reads from the file. The two can part, because the static cursor keeps the
 * rows as they were at the open; the tests therefore leave a changed row and return to it in
 * several ways. Further tests cover refused operations, rollback and sets that skip deleted rows.
 * The last one repeats a change with one allocation after another failing and requires the set and
 * the file to agree each time.
 */
#include "odbc_fixture.h"

#include <corvexwin/core/errors.h>
#include <support/allocations.h>
#include <support/testing.h>

#include <corvex/exceptions.h>

#include <functional>
#include <string>
#include <vector>

using namespace Ryk;

namespace {

// Returns the message of the check exception that the operation must raise, after checking that it
// carries the database error.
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
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> found;
        // Joins each row into one text such as "1:one", in the order of the ids, so that a whole
        // table compares as a list.
        for (const std::wstring& row : ReadBack(L"SELECT id || ':' || name FROM t ORDER BY id"))
            found.push_back(Test::ToUtf8(row));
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

    // AddNew starts an empty row in the members; nothing is written until Update.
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

    // Moves on to row 2, so the delete does not hit the row just edited.
    rows.MoveNext();
    rows.Delete();
    // The set stays on the deleted row. Until it moves there is no current record, so an edit is
    // refused.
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
    // Neither Edit nor AddNew got through, so there is no change for Update to save.
    CHECK(CheckText([&] { rows.Update(); }) == L"Attempt to Update or Delete failed.");
    rows.Close();

    // This open does not ask for readOnly; the two tables in the SELECT are what takes away the
    // right to update and append.
    REQUIRE(rows.Open(CRecordset::snapshot, L"SELECT t.id, u.name FROM t, t u"));
    CHECK_FALSE(rows.CanUpdate());
    CHECK_FALSE(rows.CanAppend());
    rows.Close();

    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    rows.Edit();
    // A delete in the middle of an edit is refused, and the edit stays open until it is cancelled.
    CHECK(CheckText([&] { rows.Delete(); }) == L"Attempt to Update or Delete failed.");
    rows.CancelUpdate();
    CHECK(rows.GetEditMode() == CRecordset::noMode);
}

TEST_CASE("an add that is rolled back leaves no row")
{
    PeopleFile people;
    Test::PeopleSet rows(&people.database);
    REQUIRE(people.database.BeginTransaction());
    // The values stay the same, but the write makes the transaction take SQLite's write lock
    // before the set opens its cursor.
    people.database.ExecuteStatement(L"UPDATE t SET id = 1 WHERE id = 1");
    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    rows.AddNew();
    rows.m_id = 9;
    rows.m_name = L"nine";
    CHECK(rows.Update());
    CHECK(people.database.RollbackTransaction());
    // The set is closed before another connection reads the file.
    rows.Close();
    CHECK(people.Rows() == std::vector<std::string>{"1:one", "2:two"});
}

namespace {

// A row with a text and a number that may be null.
class NotesSet : public CRecordset {
public:
    // The count must equal the number of columns that ExchangeFields binds, here four.
    explicit NotesSet(CDatabase* database) : CRecordset(database) { m_nFields = 4; }

    int m_id = 0;
    CString m_name;
    CString m_note;
    int m_count = 0;

protected:
    // Names the table for an Open that is given no SQL.
    CString GetDefaultSQL() override { return L"notes"; }
    void ExchangeFields(COdbcFieldExchange* exchange) override
    {
        exchange->m_nFieldType = COdbcFieldExchange::outputColumn;
        OFX_Int(exchange, L"[id]", m_id);
        OFX_Text(exchange, L"[name]", m_name, 20);
        OFX_Text(exchange, L"[note]", m_note, 20);
        OFX_Int(exchange, L"[count]", m_count);
    }
};

// The SQLite driver's static cursor goes on giving the rows as it read them at the open, and its
// updates write every bound column.
struct NotesFile : Test::SqliteDatabase {
    NotesFile()
        : SqliteDatabase({
              L"CREATE TABLE notes (id INTEGER PRIMARY KEY, name VARCHAR(20), note VARCHAR(20), "
              L"count INTEGER)",
              L"INSERT INTO notes VALUES (1, 'one', NULL, NULL)",
              L"INSERT INTO notes VALUES (2, 'two', 'x', 5)",
              L"INSERT INTO notes VALUES (3, 'three', NULL, 3)",
          })
    {}

    /// The rows as a second connection reads them, in SQL literals: "1|'one'|NULL|NULL".
    std::vector<std::wstring> Rows() const
    {
        // SQLite's quote() puts text in quotes and writes a null as NULL, so an empty text, a null
        // and the text 'NULL' all look different.
        return ReadBack(
            L"SELECT id, quote(name), quote(note), quote(count) FROM notes ORDER BY id");
    }
};

// The current row in the layout of NotesFile::Rows but with bare text: "2|two|x|5" here is
// "2|'two'|'x'|5" there. The id and the name are taken as not null.
std::wstring Shown(NotesSet& set)
{
    const std::wstring note = set.IsFieldNull(&set.m_note) ? L"NULL" : std::wstring(set.m_note);
    const std::wstring count =
        set.IsFieldNull(&set.m_count) ? L"NULL" : std::to_wstring(set.m_count);
    return std::to_wstring(set.m_id) + L"|" + std::wstring(set.m_name) + L"|" + note + L"|" + count;
}

} // namespace

TEST_CASE("a saved edit is what the set shows when it comes back, and a later save keeps it")
{
    NotesFile notes;
    NotesSet set(&notes.database);
    set.m_strSort = L"id";
    REQUIRE(set.Open(CRecordset::snapshot));

    set.Edit();
    set.m_name = L"uno";
    REQUIRE(set.Update());
    CHECK(Shown(set) == L"1|uno|NULL|NULL");
    // The nulls of the columns that the edit left alone stay null.
    CHECK(notes.Rows()[0] == L"1|'uno'|NULL|NULL");

    // However the set comes back: by position, and from the end, where it does not know its
    // position.
    const std::vector<std::function<void()>> returns = {
        [&] {
            set.MoveNext();
            set.MoveFirst();
        },
        [&] {
            // From the last row, 3, two steps back pass row 2 and reach row 1.
            set.MoveLast();
            set.MovePrev();
            set.MovePrev();
        },
        [&] { set.RefreshRow(1, SQL_LOCK_NO_CHANGE); },
    };
    for (const auto& comeBack : returns) {
        comeBack();
        CHECK(Shown(set) == L"1|uno|NULL|NULL");
    }

    // An edit that changes no member has nothing to save, and Update says so by returning FALSE.
    set.Edit();
    CHECK_FALSE(set.Update());
    set.Edit();
    // This save touches only the count, yet the driver writes all the bound columns. The name must
    // go out as the saved "uno"; the "one" that the cursor read at the open would undo the first
    // edit.
    set.m_count = 7;
    REQUIRE(set.Update());
    set.MoveNext();
    CHECK(Shown(set) == L"2|two|x|5");
    set.Edit();
    // The reverse of the nulls above: a value that the cursor read, "x", must show as null after
    // the save.
    set.SetFieldNull(&set.m_note);
    REQUIRE(set.Update());
    set.MoveFirst();
    CHECK(Shown(set) == L"1|uno|NULL|7");
    set.MoveNext();
    CHECK(Shown(set) == L"2|two|NULL|5");
    CHECK(notes.Rows() ==
          std::vector<std::wstring>{L"1|'uno'|NULL|7", L"2|'two'|NULL|5", L"3|'three'|NULL|3"});

    // Read again, the rows come from the file.
    REQUIRE(set.Requery());
    CHECK(Shown(set) == L"1|uno|NULL|7");
}

TEST_CASE("every row that a set saved shows what was saved, however many it saved")
{
    // Enough rows that the set has to remember many saves at once, not just the last few.
    constexpr int Rows = 150;
    Test::SqliteDatabase people({
        L"CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20))",
        L"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_wstring(Rows) + L") INSERT INTO t SELECT i, 'row' FROM n",
    });
    Test::PeopleSet rows(&people.database);
    rows.m_strSort = L"id";
    REQUIRE(rows.Open(CRecordset::snapshot, L"t"));
    // Saves a change in each row while walking forward; row 75, for example, gets the name "150".
    for (; !rows.IsEOF(); rows.MoveNext()) {
        rows.Edit();
        rows.m_name = std::to_wstring(rows.m_id * 2).c_str();
        REQUIRE(rows.Update());
    }
    // Counts the rows of the second walk, since a walk that ended early would pass the checks
    // inside the loop.
    int seen = 0;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        CAPTURE(rows.m_id);
        CHECK(std::wstring(rows.m_name) == std::to_wstring(rows.m_id * 2));
        ++seen;
    }
    CHECK(seen == Rows);
}

TEST_CASE("a row that the set deleted stays deleted when it comes back, and cannot be saved")
{
    NotesFile notes;
    NotesSet set(&notes.database);
    set.m_strSort = L"id";
    REQUIRE(set.Open(CRecordset::snapshot));
    set.MoveNext();
    set.Delete();
    // Leaves the deleted row 2 and comes back, as the static cursor could still hand out the row
    // that it read at the open.
    set.MoveFirst();
    CHECK(Shown(set) == L"1|one|NULL|NULL");
    set.MoveNext();
    CHECK(set.IsDeleted());
    CHECK(CheckText([&] { set.Edit(); }) == L"Operation failed, no current record.");
    // The deleted row keeps its place in the set, so the next move forward reaches row 3.
    set.MoveNext();
    CHECK(Shown(set) == L"3|three|NULL|3");
    CHECK(notes.Rows() == std::vector<std::wstring>{L"1|'one'|NULL|NULL", L"3|'three'|NULL|3"});
}

TEST_CASE("a set that skips deleted rows skips the rows that it deleted itself")
{
    NotesFile notes;
    NotesSet set(&notes.database);
    set.m_strSort = L"id";
    // The null SQL makes the set use its default table; the option is what differs from the test
    // before.
    REQUIRE(set.Open(CRecordset::snapshot, nullptr, skipDeletedRecords));
    set.MoveNext();
    set.Delete();
    set.MoveFirst();
    CHECK(set.m_id == 1);
    // From row 1 the next row is the deleted 2, so the move goes on to 3. The step back passes
    // over it in the same way.
    set.MoveNext();
    CHECK(Shown(set) == L"3|three|NULL|3");
    CHECK_FALSE(set.IsDeleted());
    set.MovePrev();
    CHECK(set.m_id == 1);
    // A relative move counts the rows that are left: one row on from 1 is 3.
    set.Move(1);
    CHECK(set.m_id == 3);

    // With 2 and 3 both deleted, the last row is row 1, and a step from there reaches the end.
    set.Delete();
    set.MoveLast();
    CHECK(Shown(set) == L"1|one|NULL|NULL");
    set.MoveNext();
    CHECK(set.IsEOF());
}

TEST_CASE("a move by no rows reads the row again, also in a set that skips deleted rows")
{
    for (const DWORD options : {DWORD{none}, DWORD{skipDeletedRecords}}) {
        CAPTURE(options);
        NotesFile notes;
        NotesSet set(&notes.database);
        set.m_strSort = L"id";
        REQUIRE(set.Open(CRecordset::snapshot, nullptr, options));
        set.MoveNext();
        // A move by 0 fetches the current row again; positions count from 0, so the second row is
        // at 1.
        set.Move(0);
        CHECK(Shown(set) == L"2|two|x|5");
        CHECK(set.GetAbsolutePosition() == 1);

        // A row that the set deleted itself stays where it is, and deleted.
        set.Delete();
        // Skipping belongs to moves that go somewhere. Here even the skipping set must stay on the
        // deleted row, and the move after it must reach 3 in both sets.
        set.Move(0);
        CHECK(set.IsDeleted());
        set.MoveNext();
        CHECK(set.m_id == 3);
    }
}

namespace {

// Runs the change on a fresh file with its first allocation failing, then its second, and so on
// until it gets through; after each run the set comes back to the row.
void SweepNotesChange(const std::function<void(NotesSet&)>& change,
                      const std::function<void(NotesFile&, NotesSet&)>& check)
{
    // The loop has no fixed end, as the number of allocations is not known. If a change made five
    // of them, runs 1 to 5 would each lose one and run 6 would get through and be the last.
    for (int failing = 1;; ++failing) {
        CAPTURE(failing);
        NotesFile notes;
        NotesSet set(&notes.database);
        set.m_strSort = L"id";
        REQUIRE(set.Open(CRecordset::snapshot));
        set.MoveNext();
        // Armed after the open and the move, so that the count starts with the change itself.
        Test::Allocations::FailNth(failing);
        try {
            change(set);
        } catch (Cvx::CException* failure) {
            // These exceptions are thrown as pointers, and the handler that keeps one has to
            // delete it.
            failure->Delete();
        }
        // A failure still pending means that the change made fewer allocations than the count. It
        // has to be read before the next line disarms it.
        const bool gotThrough = Test::Allocations::IsFailurePending();
        // Disarmed here so that the moves and the check below do not fail in place of the change.
        Test::Allocations::FailNth(0);
        // An update that threw can leave its edit open, which is dropped before the set moves.
        set.CancelUpdate();
        set.MoveFirst();
        set.MoveNext();
        // The check also runs for the change that got through, so the plain outcome is covered as
        // well.
        check(notes, set);
        if (gotThrough)
            return;
    }
}

} // namespace

TEST_CASE("an edit or a delete that runs short of memory leaves the row shown as it is stored")
{
    SweepNotesChange(
        [](NotesSet& set) {
            set.Edit();
            set.m_name = L"deux";
            set.Update();
        },
        [](NotesFile& notes, NotesSet& set) {
            // The failure may strike before or after the row is written, so both outcomes are
            // accepted. What the set shows must match the one that the file holds.
            const bool stored = notes.Rows()[1] == L"2|'deux'|'x'|5";
            CHECK_FALSE(set.IsDeleted());
            CHECK(Shown(set) == (stored ? L"2|deux|x|5" : L"2|two|x|5"));
        });
    SweepNotesChange([](NotesSet& set) { set.Delete(); },
                     [](NotesFile& notes, NotesSet& set) {
                         // The file starts with three rows, so two mean that the delete was
                         // carried out. The set must call the row deleted in just that case.
                         const bool gone = notes.Rows().size() == 2;
                         CHECK(set.IsDeleted() == (gone ? TRUE : FALSE));
                         if (!gone)
                             CHECK(Shown(set) == L"2|two|x|5");
                     });
}
