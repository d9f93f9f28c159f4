/*
 * Adds, edits and deletes the current row, either with an SQL statement on a handle of its own or
 * with SQLSetPos on the cursor's handle. AddNew and Edit open a pending change by setting
 * m_nEditMode, and Update or CancelUpdate ends it; Delete needs no pending change and runs with
 * noMode, which the writing methods take to mean a delete. Both Update and Delete go through
 * CommonUpdate, which stages the saved row, writes, and then keeps or drops what it staged. A
 * write that throws leaves m_nEditMode as it was, so the change is still pending.
 */
#include <corvexwin/db/recordset.h>

#include <corvexwin/db/db_exception.h>
#include <corvexwin/db/long_binary.h>

#include "odbc_text.h"

#include <corvex/exceptions.h>

namespace Ryk {

namespace {

constexpr SWORD CursorNameBytes = 19;
constexpr wchar_t ValueSeparator[] = L",";
constexpr wchar_t WhereCurrentOf[] = L" WHERE CURRENT OF ";

} // namespace

void CRecordset::AddNew()
{
    if (m_dwOptions & useMultiRowFetch)
        return;
    if (!m_bAppendable)
        ThrowDBException(YEX_SQL_ERROR_RECORDSET_READONLY);
    // The cache must hold the current row before the members are cleared: CancelUpdate and
    // AfterUpdate load it back from there.
    StoreOrReloadForEdit();
    // A row kept by an abandoned Edit has to go, because KeepFetchedRow keeps nothing new while
    // one is held and the next edit would be remembered under the wrong values.
    ForgetFetchedRow();
    if (m_nFields != 0) {
        SetAllFieldsNull(nullptr, TRUE);
        // The new row starts with no field dirty, so an Update before the application changes a
        // field returns FALSE and writes nothing.
        SetFieldDirty(nullptr, FALSE);
    }
    m_nEditMode = addnew;
}

void CRecordset::Edit()
{
    if (m_dwOptions & useMultiRowFetch)
        return;
    if (!m_bUpdatable)
        ThrowDBException(YEX_SQL_ERROR_RECORDSET_READONLY);
    if (m_bBOF || m_bEOF || m_bDeleted)
        ThrowDBException(YEX_SQL_ERROR_NO_CURRENT_RECORD);
    // Pessimistic locking takes the row's lock now, before the application changes anything; this
    // call positions and locks but writes nothing.
    if ((m_nOpenType == dynaset || m_nOpenType == dynamic) && m_nLockMode == pessimistic) {
        const RETCODE code =
            UntilDone([&] { return SQLSetPos(m_hstmt, 1, SQL_POSITION, SQL_LOCK_EXCLUSIVE); });
        if (!CheckResult(code))
            ThrowDBException(code);
    }
    // Putting back a pending change comes first, so that KeepFetchedRow copies the values the
    // cursor gave and not half-edited ones.
    StoreOrReloadForEdit();
    KeepFetchedRow(YEX_SQL_SHOWSOWNUPDATES);
    m_nEditMode = edit;
}

// The cache holds the row as fetched: a pending edit or add is put back first.
void CRecordset::StoreOrReloadForEdit()
{
    if (!m_bCheckCacheForDirtyFields || m_nFields == 0)
        return;
    if (m_nEditMode != noMode)
        LoadFields();
    StoreFields();
}

BOOL CRecordset::Update()
{
    if (m_dwOptions & useMultiRowFetch)
        return FALSE;
    if (m_nEditMode != edit && m_nEditMode != addnew)
        ThrowDBException(YEX_SQL_ERROR_ILLEGAL_MODE);
    return CommonUpdate();
}

void CRecordset::Delete()
{
    if (m_dwOptions & useMultiRowFetch)
        return;
    // A pending edit or add must be ended first, since its mode would make CommonUpdate write that
    // change instead of deleting.
    if (m_nEditMode != noMode)
        ThrowDBException(YEX_SQL_ERROR_ILLEGAL_MODE);
    KeepFetchedRow(YEX_SQL_SHOWSOWNDELETES);
    CommonUpdate();
}

void CRecordset::CancelUpdate()
{
    if (m_dwOptions & useMultiRowFetch)
        return;
    if (m_nEditMode == noMode)
        return;
    m_nEditMode = noMode;
    ForgetFetchedRow();
    if (m_bCheckCacheForDirtyFields && m_nFields != 0)
        LoadFields();
}

BOOL CRecordset::CommonUpdate()
{
    if (m_nEditMode == addnew) {
        if (!m_bAppendable)
            ThrowDBException(YEX_SQL_ERROR_RECORDSET_READONLY);
    } else {
        if (!m_bUpdatable)
            ThrowDBException(YEX_SQL_ERROR_RECORDSET_READONLY);
        if (m_bBOF || m_bEOF || m_bDeleted)
            ThrowDBException(YEX_SQL_ERROR_NO_CURRENT_RECORD);
    }
    // A delete has no changed fields to ask for. For the other modes FALSE means that nothing was
    // written, and the edit or add stays pending.
    if (m_nEditMode != noMode && !IsFieldDirty(nullptr))
        return FALSE;
    // The row's stored values did not all arrive, so writing it back would cut them.
    if (m_nEditMode == edit && m_bRowIncomplete)
        ThrowDBException(YEX_SQL_ERROR_UPDATE_DELETE_FAILED);
    // An add replaces no row that the cursor has given, so there is nothing to remember.
    if (m_nEditMode != addnew)
        RememberSavedRow(m_nEditMode);
    try {
        WriteRow();
    } catch (...) {
        // The row was not written, so what was staged for it must not be shown by a later fetch.
        DropStagedRow();
        throw;
    }
    KeepStagedRow();
    // The row is already written here. A failure while the members and counts are brought up to
    // date is swallowed, since passing it on would tell the caller that the write had failed.
    try {
        AfterUpdate();
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> swallowed(caught);
    }
    if (m_bCheckCacheForDirtyFields && !(m_dwOptions & optimizeBulkAdd))
        SetFieldDirty(nullptr, FALSE);
    return TRUE;
}

void CRecordset::WriteRow()
{
    if (m_bUseUpdateSQL) {
        PrepareUpdateStatement();
        BuildUpdateSQL();
        ExecuteUpdateSQL();
    } else {
        UpdateBySetPos();
    }
}

void CRecordset::AfterUpdate()
{
    // The mode is reset before anything that can throw, so a failure below does not leave the set
    // in a finished edit or add.
    const int mode = m_nEditMode;
    m_nEditMode = noMode;
    if (mode == addnew) {
        m_bBOF = FALSE;
        m_bEOF = FALSE;
        // The position and count move only where the database object says that adds count and the
        // position is known. A count of -1 is left alone.
        if (m_pDatabase->m_bIncRecordCountOnAdd && m_lCurrentRecord >= 0) {
            if (m_lRecordCount != -1)
                ++m_lRecordCount;
            ++m_lCurrentRecord;
        }
        // The cursor still stands on the row that it stood on before the add.
        if (m_bCheckCacheForDirtyFields && m_nFields != 0)
            LoadFields();
        return;
    }
    // An edited row now holds what was written, so the members keep it.
    if (mode == edit)
        return;
    // With position 4 and count 10, a delete leaves 3 and 9. Neither is lowered once it is
    // negative, nor the count at 0.
    if (m_lCurrentRecord >= 0)
        --m_lCurrentRecord;
    if (m_lRecordCount > 0)
        --m_lRecordCount;
    // Until this flag is cleared, Edit and Delete on the row throw as if there were no current
    // record.
    m_bDeleted = TRUE;
    if (m_nFields != 0)
        SetAllFieldsNull(nullptr, TRUE);
}

// Makes the update handle ready for another statement, reusing the one at hand where the driver
// allows it. A bulk add returns with its parameters still bound, because the prepared INSERT may
// run again; BuildUpdateSQL resets them if it does not.
void CRecordset::PrepareUpdateStatement()
{
    if (m_hstmtUpdate != SQL_NULL_HSTMT) {
        if (CheckResult(SQLFreeStmt(m_hstmtUpdate, SQL_CLOSE))) {
            if (m_dwOptions & optimizeBulkAdd)
                return;
            if (CheckResult(SQLFreeStmt(m_hstmtUpdate, SQL_RESET_PARAMS)))
                return;
        }
        SQLFreeStmt(m_hstmtUpdate, SQL_DROP);
        m_hstmtUpdate = SQL_NULL_HSTMT;
        // The prepared INSERT went with the dropped handle. Without its column list
        // CanReuseBulkInsert answers FALSE and the statement is prepared anew.
        m_strBulkColumns.Empty();
    }
    const RETCODE code = SQLAllocStmt(m_pDatabase->m_hdbc, &m_hstmtUpdate);
    if (!CheckResult(code)) {
        // Cleared so that the next call does not take a failed allocation for a live handle.
        m_hstmtUpdate = SQL_NULL_HSTMT;
        YexThrowDBException(code, m_pDatabase, m_hstmtUpdate);
    }
}

// A prepared INSERT serves again only for an add of the same columns: anything else would run
// the earlier statement with this row's values.
BOOL CRecordset::CanReuseBulkInsert()
{
    if (!(m_dwOptions & optimizeBulkAdd) || m_nEditMode != addnew || m_strBulkColumns.IsEmpty())
        return FALSE;
    // The names pass collects the columns that this add would write, to be compared with those of
    // the prepared statement.
    CString columns;
    COdbcFieldExchange names(COdbcFieldExchange::Name, this);
    names.m_pstr = &columns;
    names.m_lpszSeparator = ValueSeparator;
    ExchangeFields(&names);
    return columns == m_strBulkColumns;
}

void CRecordset::BuildUpdateSQL()
{
    if (CanReuseBulkInsert()) {
        // The statement text stays as prepared; only this row's values are bound to its markers.
        ExchangePass(COdbcFieldExchange::Value, nullptr, m_hstmtUpdate);
        return;
    }
    if (m_dwOptions & optimizeBulkAdd) {
        SQLFreeStmt(m_hstmtUpdate, SQL_RESET_PARAMS);
        // While the statement is written, firstBulkAdd stands in for optimizeBulkAdd and makes
        // WriteUpdateSQL prepare it. The flags are changed back on success and on failure alike,
        // and ExecuteUpdateSQL then finds optimizeBulkAdd set and runs the prepared statement.
        m_dwOptions = (m_dwOptions & ~optimizeBulkAdd) | firstBulkAdd;
    }
    try {
        WriteUpdateSQL();
    } catch (...) {
        if (m_dwOptions & firstBulkAdd)
            m_dwOptions = (m_dwOptions & ~firstBulkAdd) | optimizeBulkAdd;
        throw;
    }
    if (m_dwOptions & firstBulkAdd)
        m_dwOptions = (m_dwOptions & ~firstBulkAdd) | optimizeBulkAdd;
}

void CRecordset::WriteUpdateSQL()
{
    COdbcFieldExchange exchange(COdbcFieldExchange::NameValue, this);
    exchange.m_pstr = &m_strUpdateSQL;
    exchange.m_lpszSeparator = ValueSeparator;
    exchange.m_hstmt = m_hstmtUpdate;
    m_strUpdateSQL.Empty();
    // Emptied for edits and deletes as well: preparing one of them replaces the INSERT on the
    // handle, so the next add must not count on it.
    m_strBulkColumns.Empty();
    switch (m_nEditMode) {
    case edit:
        m_strUpdateSQL = L"UPDATE " + m_strTableName + L" SET ";
        ExchangeFields(&exchange);
        // Overwrites the separator after the last assignment. CommonUpdate has already made sure
        // that some field is dirty.
        m_strUpdateSQL.SetAt(m_strUpdateSQL.GetLength() - 1, L' ');
        break;
    case addnew:
        WriteInsert(exchange);
        break;
    default:
        m_strUpdateSQL = L"DELETE FROM " + m_strTableName;
        break;
    }
    // The statement finds its row through the cursor's position and not through key values, so the
    // cursor must still stand on the row.
    if (m_nEditMode != addnew) {
        ReadCursorName();
        m_strUpdateSQL += WhereCurrentOf;
        m_strUpdateSQL += m_strCursorName;
    }
    m_pDatabase->ReplaceBracketQuotes(m_strUpdateSQL.GetBuffer(0));
    m_strUpdateSQL.ReleaseBuffer();
    if (m_dwOptions & firstBulkAdd) {
        std::string text = ToDriverText(m_strUpdateSQL);
        const RETCODE code =
            UntilDone([&] { return SQLPrepare(m_hstmtUpdate, DriverChars(text), SQL_NTS); });
        if (!CheckResult(code))
            ThrowDBException(code, m_hstmtUpdate);
    }
}

// The names pass writes the column list, and the values pass binds a marker for each.
void CRecordset::WriteInsert(COdbcFieldExchange& exchange)
{
    // For columns A and B the text grows to "INSERT INTO T (A,B," and then "INSERT INTO T (A,B)
    // VALUES (?,?,", and the last comma becomes the closing parenthesis.
    m_strUpdateSQL = L"INSERT INTO " + m_strTableName + L" (";
    const int namesStart = m_strUpdateSQL.GetLength();
    exchange.m_nOperation = COdbcFieldExchange::Name;
    ExchangeFields(&exchange);
    // Taken before the last separator is overwritten, because CanReuseBulkInsert compares it with
    // a list that still ends in one.
    if (m_dwOptions & firstBulkAdd)
        m_strBulkColumns = m_strUpdateSQL.Mid(namesStart);
    m_strUpdateSQL.SetAt(m_strUpdateSQL.GetLength() - 1, L')');
    m_strUpdateSQL += L" VALUES (";
    COdbcFieldExchange values(COdbcFieldExchange::Value, this);
    values.m_pstr = &m_strUpdateSQL;
    values.m_lpszSeparator = ValueSeparator;
    values.m_hstmt = m_hstmtUpdate;
    ExchangeFields(&values);
    m_strUpdateSQL.SetAt(m_strUpdateSQL.GetLength() - 1, L')');
}

void CRecordset::ReadCursorName()
{
    // The name is asked for once and then reused.
    if (!m_strCursorName.IsEmpty())
        return;
    char name[CursorNameBytes] = {};
    SWORD length = 0;
    const RETCODE code =
        SQLGetCursorName(m_hstmt, reinterpret_cast<SQLCHAR*>(name), CursorNameBytes, &length);
    if (!CheckResult(code))
        ThrowDBException(code);
    m_strCursorName = name;
}

void CRecordset::ExecuteUpdateSQL()
{
    RETCODE code;
    if (m_dwOptions & optimizeBulkAdd) {
        code = UntilDone([&] { return SQLExecute(m_hstmtUpdate); });
    } else {
        std::string text = ToDriverText(m_strUpdateSQL);
        code = UntilDone([&] { return SQLExecDirect(m_hstmtUpdate, DriverChars(text), SQL_NTS); });
    }
    if (!CheckResult(code))
        ThrowDBException(code, m_hstmtUpdate);
    // The driver still waits for values that were bound to be sent at execution; the statement is
    // not complete until they have gone.
    if (code == SQL_NEED_DATA)
        SendLongBinaryData(m_hstmtUpdate);
    SQLLEN rows = 0;
    // Exactly one row should have been affected. Where the driver cannot tell, or reports a
    // negative count, the write is accepted.
    if (CheckResult(SQLRowCount(m_hstmtUpdate, &rows))) {
        if (rows == 0)
            ThrowDBException(YEX_SQL_ERROR_NO_ROWS_AFFECTED);
        else if (rows > 1)
            ThrowDBException(YEX_SQL_ERROR_MULTIPLE_ROWS_AFFECTED);
    }
    m_strUpdateSQL.Empty();
}

void CRecordset::UpdateBySetPos()
{
    UWORD operation = SQL_DELETE;
    UWORD expected = SQL_ROW_DELETED;
    if (m_nEditMode == edit) {
        operation = SQL_UPDATE;
        expected = SQL_ROW_UPDATED;
    } else if (m_nEditMode == addnew) {
        operation = SQL_ADD;
        expected = SQL_ROW_ADDED;
    }
    // A delete sends no values, so its columns are neither bound nor unbound.
    const BOOL writesValues = m_nEditMode != noMode;
    if (writesValues)
        ExchangePass(COdbcFieldExchange::BindFieldForUpdate);
    const RETCODE code =
        UntilDone([&] { return SQLSetPos(m_hstmt, 1, operation, SQL_LOCK_NO_CHANGE); });
    if (!CheckResult(code))
        YexThrowDBException(code, m_pDatabase, m_hstmt);
    if (code == SQL_NEED_DATA)
        SendLongBinaryData(m_hstmt);
    // The call can succeed with a warning although the row was not written, so the row's own
    // status decides.
    if (code == SQL_SUCCESS_WITH_INFO && m_rgRowStatus[0] != expected)
        ThrowDBException(YEX_SQL_ERROR_UPDATE_DELETE_FAILED);
    if (writesValues)
        ExchangePass(COdbcFieldExchange::UnbindFieldForUpdate);
}

void CRecordset::SendLongBinaryData(HSTMT statement)
{
    void* value = nullptr;
    // SQLParamData names the next value that is due, here by the address of its CLongBinary. The
    // call after the last value completes the statement, and its result ends the loop.
    RETCODE code = UntilDone([&] { return SQLParamData(statement, &value); });
    BOOL first = TRUE;
    while (code == SQL_NEED_DATA) {
        auto* data = static_cast<CLongBinary*>(value);
        void* bytes = GlobalLock(data->m_hData);
        // An empty value may have no memory to lock; for any other length a failed lock means that
        // the bytes cannot be reached.
        if (!bytes && data->m_dwDataLength != 0) {
            Cancel();
            Cvx::ThrowMemoryException();
        }
        const RETCODE sent =
            UntilDone([&] { return SQLPutData(statement, bytes, data->m_dwDataLength); });
        // Unlocked before the result is looked at, so a refused value does not stay locked.
        GlobalUnlock(data->m_hData);
        if (!CheckResult(sent)) {
            code = sent;
            // Sends a refused value down the path below that also cancels, the same as a failure
            // before any value was sent.
            first = TRUE;
            break;
        }
        code = UntilDone([&] { return SQLParamData(statement, &value); });
        first = FALSE;
    }
    if (CheckResult(code))
        return;
    if (!first) {
        ThrowDBException(code, statement);
        return;
    }
    // The error is read before Cancel, because a further ODBC call on a handle discards the
    // diagnostics it holds.
    auto* refusal = new CDBException(code);
    refusal->FillFromErrorQueue(m_pDatabase, statement);
    Cancel();
    throw refusal;
}

} // namespace Ryk
