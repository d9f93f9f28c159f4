/*
 * Ends an application while a recordset, a query, a table and their database are still open, and
 * checks that the database is closed last and the engine let go.
 */
#include "dao_fixture.h"

using namespace Ryk;
using namespace DaoTest;

TEST_CASE("the application's exit closes everything in order and ends the engine")
{
    const EngineScope engine;
    AddPeople();
    CDaoDatabase database;
    database.Open(L"people.mdb");
    CDaoTableDef table(&database);
    table.Open(L"People");
    CDaoQueryDef query(&database);
    query.Create(L"Everyone", L"SELECT * FROM People");
    query.Append();
    PeopleSet people(&database);
    people.Open(&query);
    CHECK((Application().m_pfnDatabaseTermination == &YexTerminateDao));
    DaoStandin::ClearCalls();

    Application().ExitInstance();
    CHECK(DaoStandin::Calls() ==
          std::vector<std::wstring>{L"Recordset.Close People", L"QueryDef.Close Everyone",
                                    L"TableDef.Free People", L"Database.Close people.mdb"});
    // The C++ objects are still in scope here, so each has to know that it is closed before its
    // own destructor runs.
    CHECK_FALSE(people.IsOpen());
    CHECK_FALSE(query.IsOpen());
    CHECK_FALSE(table.IsOpen());
    CHECK_FALSE(database.IsOpen());
    CHECK(DaoStandin::CallsOf(L"Workspace.Close").empty());
    CHECK(DaoStandin::LiveObjects() == 0);
    CHECK(YexGetDaoEngine() == nullptr);
    CHECK((Application().m_pfnDatabaseTermination == nullptr));
}
