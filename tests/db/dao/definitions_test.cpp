#include "dao_fixture.h"

#include <corvexwin/core/errors.h>

using namespace Ryk;
using namespace DaoTest;

namespace {

constexpr long RelationNoIntegrity = 0x2;

/// A new file "shop.mdb" with the table Orders (Id long required, Placed date, Note text).
void CreateShop(CDaoDatabase& database)
{
    database.Create(L"shop.mdb", L";LANGID=0x0409");
    CDaoTableDef orders(&database);
    orders.Create(L"Orders");
    CDaoFieldInfo id;
    id.m_strName = L"Id";
    id.m_nType = FieldLong;
    id.m_lSize = 4;
    id.m_bRequired = TRUE;
    orders.CreateField(id);
    orders.CreateField(L"Placed", FieldDate, 8);
    CDaoFieldInfo note;
    note.m_strName = L"Note";
    note.m_nType = FieldText;
    note.m_lSize = 50;
    note.m_strDefaultValue = L"none";
    note.m_strValidationRule = L"Len(Note) < 50";
    orders.CreateField(note);
    orders.Append();
}

} // namespace

TEST_CASE("definitions made in a new database are described after it is opened again")
{
    const EngineScope engine;
    {
        CDaoDatabase database;
        CreateShop(database);
        CDaoTableDef orders(&database);
        orders.Open(L"Orders");
        CDaoIndexFieldInfo fields[2];
        fields[0].m_strName = L"Placed";
        fields[0].m_bDescending = TRUE;
        fields[1].m_strName = L"Id";
        CDaoIndexInfo byDate;
        byDate.m_strName = L"ByDate";
        byDate.m_pFieldInfos = fields;
        byDate.m_nFields = 2;
        byDate.m_bPrimary = FALSE;
        byDate.m_bUnique = TRUE;
        byDate.m_bClustered = FALSE;
        byDate.m_bIgnoreNulls = TRUE;
        byDate.m_bRequired = FALSE;
        orders.CreateIndex(byDate);

        CDaoTableDef lines(&database);
        lines.Create(L"Lines");
        lines.CreateField(L"OrderId", FieldLong, 4);
        lines.Append();
        database.CreateRelation(L"OrderLines", L"Orders", L"Lines", RelationNoIntegrity, L"Id",
                                L"OrderId");

        CDaoQueryDef recent(&database);
        recent.Create(L"Recent", L"PARAMETERS [Start Date] DateTime;SELECT Id FROM Orders WHERE "
                                 L"Placed >= [Start Date]");
        recent.Append();
    }
    CDaoDatabase database;
    database.Open(L"shop.mdb");
    CHECK(database.GetTableDefCount() == 2);

    CDaoTableDefInfo table;
    database.GetTableDefInfo(L"Orders", table, YEX_DAO_ALL_INFO);
    CHECK(std::wstring(table.m_strName) == L"Orders");
    CHECK(table.m_dateCreated.m_status == ValueStatus::Valid);
    CHECK(table.m_lRecordCount == 0);

    CDaoTableDef orders(&database);
    orders.Open(L"Orders");
    CHECK(orders.GetFieldCount() == 3);
    CDaoFieldInfo note;
    orders.GetFieldInfo(L"Note", note, YEX_DAO_ALL_INFO);
    CHECK(note.m_nType == FieldText);
    CHECK(note.m_lSize == 50);
    CHECK(std::wstring(note.m_strDefaultValue) == L"none");
    CHECK(std::wstring(note.m_strValidationRule) == L"Len(Note) < 50");
    CDaoFieldInfo id;
    orders.GetFieldInfo(0, id, YEX_DAO_SECONDARY_INFO);
    CHECK(std::wstring(id.m_strName) == L"Id");
    CHECK(id.m_bRequired);

    CDaoIndexInfo index;
    orders.GetIndexInfo(L"ByDate", index, YEX_DAO_ALL_INFO);
    REQUIRE(index.m_nFields == 2);
    CHECK(index.m_bCleanupFieldInfo);
    CHECK(std::wstring(index.m_pFieldInfos[0].m_strName) == L"Placed");
    CHECK(index.m_pFieldInfos[0].m_bDescending);
    CHECK_FALSE(index.m_pFieldInfos[1].m_bDescending);
    CHECK(index.m_bUnique);
    CHECK(index.m_bIgnoreNulls);
    CHECK_FALSE(index.m_bPrimary);

    CDaoRelationInfo relation;
    database.GetRelationInfo(0, relation, YEX_DAO_ALL_INFO);
    CHECK(std::wstring(relation.m_strName) == L"OrderLines");
    CHECK(std::wstring(relation.m_strForeignTable) == L"Lines");
    CHECK(relation.m_lAttributes == RelationNoIntegrity);
    REQUIRE(relation.m_nFields == 1);
    CHECK(std::wstring(relation.m_pFieldInfos[0].m_strName) == L"Id");
    CHECK(std::wstring(relation.m_pFieldInfos[0].m_strForeignName) == L"OrderId");

    CDaoQueryDefInfo query;
    database.GetQueryDefInfo(L"Recent", query, YEX_DAO_ALL_INFO);
    CHECK(std::wstring(query.m_strName) == L"Recent");
    CHECK(query.m_bReturnsRecords);
    CHECK(query.m_nODBCTimeout == -1);
    CDaoQueryDef recent(&database);
    recent.Open(L"Recent");
    CDaoParameterInfo parameter;
    recent.GetParameterInfo(0, parameter, YEX_DAO_ALL_INFO);
    CHECK(std::wstring(parameter.m_strName) == L"Start Date");
}

TEST_CASE("the default workspace is opened once and only released")
{
    const EngineScope engine;
    CDaoWorkspace workspace;
    workspace.Open();
    DaoStandin::ClearCalls();
    workspace.Open();
    CHECK(DaoStandin::Calls().empty());
    CHECK((workspace.m_nStatus & CDaoWorkspace::DefaultBit) != 0);
    CHECK(workspace.GetWorkspaceCount() == 1);
    CHECK(workspace.m_pDAOWorkspaces);
    CDaoWorkspaceInfo info;
    workspace.GetWorkspaceInfo(0, info, YEX_DAO_ALL_INFO);
    CHECK(std::wstring(info.m_strName) == L"#Default Workspace#");
    CHECK(std::wstring(info.m_strUserName) == L"admin");

    workspace.Close();
    CHECK(DaoStandin::CallsOf(L"Workspace.Close").empty());
    CHECK_FALSE((workspace.m_nStatus & CDaoWorkspace::DefaultBit) != 0);
    CHECK_FALSE(workspace.m_pDAOWorkspaces);
    CHECK(YexGetDaoState()->m_mapWorkspaces.IsEmpty());
}

TEST_CASE("a workspace whose default one was refused is closed in the engine once opened by name")
{
    const EngineScope engine;
    CDaoWorkspace other;
    other.Create(L"Other", L"admin", L"");
    other.Append();
    CDaoWorkspace workspace;
    DaoStandin::FailNext(L"Workspaces.get_Item", E_FAIL);
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] { workspace.Open(); }) ==
          L"An unknown error occurred while accessing database.");
    CHECK((workspace.m_nStatus & CDaoWorkspace::DefaultBit) == 0);

    workspace.Open(L"Other");
    DaoStandin::ClearCalls();
    workspace.Close();
    CHECK(DaoStandin::CallsOf(L"Workspace.Close") ==
          std::vector<std::wstring>{L"Workspace.Close Other"});
}

TEST_CASE("a workspace's settings, transactions and databases reach the engine")
{
    const EngineScope engine;
    AddPeople();
    CDaoWorkspace workspace;
    workspace.Create(L"Work", L"admin", L"secret");
    workspace.Append();
    workspace.SetIsolateODBCTrans(TRUE);
    CHECK(workspace.GetIsolateODBCTrans());
    CHECK(std::wstring(workspace.GetName()) == L"Work");
    CDaoDatabase database(&workspace);
    database.Open(L"people.mdb");
    CHECK(workspace.GetDatabaseCount() == 1);
    CDaoDatabaseInfo info;
    workspace.GetDatabaseInfo(L"people.mdb", info, YEX_DAO_ALL_INFO);
    CHECK(info.m_bUpdatable);
    CHECK(std::wstring(info.m_strVersion) == L"4.0");

    workspace.BeginTrans();
    database.Execute(L"DELETE FROM People WHERE Age > 30");
    CHECK(database.GetRecordsAffected() == 1);
    workspace.Rollback();
    CHECK(DaoStandin::RowsOf(L"people.mdb", L"People").size() == 3);
    workspace.BeginTrans();
    workspace.CommitTrans();
    CHECK(DaoStandin::CallsOf(L"Workspace.CommitTrans") ==
          std::vector<std::wstring>{L"Workspace.CommitTrans 0"});

    DaoStandin::ClearCalls();
    workspace.Close();
    CHECK_FALSE(database.IsOpen());
    CHECK(DaoStandin::Calls() ==
          std::vector<std::wstring>{L"Database.Close people.mdb", L"Workspace.Close Work"});
}

TEST_CASE("the engine's own settings and services")
{
    const EngineScope engine;
    CHECK(std::wstring(CDaoWorkspace::GetVersion()) == L"3.6");
    CDaoWorkspace::SetIniPath(L"HKEY_LOCAL_MACHINE\\Software\\Shop");
    CHECK(std::wstring(CDaoWorkspace::GetIniPath()) == L"HKEY_LOCAL_MACHINE\\Software\\Shop");
    CDaoWorkspace::SetLoginTimeout(45);
    CHECK(CDaoWorkspace::GetLoginTimeout() == 45);
    DaoStandin::ClearCalls();
    CDaoWorkspace::Idle(8);
    CDaoWorkspace::RepairDatabase(L"shop.mdb");
    CDaoWorkspace::CompactDatabase(L"shop.mdb", L"small.mdb", L";LANGID=0x0409", 2);
    CDaoWorkspace::CompactDatabase(L"shop.mdb", L"small.mdb", L";LANGID=0x0409", 0, L";pwd=x");
    CHECK(DaoStandin::Calls() ==
          std::vector<std::wstring>{L"Engine.Idle 8", L"Engine.RepairDatabase shop.mdb",
                                    L"Engine.CompactDatabase shop.mdb small.mdb ;LANGID=0x0409 2 "
                                    L"(missing)",
                                    L"Engine.CompactDatabase shop.mdb small.mdb ;LANGID=0x0409 0 "
                                    L";pwd=x"});
}

TEST_CASE("a workspace made and never appended is closed with its databases when it goes")
{
    const EngineScope engine;
    AddPeople();
    auto* workspace = new CDaoWorkspace;
    workspace->Create(L"Loose", L"admin", L"");
    CDaoDatabase database(workspace);
    database.Open(L"people.mdb");
    CHECK(YexGetDaoState()->m_mapWorkspaces.GetCount() == 1);
    delete workspace;
    CHECK_FALSE(database.IsOpen());
    CHECK(YexGetDaoState()->m_mapWorkspaces.IsEmpty());
    database.m_pWorkspace = nullptr;
}

TEST_CASE("a database without a workspace uses the default one and leaves it open")
{
    const EngineScope engine;
    AddPeople();
    {
        CDaoDatabase database;
        database.Open(L"people.mdb");
        CHECK((database.m_nStatus & CDaoDatabase::OwnsWorkspaceBit) != 0);
        CHECK((database.m_pWorkspace->m_nStatus & CDaoWorkspace::ImplicitBit) != 0);
        CHECK(database.CanUpdate());
        CHECK(database.CanTransact());
        database.SetQueryTimeout(12);
        CHECK(database.GetQueryTimeout() == 12);
        DaoStandin::ClearCalls();
    }
    CHECK(DaoStandin::Calls() == std::vector<std::wstring>{L"Database.Close people.mdb"});
}

TEST_CASE("a database that the engine fails to close is closed all the same")
{
    const EngineScope engine;
    AddPeople();
    CDaoWorkspace workspace;
    workspace.Open();
    CDaoDatabase database(&workspace);
    database.Open(L"people.mdb");
    DaoStandin::FailNext(L"Database.Close", E_FAIL);
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] { database.Close(); }) ==
          L"An unknown error occurred while accessing database.");
    CHECK_FALSE(database.IsOpen());
    CHECK(workspace.m_mapDatabases.IsEmpty());
}

TEST_CASE("closing a database closes the record sets and definitions opened on it")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    PeopleSet first(&database);
    PeopleSet second(&database);
    first.Open();
    second.Open(DaoOpenSnapshot);
    CDaoQueryDef query(&database);
    query.Create(nullptr, L"SELECT Id FROM People");
    CDaoTableDef table(&database);
    table.Open(L"People");
    DaoStandin::ClearCalls();

    database.Close();
    CHECK_FALSE(first.IsOpen());
    CHECK_FALSE(second.IsOpen());
    CHECK_FALSE(query.IsOpen());
    CHECK_FALSE(table.IsOpen());
    const auto calls = DaoStandin::Calls();
    REQUIRE(calls.size() >= 4);
    CHECK(calls[0].starts_with(L"Recordset.Close"));
    CHECK(calls[calls.size() - 1] == L"Database.Close people.mdb");
    CHECK(DaoStandin::CallsOf(L"QueryDef.Close").size() == 3);
}

TEST_CASE("table definitions open once, delete by the described name, and write only what is set")
{
    const EngineScope engine;
    CDaoDatabase database;
    CreateShop(database);
    CDaoTableDef orders(&database);
    orders.Open(L"Orders");
    const DAOTableDef* engineTable = orders.m_pDAOTableDef.Get();
    orders.Open(L"Other");
    CHECK(orders.m_pDAOTableDef.Get() == engineTable);
    CHECK(std::wstring(orders.GetName()) == L"Orders");
    orders.SetValidationText(L"No.");
    CHECK(std::wstring(orders.GetValidationText()) == L"No.");

    DaoStandin::ClearCalls();
    CDaoFieldInfo plain;
    plain.m_strName = L"Plain";
    plain.m_nType = FieldLong;
    orders.CreateField(plain);
    CHECK(DaoStandin::CallsOf(L"Field.put_").empty());

    orders.DeleteField(0);
    CDaoFieldInfo first;
    orders.GetFieldInfo(0, first);
    CHECK(std::wstring(first.m_strName) == L"Placed");
    CHECK(orders.GetFieldCount() == 3);

    DaoStandin::ClearCalls();
    orders.Close();
    CHECK(DaoStandin::CallsOf(L"TableDef.Free") ==
          std::vector<std::wstring>{L"TableDef.Free Orders"});
    CHECK_FALSE(orders.m_pDAOTableDef);
    CHECK(database.m_mapTableDefs.IsEmpty());
}

TEST_CASE("an index whose field the engine refuses is not made")
{
    const EngineScope engine;
    CDaoDatabase database;
    CreateShop(database);
    CDaoTableDef orders(&database);
    orders.Open(L"Orders");
    CDaoIndexFieldInfo field;
    field.m_strName = L"Placed";
    CDaoIndexInfo index;
    index.m_strName = L"ByPlaced";
    index.m_pFieldInfos = &field;
    index.m_nFields = 1;
    index.m_bPrimary = index.m_bUnique = index.m_bClustered = FALSE;
    index.m_bIgnoreNulls = index.m_bRequired = FALSE;
    DaoStandin::FailNext(L"IndexFields.Append", E_FAIL);
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] { orders.CreateIndex(index); }) ==
          L"An unknown error occurred while accessing database.");
    CHECK(orders.GetIndexCount() == 0);
}

TEST_CASE("a record of the application's own fields keeps its array when it is read into")
{
    const EngineScope engine;
    CDaoDatabase database;
    CreateShop(database);
    CDaoTableDef lines(&database);
    lines.Create(L"Lines");
    lines.CreateField(L"OrderId", FieldLong, 4);
    lines.Append();
    CDaoRelationFieldInfo pairs[2];
    pairs[0].m_strName = L"Id";
    pairs[0].m_strForeignName = L"OrderId";
    CDaoRelationInfo relation;
    relation.m_strName = L"OrderLines";
    relation.m_strTable = L"Orders";
    relation.m_strForeignTable = L"Lines";
    relation.m_pFieldInfos = pairs;
    relation.m_nFields = 1;
    database.CreateRelation(relation);
    // Read back into the same record, which now says two: the engine has one pair.
    relation.m_nFields = 2;
    database.GetRelationInfo(L"OrderLines", relation, YEX_DAO_SECONDARY_INFO);
    CHECK(relation.m_nFields == 1);
    CHECK(relation.m_bCleanupFieldInfo);
    CHECK(relation.m_pFieldInfos != pairs);
    CHECK(std::wstring(pairs[0].m_strForeignName) == L"OrderId");
}

TEST_CASE("index descriptions reuse an array of the right length and read only their level")
{
    const EngineScope engine;
    CDaoDatabase database;
    CreateShop(database);
    CDaoTableDef orders(&database);
    orders.Open(L"Orders");
    CDaoIndexFieldInfo fields[3];
    fields[0].m_strName = L"Id";
    fields[1].m_strName = L"Placed";
    fields[2].m_strName = L"Note";
    fields[2].m_bDescending = TRUE;
    CDaoIndexInfo made;
    made.m_strName = L"All";
    made.m_pFieldInfos = fields;
    made.m_nFields = 3;
    made.m_bPrimary = TRUE;
    made.m_bUnique = made.m_bClustered = made.m_bIgnoreNulls = made.m_bRequired = FALSE;
    DaoStandin::ClearCalls();
    orders.CreateIndex(made);
    CHECK(DaoStandin::CallsOf(L"Field.put_Attributes") ==
          std::vector<std::wstring>{L"Field.put_Attributes Id 0", L"Field.put_Attributes Placed 0",
                                    L"Field.put_Attributes Note 1"});

    CDaoIndexInfo read;
    read.m_bUnique = 7;
    read.m_lDistinctCount = 9;
    orders.GetIndexInfo(0, read, YEX_DAO_PRIMARY_INFO);
    CHECK(read.m_bUnique == 7);
    CHECK(read.m_lDistinctCount == 9);
    CDaoIndexFieldInfo* array = read.m_pFieldInfos;
    orders.GetIndexInfo(L"All", read, YEX_DAO_SECONDARY_INFO);
    CHECK(read.m_pFieldInfos == array);
    CHECK(read.m_bPrimary);
    CHECK(read.m_lDistinctCount == 9);
    CHECK(read.m_pFieldInfos[2].m_bDescending);
    orders.DeleteIndex(0);
    CHECK(orders.GetIndexCount() == 0);
}

TEST_CASE("a default value that the engine refuses is described as empty")
{
    const EngineScope engine;
    CDaoDatabase database;
    CreateShop(database);
    CDaoTableDef orders(&database);
    orders.Open(L"Orders");
    DaoStandin::FailNext(L"Field.get_DefaultValue", E_FAIL);
    CDaoFieldInfo note;
    orders.GetFieldInfo(L"Note", note, YEX_DAO_ALL_INFO);
    CHECK(note.m_strDefaultValue.IsEmpty());
    CHECK(std::wstring(note.m_strValidationRule) == L"Len(Note) < 50");

    DaoStandin::FailNext(L"Field.get_DefaultValue", E_OUTOFMEMORY);
    CHECK(Test::Raised<Cvx::CMemoryException>(
        [&] { orders.GetFieldInfo(L"Note", note, YEX_DAO_ALL_INFO); }));
}

TEST_CASE("query definitions: temporary at once, stored after Append, parameters by name")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    {
        CDaoQueryDef temporary(&database);
        temporary.Create(L"", L"SELECT Name FROM People");
        CHECK(temporary.IsOpen());
        CHECK(std::wstring(temporary.GetSQL()) == L"SELECT Name FROM People");
        CHECK(temporary.GetFieldCount() == 1);
    }
    {
        CDaoQueryDef stored(&database);
        stored.Create(L"Older", L"PARAMETERS Least Long;SELECT Name FROM People WHERE Age > Least");
        CHECK_FALSE(stored.IsOpen());
        CHECK(database.m_mapQueryDefs.GetCount() == 1);
    }
    CHECK(database.m_mapQueryDefs.IsEmpty());
    CHECK(database.GetQueryDefCount() == 0);

    CDaoQueryDef stored(&database);
    stored.Create(L"Older", L"PARAMETERS Least Long;SELECT Name FROM People WHERE Age > Least");
    stored.Append();
    CHECK(stored.IsOpen());
    CHECK(database.GetQueryDefCount() == 1);
    stored.SetParamValue(L"Least", COleVariantValue(30L));
    CHECK(stored.GetParamValue(0).lVal == 30);
    stored.SetParamValueNull(0);
    CHECK(stored.GetParamValue(L"Least").vt == VT_NULL);
    CHECK(stored.GetParameterCount() == 1);
    CHECK(Test::RaisedText(ERR_RYK_DAO, [&] { stored.GetParamValue(L"Most"); }) ==
          L"An unknown error occurred while accessing database.");
    database.DeleteQueryDef(L"Older");
    CHECK(database.GetQueryDefCount() == 0);
}
