// DAO record sets: opening on a table, a query or a statement, closing and querying again.
#include <corvexwin/db/dao_exchange.h>
#include <corvexwin/db/dao_recordset.h>

#include "dao_calls.h"

#include <cwchar>
#include <memory>

namespace Ryk {

// Opens a record set on a table, a query or a statement, or on a definition that the application
// already holds, and closes or runs it again. The three Open methods settle type and options in
// BeginOpen, obtain the engine's record set and meet in FinishOpen, which binds the columns and
// fetches the first row. Bits in m_nStatus record whether the database, the table definition and
// the query definition belong to the set, and the cleanup deletes just what those bits name. Close
// gives up the definitions but keeps the database for a later Open.
YEX_DEFINE_CLASS(CDaoRecordset)

namespace {

/// The beginnings that mark a statement; anything else is taken for a table or query name.
constexpr const wchar_t* StatementStarts[] = {L"SELECT ", L"PARAMETERS ", L"TRANSFORM ", L"TABLE "};

// The comparison ignores case and includes the blank after the word. "select * from Orders" is a
// statement, while "Selections" is a name because its seventh character is not a blank.
bool IsStatement(const CString& sql)
{
    for (const wchar_t* start : StatementStarts) {
        const int length = lstrlenW(start);
        if (sql.GetLength() >= length && _wcsnicmp(sql, start, length) == 0)
            return true;
    }
    return false;
}

// Filter and sort are given without their keywords: "Qty > 5" and "Name" add " WHERE Qty > 5 ORDER
// BY Name". The text goes at the very end, so a statement that has its own WHERE clause needs an
// empty filter.
void AppendFilterAndSort(CString& sql, const CString& filter, const CString& sort)
{
    if (!filter.IsEmpty()) {
        sql += L" WHERE ";
        sql += filter;
    }
    if (!sort.IsEmpty()) {
        sql += L" ORDER BY ";
        sql += sort;
    }
}

} // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* database) : m_pDatabase(database) {}

CDaoRecordset::~CDaoRecordset()
{
    // The set is closed before its database, because Close still removes the set from the
    // database's map.
    if (m_bOpen)
        YexCloseQuietly(*this);
    if (m_nStatus & OwnsDatabaseBit) {
        m_nStatus &= ~OwnsDatabaseBit;
        YexCloseQuietly(*m_pDatabase);
        delete std::exchange(m_pDatabase, nullptr);
    }
}

void CDaoRecordset::ReleaseOwnedDatabase()
{
    if (!(m_nStatus & OwnsDatabaseBit))
        return;
    // Bit and pointer are cleared before the close, so a failure leaves no trace of the deleted
    // database in the set. Unlike in the destructor, that failure reaches the caller.
    m_nStatus &= ~OwnsDatabaseBit;
    // Deleted also when its close fails.
    const std::unique_ptr<CDaoDatabase> database(std::exchange(m_pDatabase, nullptr));
    database->Close();
}

// A database made here stays with the set and serves the next Open too. One supplied by the
// application is opened if need be but does not become the set's own.
void CDaoRecordset::AllocDatabase()
{
    if (!m_pDatabase) {
        m_pDatabase = new CDaoDatabase;
        m_pDatabase->m_nStatus |= CDaoDatabase::ImplicitBit;
        m_nStatus |= OwnsDatabaseBit;
    }
    if (!m_pDatabase->IsOpen())
        m_pDatabase->Open(GetDefaultDBName(), FALSE, FALSE, nullptr);
}

void CDaoRecordset::Open(int type, const wchar_t* sql, int options)
{
    if (m_bOpen)
        return;
    BeginOpen(type, options, SnapshotReadOnly);
    // Kept as given, because m_strSQL is rewritten while opening. Requery starts again from this
    // text; starting from the finished statement would append the filter twice.
    m_strRequerySQL = sql;
    m_strRequeryFilter = m_strFilter;
    m_strRequerySort = m_strSort;
    AllocDatabase();
    m_strSQL = sql;
    if (m_strSQL.IsEmpty())
        m_strSQL = GetDefaultSQL();
    if (type == DaoOpenTable)
        OpenOnTable(type, options);
    else
        OpenOnQuery(type, options);
    FinishOpen();
}

// Type and options are references, so the caller passes the settled values on to the engine.
// Adding the read-only option again when Requery reopens the set changes nothing.
void CDaoRecordset::BeginOpen(int& type, int& options, SnapshotOptions snapshot)
{
    if (type == DefaultType)
        type = m_nDefaultType;
    m_nOpenType = type;
    if (type == DaoOpenSnapshot && snapshot == SnapshotReadOnly)
        options |= DaoReadOnly;
    m_nOptions = options;
    m_cbFixedLengthFields = 0;
}

// A database that the set made before is its own; the definition's belongs to the application.
void CDaoRecordset::TakeDatabase(CDaoDatabase* database)
{
    // A definition may belong to the very database that the set made; releasing it then would
    // destroy the database under the definition.
    if (m_pDatabase != database)
        ReleaseOwnedDatabase();
    m_pDatabase = database;
}

// The definitions are deleted and forgotten also when closing one of them fails.
void CDaoRecordset::DeleteOwnedDefinitions()
{
    std::unique_ptr<CDaoTableDef> tableDef;
    std::unique_ptr<CDaoQueryDef> queryDef;
    if (m_nStatus & OwnsTableDefBit)
        tableDef.reset(std::exchange(m_pTableDef, nullptr));
    if (m_nStatus & OwnsQueryDefBit)
        queryDef.reset(std::exchange(m_pQueryDef, nullptr));
    // The bits go before either close can raise an error, so they never name a definition that is
    // already deleted.
    m_nStatus &= ~(OwnsTableDefBit | OwnsQueryDefBit);
    if (tableDef && tableDef->IsOpen())
        tableDef->Close();
    if (queryDef && queryDef->IsOpen())
        queryDef->Close();
}

// Any failure, of the engine or of the library, deletes the definition that the set made, so
// that no later open on an application's definition takes it for the set's own.
void CDaoRecordset::OpenOnTable(int type, int options)
{
    m_pTableDef = new CDaoTableDef(m_pDatabase);
    m_nStatus |= OwnsTableDefBit;
    try {
        // Here the text is a table's name and not a statement; GetSQL returns it in this form
        // afterwards.
        m_strSQL = YexStripBrackets(m_strSQL);
        m_pTableDef->Open(m_strSQL);
        DaoCheck(m_pTableDef->m_pDAOTableDef->OpenRecordset(DaoVarLong(type), DaoVarLong(options),
                                                            m_pDAORecordset.Receive()));
    } catch (...) {
        // A second failure during the cleanup must not replace the one being handled, which is
        // then thrown on.
        YexDropFailure([&] { DeleteOwnedDefinitions(); });
        throw;
    }
}

void CDaoRecordset::OpenOnQuery(int type, int options)
{
    m_pQueryDef = new CDaoQueryDef(m_pDatabase);
    m_nStatus |= OwnsQueryDefBit;
    try {
        if (IsStatement(m_strSQL))
            AppendFilterAndSort(m_strSQL, m_strFilter, m_strSort);
        else
            BuildSQL();
        // The order matters: the temporary query must exist before it takes its text, and the text
        // must declare the parameters before they are given values.
        m_pQueryDef->Open(nullptr);
        m_pQueryDef->SetSQL(m_strSQL);
        if (m_nParams > 0)
            BindParameters();
        DaoCheck(m_pQueryDef->m_pDAOQueryDef->_30_OpenRecordset(
            DaoVarLong(type), DaoVarLong(options), m_pDAORecordset.Receive()));
    } catch (...) {
        YexDropFailure([&] { DeleteOwnedDefinitions(); });
        throw;
    }
}

// Both exception families close the set: a misspelt column fails in the fetch as a DAO error.
void CDaoRecordset::FinishOpen()
{
    // The set counts as open and is enlisted before the first fetch, so a failure below is undone
    // by the same Close that ends a working set.
    m_bOpen = TRUE;
    m_pDatabase->m_mapRecordsets.SetAt(this, this);
    try {
        // The arrays made here are what the fetch in the next step hands to the engine.
        BindFields();
        GetDataAndFixupNulls();
        SetCursorAttributes();
    } catch (...) {
        YexCloseQuietly(*this);
        throw;
    }
}

// The definition stays the application's: no ownership bit is set, so Close forgets it without
// deleting it. The set's filter and sort are not applied. A closed definition raises an error even
// when the set is already open.
void CDaoRecordset::Open(CDaoQueryDef* queryDef, int type, int options)
{
    if (!queryDef->IsOpen())
        ThrowDaoException(YEX_DAO_ERROR_OBJECT_NOT_OPEN);
    if (m_bOpen)
        return;
    BeginOpen(type, options, SnapshotReadOnly);
    TakeDatabase(queryDef->m_pDatabase);
    m_pQueryDef = queryDef;
    if (m_nParams > 0)
        BindParameters();
    DaoCheck(m_pQueryDef->m_pDAOQueryDef->_30_OpenRecordset(DaoVarLong(type), DaoVarLong(options),
                                                            m_pDAORecordset.Receive()));
    FinishOpen();
}

void CDaoRecordset::Open(CDaoTableDef* tableDef, int type, int options)
{
    if (!tableDef->IsOpen())
        ThrowDaoException(YEX_DAO_ERROR_OBJECT_NOT_OPEN);
    if (m_bOpen)
        return;
    // Unlike the other two ways of opening, a snapshot on a table definition gets its options
    // unchanged.
    BeginOpen(type, options, SnapshotAsGiven);
    TakeDatabase(tableDef->m_pDatabase);
    m_pTableDef = tableDef;
    DaoCheck(m_pTableDef->m_pDAOTableDef->OpenRecordset(DaoVarLong(type), DaoVarLong(options),
                                                        m_pDAORecordset.Receive()));
    FinishOpen();
}

// On entry m_strSQL holds a table or query name, which is copied before the text is built in its
// place. The result has the form "PARAMETERS ...;SELECT ... FROM Orders WHERE ... ORDER BY ...".
void CDaoRecordset::BuildSQL()
{
    const CString name = m_strSQL;
    m_strSQL.Empty();
    if (m_nParams > 0)
        BuildParameterList();
    BuildSelectList();
    m_strSQL += L" FROM ";
    m_strSQL += name;
    AppendFilterAndSort(m_strSQL, m_strFilter, m_strSort);
}

void CDaoRecordset::BuildParameterList()
{
    m_strSQL += L"PARAMETERS ";
    // The exchange is made here and not through RunExchange because its parameter count is read
    // afterwards. With a count of 0 the text is emptied, which loses nothing since the list comes
    // first in it.
    CDaoFieldExchange exchange(CDaoFieldExchange::AddToParameterList, this);
    DoFieldExchange(&exchange);
    if (exchange.m_nParam > 0)
        m_strSQL += L";";
    else
        m_strSQL.Empty();
}

void CDaoRecordset::BuildSelectList()
{
    m_strSQL += L"SELECT ";
    RunExchange(CDaoFieldExchange::AddToSelectList);
}

// The column names are separate blocks and must be freed before the array that points to them.
// m_nFields must still be the number that BindFields used. The pointers become null, so a second
// Close finds nothing left.
void CDaoRecordset::FreeBindings()
{
    if (m_prgDaoColBindInfo) {
        for (int column = 0; column < m_nFields; ++column)
            Cvx::doFree(const_cast<wchar_t*>(m_prgDaoColBindInfo[column].columnID.lpwstr));
    }
    Cvx::doFree(std::exchange(m_prgDaoColBindInfo, nullptr));
    Cvx::doFree(std::exchange(m_pulColumnLengths, nullptr));
    Cvx::doFree(std::exchange(m_pbFieldFlags, nullptr));
    delete std::exchange(m_pMapFieldIndex, nullptr);
}

void CDaoRecordset::Close()
{
    if (m_bOpen)
        FreeCache();
    FreeBindings();
    m_pDAOIndexes.Reset();
    m_pDAOFields.Reset();
    m_pICDAORecordsetGetRows.Reset();
    SCODE status = S_OK;
    if (m_pDAORecordset) {
        status = m_pDAORecordset->Close();
        m_pDAORecordset.Reset();
    }
    // The definitions go after the record set that was opened from them. Those of the application
    // are merely forgotten in the next two lines.
    DeleteOwnedDefinitions();
    m_pTableDef = nullptr;
    m_pQueryDef = nullptr;
    m_bOpen = FALSE;
    // A set that was never opened has no database to leave.
    if (m_pDatabase)
        m_pDatabase->m_mapRecordsets.RemoveKey(this);
    DaoCheck(status);
}

void CDaoRecordset::Requery()
{
    const bool ownQuery = (m_nStatus & OwnsQueryDefBit) != 0;
    // A changed filter or sort alters the statement itself, so the set is closed and opened anew.
    // Sets on a table or on the application's query skip this and run again as they are.
    if (ownQuery && (m_strFilter != m_strRequeryFilter || m_strSort != m_strRequerySort)) {
        // A copy is needed because Open assigns m_strRequerySQL from the very text it is given.
        const CString sql = m_strRequerySQL;
        const int type = m_nOpenType;
        const int options = m_nOptions;
        Close();
        Open(type, sql, options);
        return;
    }
    // The parameters are sent again, so that values changed since the last run count in this one.
    if (m_nParams > 0)
        BindParameters();
    if (m_pQueryDef) {
        // The plain VARIANT borrows the interface pointer without adding a reference, and for that
        // reason it must not be cleared.
        VARIANT queryDef{};
        queryDef.vt = VT_DISPATCH;
        queryDef.pdispVal = m_pQueryDef->m_pDAOQueryDef.Get();
        DaoCheck(m_pDAORecordset->Requery(queryDef));
    } else {
        DaoCheck(m_pDAORecordset->Requery(DaoVarMissing()));
    }
    Refetch();
}

CString CDaoRecordset::GetDefaultDBName()
{
    return CString();
}

// Open asks for this when its own text is null or empty.
CString CDaoRecordset::GetDefaultSQL()
{
    return CString();
}

void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*) {}

void CDaoRecordset::ThrowDaoException(int libraryCode)
{
    YexThrowDaoException(libraryCode, S_OK);
}

// A target limits the operation to one member, as SetFieldNull does; the calls without one cover
// the whole set.
void CDaoRecordset::RunExchange(int operation, void* target)
{
    CDaoFieldExchange exchange(static_cast<UINT>(operation), this, target);
    DoFieldExchange(&exchange);
}

} // namespace Ryk
