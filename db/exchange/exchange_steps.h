// The steps that the exchange functions share. Private to the library.
#pragma once

#include <corvexwin/db/field_functions.h>
#include <corvexwin/db/recordset.h>

#include <optional>

namespace Ryk::ExchangeSteps {

/// The field or parameter that an exchange call stands for in the current pass.
struct CCountedMember {
    /// 0-based, among the fields or among the parameters.
    UINT index;
    /// Where the driver reads and writes the member's length or null indicator.
    SQLLEN* length;
};

/// Counts the call as the next field or parameter; none when the member takes no part in the
/// pass.
std::optional<CCountedMember> CountMember(COdbcFieldExchange& exchange);

/// A member's 1-based number as the record set's field and parameter maps hold it.
void* AsMapValue(UINT number) noexcept;

/// The record set's overridable sizes of the next long binary piece.
DWORD LongBinaryFetchSize(CRecordset& recordset, DWORD size);
DWORD LongBinaryGrowSize(CRecordset& recordset, DWORD size);

/// Raises the database failure unless the call succeeded, perhaps with information.
void CheckCall(RETCODE returnCode, CRecordset& recordset, HSTMT statement);
/// Raises the database failure for anything but SQL_SUCCESS.
void CheckBinding(RETCODE returnCode, CRecordset& recordset, HSTMT statement);

/// The 0-based number of the field or parameter that the current call counted.
UINT CurrentIndex(const COdbcFieldExchange& exchange) noexcept;
BOOL IsParameter(const COdbcFieldExchange& exchange) noexcept;
/// Whether a set-null pass is meant for this member.
BOOL AimsAt(const COdbcFieldExchange& exchange, const void* member) noexcept;
/// The add-new mark of a member that was given a value: the add sends it, and not as null.
void MarkGivenValue(CRecordset& recordset, UINT index) noexcept;

/// The set-null pass for one member: a member that it aims at is marked null and `makeNull`
/// gives it its null value, or it is marked present and its length is `presentLength`.
template <class MakeNull>
void SetFieldNull(COdbcFieldExchange& exchange, UINT index, const void* member, SQLLEN* length,
                  SQLLEN presentLength, MakeNull makeNull)
{
    if (!AimsAt(exchange, member))
        return;
    CRecordset& recordset = *exchange.m_prs;
    if (exchange.m_bField) {
        recordset.SetNullFieldStatus(index);
        makeNull();
        *length = SQL_NULL_DATA;
    } else {
        recordset.ClearNullFieldStatus(index);
        *length = presentLength;
    }
}

void AppendName(COdbcFieldExchange& exchange, const wchar_t* name);
/// Appends a dirty field's name and "=", which the marker of its value follows in the SET list.
void AppendAssignment(COdbcFieldExchange& exchange, UINT index, const wchar_t* name);
/// Appends "?" and the separator, and gives the number of the new parameter marker.
UINT AppendMarker(COdbcFieldExchange& exchange);
/// The length that an update through SQLSetPos gives a field that it does not change. Ignored;
/// but null on an edited row that holds null, because some drivers write every bound column, and
/// would store the member's stand-in value instead.
SQLLEN UnchangedLength(const CRecordset& recordset, UINT index) noexcept;
/// The length that an update through SQLSetPos gives a field: UnchangedLength when it is clean,
/// SQL_NULL_DATA when it is null, whatever length its buffer held before, else what `present`
/// gives, which may fill the field's proxy first.
template <class Present>
SQLLEN UpdateLength(const CRecordset& recordset, UINT index, Present present)
{
    if (!recordset.IsFieldStatusDirty(index))
        return UnchangedLength(recordset, index);
    if (recordset.IsFieldStatusNull(index))
        return SQL_NULL_DATA;
    return present();
}
/// Whether a repeated add reuses the parameters that the first one bound.
BOOL ReusesBoundValues(const COdbcFieldExchange& exchange) noexcept;

/// The buffer that stands for a member towards the driver: one for each field or parameter,
/// made on first use with `bytes` bytes (new BYTE[]) and freed by the record set.
BYTE* Proxy(COdbcFieldExchange& exchange, UINT index, UINT bytes);

/// Binds a member whose value the driver reads and writes in a proxy: the maps know the member.
void BindProxyColumn(COdbcFieldExchange& exchange, void* member, BYTE* proxy, SQLLEN* length,
                     int cType, UINT size);
void BindProxyParameter(COdbcFieldExchange& exchange, void* member, BYTE* proxy, SQLLEN* length,
                        int cType, int sqlType, UINT precision, short scale, UINT size);
/// Binds a dirty field's proxy as the next marker of generated SQL.
void BindProxyValue(COdbcFieldExchange& exchange, BYTE* proxy, SQLLEN* length, int cType,
                    UINT precision);

/// Makes the cache of a field for its data type, as the record set frees it: the types that are
/// not held in place get a block of `bytes`, a byte array or a string.
void AllocCache(CRecordset& recordset, UINT index, int dataType, UINT bytes = 0);

} // namespace Ryk::ExchangeSteps
