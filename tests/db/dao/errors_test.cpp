/*
 * Checks how a refused DAO call becomes a CDaoException, and how the engine is started and given
 * up. Tests queue refusals in DaoStandin, which plays the engine, and then look at the status,
 * library code, error record and message that the exception carries. Each test holds an
 * EngineScope from its first line, and a refusal has to be queued before the call that is to meet
 * it. The closing tests follow YexTerminateDao and a module state that asks for the older engine
 * generation.
 */
#include "dao_fixture.h"

#include <corvexwin/core/module_state.h>

#include <corvexwin/core/errors.h>

using namespace Ryk;
using namespace DaoTest;

namespace {

// The code part is the same 3024 that the first error record carries in the tests below, so a kept
// record with another number can be told from the status.
constexpr HRESULT EngineFailure = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 3024);

std::wstring MessageOf(CDaoException& exception, UINT capacity = 256)
{
    std::wstring text(capacity, L'x');
    if (!exception.GetErrorMessage(text.data(), capacity))
        return L"(no message)";
    // Building the result from c_str() cuts it at the terminator that GetErrorMessage wrote.
    // Returning text itself would give all 256 characters, the x filling included, and no
    // comparison would match.
    return text.c_str();
}

/// Opens a file that the engine then refuses with the errors.
CCaught<CDaoException> RefusedOpen(std::vector<DaoStandin::ErrorRecord> errors)
{
    DaoStandin::FailNext(L"Workspace.OpenDatabase", EngineFailure, std::move(errors));
    const Test::ReturningChecks returning;
    // The database is destroyed before the caller sees the result, so the exception has to hold
    // all that the tests read from it.
    CDaoDatabase database;
    return Test::Raised<CDaoException>([&] { database.Open(L"missing.mdb"); });
}

} // namespace

TEST_CASE("the check returns what is no failure and raises the rest")
{
    const EngineScope engine;
    for (const SCODE status : {S_OK, S_FALSE, DaoRowsDeleted}) {
        CHECK(YexDaoCheck(status, nullptr, nullptr, nullptr, 0, FALSE) == status);
        CHECK(YexDaoCheck(status, nullptr, nullptr, nullptr, 0, TRUE) == status);
    }
    // With TRUE as the last argument E_FAIL is handed back and the caller must look at it; the
    // same status with FALSE raises, as the end of this test shows.
    CHECK(YexDaoCheck(E_FAIL, nullptr, nullptr, nullptr, 0, TRUE) == E_FAIL);
    for (const BOOL memoryOnly : {FALSE, TRUE}) {
        // Lack of memory raises whichever way the last argument is set, and as a CMemoryException,
        // so a handler for CDaoException alone doesn't catch it.
        CHECK(Test::Raised<Cvx::CMemoryException>(
            [&] { YexDaoCheck(E_OUTOFMEMORY, nullptr, nullptr, nullptr, 0, memoryOnly); }));
    }
    CHECK(Test::RaisedText(ERR_RYK_DAO, [] {
              YexDaoCheck(E_FAIL, nullptr, nullptr, nullptr, 0, FALSE);
          }) == L"An unknown error occurred while accessing database.");
}

TEST_CASE("a library code gives its own text and leaves the engine's errors alone")
{
    const EngineScope engine;
    CDaoWorkspace::InitializeEngine();
    // Starting the engine makes calls of its own. They are dropped here so that the empty list at
    // the end speaks for the throw alone.
    DaoStandin::ClearCalls();
    const Test::ReturningChecks returning;
    const auto raised = Test::Raised<CDaoException>(
        [] { YexThrowDaoException(YEX_DAO_ERROR_GETROWS_SHORT_ROW, E_FAIL); });
    REQUIRE(raised);
    CHECK(raised->m_nLibraryError == YEX_DAO_ERROR_GETROWS_SHORT_ROW);
    CHECK(raised->m_scode == E_FAIL);
    // An engine is running and could be asked, but a library code other than zero settles the
    // message by itself and no record is attached.
    CHECK(raised->m_pErrorInfo == nullptr);
    CHECK(MessageOf(*raised) == L"GetRows failed. Not enough memory allocated for row.");
    CHECK(DaoStandin::CallsOf(L"Engine.get_Errors").empty());
}

TEST_CASE("the engine's errors are collected and the last one is kept")
{
    const EngineScope engine;
    const auto raised = RefusedOpen({{3024, L"first source", L"First."},
                                     {3025, L"second source", L"Second."},
                                     {3026, L"third source", L"Third."}});
    REQUIRE(raised);
    CHECK(raised->m_scode == EngineFailure);
    CHECK(raised->m_nLibraryError == 0);
    REQUIRE(raised->m_pErrorInfo);
    // Of the records 3024, 3025 and 3026 the last one stays. m_scode still holds the status of the
    // refused call, so the two numbers need not agree.
    CHECK(raised->m_pErrorInfo->m_lErrorCode == 3026);
    CHECK(std::wstring(raised->m_pErrorInfo->m_strSource) == L"third source");
    CHECK(MessageOf(*raised) == L"Third.");
    // The count covers all three records, not just the one that was kept.
    CHECK(raised->GetErrorCount() == 3);
}

TEST_CASE("the message keeps two characters less than the buffer holds")
{
    const EngineScope engine;
    const auto raised = RefusedOpen({{3024, L"source", L"abcdefghijklmnop"}});
    REQUIRE(raised);
    // The record was queued without a help context, so one is set by hand to see it come out
    // through the third argument.
    raised->m_pErrorInfo->m_lHelpContext = 77;
    wchar_t text[10];
    // Filling the buffer shows which places the call writes. Of the 16 letters 8 fit into 10
    // places, and both places behind them must end up zero.
    std::fill(std::begin(text), std::end(text), L'x');
    UINT context = 0;
    CHECK(raised->GetErrorMessage(text, 10, &context));
    CHECK(std::wstring(text) == L"abcdefgh");
    CHECK(text[9] == L'\0');
    CHECK(context == 77);

    CDaoException empty;
    context = 5;
    // A newly built exception has no record and no library code. The call then returns false and
    // leaves the context as it was, so the 5 survives.
    CHECK_FALSE(empty.GetErrorMessage(text, 10, &context));
    CHECK(context == 5);
}

TEST_CASE("an engine that gives none of its errors still gets its failure reported")
{
    const EngineScope engine;
    CDaoWorkspace::InitializeEngine();
    // Asked for its errors again for each one, the engine refuses both times.
    DaoStandin::FailNext(L"Engine.get_Errors", E_FAIL);
    DaoStandin::FailNext(L"Engine.get_Errors", E_FAIL);
    const auto refused = RefusedOpen({});
    REQUIRE(refused);
    CHECK(refused->m_scode == EngineFailure);
    // Without a record the exception still carries the status of the failed open, so the first
    // failure isn't replaced by the E_FAIL met while asking about it.
    CHECK(refused->m_pErrorInfo == nullptr);

    // This time the collection is reached but its item isn't. Even E_OUTOFMEMORY at this point
    // only loses the record; the caller still gets the CDaoException of the open.
    DaoStandin::FailNext(L"Errors.get_Item", E_OUTOFMEMORY);
    const auto short_of_memory = RefusedOpen({{3024, L"source", L"Lost."}});
    REQUIRE(short_of_memory);
    CHECK(short_of_memory->m_pErrorInfo == nullptr);
}

TEST_CASE("without an engine the failure says that the engine could not start")
{
    const EngineScope engine;
    DaoStandin::FailNext(L"Engine.Create", REGDB_E_CLASSNOTREG);
    const Test::ReturningChecks returning;
    const auto raised = Test::Raised<CDaoException>([] { CDaoWorkspace::InitializeEngine(); });
    REQUIRE(raised);
    CHECK(raised->m_nLibraryError == YEX_DAO_ERROR_ENGINE_INITIALIZATION);
    CHECK(MessageOf(*raised) == L"Unable to initialize DAO/Jet db engine.");
    // A failed start leaves no engine pointer behind, and the next step depends on that.
    CHECK(YexGetDaoEngine() == nullptr);

    // An engine failure reported while there is no engine marks it the same way.
    const auto unreported = Test::Raised<CDaoException>([] { YexThrowDaoException(0, E_FAIL); });
    REQUIRE(unreported);
    // The code passed in was 0, so the mark comes from the missing engine and not from the caller.
    CHECK(unreported->m_nLibraryError == YEX_DAO_ERROR_ENGINE_INITIALIZATION);
}

TEST_CASE("ending DAO closes every workspace and forgets the engine")
{
    const EngineScope engine;
    CDaoWorkspace first;
    CDaoWorkspace second;
    first.Create(L"one", L"admin", L"");
    first.Append();
    second.Create(L"two", L"admin", L"");
    second.Append();
    // A running engine has put its own shutdown into the application's hook, through which the
    // exit reaches it.
    CHECK((Application().m_pfnDatabaseTermination == &YexTerminateDao));
    CHECK(YexGetDaoState()->m_mapWorkspaces.GetCount() == 2);
    DaoStandin::ClearCalls();

    YexTerminateDao();
    auto closes = DaoStandin::CallsOf(L"Workspace.Close");
    // The order in which the two workspaces are closed isn't part of what is checked, so the calls
    // are sorted before the comparison.
    std::sort(closes.begin(), closes.end());
    CHECK(closes == std::vector<std::wstring>{L"Workspace.Close one", L"Workspace.Close two"});
    // The C++ object outlives the engine's workspace and has to know that it is closed.
    CHECK_FALSE(first.IsOpen());
    CHECK(YexGetDaoState()->m_mapWorkspaces.IsEmpty());
    CHECK(YexGetDaoEngine() == nullptr);
    CHECK((Application().m_pfnDatabaseTermination == nullptr));

    DaoStandin::ClearCalls();
    // The hook is put back by hand to show that a second termination, with no engine left, makes
    // no engine call and still clears the hook.
    Application().m_pfnDatabaseTermination = &YexTerminateDao;
    YexTerminateDao();
    CHECK(DaoStandin::Calls().empty());
    CHECK((Application().m_pfnDatabaseTermination == nullptr));
}

TEST_CASE("a module built for the first engine generation uses the first engine's call forms")
{
    const EngineScope engine;
    // One below the threshold is the highest version that still counts as the first generation.
    // The state is declared before its guard, so it is still alive when the guard is destroyed.
    YEX_MODULE_STATE older(false, DefWindowProcW, DaoLaterGenerationVersion - 1);
    const YEX_MODULE_STATE_GUARD installed(&older);
    CHECK_FALSE(YexIsLaterDaoGeneration());
    DaoStandin::ClearCalls();
    CHECK(std::wstring(CDaoWorkspace::GetVersion()) == L"3.6");
    // Asking for the version was enough to start the engine, as the call list was cleared just
    // before.
    CHECK(DaoStandin::CallsOf(L"Engine.Create") ==
          std::vector<std::wstring>{L"Engine.Create first"});
    {
        CDaoWorkspace workspace;
        workspace.Open();
        workspace.BeginTrans();
        workspace.CommitTrans();
        CHECK(DaoStandin::CallsOf(L"Workspace.CommitTrans") ==
              std::vector<std::wstring>{L"Workspace.CommitTrans without options"});

        CDaoDatabase database(&workspace);
        database.Create(L"old.mdb", L"");
        CDaoTableDef table(&database);
        table.Create(L"Items");
        CDaoFieldInfo name;
        name.m_strName = L"Name";
        name.m_nType = DaoTest::FieldText;
        name.m_strDefaultValue = L"none";
        table.CreateField(name);
        CDaoIndexFieldInfo descending;
        descending.m_strName = L"Name";
        descending.m_bDescending = TRUE;
        CDaoIndexInfo index;
        index.m_strName = L"ByName";
        // The index info only points at the field info, so descending has to live until
        // CreateIndex has returned.
        index.m_pFieldInfos = &descending;
        index.m_nFields = 1;
        index.m_bPrimary = index.m_bUnique = index.m_bClustered = FALSE;
        index.m_bIgnoreNulls = index.m_bRequired = FALSE;
        table.CreateIndex(index);
        table.Append();
        CHECK(DaoStandin::CallsOf(L"Field.put_DefaultValue") ==
              std::vector<std::wstring>{L"Field.put_DefaultValue text Name"});

        CDaoFieldInfo read;
        table.GetFieldInfo(0, read, YEX_DAO_ALL_INFO);
        CHECK(std::wstring(read.m_strDefaultValue) == L"none");
        CDaoIndexInfo readIndex;
        table.GetIndexInfo(0, readIndex, YEX_DAO_PRIMARY_INFO);
        REQUIRE(readIndex.m_nFields == 1);
        CHECK(readIndex.m_pFieldInfos[0].m_bDescending);
    }
    // The workspace, database and table objects are gone with their block, while the older module
    // state is still installed, so termination also runs under the first generation.
    YexTerminateDao();
    CHECK(YexGetDaoEngine() == nullptr);
}
