// The exchange of byte arrays, through a buffer of their own that the driver writes.
#include "exchange_steps.h"

#include <corvexwin/core/arrays.h>
#include <corvexwin/db/db_exception.h>

#include <algorithm>
#include <cstring>

namespace Ryk {

using namespace ExchangeSteps;

namespace {

/// The bytes that the column binds: its precision, at most the member's maximum.
UINT BoundBytes(const CRecordset& recordset, UINT index, int maxLength)
{
    // A precision of 50 with a maximum of 8000 binds 50 bytes; a long column with a precision of
    // 2147483647 binds 8000. Both sides are compared unsigned, so the maximum must not be
    // negative.
    const UDWORD precision = recordset.m_rgODBCFieldInfos[index].m_nPrecision;
    return static_cast<UINT>(std::min<UDWORD>(precision, static_cast<UDWORD>(maxLength)));
}

void SetPseudoNull(CByteArray& value)
{
    // Null is represented in the array itself, as a single marker byte, so that a null member can
    // be recognized without asking the recordset.
    value.SetSize(1);
    value.GetData()[0] = YexPseudoNullBinaryByte;
}

BOOL HoldsPseudoNull(const CByteArray& value) noexcept
{
    // The size is tested first, so an empty array is never read. An empty array is a value of
    // length 0, not null, and a longer one that begins with the marker is data too.
    return value.GetSize() == 1 && value.GetData()[0] == YexPseudoNullBinaryByte;
}

/// Copies the array into the proxy; an array longer than the proxy raises 1021.
SQLLEN FillProxy(CRecordset& recordset, const CByteArray& value, BYTE* proxy, UINT capacity)
{
    const auto size = static_cast<UINT>(value.GetSize());
    // Checked before copying: with a capacity of 255, an array of 300 bytes throws and leaves the
    // proxy untouched instead of being cut.
    if (size > capacity) {
        YexThrowDBException(YEX_SQL_ERROR_DATA_TRUNCATED, recordset.m_pDatabase);
        return 0;
    }
    // An empty array may have no buffer, and memcpy must not be given a null pointer even for 0
    // bytes.
    if (size != 0)
        std::memcpy(proxy, value.GetData(), size);
    return static_cast<SQLLEN>(size);
}

void Fixup(CRecordset& recordset, UINT index, CByteArray& value, const SQLLEN* length,
           UINT capacity)
{
    // Tested before the general negative case below, because SQL_NULL_DATA is -1 and would
    // otherwise be taken for a full buffer.
    if (*length == SQL_NULL_DATA) {
        recordset.SetNullFieldStatus(index);
        SetPseudoNull(value);
        return;
    }
    // SQL_NO_TOTAL or a longer value: the proxy holds what fitted.
    const UINT size = *length < 0 ? capacity : std::min(static_cast<UINT>(*length), capacity);
    // With a capacity of 100, a length of 30 gives 30 bytes, 250 gives 100, and SQL_NO_TOTAL,
    // which is negative, gives 100. A length of 0 leaves an empty array that is not null.
    value.SetSize(static_cast<int>(size));
    if (size != 0)
        std::memcpy(value.GetData(), recordset.m_pvFieldProxy[index], size);
}

void BindValue(COdbcFieldExchange& exchange, UINT index, CByteArray& value, SQLLEN* length,
               int maxLength)
{
    CRecordset& recordset = *exchange.m_prs;
    // An unchanged field is left out of the statement, so it must not take a parameter here
    // either.
    if (!recordset.IsFieldStatusDirty(index))
        return;
    const UINT capacity = BoundBytes(recordset, index, maxLength);
    BYTE* proxy = Proxy(exchange, index, capacity);
    // The proxy stays unfilled for a null field: the length alone tells the driver, and the marker
    // byte must not be sent as data.
    if (recordset.IsFieldStatusNull(index))
        *length = SQL_NULL_DATA;
    else
        *length = FillProxy(recordset, value, proxy, capacity);
    BindProxyValue(exchange, proxy, length, SQL_C_BINARY,
                   recordset.m_rgODBCFieldInfos[index].m_nPrecision);
}

void BindParameter(COdbcFieldExchange& exchange, UINT index, CByteArray& value, SQLLEN* length,
                   int maxLength)
{
    CRecordset& recordset = *exchange.m_prs;
    recordset.m_bRebindParams = TRUE;
    const auto capacity = static_cast<UINT>(maxLength);
    BYTE* proxy = Proxy(exchange, index, capacity);
    const SQLLEN size = FillProxy(recordset, value, proxy, capacity);
    *length = recordset.IsParamStatusNull(index) ? SQL_NULL_DATA : size;
    // On RebindParam the driver still holds the addresses of proxy and length from the earlier
    // binding, so refreshing their contents is enough.
    if (exchange.m_nOperation == COdbcFieldExchange::BindParam)
        BindProxyParameter(exchange, &value, proxy, length, SQL_C_BINARY, SQL_BINARY, capacity, 0,
                           capacity);
}

void SetNull(COdbcFieldExchange& exchange, UINT index, CByteArray& value, SQLLEN* length)
{
    SetFieldNull(exchange, index, &value, length, static_cast<SQLLEN>(value.GetSize()),
                 [&] { SetPseudoNull(value); });
}

void BindForUpdate(CRecordset& recordset, UINT index, CByteArray& value, SQLLEN* length,
                   int maxLength)
{
    *length = UpdateLength(recordset, index, [&] {
        // The proxy made when the column was bound is filled again, as the driver still points to
        // it; the field must therefore have been bound before.
        auto* proxy = static_cast<BYTE*>(recordset.m_pvFieldProxy[index]);
        return FillProxy(recordset, value, proxy, BoundBytes(recordset, index, maxLength));
    });
}

} // namespace

void OFX_Binary(COdbcFieldExchange* exchange, const wchar_t* name, CByteArray& value, int maxLength)
{
    // Empty when this member takes no part in the current operation; otherwise it gives the
    // member's index and the place of its length.
    const std::optional<CCountedMember> counted = CountMember(*exchange);
    if (!counted)
        return;
    const auto [index, length] = *counted;
    CRecordset& recordset = *exchange->m_prs;
    switch (exchange->m_nOperation) {
    case COdbcFieldExchange::BindFieldToColumn: {
        // The driver keeps the bound address across fetches. SetSize can move the array's buffer,
        // so the proxy is bound in its place and Fixup copies from it.
        const UINT capacity = BoundBytes(recordset, index, maxLength);
        value.SetSize(static_cast<int>(capacity));
        return BindProxyColumn(*exchange, &value, Proxy(*exchange, index, capacity), length,
                               SQL_C_BINARY, capacity);
    }
    case COdbcFieldExchange::BindParam:
    case COdbcFieldExchange::RebindParam:
        return BindParameter(*exchange, index, value, length, maxLength);
    case COdbcFieldExchange::Fixup:
        return Fixup(recordset, index, value, length, BoundBytes(recordset, index, maxLength));
    case COdbcFieldExchange::BindFieldForUpdate:
        return BindForUpdate(recordset, index, value, length, maxLength);
    case COdbcFieldExchange::MarkForAddNew:
        // In a new record, a member that still holds the marker has been given no value and stays
        // unmarked.
        if (!HoldsPseudoNull(value))
            MarkGivenValue(recordset, index);
        return;
    case COdbcFieldExchange::MarkForUpdate:
        // A real value ends the null state. The break then leads on to Default, whereas
        // MarkForAddNew is finished here.
        if (!HoldsPseudoNull(value))
            recordset.ClearNullFieldStatus(index);
        break;
    case COdbcFieldExchange::NameValue:
        // Writes the assignment for the column, then falls through so that its value is bound in
        // the same step.
        AppendAssignment(*exchange, index, name);
        [[fallthrough]];
    case COdbcFieldExchange::Value:
        return BindValue(*exchange, index, value, length, maxLength);
    case COdbcFieldExchange::SetFieldNull:
        return SetNull(*exchange, index, value, length);
    case COdbcFieldExchange::AllocCache:
        return AllocCache(recordset, index, YEX_FIELD_BYTE_ARRAY);
    case COdbcFieldExchange::UnbindFieldForUpdate:
        if (!recordset.IsFieldStatusDirty(index))
            *length = static_cast<SQLLEN>(value.GetSize());
        return;
    default:
        break;
    }
    // Operations without a case of their own, and MarkForUpdate, end here with the array's current
    // size.
    const auto size = static_cast<UINT>(value.GetSize());
    exchange->Default(name, &value, length, SQL_C_BINARY, size, size);
    // After a reload, a null field gets the marker back, as Fixup would leave it, so the next
    // MarkForUpdate recognizes it as null.
    if (exchange->m_nOperation == COdbcFieldExchange::LoadField &&
        recordset.IsFieldStatusNull(index))
        SetPseudoNull(value);
}

} // namespace Ryk
