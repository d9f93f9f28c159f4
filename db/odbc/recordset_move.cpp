/*
 * Moves the cursor of a recordset and keeps its position, row count and end flags in step with it.
 * Move checks that the step is allowed, fetches once or walks past deleted rows, then updates the
 * position and runs Fixups on the new row. Errors leave as exceptions, but a row that came with a
 * warning is finished before the exception goes on. The rowset, locking and bookmark functions
 * work on the same statement, and SetBookmark goes through Move. The record number is zero-based
 * and may be unknown, and the count is the highest row seen until the end has been met.
 */
#include <corvexwin/db/recordset.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/db/db_exception.h>
#include <corvexwin/db/db_variant.h>

#include "odbc_text.h"
#include "sql_states.h"

namespace Ryk {

namespace {

// Tells UpdateEnds which end a move without data ran into. In a set of five rows, absolute row 10
// lies past the end and absolute row -10 before the start.
BOOL MovesForward(WORD fetchType, long rows)
{
    if (fetchType == SQL_FETCH_NEXT)
        return TRUE;
    return (fetchType == SQL_FETCH_RELATIVE || fetchType == SQL_FETCH_ABSOLUTE) && rows >= 0;
}

/// Whether the move walks over rows, past the deleted ones of a set that skips them: a move to a
/// given row does not, nor one by no rows, which reads the current row again.
BOOL WalksRows(WORD fetchType, long rows)
{
    switch (fetchType) {
    case SQL_FETCH_ABSOLUTE:
    case SQL_FETCH_BOOKMARK:
        return FALSE;
    case SQL_FETCH_RELATIVE:
        return rows != 0;
    default:
        return TRUE;
    }
}

/// Fetches, then finishes the move with the fetch's result. A row whose warning the check raised
/// is still the row that the cursor stands on: the move is finished on it before the warning goes
/// on, so that the position and the fields agree with the cursor, and an edit cannot reach
/// another row.
template <class Fetch, class Finish>
void FinishOnFetchedRow(const CRecordset& recordset, const Fetch& fetch, const Finish& finish)
{
    RETCODE code = SQL_SUCCESS;
    try {
        code = fetch();
    } catch (Cvx::CException* raised) {
        // Other errors fetched no usable row, so the position is left unfinished for them.
        if (recordset.IsRowIncomplete()) {
            // Ends the warning should finishing raise an error of its own.
            CCaught<Cvx::CException> warning(raised);
            // The fetch threw before its code could be returned, so the code that goes with an
            // incomplete row is passed instead.
            finish(SQL_SUCCESS_WITH_INFO);
            // The rethrow below passes on this same exception object, so the guard has to give it
            // up first.
            warning.release();
        }
        throw;
    }
    finish(code);
}

} // namespace

// The order matters: binding comes before the first fetch, and the flags of the old row are
// dropped before the new one arrives. m_nFieldsBound is 0 before binding, negative when there is
// nothing to bind and positive otherwise.
void CRecordset::Move(long rows, WORD fetchType)
{
    if (m_nFieldsBound == 0)
        BindAtFirstMove();
    if (m_nFieldsBound > 0) {
        ClearFieldStatus();
        m_nEditMode = noMode;
    }
    ForgetFetchedRow();
    m_pShownSavedRow = nullptr;
    CheckMove(rows, fetchType);
    m_bFetchedRowShown = FALSE;
    // Cleared before the fetch because FinishOnFetchedRow reads it when an exception arrives. A
    // value left from an earlier row would make a failed move look like a row with a warning.
    m_bRowIncomplete = FALSE;
    const BOOL skipDeleted = (m_dwOptions & skipDeletedRecords) && WalksRows(fetchType, rows);
    FinishOnFetchedRow(
        *this,
        [&] {
            return skipDeleted ? FetchSkippingDeleted(fetchType, rows) : FetchOnce(fetchType, rows);
        },
        [&](RETCODE code) {
            UpdatePosition(code, fetchType, rows);
            // There is no row to fix up at either end, and bulk fetches are not fixed up here. A
            // walk past deleted rows may have done this work already, which m_bFetchedRowShown
            // reports.
            if (m_nFieldsBound > 0 && !m_bBOF && !m_bEOF && !(m_dwOptions & useMultiRowFetch) &&
                !m_bFetchedRowShown) {
                Fixups();
                ShowSavedRow();
            }
        });
}

void CRecordset::BindAtFirstMove()
{
    m_nFieldsBound = BindFieldsToColumns();
    // A recordset without fields is marked with -1, so that the next Move does not try to bind
    // again.
    if (m_nFieldsBound == 0)
        m_nFieldsBound = -1;
    if (m_nFieldsBound > 0 && m_bCheckCacheForDirtyFields)
        AllocDataCache();
    StartBeforeFirstRow();
}

// Both end flags are false although no row is current, because CheckMove takes both being true as
// an empty set and would refuse the first move.
void CRecordset::StartBeforeFirstRow() noexcept
{
    m_bBOF = FALSE;
    m_bEOF = FALSE;
    m_bEOFSeen = FALSE;
    m_bDeleted = FALSE;
    m_bRowIncomplete = FALSE;
    m_lCurrentRecord = BeforeFirstRecord;
    m_lRecordCount = 0;
}

// Both flags together mean an empty set, and no move is allowed from there. Stepping further past
// one end is refused too, except in a dynamic set, where rows may have appeared since.
void CRecordset::CheckMove(long rows, WORD fetchType) const
{
    if (!m_bScrollable && fetchType != SQL_FETCH_NEXT)
        YexThrowDBException(YEX_SQL_ERROR_RECORDSET_FORWARD_ONLY);
    const BOOL pastEnd =
        m_bEOF && (fetchType == SQL_FETCH_NEXT || (fetchType == SQL_FETCH_RELATIVE && rows > 0));
    const BOOL pastStart =
        m_bBOF && (fetchType == SQL_FETCH_PRIOR || (fetchType == SQL_FETCH_RELATIVE && rows < 0));
    if ((m_bBOF && m_bEOF) || (m_nOpenType != dynamic && (pastEnd || pastStart)))
        YexThrowDBException(YEX_SQL_ERROR_NO_DATA_FOUND);
}

RETCODE CRecordset::FetchOnce(WORD fetchType, long rows)
{
    RETCODE code;
    // SQLFetch only steps to the next row, so fetchType and rows have no effect on this path.
    if (m_nOpenType == forwardOnly && !(m_dwOptions & useExtendedFetch)) {
        code = UntilDone([&] { return SQLFetch(m_hstmt); });
        // This is set even when no row came; UpdateCurrentRecord ignores the count if there was no
        // data.
        m_dwRowsFetched = 1;
        m_bDeleted = FALSE;
    } else {
        UDWORD fetched = 0;
        code = UntilDone(
            [&] { return SQLExtendedFetch(m_hstmt, fetchType, rows, &fetched, m_rgRowStatus); });
        m_dwRowsFetched = fetched;
        // Only the first row of the rowset decides whether the position counts as deleted.
        m_bDeleted = m_rgRowStatus[0] == SQL_ROW_DELETED;
    }
    // Until the check accepts it, a row that came with a warning counts as incomplete.
    m_bRowIncomplete = code == SQL_SUCCESS_WITH_INFO;
    CheckFetchResult(code);
    m_bRowIncomplete = FALSE;
    return code;
}

// Relative moves are made in single steps so that deleted rows do not use up the distance. Moving
// by 3 over a live, a deleted and two live rows takes four fetches, with toPass going 3, 2, 2, 1,
// 0. Moves to the first or last row start with that fetch and then step inward until a live row
// turns up.
RETCODE CRecordset::FetchSkippingDeleted(WORD fetchType, long rows)
{
    WORD walk = fetchType;
    if (fetchType == SQL_FETCH_FIRST)
        walk = SQL_FETCH_NEXT;
    else if (fetchType == SQL_FETCH_LAST)
        walk = SQL_FETCH_PRIOR;
    else if (fetchType == SQL_FETCH_RELATIVE)
        walk = rows >= 0 ? SQL_FETCH_NEXT : SQL_FETCH_PRIOR;
    long toPass = fetchType == SQL_FETCH_RELATIVE ? (rows >= 0 ? rows : -rows) : 1;
    WORD type = fetchType == SQL_FETCH_RELATIVE ? walk : fetchType;
    // A row that the set itself deleted, where the cursor does not show that, is told by its
    // values: each row is fixed up and shown as the set saved it before it counts.
    const BOOL keptRows =
        m_nFieldsBound > 0 && !(m_dwOptions & useMultiRowFetch) && !m_listSavedRows.IsEmpty();
    RETCODE code;
    for (;;) {
        if (keptRows) {
            // Flags from a row that was passed over must not carry on to the next one.
            ClearFieldStatus();
            m_pShownSavedRow = nullptr;
            m_bFetchedRowShown = FALSE;
        }
        code = FetchOnce(type, 1);
        type = walk;
        if (code == SQL_NO_DATA_FOUND)
            break;
        if (keptRows && !m_bDeleted) {
            Fixups();
            ShowSavedRow();
            m_bFetchedRowShown = TRUE;
        }
        if (!m_bDeleted && --toPass <= 0)
            break;
    }
    return code;
}

void CRecordset::CheckFetchResult(RETCODE returnCode)
{
    if (returnCode == SQL_SUCCESS_WITH_INFO) {
        CDBException info(returnCode);
        // The object lives on the stack and serves only to read the driver's messages, so it must
        // not delete itself.
        info.m_nAutoDelete = FALSE;
        info.FillFromErrorQueue(m_pDatabase, m_hstmt);
        const BOOL longDataBySetPos =
            (m_pDatabase->m_dwUpdateOptions & YEX_SQL_SETPOSUPDATES) && m_bLongBinaryColumns;
        if (info.m_strStateNativeOrigin.Find(SqlStates::Truncated) >= 0) {
            // Truncation is accepted when long columns are updated through SQLSetPos. Warnings
            // other than truncation and row errors are accepted as well.
            if (!longDataBySetPos)
                ThrowDBException(YEX_SQL_ERROR_DATA_TRUNCATED);
        } else if (info.m_strStateNativeOrigin.Find(SqlStates::RowError) >= 0) {
            ThrowDBException(YEX_SQL_ERROR_ROW_FETCH);
        }
        return;
    }
    if (!CheckResult(returnCode))
        ThrowDBException(returnCode);
}

// The record number comes first because a move to the prior row still needs the old m_bEOF, which
// UpdateEnds overwrites.
void CRecordset::UpdatePosition(RETCODE returnCode, WORD fetchType, long rows)
{
    const BOOL noData = returnCode == SQL_NO_DATA_FOUND;
    UpdateCurrentRecord(noData, fetchType, rows);
    UpdateEnds(noData, fetchType, rows);
}

void CRecordset::UpdateCurrentRecord(BOOL noData, WORD fetchType, long rows)
{
    auto step = [&](long by) {
        if (m_lCurrentRecord != UnknownRecord && !noData)
            m_lCurrentRecord += by;
    };
    // The count grows only until the end has been seen, and only while the position is known.
    auto raiseCount = [&] {
        if (!noData && !m_bEOFSeen && m_lCurrentRecord != UnknownRecord)
            m_lRecordCount = std::max(m_lRecordCount, m_lCurrentRecord + 1);
    };
    switch (fetchType) {
    case SQL_FETCH_NEXT:
        step(static_cast<long>(m_dwRowsFetched));
        raiseCount();
        // With five rows read one by one, the position is 4 and the count 5. The next fetch finds
        // no data, 5 equals 4 + 1, and the count is known to be final.
        if (noData && m_lRecordCount == m_lCurrentRecord + 1)
            m_bEOFSeen = TRUE;
        break;
    case SQL_FETCH_FIRST:
        m_lCurrentRecord = noData ? UnknownRecord : 0;
        if (noData)
            m_lRecordCount = 0;
        break;
    case SQL_FETCH_LAST:
        if (noData) {
            m_lCurrentRecord = UnknownRecord;
            m_lRecordCount = 0;
        } else {
            // The last row has a known number only if the count is final.
            m_lCurrentRecord = m_bEOFSeen ? m_lRecordCount - 1 : UnknownRecord;
        }
        break;
    case SQL_FETCH_PRIOR:
        // From the end the last row is where the position already stands; a move before the
        // first row goes to -1, so that the next row counts as 0 again.
        if (!m_bEOF && m_lCurrentRecord != UnknownRecord)
            m_lCurrentRecord += rows;
        break;
    case SQL_FETCH_ABSOLUTE:
        if (noData)
            m_lCurrentRecord = UnknownRecord;
        else if (rows > 0)
            m_lCurrentRecord = rows - 1;
        else
            m_lCurrentRecord = m_bEOFSeen ? rows + m_lRecordCount : UnknownRecord;
        raiseCount();
        break;
    case SQL_FETCH_RELATIVE:
        step(rows);
        raiseCount();
        break;
    default:
        // A bookmark does not tell the row's number, so the position is unknown after such a move.
        m_lCurrentRecord = UnknownRecord;
        break;
    }
}

void CRecordset::UpdateEnds(BOOL noData, WORD fetchType, long rows)
{
    if (!noData) {
        m_bBOF = FALSE;
        m_bEOF = FALSE;
        return;
    }
    if (fetchType == SQL_FETCH_FIRST || fetchType == SQL_FETCH_LAST ||
        fetchType == SQL_FETCH_BOOKMARK) {
        // Finding nothing by these moves is recorded as an empty set, which CheckMove then refuses
        // to move in.
        m_bBOF = TRUE;
        m_bEOF = TRUE;
        return;
    }
    const BOOL forward = MovesForward(fetchType, rows);
    m_bEOF = forward;
    m_bBOF = !forward;
}

// Before opening, the size is only stored. Afterwards it matters only for bulk fetches, and
// buffers that are large enough are reused: with 100 rows allocated, a change to 20 and then to 80
// allocates nothing.
void CRecordset::SetRowsetSize(DWORD rows)
{
    if (m_nOpen != open) {
        m_dwRowsetSize = rows;
        return;
    }
    if (!(m_dwOptions & useMultiRowFetch))
        return;
    if (m_dwRowsetAllocated != 0 && m_dwRowsetAllocated >= rows) {
        m_dwRowsetSize = rows;
    } else {
        FreeRowset();
        // The driver fetches the stored size until a new one is set, so the status array is
        // never smaller than that.
        const DWORD entries = std::max(rows, m_dwRowsetSize);
        m_rgRowStatus = new WORD[entries]();
        if (!(m_dwOptions & userAllocMultiRowBuffers)) {
            m_dwRowsetSize = rows;
            AllocRowBuffers();
            m_dwRowsetAllocated = rows;
            // Before the first move the columns are not bound yet; that move binds them.
            if (m_nFieldsBound > 0)
                m_nFieldsBound = BindFieldsToColumns();
        }
    }
    const RETCODE code = SQLSetStmtOption(m_hstmt, SQL_ROWSET_SIZE, m_dwRowsetSize);
    if (!CheckResult(code))
        ThrowDBException(code);
}

// Returns FALSE when there is no further result set. The saved rows and the position belong to the
// old set and are dropped in either case.
BOOL CRecordset::FlushResultSet()
{
    const RETCODE code = UntilDone([&] { return SQLMoreResults(m_hstmt); });
    if (!CheckResult(code))
        YexThrowDBException(code, m_pDatabase, m_hstmt);
    ForgetSavedRows();
    StartBeforeFirstRow();
    return code != SQL_NO_DATA_FOUND;
}

void CRecordset::SetLockingMode(UINT mode)
{
    // Only pessimistic locking is checked with the driver. If exclusive locks are not offered, the
    // error leaves the former mode in place.
    if (mode == pessimistic) {
        UDWORD lockTypes = 0;
        SWORD length = 0;
        const RETCODE code =
            SQLGetInfo(m_pDatabase->m_hdbc, SQL_LOCK_TYPES, &lockTypes, sizeof(lockTypes), &length);
        if (!CheckResult(code) || !(lockTypes & SQL_LCK_EXCLUSIVE))
            ThrowDBException(YEX_SQL_ERROR_LOCK_MODE_NOT_SUPPORTED);
    }
    m_nLockMode = mode;
}

BOOL CRecordset::CanBookmark() const
{
    if (!(m_dwOptions & useBookmarks))
        return FALSE;
    if (m_nOpenType == forwardOnly && !(m_dwOptions & useExtendedFetch))
        return FALSE;
    return (m_pDatabase->m_dwBookmarkAttributes & SQL_BP_SCROLL) != 0;
}

RETCODE CRecordset::SetRowCursor(WORD row, WORD lock)
{
    return UntilDone([&] { return SQLSetPos(m_hstmt, row, SQL_POSITION, lock); });
}

RETCODE CRecordset::RefreshRow(WORD row, WORD lock)
{
    const RETCODE code = UntilDone([&] { return SQLSetPos(m_hstmt, row, SQL_REFRESH, lock); });
    // The refresh refills the bound buffers, so the fields have to be fixed up again. The code
    // itself goes back to the caller unchecked.
    if (m_nFieldsBound > 0 && !m_bBOF && !m_bEOF && !(m_dwOptions & useMultiRowFetch)) {
        Fixups();
        ShowSavedRow();
    }
    return code;
}

// Tests the same conditions as CanBookmark, but raises an error that tells a missing option from a
// cursor or driver that cannot keep bookmarks while scrolling.
void CRecordset::CheckBookmarks() const
{
    if (!(m_dwOptions & useBookmarks))
        YexThrowDBException(YEX_SQL_ERROR_BOOKMARKS_NOT_ENABLED);
    const BOOL plainForwardOnly = m_nOpenType == forwardOnly && !(m_dwOptions & useExtendedFetch);
    if (plainForwardOnly || !(m_pDatabase->m_dwBookmarkAttributes & SQL_BP_SCROLL))
        YexThrowDBException(YEX_SQL_ERROR_BOOKMARKS_NOT_SUPPORTED);
}

void CRecordset::GetBookmark(CDBVariant& bookmark)
{
    CheckBookmarks();
    // The variant has to hold a long before the driver writes into m_lVal, so other contents are
    // cleared first.
    if (bookmark.m_dwType != DBVT_LONG) {
        bookmark.Clear();
        bookmark.m_dwType = DBVT_LONG;
    }
    const RETCODE code = UntilDone([&] {
        // Column 0 is where ODBC keeps the bookmark of the current row.
        return SQLGetData(m_hstmt, 0, SQL_C_ULONG, &bookmark.m_lVal, sizeof(bookmark.m_lVal),
                          nullptr);
    });
    if (!CheckResult(code))
        ThrowDBException(code);
}

// Expects a bookmark filled by GetBookmark. Its value travels through Move as the row argument of
// the fetch, and deleted rows are not skipped on the way.
void CRecordset::SetBookmark(const CDBVariant& bookmark)
{
    CheckBookmarks();
    Move(bookmark.m_lVal, SQL_FETCH_BOOKMARK);
}

} // namespace Ryk
