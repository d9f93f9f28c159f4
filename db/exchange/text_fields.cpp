// The exchange of text members: the driver sees 8-bit text of the system code page in a proxy.
#include "exchange_steps.h"

#include <corvexwin/db/db_exception.h>

#include "../odbc/odbc_text.h"

#include <cstring>

namespace Ryk {

using namespace ExchangeSteps;

namespace {

/// The proxy holds the bound length, the terminator and one byte more.
constexpr UINT ProxySlack = 2;
/// Columns shorter than this bind the member's maximum length.
constexpr SQLLEN SmallestTextBinding = 256;
/// Room for a sign and a decimal point, or for a sign alone.
constexpr UDWORD DecimalExtra = 2;
constexpr UDWORD IntegerExtra = 1;
constexpr UDWORD OtherExtra = 10;

/// A CString member.
struct StringMember {
    CString& value;
    static constexpr int dataType = YEX_FIELD_STRING;

    void* Address() const noexcept { return &value; }
    const wchar_t* Text() const noexcept { return value; }
    int Length() const noexcept { return value.GetLength(); }
    void Assign(const CString& text) { value = text; }
    void Empty() { value.Empty(); }
    void TrimRight() { value.TrimRight(); }
    const CString* Cached(const YEX_FIELD_INFO& info) const noexcept
    {
        return static_cast<const CString*>(info.m_pvDataCache);
    }
    BOOL CacheIsEmpty(const YEX_FIELD_INFO& info) const noexcept
    {
        return Cached(info) == nullptr || Cached(info)->IsEmpty();
    }
    UINT CacheBytes() const noexcept { return 0; }
};

/// A fixed buffer of `capacity` characters with the terminator.
struct BufferMember {
    wchar_t* value;
    int capacity;
    static constexpr int dataType = YEX_FIELD_FIXED_TEXT;

    void* Address() const noexcept { return value; }
    const wchar_t* Text() const noexcept { return value; }
    int Length() const noexcept { return lstrlenW(value); }
    void Assign(const CString& text) { lstrcpynW(value, text, capacity); }
    void Empty() noexcept { value[0] = L'\0'; }
    void TrimRight() noexcept
    {
        int length = Length();
        while (length > 0 && value[length - 1] == L' ')
            --length;
        value[length] = L'\0';
    }
    BOOL CacheIsEmpty(const YEX_FIELD_INFO& info) const noexcept
    {
        const auto* cached = static_cast<const wchar_t*>(info.m_pvDataCache);
        return cached == nullptr || cached[0] == L'\0';
    }
    UINT CacheBytes() const noexcept { return static_cast<UINT>(capacity) * sizeof(wchar_t); }
};

/// The length that a text column binds: enough for the column, but at most the member's.
SQLLEN BoundLength(const CRecordset& recordset, UINT index, int maxLength)
{
    const YEX_ODBC_COLUMN_INFO& column = recordset.m_rgODBCFieldInfos[index];
    SQLLEN length = 0;
    switch (column.m_nSQLType) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        length = static_cast<SQLLEN>(column.m_nPrecision + DecimalExtra);
        break;
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_INTEGER:
    case SQL_SMALLINT:
        length = static_cast<SQLLEN>(column.m_nPrecision + IntegerExtra);
        break;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
        length = static_cast<SQLLEN>(column.m_nPrecision);
        break;
    default:
        length = static_cast<SQLLEN>(column.m_nPrecision + OtherExtra);
        break;
    }
    if (length > maxLength || length < SmallestTextBinding)
        length = maxLength;
    return length;
}

/// Puts the member's text into the proxy; text that does not fit raises 1021 rather than
/// sending a cut or overlong value. Returns the byte count.
template <class Member>
SQLLEN FillProxy(CRecordset& recordset, const Member& member, BYTE* proxy, SQLLEN bound)
{
    const std::string bytes = ToDriverText(member.Text(), member.Length());
    const auto count = static_cast<SQLLEN>(bytes.size());
    if (count > bound) {
        YexThrowDBException(YEX_SQL_ERROR_DATA_TRUNCATED, recordset.m_pDatabase);
        return 0;
    }
    std::memcpy(proxy, bytes.data(), bytes.size());
    proxy[count] = '\0';
    return count;
}

template <class Member>
void BindColumn(COdbcFieldExchange& exchange, UINT index, Member member, SQLLEN* length,
                int maxLength)
{
    const SQLLEN bound = BoundLength(*exchange.m_prs, index, maxLength);
    BYTE* proxy = Proxy(exchange, index, static_cast<UINT>(bound) + ProxySlack);
    BindProxyColumn(exchange, member.Address(), proxy, length, SQL_C_CHAR,
                    static_cast<UINT>(bound) + 1);
}

template <class Member>
void BindParameter(COdbcFieldExchange& exchange, UINT index, Member member, SQLLEN* length,
                   int maxLength, int columnType, short scale)
{
    CRecordset& recordset = *exchange.m_prs;
    recordset.m_bRebindParams = TRUE;
    BYTE* proxy = Proxy(exchange, index, static_cast<UINT>(maxLength) + 1);
    FillProxy(recordset, member, proxy, maxLength);
    *length = recordset.IsParamStatusNull(index) ? SQL_NULL_DATA : SQL_NTS;
    if (exchange.m_nOperation == COdbcFieldExchange::BindParam)
        BindProxyParameter(exchange, member.Address(), proxy, length, SQL_C_CHAR, columnType,
                           static_cast<UINT>(maxLength), scale, static_cast<UINT>(maxLength));
}

template <class Member>
void Fixup(COdbcFieldExchange& exchange, UINT index, Member member, const SQLLEN* length)
{
    CRecordset& recordset = *exchange.m_prs;
    if (*length == SQL_NULL_DATA) {
        recordset.SetNullFieldStatus(index);
        member.Empty();
        return;
    }
    const auto* proxy = static_cast<const char*>(recordset.m_pvFieldProxy[index]);
    member.Assign(CString(proxy, lstrlenA(proxy)));
    if (recordset.m_pDatabase != nullptr && recordset.m_pDatabase->m_bStripTrailingSpaces)
        member.TrimRight();
}

/// An emptied text becomes null; one that was empty and not null stays as it was.
template <class Member>
void MarkNullForUpdate(CRecordset& recordset, UINT index, const Member& member)
{
    if (member.Length() != 0) {
        recordset.ClearNullFieldStatus(index);
        return;
    }
    const YEX_FIELD_INFO& info = recordset.m_rgFieldInfos[index];
    const BOOL wasNull = (info.m_bStatus & YEX_SQL_FIELD_FLAG_NULL) != 0;
    if (!wasNull && member.CacheIsEmpty(info))
        recordset.ClearNullFieldStatus(index);
    else
        recordset.SetNullFieldStatus(index);
}

template <class Member>
void BindForUpdate(COdbcFieldExchange& exchange, UINT index, const Member& member, SQLLEN* length,
                   int maxLength)
{
    CRecordset& recordset = *exchange.m_prs;
    *length = UpdateLength(recordset, index, [&] {
        auto* proxy = static_cast<BYTE*>(recordset.m_pvFieldProxy[index]);
        return FillProxy(recordset, member, proxy, BoundLength(recordset, index, maxLength));
    });
}

template <class Member>
void BindValue(COdbcFieldExchange& exchange, UINT index, const Member& member, SQLLEN* length,
               int maxLength)
{
    CRecordset& recordset = *exchange.m_prs;
    if (!recordset.IsFieldStatusDirty(index))
        return;
    const SQLLEN bound = BoundLength(recordset, index, maxLength);
    BYTE* proxy = Proxy(exchange, index, static_cast<UINT>(bound) + ProxySlack);
    if (recordset.IsFieldStatusNull(index))
        *length = SQL_NULL_DATA;
    else
        *length = FillProxy(recordset, member, proxy, bound);
    BindProxyValue(exchange, proxy, length, SQL_C_CHAR, static_cast<UINT>(maxLength));
}

template <class Member>
void SetNull(COdbcFieldExchange& exchange, UINT index, Member member, SQLLEN* length)
{
    SetFieldNull(exchange, index, member.Address(), length, SQL_NTS, [&] { member.Empty(); });
}

template <class Member>
void Load(COdbcFieldExchange& exchange, UINT index, Member member, SQLLEN* length, int maxLength)
{
    CRecordset& recordset = *exchange.m_prs;
    const YEX_FIELD_INFO& info = recordset.m_rgFieldInfos[index];
    recordset.SetFieldStatus(index, info.m_bStatus);
    if (recordset.IsFieldStatusNull(index)) {
        member.Empty();
        *length = SQL_NULL_DATA;
        return;
    }
    SQLLEN unused = 0;
    YexCopyValue(info.m_pvDataCache, member.Address(), &unused, Member::dataType);
    if (recordset.m_pvFieldProxy != nullptr && recordset.m_pvFieldProxy[index] != nullptr) {
        auto* proxy = static_cast<BYTE*>(recordset.m_pvFieldProxy[index]);
        *length = FillProxy(recordset, member, proxy, BoundLength(recordset, index, maxLength));
    } else {
        *length = static_cast<SQLLEN>(ToDriverText(member.Text(), member.Length()).size());
    }
}

template <class Member>
void ExchangeText(COdbcFieldExchange* exchange, const wchar_t* name, Member member, int maxLength,
                  int columnType, short scale)
{
    const std::optional<CCountedMember> counted = CountMember(*exchange);
    if (!counted)
        return;
    const auto [index, length] = *counted;
    CRecordset& recordset = *exchange->m_prs;
    switch (exchange->m_nOperation) {
    case COdbcFieldExchange::BindFieldToColumn:
        return BindColumn(*exchange, index, member, length, maxLength);
    case COdbcFieldExchange::BindParam:
    case COdbcFieldExchange::RebindParam:
        return BindParameter(*exchange, index, member, length, maxLength, columnType, scale);
    case COdbcFieldExchange::Fixup:
        return Fixup(*exchange, index, member, length);
    case COdbcFieldExchange::BindFieldForUpdate:
        return BindForUpdate(*exchange, index, member, length, maxLength);
    case COdbcFieldExchange::MarkForAddNew:
        if (member.Length() != 0)
            MarkGivenValue(recordset, index);
        return;
    case COdbcFieldExchange::MarkForUpdate:
        MarkNullForUpdate(recordset, index, member);
        break;
    case COdbcFieldExchange::NameValue:
        AppendAssignment(*exchange, index, name);
        [[fallthrough]];
    case COdbcFieldExchange::Value:
        return BindValue(*exchange, index, member, length, maxLength);
    case COdbcFieldExchange::SetFieldNull:
        return SetNull(*exchange, index, member, length);
    case COdbcFieldExchange::LoadField:
        return Load(*exchange, index, member, length, maxLength);
    case COdbcFieldExchange::AllocCache:
        return AllocCache(recordset, index, Member::dataType, member.CacheBytes());
    case COdbcFieldExchange::UnbindFieldForUpdate:
        if (!recordset.IsFieldStatusDirty(index))
            *length = SQL_NTS;
        return;
    default:
        break;
    }
    exchange->Default(name, member.Address(), length, SQL_C_CHAR,
                      static_cast<UINT>(member.Length()), static_cast<UINT>(maxLength));
}

} // namespace

void OFX_Text(COdbcFieldExchange* exchange, const wchar_t* name, CString& value, int maxLength,
              int columnType, short scale)
{
    ExchangeText(exchange, name, StringMember{value}, maxLength, columnType, scale);
}

void OFX_Text(COdbcFieldExchange* exchange, const wchar_t* name, wchar_t* buffer, int maxLength,
              int columnType, short scale)
{
    ExchangeText(exchange, name, BufferMember{buffer, maxLength}, maxLength, columnType, scale);
}

} // namespace Ryk
