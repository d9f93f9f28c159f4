// The steps that the exchange functions share.
#include "exchange_steps.h"

#include <corvexwin/core/arrays.h>
#include <corvexwin/db/db_exception.h>

namespace Ryk {

namespace {

// Numbers members, builds pieces of SQL text, makes proxies and caches, and binds them for the
// exchange functions. CountMember has to come first in a call, since CurrentIndex and the binding
// steps read the counters that it moves on. Numbers are 1-based towards the driver and in the
// maps, but 0-based in the record set's arrays. The functions keep no state of their own: it all
// lives in the exchange object and its record set.
constexpr wchar_t Marker[] = L"?";
constexpr wchar_t Equals[] = L"=";

} // namespace

std::optional<ExchangeSteps::CCountedMember>
ExchangeSteps::CountMember(COdbcFieldExchange& exchange)
{
    UINT number = 0;
    if (!exchange.IsFieldType(&number))
        return std::nullopt;
    // The first member has number 1 and index 0. The early return matters, as a number of 0 would
    // wrap to the largest UINT.
    const UINT index = number - 1;
    return CCountedMember{index, exchange.m_prs->GetLengthBuffer(index, exchange.m_nFieldType)};
}

void* ExchangeSteps::AsMapValue(UINT number) noexcept
{
    // Widened to pointer size before the cast. The result is a number in disguise and must not be
    // dereferenced.
    return reinterpret_cast<void*>(static_cast<UINT_PTR>(number));
}

DWORD ExchangeSteps::LongBinaryFetchSize(CRecordset& recordset, DWORD size)
{
    return recordset.GetLongBinaryFetchSize(size);
}

DWORD ExchangeSteps::LongBinaryGrowSize(CRecordset& recordset, DWORD size)
{
    return recordset.GetLongBinaryGrowSize(size);
}

void ExchangeSteps::CheckCall(RETCODE returnCode, CRecordset& recordset, HSTMT statement)
{
    if (!SQL_SUCCEEDED(returnCode))
        YexThrowDBException(returnCode, recordset.m_pDatabase, statement);
}

void ExchangeSteps::CheckBinding(RETCODE returnCode, CRecordset& recordset, HSTMT statement)
{
    if (returnCode != SQL_SUCCESS)
        YexThrowDBException(returnCode, recordset.m_pDatabase, statement);
}

UINT ExchangeSteps::CurrentIndex(const COdbcFieldExchange& exchange) noexcept
{
    return (IsParameter(exchange) ? exchange.m_nParams : exchange.m_nFields) - 1;
}

BOOL ExchangeSteps::IsParameter(const COdbcFieldExchange& exchange) noexcept
{
    // The other kinds are parameter directions, which BindProxyParameter hands to the driver as
    // they are.
    return exchange.m_nFieldType != COdbcFieldExchange::outputColumn;
}

BOOL ExchangeSteps::AimsAt(const COdbcFieldExchange& exchange, const void* member) noexcept
{
    // A null m_pvField addresses each member that the pass reaches.
    return exchange.m_pvField == member || exchange.m_pvField == nullptr;
}

void ExchangeSteps::MarkGivenValue(CRecordset& recordset, UINT index) noexcept
{
    // Both flags are needed: a dirty field whose null status remained would be sent as null.
    recordset.SetDirtyFieldStatus(index);
    recordset.ClearNullFieldStatus(index);
}

void ExchangeSteps::AppendName(COdbcFieldExchange& exchange, const wchar_t* name)
{
    *exchange.m_pstr += name;
    if (exchange.m_lpszSeparator != nullptr)
        *exchange.m_pstr += exchange.m_lpszSeparator;
}

void ExchangeSteps::AppendAssignment(COdbcFieldExchange& exchange, UINT index, const wchar_t* name)
{
    // No separator is added here; AppendMarker puts it after the "?", so the text grows as "Due=",
    // then "Due=?" and the separator.
    if (!exchange.m_prs->IsFieldStatusDirty(index))
        return;
    *exchange.m_pstr += name;
    *exchange.m_pstr += Equals;
}

UINT ExchangeSteps::AppendMarker(COdbcFieldExchange& exchange)
{
    AppendName(exchange, Marker);
    // Text and count advance together, so the number returned is the marker's position in the SQL,
    // starting at 1.
    return ++exchange.m_nParamFields;
}

SQLLEN ExchangeSteps::UnchangedLength(const CRecordset& recordset, UINT index) noexcept
{
    if (recordset.GetEditMode() == CRecordset::edit && recordset.IsFieldStatusNull(index))
        return SQL_NULL_DATA;
    return SQL_IGNORE;
}

BOOL ExchangeSteps::ReusesBoundValues(const COdbcFieldExchange& exchange) noexcept
{
    return (exchange.m_prs->m_dwOptions & optimizeBulkAdd) != 0;
}

BYTE* ExchangeSteps::Proxy(COdbcFieldExchange& exchange, UINT index, UINT bytes)
{
    CRecordset& recordset = *exchange.m_prs;
    const BOOL parameter = IsParameter(exchange);
    // References into the record set, so the array and count made below outlast this call.
    void**& proxies = parameter ? recordset.m_pvParamProxy : recordset.m_pvFieldProxy;
    UINT& count = parameter ? recordset.m_nProxyParams : recordset.m_nProxyFields;
    if (proxies == nullptr) {
        // The array is sized once, so m_nFields and m_nParams must be final before the first proxy
        // is made. The zeroed entries mean "not made yet".
        const UINT wanted = parameter ? recordset.m_nParams : recordset.m_nFields;
        proxies = new void*[wanted]();
        count = wanted;
    }
    if (index >= count) {
        // The subclass names more members than its m_nFields or m_nParams says.
        YexThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND, recordset.m_pDatabase);
        return nullptr;
    }
    // The size counts only on first use; later calls get the same block. Its fixed address keeps
    // earlier driver bindings valid.
    if (proxies[index] == nullptr)
        proxies[index] = new BYTE[bytes]();
    return static_cast<BYTE*>(proxies[index]);
}

void ExchangeSteps::BindProxyColumn(COdbcFieldExchange& exchange, void* member, BYTE* proxy,
                                    SQLLEN* length, int cType, UINT size)
{
    CRecordset& recordset = *exchange.m_prs;
    const UINT number = exchange.m_nFields;
    const RETCODE result =
        SQLBindCol(recordset.m_hstmt, static_cast<SQLUSMALLINT>(number),
                   static_cast<SQLSMALLINT>(cType), proxy, static_cast<SQLLEN>(size), length);
    CheckCall(result, recordset, recordset.m_hstmt);
    // Reached only when the bind succeeded, because CheckCall throws otherwise; a failed column
    // leaves no map entry.
    recordset.m_mapFieldIndex.SetAt(member, AsMapValue(number));
}

void ExchangeSteps::BindProxyParameter(COdbcFieldExchange& exchange, void* member, BYTE* proxy,
                                       SQLLEN* length, int cType, int sqlType, UINT precision,
                                       short scale, UINT size)
{
    CRecordset& recordset = *exchange.m_prs;
    const UINT number = exchange.m_nParams;
    // Parameters are bound on the exchange's statement, whereas columns use the record set's own.
    const RETCODE result =
        SQLBindParameter(exchange.m_hstmt, static_cast<SQLUSMALLINT>(number),
                         static_cast<SQLSMALLINT>(exchange.m_nFieldType),
                         static_cast<SQLSMALLINT>(cType), static_cast<SQLSMALLINT>(sqlType),
                         precision, scale, proxy, static_cast<SQLLEN>(size), length);
    CheckBinding(result, recordset, exchange.m_hstmt);
    recordset.m_mapParamIndex.SetAt(member, AsMapValue(number));
}

void ExchangeSteps::BindProxyValue(COdbcFieldExchange& exchange, BYTE* proxy, SQLLEN* length,
                                   int cType, UINT precision)
{
    // Leaves before the marker is appended, so neither the SQL text nor the marker count changes.
    if (ReusesBoundValues(exchange))
        return;
    CRecordset& recordset = *exchange.m_prs;
    const UINT marker = AppendMarker(exchange);
    // Marker and field number differ once a field is skipped. If only the fields at index 1 and 4
    // are dirty, they take markers 1 and 2, yet their column descriptions are still at 1 and 4.
    const YEX_ODBC_COLUMN_INFO& column = recordset.m_rgODBCFieldInfos[CurrentIndex(exchange)];
    // The driver keeps the addresses and reads them at execution, so proxy and length must live
    // until then.
    const RETCODE result =
        SQLBindParameter(exchange.m_hstmt, static_cast<SQLUSMALLINT>(marker), SQL_PARAM_INPUT,
                         static_cast<SQLSMALLINT>(cType), column.m_nSQLType, precision,
                         column.m_nScale, proxy, 0, length);
    CheckBinding(result, recordset, exchange.m_hstmt);
}

void ExchangeSteps::AllocCache(CRecordset& recordset, UINT index, int dataType, UINT bytes)
{
    YEX_FIELD_INFO& info = recordset.m_rgFieldInfos[index];
    // Recorded even for types cached in place, and it must match the allocation chosen below,
    // since the cache is freed by type.
    info.m_nDataType = dataType;
    // An existing cache is kept, so a repeated pass neither leaks nor loses it.
    if (info.m_pvDataCache != nullptr || YexIsCachedInPlace(dataType))
        return;
    switch (dataType) {
    case YEX_FIELD_BYTE_ARRAY:
        info.m_pvDataCache = new CByteArray;
        break;
    case YEX_FIELD_STRING:
        info.m_pvDataCache = new CString;
        break;
    default:
        info.m_pvDataCache = new BYTE[bytes]();
        break;
    }
}

} // namespace Ryk
