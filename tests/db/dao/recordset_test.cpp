/*
 * Takes recordsets through opening, requerying, moving, editing, finding and closing, also when
 * the engine refuses on the way. The sets name their parameters and columns in DoFieldExchange;
 * opening makes a statement from them, a fetch fills the members, and Update writes the members
 * that differ from what the edit began with. Tests compare the members with a Person and the
 * engine's side with DaoStandin's rows and calls. Tables are added before a set opens on them, and
 * the call list is cleared right before the calls that a test counts.
 */
#include "dao_fixture.h"

#include <corvexwin/core/errors.h>

using namespace Ryk;
using namespace DaoTest;

namespace {

// Several quite different refusals below give this one text, so it shows that a failure was raised
// but not which one.
constexpr wchar_t UnknownError[] = L"An unknown error occurred while accessing database.";

/// T (a text, b long, c long, f flag, s long) in "t.mdb".
void AddT()
{
    DaoStandin::AddTable(L"t.mdb", L"T",
                         {{L"a", FieldText},
                          {L"b", FieldLong},
                          {L"c", FieldLong},
                          {L"f", FieldBoolean},
                          {L"s", FieldLong}});
    // The flag is true in the first three rows and false in the last, so a filter on f drops b =
    // 7. Column s runs against the order of adding, so sorting by it gives b as 9, 5, 1.
    DaoStandin::AddRow(L"t.mdb", L"T", {L"'x'", L"1", L"30", L"-1", L"3"});
    DaoStandin::AddRow(L"t.mdb", L"T", {L"'x'", L"5", L"20", L"-1", L"2"});
    DaoStandin::AddRow(L"t.mdb", L"T", {L"'x'", L"9", L"10", L"-1", L"1"});
    DaoStandin::AddRow(L"t.mdb", L"T", {L"'y'", L"7", L"40", L"0", L"4"});
}

// Binds two parameters and three columns. The two counts in the constructor have to match the DFX
// calls made under each field type.
class ParameterSet : public CDaoRecordset {
public:
    ParameterSet()
    {
        m_nParams = 2;
        m_nFields = 3;
    }

    CString m_p1 = L"x";
    long m_p2 = 2;
    CString m_a;
    long m_b = 0;
    long m_c = 0;

    CString GetDefaultDBName() override { return L"t.mdb"; }
    void DoFieldExchange(CDaoFieldExchange* exchange) override
    {
        // The field type holds for the calls that follow it. The first two go into the PARAMETERS
        // clause, the three after the switch into the SELECT list.
        exchange->SetFieldType(CDaoFieldExchange::param);
        DFX_Text(exchange, L"p1", m_p1);
        DFX_Long(exchange, L"p2", m_p2);
        exchange->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Text(exchange, L"a", m_a);
        DFX_Long(exchange, L"b", m_b);
        DFX_Long(exchange, L"c", m_c);
    }

    // Starts from the first row wherever the set stands and leaves it past the last one, so the
    // members are null afterwards.
    std::vector<long> ReadB()
    {
        std::vector<long> values;
        for (MoveFirst(); !IsEOF(); MoveNext())
            values.push_back(m_b);
        return values;
    }
};

// The name [Nmae] has to stay misspelt: the statement used with this set selects all columns, so
// the engine accepts it and only the fetch meets the unknown name. Spelt correctly, the tests with
// this set would see no failure.
class MisspeltSet : public PeopleSet {
public:
    void DoFieldExchange(CDaoFieldExchange* exchange) override
    {
        exchange->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(exchange, L"[Id]", m_id);
        DFX_Text(exchange, L"[Nmae]", m_name);
        DFX_Long(exchange, L"[Age]", m_age);
    }
};

// A copy of one row's members, with equality over all three fields, so one check covers the row. A
// null age appears as the marker number 0x4A4D4120.
struct Person {
    long id;
    std::wstring name;
    long age;
    bool operator==(const Person&) const = default;
};

// Reads the members and not the engine, so it tells what the last fetch or restore left in them.
Person Current(const PeopleSet& set)
{
    return {set.m_id, std::wstring(set.m_name), set.m_age};
}

} // namespace

TEST_CASE("parameters and columns build the statement, and Requery sees new values")
{
    const EngineScope engine;
    AddT();
    ParameterSet set;
    set.m_strFilter = L"f";
    set.m_strSort = L"s";
    set.Open(CDaoRecordset::DefaultType, L"T");
    // A bare table name becomes a full statement: the parameters with their types, the bound
    // columns, the filter and the sort.
    const std::wstring sent = L"PARAMETERS p1 Text,p2 Long;SELECT a,b,c FROM T WHERE f ORDER BY s";
    CHECK(DaoStandin::CallsOf(L"QueryDef.put_SQL") ==
          std::vector<std::wstring>{L"QueryDef.put_SQL " + sent});
    CHECK(std::wstring(set.GetSQL()) == sent);
    // The parameters are declared but not used by this filter, so all three rows with a true flag
    // come.
    CHECK(set.ReadB() == std::vector<long>{9, 5, 1});

    set.m_strFilter = L"f AND a = p1 AND b > p2";
    // A changed filter makes Requery build a new statement. With p1 = x and p2 = 2 the row with b
    // = 1 falls out and 9 and 5 remain.
    set.Requery();
    CHECK(
        std::wstring(set.GetSQL()) ==
        L"PARAMETERS p1 Text,p2 Long;SELECT a,b,c FROM T WHERE f AND a = p1 AND b > p2 ORDER BY s");
    CHECK(set.ReadB() == std::vector<long>{9, 5});

    DaoStandin::ClearCalls();
    set.m_p2 = 6;
    // Now only a parameter's value has changed. With p2 = 6 just b = 9 is left.
    set.Requery();
    CHECK(set.ReadB() == std::vector<long>{9});
    CHECK(DaoStandin::CallsOf(L"Recordset.Requery") ==
          std::vector<std::wstring>{L"Recordset.Requery query"});
}

TEST_CASE("a statement keeps its text, and a name in brackets opens a table")
{
    const EngineScope engine;
    AddPeople();
    DaoStandin::AddTable(L"people.mdb", L"My Table", {{L"Id", FieldLong}});
    CDaoDatabase database;
    database.Open(L"people.mdb");

    PeopleSet people(&database);
    people.m_strFilter = L"Age > 20";
    people.m_strSort = L"Age DESC";
    // The text is taken as a statement although select is in small letters. It isn't rebuilt from
    // the bound columns; only the filter and the sort are added at its end.
    people.Open(CDaoRecordset::DefaultType, L"select * from People");
    CHECK(people.m_nOpenType == DaoOpenDynaset);
    CHECK(std::wstring(people.GetSQL()) ==
          L"select * from People WHERE Age > 20 ORDER BY Age DESC");
    // Age > 20 leaves Ann with 31 and Cid with 27, since Bob's age is null, and the descending
    // sort puts Ann first.
    CHECK(Current(people) == Person{1, L"Ann", 31});
    CHECK(people.CanUpdate());
    CHECK(people.CanAppend());
    CHECK(people.CanScroll());

    PeopleSet table(&database);
    // My Table has only the column Id, so the three columns of PeopleSet must not be bound.
    table.m_nFields = 0;
    table.m_strFilter = L"ignored";
    table.Open(DaoOpenTable, L"[My Table]");
    // A set opened as a table takes the bare name without its brackets, and the filter isn't used.
    CHECK(std::wstring(table.GetSQL()) == L"My Table");
    CHECK(table.m_pTableDef->IsOpen());

    PeopleSet snapshot(&database);
    snapshot.Open(DaoOpenSnapshot, L"SELECT * FROM People");
    // No options were passed; opening a snapshot from a statement adds the read-only option by
    // itself. The set opened on a table definition below gets none.
    CHECK(snapshot.m_nOptions == DaoReadOnly);
    CHECK_FALSE(snapshot.CanAppend());

    CDaoTableDef definition(&database);
    definition.Open(L"People");
    PeopleSet onTable(&database);
    onTable.Open(&definition, DaoOpenSnapshot);
    CHECK(onTable.m_nOptions == 0);
    CHECK(onTable.GetRecordCount() == 3);
}

TEST_CASE("moving past the last row leaves every member null")
{
    const EngineScope engine;
    AddPeople();
    PeopleSet people;
    people.Open();
    // No database was given, so the set made one, and this bit records that the set has to dispose
    // of it.
    CHECK((people.m_nStatus & CDaoRecordset::OwnsDatabaseBit) != 0);
    people.MoveLast();
    CHECK(Current(people) == Person{3, L"Cid", 27});
    CHECK_FALSE(people.IsFieldNull(nullptr));
    people.Move(1);
    CHECK(people.IsEOF());
    // Past the last row there is nothing to fetch. The members are set to null, so Cid's values
    // can't be mistaken for a current row.
    CHECK(people.m_id == 0x4A4D4120);
    CHECK(people.m_name.IsEmpty());
    CHECK(people.IsFieldNull(nullptr));
    CHECK(people.IsFieldNull(&people.m_age));

    people.MoveFirst();
    people.MoveNext();
    CHECK(people.m_age == 0x4A4D4120);
    CHECK(people.IsFieldNull(&people.m_age));
    CHECK_FALSE(people.IsFieldNull(&people.m_name));
    // This only takes back the null mark. The member keeps its marker value, so a caller has to
    // assign a real number as well.
    people.SetFieldNull(&people.m_age, FALSE);
    CHECK_FALSE(people.IsFieldNull(&people.m_age));
    CHECK(people.m_age == 0x4A4D4120);
}

TEST_CASE("editing one member writes only that column, and an ended edit restores the members")
{
    const EngineScope engine;
    AddPeople();
    PeopleSet people;
    people.Open();
    DaoStandin::ClearCalls();
    people.Edit();
    people.m_age = 40;
    CHECK(people.IsFieldDirty(&people.m_age));
    CHECK_FALSE(people.IsFieldDirty(&people.m_name));
    people.Update();
    CHECK(DaoStandin::CallsOf(L"Recordset.put_Collect") ==
          std::vector<std::wstring>{L"Recordset.put_Collect Age 40"});
    CHECK(DaoStandin::RowsOf(L"people.mdb", L"People")[0][2] == L"40");

    people.Edit();
    people.m_name = L"Zed";
    people.CancelUpdate();
    // Cancelling brings back the values that the edit began with: the name returns to Ann, while
    // the age is the 40 stored by the edit before.
    CHECK(Current(people) == Person{1, L"Ann", 40});

    people.AddNew();
    // An add starts with null members and not with a copy of the current row.
    CHECK(people.m_id == 0x4A4D4120);
    people.m_id = 4;
    people.m_name = L"Dee";
    people.Update();
    // After an add the set still stands on the row it was on, and that row's values return to the
    // members; the new row isn't moved to.
    CHECK(Current(people) == Person{1, L"Ann", 40});
    CHECK(DaoStandin::RowsOf(L"people.mdb", L"People")[3] ==
          std::vector<std::wstring>{L"4", L"Dee", L"NULL"});
}

TEST_CASE("a member set to the value it had, or left null in an add, is not written")
{
    const EngineScope engine;
    AddPeople();
    PeopleSet people;
    people.Open();
    people.Edit();
    people.m_age = 31;
    // The member was assigned the 31 it already had. A null pointer asks about all members at
    // once, and none differs.
    CHECK_FALSE(people.IsFieldDirty(nullptr));
    people.CancelUpdate();

    people.MoveNext();
    people.Edit();
    // Bob's age was null, so any number is a change.
    people.m_age = 50;
    CHECK(people.IsFieldDirty(&people.m_age));
    people.CancelUpdate();

    DaoStandin::ClearCalls();
    people.AddNew();
    // The members are null after AddNew and are compared with null, so nothing is dirty until a
    // value is assigned.
    CHECK_FALSE(people.IsFieldDirty(nullptr));
    people.m_name = L"Eve";
    CHECK(people.IsFieldDirty(&people.m_name));
    CHECK_FALSE(people.IsFieldDirty(&people.m_id));
    people.Update();
    CHECK(DaoStandin::CallsOf(L"Recordset.put_Collect") ==
          std::vector<std::wstring>{L"Recordset.put_Collect Name Eve"});

    // The add has ended, so there is no edit that the mark could belong to, and it has no effect.
    people.SetFieldDirty(&people.m_age);
    CHECK_FALSE(people.IsFieldDirty(&people.m_age));

    // An emptied text is a value of its own in an edit: it is written, and not as null.
    DaoStandin::ClearCalls();
    people.MoveFirst();
    people.Edit();
    people.m_name.Empty();
    people.Update();
    CHECK(DaoStandin::CallsOf(L"Recordset.put_Collect") ==
          std::vector<std::wstring>{L"Recordset.put_Collect Name "});
    CHECK(DaoStandin::RowsOf(L"people.mdb", L"People")[0][1].empty());
}

TEST_CASE("Rollback undoes an add, and finding, seeking and bookmarks refill the members")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    CDaoTableDef definition(&database);
    definition.Open(L"People");
    CDaoIndexFieldInfo age;
    age.m_strName = L"Age";
    CDaoIndexInfo byAge;
    byAge.m_strName = L"ByAge";
    // The index info holds only a pointer, so age has to live until the index has been created.
    byAge.m_pFieldInfos = &age;
    byAge.m_nFields = 1;
    byAge.m_bPrimary = byAge.m_bUnique = byAge.m_bClustered = FALSE;
    byAge.m_bIgnoreNulls = byAge.m_bRequired = FALSE;
    definition.CreateIndex(byAge);

    PeopleSet people(&database);
    people.Open(&definition);
    // The transaction belongs to the database's workspace and not to the set, so it covers the
    // update that the set makes in between.
    database.m_pWorkspace->BeginTrans();
    people.AddNew();
    people.m_id = 9;
    people.Update();
    CHECK(DaoStandin::RowsOf(L"people.mdb", L"People").size() == 4);
    database.m_pWorkspace->Rollback();
    CHECK(DaoStandin::RowsOf(L"people.mdb", L"People").size() == 3);

    CHECK(people.FindFirst(L"Name = 'Cid'"));
    CHECK(Current(people) == Person{3, L"Cid", 27});
    // The bookmark is an opaque byte array, copied here so that it can be used after the set has
    // moved elsewhere.
    const COleVariantValue bookmark = people.GetBookmark();
    CHECK(bookmark.vt == (VT_ARRAY | VT_UI1));
    people.MoveFirst();
    CHECK_FALSE(people.FindNext(L"Name = 'Zed'"));
    // A search without a match leaves the set on the row where it began, so the members still show
    // Ann.
    CHECK(Current(people) == Person{1, L"Ann", 31});
    people.SetBookmark(bookmark);
    CHECK(Current(people) == Person{3, L"Cid", 27});

    // Seek looks its keys up in the current index, so the index has to be chosen first.
    people.SetCurrentIndex(L"ByAge");
    COleVariantValue thirtyOne(31L);
    COleVariantValue none(0L);
    DaoStandin::ClearCalls();
    CHECK(people.Seek(L"=", &thirtyOne, &none));
    // The engine's Seek takes 13 keys. The two given are passed on and the remaining 11 are sent
    // as missing.
    CHECK(DaoStandin::CallsOf(L"Recordset.Seek") ==
          std::vector<std::wstring>{L"Recordset.Seek = 2 given 11 missing"});
    CHECK(Current(people) == Person{1, L"Ann", 31});
    COleVariantValue old(90L);
    // This form takes an array of keys and its length. The highest age is 31, so nothing is at or
    // above 90.
    CHECK_FALSE(people.Seek(L">=", &old, 1));
    CHECK(people.IsMatch() == FALSE);
    CHECK(people.GetIndexCount() == 1);
    // Fourteen is one key more than the engine's Seek takes. Only one value stands behind the
    // pointer, so the refusal has to come before further keys are read.
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] { people.Seek(L"=", &old, 14); }) == UnknownError);
}

TEST_CASE("a misspelt column fails the fetch with the fetch's own error and closes the set")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    MisspeltSet people;
    // The database is assigned directly, because MisspeltSet declares no constructor that takes
    // one.
    people.m_pDatabase = &database;
    // The engine takes the statement; the fetch finds no column of the bound name.
    const auto raised = Test::Raised<CDaoException>(
        [&] { people.Open(CDaoRecordset::DefaultType, L"SELECT * FROM People"); });
    REQUIRE(raised);
    CHECK(raised->m_scode == static_cast<SCODE>(0x80041002));
    REQUIRE(raised->m_pErrorInfo);
    // The record's code is the low half of the status 0x80041002.
    CHECK(raised->m_pErrorInfo->m_lErrorCode == 0x1002);
    CHECK(std::wstring(raised->m_pErrorInfo->m_strSource) == L"ICDAORecordset.GetRows");
    CHECK(std::wstring(raised->m_pErrorInfo->m_strDescription) ==
          L"GetRows failed. The requested column is not a member of this recordset.");
    CHECK_FALSE(people.IsOpen());
    // The failed open also removed the query definition that it had made, and the database's maps
    // keep no pointer to it or to the set.
    CHECK(people.m_pQueryDef == nullptr);
    CHECK(database.m_mapRecordsets.IsEmpty());
    CHECK(database.m_mapQueryDefs.IsEmpty());
}

TEST_CASE("a close that fails on the way of a failed open does not hide that failure")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    MisspeltSet misspelt;
    misspelt.m_pDatabase = &database;
    // The fetch fails first and the set then closes itself. That close is refused as well, yet the
    // caller must see the fetch's status.
    DaoStandin::FailNext(L"Recordset.Close", E_FAIL);
    const auto raised = Test::Raised<CDaoException>(
        [&] { misspelt.Open(CDaoRecordset::DefaultType, L"SELECT * FROM People"); });
    REQUIRE(raised);
    CHECK(raised->m_scode == static_cast<SCODE>(0x80041002));
    CHECK_FALSE(misspelt.IsOpen());

    PeopleSet people(&database);
    DaoStandin::ClearCalls();
    DaoStandin::FailNext(L"QueryDef.OpenRecordset", E_FAIL);
    DaoStandin::FailNext(L"QueryDef.Close", E_FAIL);
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] { people.Open(); }) == UnknownError);
    // The close of the definition is tried once and not again after its failure, and the
    // definition is dropped all the same.
    CHECK(DaoStandin::CallsOf(L"QueryDef.Close").size() == 1);
    CHECK(people.m_pQueryDef == nullptr);
    CHECK(database.m_mapQueryDefs.IsEmpty());
}

TEST_CASE("a failed open deletes the definition it made, and leaves the application's own alone")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    PeopleSet people(&database);
    // The same set is used for three failing opens in a row: a statement on a missing table, a
    // missing table itself, and a refused recordset. Each one has to leave it fit for the next.
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] {
              people.Open(DaoOpenDynaset, L"SELECT * FROM Gone");
          }) == UnknownError);
    // The bit and the pointer are cleared together; a bit left behind would claim a definition
    // that no longer exists.
    CHECK((people.m_nStatus & CDaoRecordset::OwnsQueryDefBit) == 0);
    CHECK(people.m_pQueryDef == nullptr);
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] { people.Open(DaoOpenTable, L"Gone"); }) ==
          UnknownError);
    CHECK((people.m_nStatus & CDaoRecordset::OwnsTableDefBit) == 0);
    DaoStandin::FailNext(L"QueryDef.OpenRecordset", E_FAIL);
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] { people.Open(); }) == UnknownError);
    CHECK(database.m_mapQueryDefs.IsEmpty());

    CDaoQueryDef own(&database);
    own.Create(nullptr, L"SELECT * FROM People");
    people.Open(&own);
    people.Close();
    // The set was given this definition and didn't make it, so closing the set leaves it open and
    // its statement unchanged.
    CHECK(own.IsOpen());
    CHECK(std::wstring(own.GetSQL()) == L"SELECT * FROM People");
}

TEST_CASE("a set that made a database gives it up when it opens on the application's definition")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    CDaoQueryDef query(&database);
    query.Create(nullptr, L"SELECT * FROM People");
    {
        PeopleSet people;
        // This open makes a database that the set owns. The open on the query then has to let go
        // of it, because the set moves to the query's database.
        people.Open();
        people.Close();
        people.Open(&query);
        CHECK((people.m_nStatus & CDaoRecordset::OwnsDatabaseBit) == 0);
        CHECK(people.m_pDatabase == &database);
    }
    // Had the ownership bit stayed set, destroying the set would have taken the application's
    // database with it.
    CHECK(database.IsOpen());
    CHECK(query.IsOpen());

    PeopleSet onClosed(&database);
    // This definition was never created or opened, so the library refuses it with a code of its
    // own.
    CDaoQueryDef closed(&database);
    const Test::ReturningChecks returning;
    const auto raised = Test::Raised<CDaoException>([&] { onClosed.Open(&closed); });
    REQUIRE(raised);
    CHECK(raised->m_nLibraryError == YEX_DAO_ERROR_OBJECT_NOT_OPEN);
}

TEST_CASE("nullability is asked of the engine by the bound name, once for each column")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    CDaoTableDef people(&database);
    people.Open(L"People");
    CDaoFieldInfo required;
    required.m_strName = L"Code";
    required.m_nType = FieldText;
    required.m_bRequired = TRUE;
    people.CreateField(required);

    // Code is bound first and Id second, the other way round than in the table, which tells the
    // bound index from the column's place.
    class CodeSet : public CDaoRecordset {
    public:
        explicit CodeSet(CDaoDatabase* database) : CDaoRecordset(database) { m_nFields = 2; }
        CString m_code;
        long m_id = 0;
        void DoFieldExchange(CDaoFieldExchange* exchange) override
        {
            exchange->SetFieldType(CDaoFieldExchange::outputColumn);
            DFX_Text(exchange, L"[Code]", m_code);
            DFX_Long(exchange, L"[Id]", m_id);
        }
    } set(&database);
    set.Open(DaoOpenDynaset, L"SELECT * FROM People");
    DaoStandin::ClearCalls();
    CHECK_FALSE(set.IsFieldNullable(&set.m_code));
    CHECK(set.IsFieldNullable(&set.m_id));
    CHECK(set.IsFieldNullable(nullptr));
    // An address that isn't a bound member is answered with false and doesn't reach the engine.
    CHECK_FALSE(set.IsFieldNullable(&set));
    // Each column is looked up once and by its name without brackets. The question about all
    // columns adds no call, so the earlier answers must have been kept.
    CHECK(DaoStandin::CallsOf(L"Fields.get_Item") ==
          std::vector<std::wstring>{L"Fields.get_Item Code", L"Fields.get_Item Id"});
    // The index follows the DFX calls: Id is 1 here although it is the table's first column.
    CHECK(set.GetFieldIndex(&set.m_id) == 1);
    CHECK(set.GetFieldIndex(&set) == -1);
}

TEST_CASE("a set without bound columns never fetches, and a deleted row reads as null")
{
    const EngineScope engine;
    AddPeople();
    PeopleSet unbound;
    unbound.m_nFields = 0;
    DaoStandin::ClearCalls();
    unbound.Open();
    unbound.MoveNext();
    CHECK(DaoStandin::CallsOf(L"Recordset.GetRows").empty());
    CHECK_FALSE(unbound.m_pICDAORecordsetGetRows);
    // The engine's position did move to the second row; only the members weren't filled. Values
    // can still be asked for by name.
    CHECK(std::wstring(unbound.GetFieldValue(L"Name").bstrVal) == L"Bob");
    // Only the dirty test asks the engine anything, and it asks for the edit mode first.
    unbound.Edit();
    DaoStandin::ClearCalls();
    CHECK_FALSE(unbound.IsFieldDirty(nullptr));
    CHECK_FALSE(unbound.IsFieldNull(nullptr));
    CHECK_FALSE(unbound.IsFieldNullable(nullptr));
    // With no bound columns there is nothing to mark, so the two setters change nothing and make
    // no engine call.
    unbound.SetFieldDirty(nullptr, TRUE);
    unbound.SetFieldNull(nullptr, TRUE);
    CHECK_FALSE(unbound.IsFieldDirty(nullptr));
    CHECK(DaoStandin::Calls() ==
          std::vector<std::wstring>{L"Recordset.get_EditMode", L"Recordset.get_EditMode"});
    unbound.CancelUpdate();
    unbound.Close();

    PeopleSet people;
    people.Open();
    people.Delete();
    CHECK(people.IsDeleted());
    // The flag is cleared by hand so that the check after Move(0) shows the fetch finding the
    // deleted row by itself.
    people.m_bDeleted = FALSE;
    people.Move(0);
    CHECK(people.IsDeleted());
    CHECK(people.IsFieldNull(&people.m_name));
    people.MoveNext();
    CHECK_FALSE(people.IsDeleted());
    CHECK(Current(people) == Person{2, L"Bob", 0x4A4D4120});
}

TEST_CASE("values by name and index, and the set's own properties")
{
    const EngineScope engine;
    AddPeople();
    PeopleSet people;
    people.Open();
    CHECK(people.GetFieldValue(0).lVal == 1);
    people.Edit();
    // These two go to the engine's row directly and pass by the members. The members therefore
    // count as unchanged, and Update doesn't write old values over them.
    people.SetFieldValue(L"Name", L"Ada");
    people.SetFieldValueNull(2);
    people.Update();
    CHECK(DaoStandin::RowsOf(L"people.mdb", L"People")[0] ==
          std::vector<std::wstring>{L"1", L"Ada", L"NULL"});
    CHECK(people.GetFieldCount() == 3);
    CDaoFieldInfo info;
    people.GetFieldInfo(L"Age", info);
    CHECK(info.m_nType == FieldLong);
    CHECK(people.GetRecordCount() == 3);
    CHECK(people.GetEditMode() == DaoEditNone);
    CHECK(people.GetType() == DaoOpenDynaset);
    people.SetAbsolutePosition(2);
    // Positions count from zero, so 2 is the third row, and the move fetches its values.
    CHECK(people.m_id == 3);
    CHECK(people.GetAbsolutePosition() == 2);
    CHECK(people.CanBookmark());
    CHECK(people.CanRestart());
    // The statement has no parameter of this name, so the request is raised as an error and not
    // ignored.
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] { people.SetParamValueNull(L"none"); }) ==
          UnknownError);
}

TEST_CASE("a set whose engine refuses to close is still destroyed and forgotten")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    {
        PeopleSet people(&database);
        people.Open();
        // The refusal is met by the set's destructor at the end of this block, which must not let
        // the failure out.
        DaoStandin::FailNext(L"Recordset.Close", E_FAIL);
    }
    // The maps have to be empty although the close failed; an entry left behind would point at a
    // destroyed set.
    CHECK(database.m_mapRecordsets.IsEmpty());
    CHECK(database.m_mapQueryDefs.IsEmpty());
}
