/*
 * Carries out one operation on a recordset's fields and parameters, such as binding, change
 * detection or building an update statement. For each member, IsFieldType first advances the
 * counter of its kind and tells whether the operation concerns it; Default then takes the number
 * from that counter and performs the operation. Null and dirty states come from the recordset,
 * while the cached field values serve to detect changes.
 */
#include <corvexwin/db/field_exchange.h>

#include <corvexwin/db/recordset.h>

#include "../exchange/exchange_steps.h"
#include "field_cache.h"

namespace Ryk {

namespace {

BOOL IsParameterPass(UINT operation)
{
    return operation == COdbcFieldExchange::BindParam ||
           operation == COdbcFieldExchange::RebindParam;
}

} // namespace

COdbcFieldExchange::COdbcFieldExchange(UINT operation, CRecordset* recordset, void* field) noexcept
    : m_nOperation(operation), m_prs(recordset), m_pvField(field)
{}

// The counter advances even when the answer is FALSE, so numbers stay in step with the order of
// the members. Numbers start at 1.
BOOL COdbcFieldExchange::IsFieldType(UINT* number)
{
    if (m_nFieldType == outputColumn) {
        *number = ++m_nFields;
        return !IsParameterPass(m_nOperation);
    }
    *number = ++m_nParams;
    return IsParameterPass(m_nOperation);
}

void COdbcFieldExchange::Default(const wchar_t* name, void* value, SQLLEN* length, int cType,
                                 UINT size, UINT precision)
{
    const UINT number = m_nFieldType == outputColumn ? m_nFields : m_nParams;
    // Status and info arrays start at 0: the third column has number 3 and index 2.
    const UINT index = number - 1;
    CRecordset& recordset = *m_prs;
    switch (m_nOperation) {
    case BindParam:
        BindParameter(value, length, cType, size, precision, number);
        break;
    // The driver already holds the address of *length from BindParam, so writing a new length
    // there is enough.
    case RebindParam:
        *length = recordset.IsParamStatusNull(index) ? SQL_NULL_DATA : size;
        break;
    case BindFieldToColumn:
        BindColumn(value, length, cType, size, number);
        break;
    case BindFieldForUpdate:
        *length = ExchangeSteps::UpdateLength(recordset, index,
                                              [size] { return static_cast<SQLLEN>(size); });
        break;
    case UnbindFieldForUpdate:
        // Columns that are not dirty get their full size back; dirty ones keep the length they
        // have.
        if (!recordset.IsFieldStatusDirty(index))
            *length = size;
        break;
    case MarkForUpdate:
        MarkIfChanged(value, index);
        break;
    case Name:
        if (recordset.IsFieldStatusDirty(index))
            ExchangeSteps::AppendName(*this, name);
        break;
    case NameValue:
        ExchangeSteps::AppendAssignment(*this, index, name);
        // The assignment still needs its value, which the next case binds.
        [[fallthrough]];
    case Value:
        if (recordset.IsFieldStatusDirty(index))
            BindValue(value, length, cType, size, index);
        break;
    case StoreField:
        YexStoreField(&recordset, number, value);
        break;
    case LoadField:
        YexLoadField(&recordset, number, value, length);
        break;
    default:
        break;
    }
}

void COdbcFieldExchange::BindParameter(void* value, SQLLEN* length, int cType, UINT size,
                                       UINT precision, UINT number)
{
    CRecordset& recordset = *m_prs;
    *length = recordset.IsParamStatusNull(number - 1) ? SQL_NULL_DATA : size;
    const RETCODE code = SQLBindParameter(m_hstmt, number, m_nFieldType, cType, cType, precision, 0,
                                          value, 0, length);
    // Stricter than CheckResult: SQL_SUCCESS_WITH_INFO is refused here as well. The exchange's own
    // statement is passed along because the diagnostics are queued on it.
    if (code != SQL_SUCCESS)
        recordset.ThrowDBException(code, m_hstmt);
    // Keyed by the member's address, so a parameter's number can be found from the member itself.
    recordset.m_mapParamIndex.SetAt(value, ExchangeSteps::AsMapValue(number));
}

void COdbcFieldExchange::BindColumn(void* value, SQLLEN* length, int cType, UINT size, UINT number)
{
    CRecordset& recordset = *m_prs;
    const RETCODE code = SQLBindCol(recordset.m_hstmt, number, cType, value, size, length);
    if (!recordset.CheckResult(code))
        recordset.ThrowDBException(code);
    recordset.m_mapFieldIndex.SetAt(value, ExchangeSteps::AsMapValue(number));
}

void COdbcFieldExchange::MarkIfChanged(const void* value, UINT index)
{
    CRecordset& recordset = *m_prs;
    const YEX_FIELD_INFO& info = recordset.m_rgFieldInfos[index];
    const BOOL cacheNull = (info.m_bStatus & YEX_SQL_FIELD_FLAG_NULL) != 0;
    const void* cache = FieldCache::Location(info);
    const BOOL null = recordset.IsFieldStatusNull(index);
    // A cached null differs from a value that is not null; a cached value differs from null or
    // from an unequal value. The comparison is skipped when either side is null, since
    // YexStoreField does not refresh the cached value of a null field.
    const BOOL changed =
        cacheNull ? !null : null || !YexCompareValue(value, cache, info.m_nDataType);
    if (changed)
        recordset.SetDirtyFieldStatus(index);
    // Counts a field that was dirty before this call too. A null m_pvField asks about all fields,
    // otherwise only about that member.
    if ((!m_pvField || m_pvField == value) && recordset.IsFieldStatusDirty(index))
        m_bField = TRUE;
}

void COdbcFieldExchange::BindValue(void* value, SQLLEN* length, int cType, UINT size, UINT index)
{
    CRecordset& recordset = *m_prs;
    *length = recordset.IsFieldStatusNull(index) ? SQL_NULL_DATA : size;
    if (ExchangeSteps::ReusesBoundValues(*this))
        return;
    const UINT marker = ExchangeSteps::AppendMarker(*this);
    const YEX_ODBC_COLUMN_INFO& column = recordset.m_rgODBCFieldInfos[index];
    // The SQL type, precision and scale come from the column's description, so m_rgODBCFieldInfos
    // must be filled before values are bound.
    const RETCODE code =
        SQLBindParameter(m_hstmt, marker, SQL_PARAM_INPUT, cType, column.m_nSQLType,
                         column.m_nPrecision, column.m_nScale, value, 0, length);
    if (code != SQL_SUCCESS)
        recordset.ThrowDBException(code, m_hstmt);
}

} // namespace Ryk
