// The exchange of time and OLE date members, which the driver sees as a timestamp proxy.
#include "exchange_steps.h"

#include <corvexwin/core/time_value.h>
#include <corvexwin/ole/date_time_value.h>

#include <ctime>

namespace Ryk {

using namespace ExchangeSteps;

namespace {

// Moves time and OLE date members to and from the driver through 16-byte timestamp proxies.
// ExchangeDate switches on the current operation, and TimeMember and OleDateMember give its
// templates one interface for conversion and for the pseudo null. Binding creates the proxy,
// FillProxy copies the member into it before a send, and Fixup turns a fetched proxy back into the
// member. Null status and length indicator are kept outside the proxy, so a change to one of the
// three usually needs the others.
constexpr UINT TimestampBytes = sizeof(TIMESTAMP_STRUCT);
static_assert(TimestampBytes == 16, "The driver's timestamp layout");
constexpr UINT TimestampPrecision = 23;
/// The years that a 64-bit time member takes from a column; others read as null.
constexpr int FirstTimeYear = 1970;
constexpr int LastTimeYear = 2038;
// std::tm counts years from 1900, so a tm_year of 124 becomes 2024.
constexpr int TmYearBase = 1900;

// Holds a reference, so the copies passed by value through the templates still write to the
// caller's member.
struct TimeMember {
    CTimeValue& value;
    static constexpr int dataType = YEX_FIELD_TIME_VALUE;

    // Time 0 doubles as null, so a member holding exactly that instant is left unmarked by the
    // add-new pass.
    BOOL HoldsPseudoNull() const noexcept { return value.GetTime() == 0; }
    void SetPseudoNull() noexcept { value = CTimeValue(0); }
    void ToTimestamp(TIMESTAMP_STRUCT& stamp) const
    {
        std::tm parts{};
        // A time that has no local parts gives an all-zero stamp, so nothing from an earlier row
        // stays in the proxy.
        if (value.GetLocalTm(&parts) == nullptr) {
            stamp = {};
            return;
        }
        stamp.year = static_cast<SQLSMALLINT>(parts.tm_year + TmYearBase);
        // tm_mon runs from 0 to 11, while the timestamp wants 1 to 12.
        stamp.month = static_cast<SQLUSMALLINT>(parts.tm_mon + 1);
        stamp.day = static_cast<SQLUSMALLINT>(parts.tm_mday);
        stamp.hour = static_cast<SQLUSMALLINT>(parts.tm_hour);
        stamp.minute = static_cast<SQLUSMALLINT>(parts.tm_min);
        stamp.second = static_cast<SQLUSMALLINT>(parts.tm_sec);
        // std::tm has nothing finer than seconds; clearing the fraction removes one that a fetch
        // left in the same proxy.
        stamp.fraction = 0;
    }
    /// FALSE when the date lies outside what the member can hold.
    BOOL FromTimestamp(const TIMESTAMP_STRUCT& stamp)
    {
        // Tested before the assignment, so a refused date leaves the member untouched. Both limits
        // are accepted: 1970 and 2038 pass, while 2039 returns FALSE and Fixup then makes the
        // field null.
        if (stamp.year < FirstTimeYear || stamp.year > LastTimeYear)
            return FALSE;
        value =
            CTimeValue(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
        return TRUE;
    }
};

// Null lives in the status and not in the date, so no date is lost to serve as the null mark.
struct OleDateMember {
    COleDateValue& value;
    static constexpr int dataType = YEX_FIELD_OLE_DATE;

    BOOL HoldsPseudoNull() const noexcept { return value.m_status == ValueStatus::Null; }
    void SetPseudoNull() noexcept { value.m_status = ValueStatus::Null; }
    void ToTimestamp(TIMESTAMP_STRUCT& stamp) const
    {
        stamp.year = static_cast<SQLSMALLINT>(value.GetYear());
        stamp.month = static_cast<SQLUSMALLINT>(value.GetMonth());
        stamp.day = static_cast<SQLUSMALLINT>(value.GetDay());
        stamp.hour = static_cast<SQLUSMALLINT>(value.GetHour());
        stamp.minute = static_cast<SQLUSMALLINT>(value.GetMinute());
        stamp.second = static_cast<SQLUSMALLINT>(value.GetSecond());
        stamp.fraction = 0;
    }
    BOOL FromTimestamp(const TIMESTAMP_STRUCT& stamp)
    {
        // An impossible date leaves the member invalid but not null.
        value.SetDateTime(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute,
                          stamp.second);
        // With no refusal here, an OLE date becomes null in Fixup only through the driver's null
        // indicator.
        return TRUE;
    }
};

TIMESTAMP_STRUCT& AsTimestamp(BYTE* proxy) noexcept
{
    return *reinterpret_cast<TIMESTAMP_STRUCT*>(proxy);
}

/// The proxy made on first use for the current field or parameter.
BYTE* DateProxy(COdbcFieldExchange& exchange, UINT index)
{
    // Proxy chooses the field or the parameter array by the kind of the current call, so index 0
    // can name two different buffers.
    return Proxy(exchange, index, TimestampBytes);
}

template <class Member>
void FillProxy(BYTE* proxy, const Member& member, BOOL null)
{
    // The zeros only clear old data. What tells the driver of a null is the length indicator,
    // which the binding callers set themselves.
    if (null)
        AsTimestamp(proxy) = {};
    else
        member.ToTimestamp(AsTimestamp(proxy));
}

template <class Member>
void BindParameter(COdbcFieldExchange& exchange, UINT index, Member member, void* address,
                   SQLLEN* length)
{
    CRecordset& recordset = *exchange.m_prs;
    // The driver reads the proxy and not the member, so a changed parameter reaches a later
    // execution only after another pass has copied it.
    recordset.m_bRebindParams = TRUE;
    BYTE* proxy = DateProxy(exchange, index);
    const BOOL null = recordset.IsParamStatusNull(index);
    FillProxy(proxy, member, null);
    *length = null ? SQL_NULL_DATA : static_cast<SQLLEN>(TimestampBytes);
    // A rebind stops at the refreshed proxy and length, because the driver still holds their
    // addresses from the first bind.
    if (exchange.m_nOperation == COdbcFieldExchange::BindParam)
        BindProxyParameter(exchange, address, proxy, length, SQL_C_TIMESTAMP, SQL_TIMESTAMP,
                           TimestampPrecision, 0, 0);
}

template <class Member>
void Fixup(CRecordset& recordset, UINT index, Member member, const SQLLEN* length)
{
    // Read without a check: the column pass must have made the proxy before this runs.
    auto* proxy = static_cast<BYTE*>(recordset.m_pvFieldProxy[index]);
    // The indicator is tested first, since the proxy of a null column may still hold an earlier
    // row's date. This pass sets the null status but does not clear it.
    if (*length == SQL_NULL_DATA || !member.FromTimestamp(AsTimestamp(proxy))) {
        recordset.SetNullFieldStatus(index);
        member.SetPseudoNull();
    }
}

template <class Member>
void BindValue(COdbcFieldExchange& exchange, UINT index, Member member, SQLLEN* length)
{
    CRecordset& recordset = *exchange.m_prs;
    // The same test as in AppendAssignment, so that a clean field adds neither a name nor a marker
    // to the SQL.
    if (!recordset.IsFieldStatusDirty(index))
        return;
    BYTE* proxy = DateProxy(exchange, index);
    const BOOL null = recordset.IsFieldStatusNull(index);
    FillProxy(proxy, member, null);
    *length = null ? SQL_NULL_DATA : static_cast<SQLLEN>(TimestampBytes);
    // Comes after the proxy is filled: when bindings are reused this call returns early, and the
    // new date still goes out through the old binding.
    BindProxyValue(exchange, proxy, length, SQL_C_TIMESTAMP, TimestampPrecision);
}

template <class Member>
void SetNull(COdbcFieldExchange& exchange, UINT index, Member member, void* address, SQLLEN* length)
{
    SetFieldNull(exchange, index, address, length, TimestampBytes, [&] { member.SetPseudoNull(); });
}

/// Keeps the bound proxy in step with the member, so that adds, edits and requeries send what
/// the member holds.
template <class Member>
void RefreshFieldProxy(CRecordset& recordset, UINT index, const Member& member)
{
    // Refreshes only what exists. Without a proxy the driver has no buffer that could be out of
    // date.
    if (recordset.m_pvFieldProxy == nullptr || index >= recordset.m_nProxyFields)
        return;
    auto* proxy = static_cast<BYTE*>(recordset.m_pvFieldProxy[index]);
    if (proxy != nullptr)
        FillProxy(proxy, member, recordset.IsFieldStatusNull(index));
}

template <class Member>
void ExchangeDate(COdbcFieldExchange* exchange, const wchar_t* name, Member member, void* address)
{
    // Must run for each call, even in a pass that does nothing for dates, because the members that
    // follow take their numbers from the count.
    const std::optional<CCountedMember> counted = CountMember(*exchange);
    if (!counted)
        return;
    const auto [index, length] = *counted;
    CRecordset& recordset = *exchange->m_prs;
    // Cases that return are complete here; those that break go on to the common handling in
    // Default.
    switch (exchange->m_nOperation) {
    case COdbcFieldExchange::BindFieldToColumn:
        return BindProxyColumn(*exchange, address, DateProxy(*exchange, index), length,
                               SQL_C_TIMESTAMP, TimestampBytes);
    case COdbcFieldExchange::BindParam:
    case COdbcFieldExchange::RebindParam:
        return BindParameter(*exchange, index, member, address, length);
    case COdbcFieldExchange::Fixup:
        return Fixup(recordset, index, member, length);
    case COdbcFieldExchange::MarkForAddNew:
        if (!member.HoldsPseudoNull())
            MarkGivenValue(recordset, index);
        return;
    case COdbcFieldExchange::MarkForUpdate:
        // A member that was given a value loses its null status before Default handles the mark.
        if (!member.HoldsPseudoNull())
            recordset.ClearNullFieldStatus(index);
        break;
    case COdbcFieldExchange::BindFieldForUpdate:
        RefreshFieldProxy(recordset, index, member);
        break;
    // The name and "=" must precede the marker that BindValue appends, giving for example "Due=?".
    case COdbcFieldExchange::NameValue:
        AppendAssignment(*exchange, index, name);
        [[fallthrough]];
    case COdbcFieldExchange::Value:
        return BindValue(*exchange, index, member, length);
    case COdbcFieldExchange::SetFieldNull:
        return SetNull(*exchange, index, member, address, length);
    case COdbcFieldExchange::AllocCache:
        // The sizeof of a reference is the size of the object behind it, so the cache fits the
        // member and not the proxy.
        return AllocCache(recordset, index, Member::dataType, sizeof(member.value));
    default:
        break;
    }
    exchange->Default(name, address, length, SQL_C_TIMESTAMP, TimestampBytes, TimestampPrecision);
    // Looks at the status only after Default has handled the load, then brings the proxy in line,
    // or it would keep the date of the abandoned edit.
    if (exchange->m_nOperation == COdbcFieldExchange::LoadField) {
        if (recordset.IsFieldStatusNull(index))
            member.SetPseudoNull();
        RefreshFieldProxy(recordset, index, member);
    }
}

} // namespace

// The address goes along with the wrapper because the maps and the set-null pass identify a member
// by it.
void OFX_Date(COdbcFieldExchange* exchange, const wchar_t* name, CTimeValue& value)
{
    ExchangeDate(exchange, name, TimeMember{value}, &value);
}

void OFX_Date(COdbcFieldExchange* exchange, const wchar_t* name, COleDateValue& value)
{
    ExchangeDate(exchange, name, OleDateMember{value}, &value);
}

} // namespace Ryk
