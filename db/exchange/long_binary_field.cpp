// The exchange of long binary members: read in growing pieces, sent at execution time.
#include "exchange_steps.h"

#include "../odbc/long_binary_block.h"
#include "../odbc/odbc_text.h"
#include "../odbc/sql_states.h"

#include <corvexwin/db/db_exception.h>
#include <corvexwin/db/long_binary.h>

#include <corvex/exceptions.h>

#include <algorithm>

namespace Ryk {

using namespace ExchangeSteps;

namespace {

/// The largest length that the data-at-execution form can carry.
constexpr DWORD LargestSentLength = 0x7FFFFF9B;

// The macro encodes a length n as -n - 100, so 10 bytes are sent as -110. The cap keeps the result
// within 32 bits: 2147483547 becomes -2147483647. The cast comes first because a DWORD cannot go
// negative.
SQLLEN SentLength(const CLongBinary& value) noexcept
{
    return SQL_LEN_DATA_AT_EXEC(
        static_cast<SQLLEN>(std::min(value.m_dwDataLength, LargestSentLength)));
}

BOOL UpdatesBySetPos(const CRecordset& recordset) noexcept
{
    return recordset.CanUpdate() && !recordset.m_bUseUpdateSQL;
}

/// Whether the driver's information for the last call says that the data did not fit.
BOOL WasTruncated(CRecordset& recordset)
{
    // Has to follow SQLGetData directly, since the next ODBC call on the statement replaces its
    // diagnostics.
    CDBException information(SQL_SUCCESS_WITH_INFO);
    // The object is on the stack and must not delete itself.
    information.m_nAutoDelete = FALSE;
    information.FillFromErrorQueue(recordset.m_pDatabase, recordset.m_hstmt);
    return information.m_strStateNativeOrigin.Find(SqlStates::Truncated) >= 0;
}

/// Asks the driver for the value's total size without reading it.
SQLLEN TotalSize(CRecordset& recordset, UINT number)
{
    BYTE dummy = 0;
    SQLLEN total = 0;
    const RETCODE result = UntilDone([&] {
        return SQLGetData(recordset.m_hstmt, static_cast<SQLUSMALLINT>(number), SQL_C_DEFAULT,
                          &dummy, 0, &total);
    });
    // With a buffer of 0 bytes a driver normally reports truncation as information, which this
    // check lets pass. The total may also be SQL_NULL_DATA or SQL_NO_TOTAL, and the caller tells
    // them apart.
    CheckCall(result, recordset, recordset.m_hstmt);
    return total;
}

/// Reads the value in pieces into its block; returns FALSE when the driver has none.
BOOL ReadPieces(COdbcFieldExchange& exchange, UINT number, CLongBinary& value, SQLLEN total)
{
    CRecordset& recordset = *exchange.m_prs;
    const BOOL known = total != SQL_NO_TOTAL;
    // A known total is asked for in one piece: 5000 bytes make a first piece of 5000. Otherwise
    // the exchange's default sizes start the loop.
    DWORD piece = known ? static_cast<DWORD>(total) : exchange.m_lDefaultLBFetchSize;
    DWORD growth = known ? static_cast<DWORD>(total) : exchange.m_lDefaultLBReallocSize;
    DWORD length = 0;
    for (;;) {
        // The block may move when it grows, so the pointer is taken anew in each round and
        // unlocked again before the result is examined.
        auto* data = static_cast<BYTE*>(
            CRecordset::AllocLongBinaryBuffer(&value, length + piece, length + growth));
        SQLLEN returned = 0;
        const RETCODE result = UntilDone([&] {
            return SQLGetData(recordset.m_hstmt, static_cast<SQLUSMALLINT>(number), SQL_C_BINARY,
                              data + length, static_cast<SQLLEN>(piece), &returned);
        });
        ::GlobalUnlock(value.m_hData);
        if (result == SQL_SUCCESS) {
            // The driver reports only what this call delivered: 200 bytes after 1000 earlier ones
            // give 1200. The max keeps a negative indicator from shortening the value.
            value.m_dwDataLength = length + static_cast<DWORD>(std::max<SQLLEN>(returned, 0));
            return TRUE;
        }
        if (result == SQL_NO_DATA_FOUND) {
            value.m_dwDataLength = length;
            return FALSE;
        }
        if (result != SQL_SUCCESS_WITH_INFO) {
            YexThrowDBException(result, recordset.m_pDatabase, recordset.m_hstmt);
            return FALSE;
        }
        // Information other than truncation means that the value has arrived whole.
        if (!WasTruncated(recordset)) {
            value.m_dwDataLength = length + static_cast<DWORD>(std::max<SQLLEN>(returned, 0));
            return TRUE;
        }
        // A truncated binary piece has filled its buffer completely, with no terminator to
        // subtract, so the next one starts right behind it.
        length += piece;
        // The overridable sizes are asked again after each piece, so a subclass can change the
        // pace during a long read.
        piece = LongBinaryFetchSize(recordset, piece);
        growth = LongBinaryGrowSize(recordset, growth);
    }
}

void Fixup(COdbcFieldExchange& exchange, UINT index, CLongBinary& value)
{
    CRecordset& recordset = *exchange.m_prs;
    const SQLLEN total = TotalSize(recordset, index + 1);
    BOOL present = total != SQL_NULL_DATA;
    // An empty value is present but needs no read; only its length is reset, and a block from an
    // earlier row may stay.
    if (present && total == 0)
        value.m_dwDataLength = 0;
    else if (present)
        present = ReadPieces(exchange, index + 1, value, total);
    // Sets the status in both directions, so a null from the row before does not stick to a value.
    if (present) {
        recordset.ClearNullFieldStatus(index);
        return;
    }
    recordset.SetNullFieldStatus(index);
    // Keeps the length of an earlier row from showing on a null value.
    value.m_dwDataLength = 0;
}

void BindValue(COdbcFieldExchange& exchange, UINT index, CLongBinary& value, SQLLEN* length)
{
    CRecordset& recordset = *exchange.m_prs;
    if (!recordset.IsFieldStatusDirty(index))
        return;
    *length = recordset.IsFieldStatusNull(index) ? SQL_NULL_DATA : SentLength(value);
    // The length is already renewed at this point, so a reused binding still announces the new
    // value's size.
    if (ReusesBoundValues(exchange))
        return;
    const UINT marker = AppendMarker(exchange);
    const YEX_ODBC_COLUMN_INFO& column = recordset.m_rgODBCFieldInfos[index];
    // Binds the address of the object and not of its bytes. For data sent at execution the driver
    // hands this pointer back as a token, so the member must stay where it is until the statement
    // has run.
    const RETCODE result = SQLBindParameter(exchange.m_hstmt, static_cast<SQLUSMALLINT>(marker),
                                            SQL_PARAM_INPUT, SQL_C_DEFAULT, column.m_nSQLType,
                                            value.m_dwDataLength, 0, &value, 0, length);
    CheckBinding(result, recordset, exchange.m_hstmt);
}

void SetNull(COdbcFieldExchange& exchange, UINT index, CLongBinary& value, SQLLEN* length)
{
    // Only the length is cleared; the memory block remains with the member.
    SetFieldNull(exchange, index, &value, length, SentLength(value),
                 [&] { value.m_dwDataLength = 0; });
}

void BindColumn(COdbcFieldExchange& exchange, UINT number, CLongBinary& value, SQLLEN* length)
{
    CRecordset& recordset = *exchange.m_prs;
    // The map lets the application mark the member dirty however updates are made.
    recordset.m_mapFieldIndex.SetAt(&value, AsMapValue(number));
    // Without updates through SQLSetPos no binding is needed, since Fixup reads the value with
    // SQLGetData.
    if (!UpdatesBySetPos(recordset))
        return;
    // The size of 0 fits an address that is not a data buffer; the bytes themselves arrive in
    // Fixup.
    const RETCODE result = SQLBindCol(recordset.m_hstmt, static_cast<SQLUSMALLINT>(number),
                                      SQL_C_DEFAULT, &value, 0, length);
    CheckCall(result, recordset, recordset.m_hstmt);
}

} // namespace

void OFX_LongBinary(COdbcFieldExchange* exchange, const wchar_t* name, CLongBinary& value)
{
    const std::optional<CCountedMember> counted = CountMember(*exchange);
    if (!counted)
        return;
    const auto [index, length] = *counted;
    CRecordset& recordset = *exchange->m_prs;
    switch (exchange->m_nOperation) {
    case COdbcFieldExchange::BindFieldToColumn:
        return BindColumn(*exchange, index + 1, value, length);
    case COdbcFieldExchange::BindFieldForUpdate:
        *length = UpdateLength(recordset, index, [&] { return SentLength(value); });
        return;
    // Puts the plain byte count back in place of the negative form that the update needed.
    case COdbcFieldExchange::UnbindFieldForUpdate:
        *length = static_cast<SQLLEN>(value.m_dwDataLength);
        return;
    case COdbcFieldExchange::Fixup:
        return Fixup(*exchange, index, value);
    case COdbcFieldExchange::Name:
        // Set before the dirty test, so that a clean long binary column is noted too.
        recordset.m_bLongBinaryColumns = TRUE;
        if (recordset.IsFieldStatusDirty(index))
            AppendName(*exchange, name);
        return;
    case COdbcFieldExchange::NameValue:
        AppendAssignment(*exchange, index, name);
        [[fallthrough]];
    case COdbcFieldExchange::Value:
        return BindValue(*exchange, index, value, length);
    case COdbcFieldExchange::SetFieldNull:
        return SetNull(*exchange, index, value, length);
    case COdbcFieldExchange::StoreField:
        // The value is not copied, but its status is: the load pass zeroes every status before
        // it restores the stored ones, and would show a null value as present.
        recordset.m_rgFieldInfos[index].m_bStatus = recordset.GetFieldStatus(index);
        return;
    // Only the status comes back. Bytes that the application changed in the meantime stay changed.
    case COdbcFieldExchange::LoadField:
        recordset.SetFieldStatus(index, recordset.m_rgFieldInfos[index].m_bStatus);
        return;
    default:
        // Marks and caches: the application marks long binary members itself.
        return;
    }
}

// Returns the block locked, so the caller has to unlock it before the next call may resize it.
void* CRecordset::AllocLongBinaryBuffer(CLongBinary* value, DWORD minimum, DWORD wanted)
{
    // Never reserves less than the minimum: a minimum of 3000 with 2500 wanted gives 3000.
    LongBinaryBlock::Reserve(*value, minimum, std::max(minimum, wanted));
    void* data = ::GlobalLock(value->m_hData);
    if (data == nullptr) {
        ::GlobalFree(value->m_hData);
        // The handle and length are cleared before the throw, so the member does not refer to the
        // freed block.
        value->m_hData = nullptr;
        value->m_dwDataLength = 0;
        Cvx::ThrowMemoryException();
    }
    return data;
}

} // namespace Ryk
