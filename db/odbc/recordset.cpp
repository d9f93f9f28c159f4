/*
 * Opens, requeries and closes a set of rows on an ODBC statement. Open records the request,
 * obtains a statement and a database if needed, sets the cursor options, builds and executes the
 * SQL, and moves to the first row. Updatability starts from the caller's options and is narrowed
 * as the driver's abilities become known. Each set with a statement is listed in its database
 * under the Odbc lock, and Close takes it off that list. Failures are reported through
 * YexThrowDBException or as a CDBException thrown directly.
 */
#include <corvexwin/db/recordset.h>

#include <corvexwin/core/global_locks.h>
#include <corvexwin/db/db_exception.h>

#include "odbc_text.h"
#include "sql_states.h"

#include <corvex/exceptions.h>

namespace Ryk {

YEX_DEFINE_CLASS(CRecordset)

namespace {

constexpr SWORD VersionBytes = 30;

void Register(CDatabase* database, CRecordset* recordset)
{
    const CGlobalLockScope lock(GlobalLockId::Odbc);
    database->m_listRecordsets.AddTail(recordset);
}

void Unregister(CDatabase* database, CRecordset* recordset)
{
    const CGlobalLockScope lock(GlobalLockId::Odbc);
    // A set that is not in the list is ignored, so Close can run more than once.
    if (YEX_POSITION position = database->m_listRecordsets.Find(recordset))
        database->m_listRecordsets.RemoveAt(position);
}

/// The guard of a failed open or requery: a first row that arrived incomplete leaves the set open
/// on it, so that the other rows can still be reached.
void CloseUnlessOnRow(CRecordset& recordset)
{
    if (!recordset.IsRowIncomplete())
        recordset.Close();
}

} // namespace

// Takes a statement early when the database is already open. A failure is swallowed: m_hstmt stays
// null, and GetStatement tries again during Open.
CRecordset::CRecordset(CDatabase* database) : m_pDatabase(database)
{
    if (!database || !database->IsOpen())
        return;
    try {
        const RETCODE code = SQLAllocStmt(database->m_hdbc, &m_hstmt);
        if (!CRecordset::CheckResult(code)) {
            m_hstmt = SQL_NULL_HSTMT;
            YexThrowDBException(SQL_INVALID_HANDLE);
            return;
        }
        Register(database, this);
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> swallowed(caught);
    }
}

CRecordset::~CRecordset()
{
    try {
        // Close comes before the database is deleted, because it drops statements of that
        // connection and removes the set from the database's list.
        if (m_hstmt != SQL_NULL_HSTMT)
            CRecordset::Close();
        // m_bRecordsetDb marks a database that GetStatement created; one passed in by the
        // application is left alone.
        if (m_bRecordsetDb)
            delete m_pDatabase;
        m_pDatabase = nullptr;
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> swallowed(caught);
    }
}

BOOL CRecordset::Open(UINT openType, const wchar_t* sql, DWORD options)
{
    // Must come first: GetStatement and the cursor setup read the open type and options stored
    // here.
    SetOpenState(openType, sql, options);
    if (!GetStatement())
        return FALSE;
    try {
        OpenOnStatement();
    } catch (Cvx::CException*) {
        CloseUnlessOnRow(*this);
        throw;
    }
    return TRUE;
}

void CRecordset::SetOpenState(UINT openType, const wchar_t* sql, DWORD options)
{
    m_nOpenType = openType == useDefaultType ? m_nDefaultType : openType;
    // With neither option the set can append and update; appendOnly leaves only appending, and
    // readOnly alone allows neither.
    m_bAppendable = (options & appendOnly) || !(options & readOnly);
    m_bUpdatable = !(options & readOnly) && !(options & appendOnly);
    if (options & (noDirtyFieldCheck | useMultiRowFetch))
        m_bCheckCacheForDirtyFields = FALSE;
    if (m_nOpenType == forwardOnly && !(options & readOnly)) {
        options |= readOnly;
        // Makes OnSetOptions treat the set as more than a plain forward-only one, so that
        // bookmarks can still be turned on.
        if (options & useMultiRowFetch)
            options |= useExtendedFetch;
    }
    m_dwOptions = options;
    m_strRequerySQL = sql ? sql : L"";
    // Requery compares these copies with the current filter and sort to see whether the SQL must
    // be built again.
    m_strRequeryFilter = m_strFilter;
    m_strRequerySort = m_strSort;
}

BOOL CRecordset::GetStatement()
{
    // The constructor may already have allocated the statement and listed the set.
    if (m_hstmt != SQL_NULL_HSTMT)
        return TRUE;
    try {
        if (!m_pDatabase) {
            m_pDatabase = new CDatabase;
            m_bRecordsetDb = TRUE;
        }
        const CString connect = GetDefaultConnect();
        if (!m_pDatabase->IsOpen()) {
            // A snapshot that is not read-only is opened with the cursor library from the start.
            const BOOL snapshotOwnCursor = m_nOpenType == snapshot && !(m_dwOptions & readOnly);
            const BOOL cursorLibrary = m_bUseODBCCursorLib || snapshotOwnCursor;
            if (!m_pDatabase->Open(L"", FALSE, FALSE, connect, cursorLibrary))
                return FALSE;
            if (m_nOpenType == snapshot && !cursorLibrary) {
                UDWORD scroll = 0;
                SWORD length = 0;
                const RETCODE code = SQLGetInfo(m_pDatabase->m_hdbc, SQL_SCROLL_OPTIONS, &scroll,
                                                sizeof(scroll), &length);
                if (!CheckResult(code))
                    ThrowDBException(code);
                // The driver has no static cursor of its own, so the connection is opened again
                // with the cursor library. This can be learned only after connecting, hence the
                // second Open.
                if (!(scroll & SQL_SO_STATIC)) {
                    m_pDatabase->Close();
                    if (!m_pDatabase->Open(L"", FALSE, FALSE, connect, TRUE))
                        return FALSE;
                }
            }
        }
        const RETCODE code = SQLAllocStmt(m_pDatabase->m_hdbc, &m_hstmt);
        if (!CheckResult(code)) {
            // Keeps Close from dropping a handle that was never allocated.
            m_hstmt = SQL_NULL_HSTMT;
            ThrowDBException(SQL_INVALID_HANDLE);
        }
        Register(m_pDatabase, this);
    } catch (Cvx::CException*) {
        // The application's database stays the set's, for the next Open.
        if (m_bRecordsetDb) {
            delete m_pDatabase;
            m_pDatabase = nullptr;
            m_bRecordsetDb = FALSE;
        }
        throw;
    }
    return TRUE;
}

void CRecordset::OpenOnStatement()
{
    OnSetOptions(m_hstmt);
    // The counts may be known before the query runs or only after DescribeColumns. The status
    // arrays are allocated once, at whichever point the counts are first known.
    const BOOL allocatedEarly = m_nFields != 0 || m_nParams != 0;
    if (allocatedEarly)
        AllocStatusArrays();
    BuildSQL(m_strRequerySQL.IsEmpty() ? nullptr : static_cast<const wchar_t*>(m_strRequerySQL));
    PrepareAndExecute();
    DescribeColumns();
    AllocRowset();
    if (!allocatedEarly && (m_nFields != 0 || m_nParams != 0))
        AllocStatusArrays();
    BeforeBindFields();
    Move(1, SQL_FETCH_NEXT);
    // For an empty result Move leaves m_bEOF TRUE, so both flags are TRUE; with a row, both are
    // FALSE.
    m_bBOF = m_bEOF;
}

void CRecordset::AllocRowset()
{
    if (m_dwOptions & useMultiRowFetch) {
        // Multi-row fetching leaves the status array to SetRowsetSize; otherwise a single zeroed
        // entry serves.
        SetRowsetSize(m_dwRowsetSize);
        return;
    }
    delete[] m_rgRowStatus;
    m_rgRowStatus = new WORD[1]();
    m_dwRowsetSize = 1;
}

void CRecordset::FreeRowset()
{
    delete[] m_rgRowStatus;
    m_rgRowStatus = nullptr;
    // Buffers that the caller allocated are not freed here. m_dwRowsetAllocated is tested before
    // it is reset, and a zero means that there is nothing to free.
    if ((m_dwOptions & useMultiRowFetch) && !(m_dwOptions & userAllocMultiRowBuffers) &&
        m_dwRowsetAllocated != 0)
        FreeRowBuffers();
    m_dwRowsetAllocated = 0;
}

void CRecordset::OnSetOptions(HSTMT statement)
{
    m_pDatabase->OnSetOptions(statement);
    const BOOL forwardOnlyPlain = m_nOpenType == forwardOnly && !(m_dwOptions & useExtendedFetch);
    // A plain forward-only set needs no cursor options. With useExtendedFetch it can still get
    // bookmarks below, but returns before SetCursorOptions.
    if (forwardOnlyPlain)
        return;
    // Bookmarks are turned on only if the driver keeps them valid while scrolling.
    if ((m_dwOptions & useBookmarks) && (m_pDatabase->m_dwBookmarkAttributes & SQL_BP_SCROLL)) {
        const RETCODE code = SQLSetStmtOption(statement, SQL_USE_BOOKMARKS, SQL_UB_ON);
        if (!CheckResult(code))
            ThrowDBException(code, statement);
    }
    if (m_nOpenType == forwardOnly)
        return;
    SetCursorOptions();
}

void CRecordset::SetCursorOptions()
{
    UWORD hasExtendedFetch = FALSE;
    RETCODE code =
        SQLGetFunctions(m_pDatabase->m_hdbc, SQL_API_SQLEXTENDEDFETCH, &hasExtendedFetch);
    if (!CheckResult(code))
        ThrowDBException(code);
    m_bScrollable = hasExtendedFetch;
    // Without SQLExtendedFetch the set cannot scroll or update, and the statement keeps its
    // default cursor.
    if (!m_bScrollable) {
        m_bUpdatable = FALSE;
        return;
    }
    char version[VersionBytes] = {};
    SWORD length = 0;
    SQLGetInfo(m_pDatabase->m_hdbc, SQL_ODBC_VER, version, VersionBytes, &length);
    // The version reads like "02.50": "01.00" is refused, "02.00" and later pass.
    if (version[0] == '0' && version[1] < '2')
        ThrowDBException(YEX_SQL_ERROR_ODBC_V2_REQUIRED);
    const UDWORD cursorType = ChooseCursorType();
    // Must run before SetConcurrency, which reads the m_bUpdatable flag that this call may clear.
    ChooseUpdateMethod();
    SetConcurrency();
    code = SQLSetStmtOption(m_hstmt, SQL_CURSOR_TYPE, cursorType);
    if (!CheckResult(code))
        ThrowDBException(code);
    code = SQLSetStmtOption(m_hstmt, SQL_CONCURRENCY, m_dwConcurrency);
    if (!CheckResult(code))
        ThrowDBException(code);
}

// Maps the open type to a cursor type after checking that the driver offers it. A missing type
// raises an error instead of falling back to another one.
UDWORD CRecordset::ChooseCursorType()
{
    UDWORD scroll = 0;
    SWORD length = 0;
    const RETCODE code =
        SQLGetInfo(m_pDatabase->m_hdbc, SQL_SCROLL_OPTIONS, &scroll, sizeof(scroll), &length);
    if (!CheckResult(code))
        ThrowDBException(code);
    switch (m_nOpenType) {
    case dynaset:
        if (!(scroll & SQL_SO_KEYSET_DRIVEN))
            ThrowDBException(YEX_SQL_ERROR_DYNASET_NOT_SUPPORTED);
        return SQL_CURSOR_KEYSET_DRIVEN;
    case dynamic:
        if (!(scroll & SQL_SO_DYNAMIC))
            ThrowDBException(YEX_SQL_ERROR_DYNAMIC_CURSOR_NOT_SUPPORTED);
        return SQL_CURSOR_DYNAMIC;
    case snapshot:
        if (!(scroll & SQL_SO_STATIC))
            ThrowDBException(YEX_SQL_ERROR_SNAPSHOT_NOT_SUPPORTED);
        return SQL_CURSOR_STATIC;
    default:
        return SQL_CURSOR_STATIC;
    }
}

// Prefers SQLSetPos over positioned SQL when the driver supports both. With neither, updating is
// turned off while m_bAppendable stays as it was.
void CRecordset::ChooseUpdateMethod()
{
    if (m_pDatabase->m_dwUpdateOptions & YEX_SQL_SETPOSUPDATES)
        m_bUseUpdateSQL = FALSE;
    else if (m_pDatabase->m_dwUpdateOptions & YEX_SQL_POSITIONEDSQL)
        m_bUseUpdateSQL = TRUE;
    else
        m_bUpdatable = FALSE;
}

void CRecordset::SetConcurrency()
{
    // Read-only stands unless a case below finds something better. A pessimistic set on a driver
    // without locks therefore stays read-only, while an optimistic one tries row versions, then
    // values, then locks.
    m_dwConcurrency = SQL_CONCUR_READ_ONLY;
    if (!(m_bUpdatable || m_bAppendable) || !m_pDatabase->m_bUpdatable)
        return;
    SWORD length = 0;
    const RETCODE code = SQLGetInfo(m_pDatabase->m_hdbc, SQL_SCROLL_CONCURRENCY,
                                    &m_dwDriverConcurrency, sizeof(m_dwDriverConcurrency), &length);
    if (!CheckResult(code))
        ThrowDBException(code);
    if (m_nLockMode == pessimistic) {
        if (m_dwDriverConcurrency & SQL_SCCO_LOCK)
            m_dwConcurrency = SQL_CONCUR_LOCK;
    } else if (m_dwDriverConcurrency & SQL_SCCO_OPT_ROWVER) {
        m_dwConcurrency = SQL_CONCUR_ROWVER;
    } else if (m_dwDriverConcurrency & SQL_SCCO_OPT_VALUES) {
        m_dwConcurrency = SQL_CONCUR_VALUES;
    } else if (m_dwDriverConcurrency & SQL_SCCO_LOCK) {
        m_dwConcurrency = SQL_CONCUR_LOCK;
    }
}

void CRecordset::PrepareAndExecute()
{
    std::string text = ToDriverText(m_strSQL);
    // Each refusal that LowerConcurrency accepts leads to another try with less concurrency. The
    // longest path is ROWVER, LOCK, READ_ONLY, so there are at most three tries.
    for (;;) {
        const BOOL direct = m_dwOptions & executeDirect;
        RETCODE code = UntilDone([&] {
            return direct ? SQLExecDirect(m_hstmt, DriverChars(text), SQL_NTS)
                          : SQLPrepare(m_hstmt, DriverChars(text), SQL_NTS);
        });
        if (CheckResult(code)) {
            if (!direct) {
                // Only a refused prepare or direct execution is retried; an error from SQLExecute
                // is raised at once.
                code = UntilDone([&] { return SQLExecute(m_hstmt); });
                if (!CheckResult(code))
                    ThrowDBException(code);
            }
            m_nOpen = open;
            // The driver may have replaced the requested concurrency with another, so the value in
            // force is read back, and a read-only cursor turns off updates and appends.
            if (code == SQL_SUCCESS_WITH_INFO) {
                UDWORD concurrency = 0;
                const RETCODE asked = SQLGetStmtOption(m_hstmt, SQL_CONCURRENCY, &concurrency);
                if (!CheckResult(asked))
                    ThrowDBException(asked);
                if (concurrency == SQL_CONCUR_READ_ONLY) {
                    m_bUpdatable = FALSE;
                    m_bAppendable = FALSE;
                }
            }
            return;
        }
        auto* refusal = new CDBException(code);
        // The queue belongs to the statement, so it is read before Close drops the handle.
        refusal->FillFromErrorQueue(m_pDatabase, m_hstmt);
        if (!LowerConcurrency(refusal)) {
            // The caller's guard takes base-library exceptions only, so close here.
            Close();
            throw refusal;
        }
        refusal->Delete();
        const RETCODE lowered = SQLSetStmtOption(m_hstmt, SQL_CONCURRENCY, m_dwConcurrency);
        if (!CheckResult(lowered))
            ThrowDBException(lowered);
    }
}

// Picks the next lower concurrency if the refusal carries the NotCapable state, and returns FALSE
// when there is nothing left to lower or the error is another one. PrepareAndExecute must then set
// the new value on the statement.
BOOL CRecordset::LowerConcurrency(CDBException* refusal)
{
    if (m_dwConcurrency == SQL_CONCUR_READ_ONLY ||
        refusal->m_strStateNativeOrigin.Find(SqlStates::NotCapable) < 0)
        return FALSE;
    const BOOL optimistic =
        m_dwConcurrency == SQL_CONCUR_ROWVER || m_dwConcurrency == SQL_CONCUR_VALUES;
    if (optimistic && (m_dwDriverConcurrency & SQL_SCCO_LOCK)) {
        m_dwConcurrency = SQL_CONCUR_LOCK;
        return TRUE;
    }
    m_dwConcurrency = SQL_CONCUR_READ_ONLY;
    m_bUpdatable = FALSE;
    m_bAppendable = FALSE;
    return TRUE;
}

void CRecordset::Close()
{
    m_strCursorName.Empty();
    ForgetSavedRows();
    // The cached values are reached through m_rgFieldInfos, so they are freed before
    // FreeFieldInfos.
    if (m_rgFieldInfos && m_nFields != 0 && m_bCheckCacheForDirtyFields)
        FreeDataCache();
    FreeRowset();
    m_nEditMode = noMode;
    FreeFieldInfos();
    FreeProxies();
    m_strBulkColumns.Empty();
    for (HSTMT* statement : {&m_hstmt, &m_hstmtUpdate}) {
        // Handles are set to null after dropping, so a second Close does not drop them again.
        if (*statement != SQL_NULL_HSTMT)
            SQLFreeStmt(*statement, SQL_DROP);
        *statement = SQL_NULL_HSTMT;
    }
    // The database stays attached and open, so the set can be opened again on it.
    if (m_pDatabase)
        Unregister(m_pDatabase, this);
    m_nOpen = closed;
    m_bBOF = TRUE;
    m_bEOF = TRUE;
    m_bDeleted = FALSE;
    m_bRowIncomplete = FALSE;
    m_bAppendable = FALSE;
    m_bUpdatable = FALSE;
    m_bScrollable = FALSE;
    m_bRebindParams = FALSE;
    m_bLongBinaryColumns = FALSE;
    m_nLockMode = optimistic;
    m_nFieldsBound = 0;
    m_nResultCols = -1;
}

BOOL CRecordset::Requery()
{
    m_bRowIncomplete = FALSE;
    try {
        // Directly executed SQL was not prepared, so there is nothing to execute again.
        if (m_dwOptions & executeDirect)
            return FALSE;
        if (m_strFilter != m_strRequeryFilter || m_strSort != m_strRequerySort) {
            // Copied because SetOpenState assigns m_strRequerySQL from the pointer given to Open,
            // which should not point into that same string.
            const CString sql = m_strRequerySQL;
            const DWORD options = m_dwOptions & ~firstBulkAdd;
            Close();
            return Open(m_nOpenType, sql.IsEmpty() ? nullptr : static_cast<const wchar_t*>(sql),
                        options);
        }
        // SQL_CLOSE ends the cursor but keeps the prepared statement and its bindings for the
        // SQLExecute below.
        SQLFreeStmt(m_hstmt, SQL_CLOSE);
        m_nOpen = closed;
        // The rows are read again, with what the set wrote.
        ForgetSavedRows();
        if (m_bRebindParams)
            RebindParams(m_hstmt);
        const RETCODE code = UntilDone([&] { return SQLExecute(m_hstmt); });
        if (!CheckResult(code))
            ThrowDBException(code);
        m_nOpen = open;
        // The position must be reset before Move, since the new cursor stands before its first
        // row.
        StartBeforeFirstRow();
        Move(1, SQL_FETCH_NEXT);
        m_bBOF = m_bEOF;
    } catch (Cvx::CException*) {
        CloseUnlessOnRow(*this);
        throw;
    }
    return TRUE;
}

// Answers from m_nOpen if it can, else asks the driver for the column count. No columns or the
// NotExecuted state mean FALSE, and other errors are thrown.
BOOL CRecordset::IsOpen() const
{
    if (m_hstmt == SQL_NULL_HSTMT)
        return FALSE;
    if (m_nOpen == open)
        return TRUE;
    SWORD columns = 0;
    const RETCODE code = UntilDone([&] { return SQLNumResultCols(m_hstmt, &columns); });
    if (CheckResult(code))
        return columns != 0;
    auto* refusal = new CDBException(code);
    refusal->FillFromErrorQueue(m_pDatabase, m_hstmt);
    if (refusal->m_strStateNativeOrigin.Find(SqlStates::NotExecuted) >= 0) {
        refusal->Delete();
        return FALSE;
    }
    throw refusal;
}

CString CRecordset::GetDefaultConnect()
{
    return L"ODBC;";
}

CString CRecordset::GetDefaultSQL()
{
    return CString();
}

void CRecordset::ExchangeFields(COdbcFieldExchange*) {}

void CRecordset::ExchangeBulkFields(COdbcFieldExchange*) {}

BOOL CRecordset::CheckResult(RETCODE returnCode) const
{
    // SQL_NEED_DATA and SQL_NO_DATA_FOUND pass too, so a caller that must tell them from success
    // has to test for them itself.
    return returnCode == SQL_SUCCESS || returnCode == SQL_SUCCESS_WITH_INFO ||
           returnCode == SQL_NEED_DATA || returnCode == SQL_NO_DATA_FOUND;
}

void CRecordset::BeforeBindFields() {}

void CRecordset::ThrowDBException(RETCODE returnCode, HSTMT statement)
{
    // Without a statement of its own the error is read from m_hstmt; pass the handle when another
    // statement failed.
    YexThrowDBException(returnCode, m_pDatabase, statement != SQL_NULL_HSTMT ? statement : m_hstmt);
}

DWORD CRecordset::GetLongBinaryFetchSize(DWORD size)
{
    // Doubles the size: 1000 bytes become 2000.
    return size * 2;
}

DWORD CRecordset::GetLongBinaryGrowSize(DWORD size)
{
    return size * 2;
}

void CRecordset::Cancel()
{
    // Both statements are cancelled, since either may be the one still running.
    SQLCancel(m_hstmt);
    if (m_hstmtUpdate != SQL_NULL_HSTMT)
        SQLCancel(m_hstmtUpdate);
}

} // namespace Ryk
