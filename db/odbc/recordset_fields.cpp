/*
 * Keeps a recordset's per-field and per-parameter state and runs the exchange passes that bind,
 * cache, fix up and mark its fields. AllocStatusArrays makes the flag and length arrays, the
 * passes hand a COdbcFieldExchange to ExchangeFields or ExchangeBulkFields, and the status
 * functions change single flag bits by zero-based number. Callers name a field by its address,
 * which an index map turns into a number counted from 1. DescribeColumns fills a separate array
 * about the result columns for lookups by name or index. Data caches have to be freed before the
 * field infos, which hold the pointers to them.
 */
#include <corvexwin/db/recordset.h>

#include <corvexwin/db/db_exception.h>

#include "odbc_text.h"

#include <corvex/exceptions.h>

namespace Ryk {

namespace {

// SQLDescribeCol counts the terminator within this size, so a longer column name arrives cut to
// 255 bytes and still ends in a zero.
constexpr SWORD ColumnNameBytes = 256;

// How a field's cache is held, as the exchange functions made it.
enum CacheKind { heldInPlace, blockCopy, objectCopy, stringCopy, unknownKind };

// FreeCaches picks its form of delete from this answer, so a type has to be listed here under the
// same form in which its cache was allocated. A type that is not listed gives unknownKind, and its
// cache pointer is then left alone.
CacheKind KindOfCache(int dataType)
{
    if (YexIsCachedInPlace(dataType))
        return heldInPlace;
    switch (dataType) {
    case YEX_FIELD_DOUBLE:
    case YEX_FIELD_TIME_VALUE:
    case YEX_FIELD_TIMESTAMP:
    case YEX_FIELD_OLE_DATE:
    case YEX_FIELD_FIXED_TEXT:
        return blockCopy;
    case YEX_FIELD_BYTE_ARRAY:
        return objectCopy;
    case YEX_FIELD_STRING:
        return stringCopy;
    default:
        return unknownKind;
    }
}

} // namespace

// Arrays that already exist are kept, so flags set before the recordset is opened survive a second
// call. The trailing parentheses zero the new arrays, which means that fields and parameters start
// neither dirty nor null.
void CRecordset::AllocStatusArrays()
{
    try {
        if (m_nFields != 0 && !m_rgFieldInfos) {
            m_rgFieldInfos = new YEX_FIELD_INFO[m_nFields]();
            m_pbFieldFlags = new BYTE[m_nFields]();
        }
        // The flags pointer stands for both parameter arrays: once it is set, the length array is
        // not made again.
        if (m_nParams != 0 && !m_pbParamFlags) {
            m_pbParamFlags = new BYTE[m_nParams]();
            m_plParamLength = new SQLLEN[m_nParams]();
        }
    } catch (Cvx::CException*) {
        // Close runs before the exception goes on, so that a failed allocation does not leave the
        // recordset half prepared.
        Close();
        throw;
    }
}

// Each pointer is set to null after its delete because AllocStatusArrays tests two of them to
// decide whether to allocate. It also makes a second call harmless.
void CRecordset::FreeFieldInfos()
{
    delete[] m_rgFieldInfos;
    m_rgFieldInfos = nullptr;
    delete[] m_rgODBCFieldInfos;
    m_rgODBCFieldInfos = nullptr;
    delete[] m_pbFieldFlags;
    m_pbFieldFlags = nullptr;
    delete[] m_pbParamFlags;
    m_pbParamFlags = nullptr;
    delete[] m_plParamLength;
    m_plParamLength = nullptr;
}

// The buffers go first, since the pointer arrays are the way to reach them. With the counts back
// at zero, a repeated call skips both loops and deletes null pointers.
void CRecordset::FreeProxies()
{
    for (UINT index = 0; index < m_nProxyFields; ++index)
        delete[] static_cast<BYTE*>(m_pvFieldProxy[index]);
    delete[] m_pvFieldProxy;
    m_pvFieldProxy = nullptr;
    m_nProxyFields = 0;
    for (UINT index = 0; index < m_nProxyParams; ++index)
        delete[] static_cast<BYTE*>(m_pvParamProxy[index]);
    delete[] m_pvParamProxy;
    m_pvParamProxy = nullptr;
    m_nProxyParams = 0;
}

void CRecordset::FreeDataCache()
{
    FreeCaches(m_rgFieldInfos, m_nFields);
}

// Frees the cached values but not the infos themselves. Clearing each pointer afterwards lets the
// function run twice over the same infos without a double delete.
void CRecordset::FreeCaches(YEX_FIELD_INFO* infos, UINT count) noexcept
{
    for (UINT index = 0; index < count; ++index) {
        YEX_FIELD_INFO& info = infos[index];
        switch (KindOfCache(info.m_nDataType)) {
        // A value held in place owns no memory, so nothing is deleted, but its slot is still
        // cleared below.
        case heldInPlace:
            break;
        case blockCopy:
            delete[] static_cast<BYTE*>(info.m_pvDataCache);
            break;
        case objectCopy:
            delete static_cast<CObject*>(info.m_pvDataCache);
            break;
        case stringCopy:
            delete static_cast<CString*>(info.m_pvDataCache);
            break;
        case unknownKind:
            continue;
        }
        info.m_pvDataCache = nullptr;
    }
}

void CRecordset::DescribeColumns()
{
    SWORD columns = 0;
    RETCODE code = UntilDone([&] { return SQLNumResultCols(m_hstmt, &columns); });
    if (!CheckResult(code))
        ThrowDBException(code);
    // The count is stored even when it is zero, as for a statement without a result set. The
    // lookups test it first and so do not touch the column array in that case.
    m_nResultCols = columns;
    if (columns == 0)
        return;
    delete[] m_rgODBCFieldInfos;
    m_rgODBCFieldInfos = new YEX_ODBC_COLUMN_INFO[columns];
    char name[ColumnNameBytes + 1];
    // ODBC numbers result columns from 1 and the array starts at 0, so column 3 is described in
    // element 2.
    for (SWORD column = 1; column <= columns; ++column) {
        YEX_ODBC_COLUMN_INFO& info = m_rgODBCFieldInfos[column - 1];
        SWORD nameLength = 0;
        SQLULEN precision = 0;
        code = UntilDone([&] {
            return SQLDescribeCol(m_hstmt, column, reinterpret_cast<SQLCHAR*>(name),
                                  ColumnNameBytes, &nameLength, &info.m_nSQLType, &precision,
                                  &info.m_nScale, &info.m_nNullability);
        });
        if (!CheckResult(code))
            ThrowDBException(code);
        info.m_nPrecision = precision;
        info.m_strName = name;
    }
}

// Runs one operation over the fields and picks the exchange function for it. Making and deleting
// row buffers is bulk work in any case, while binding and naming are bulk only under
// useMultiRowFetch. Other operations, such as Fixup, go to ExchangeFields even when that option is
// set.
void CRecordset::ExchangePass(UINT operation, void* field, HSTMT statement)
{
    COdbcFieldExchange exchange(operation, this, field);
    exchange.m_hstmt = statement;
    const BOOL bulk = operation == COdbcFieldExchange::AllocMultiRowBuffer ||
                      operation == COdbcFieldExchange::DeleteMultiRowBuffer ||
                      ((operation == COdbcFieldExchange::BindFieldToColumn ||
                        operation == COdbcFieldExchange::Name) &&
                       (m_dwOptions & useMultiRowFetch));
    if (bulk)
        ExchangeBulkFields(&exchange);
    else
        ExchangeFields(&exchange);
}

// Chooses the exchange as ExchangePass does, but keeps the exchange object at hand because its
// field count is the result. BindAtFirstMove relies on that count to tell a recordset without
// fields from one not bound yet.
int CRecordset::BindFieldsToColumns()
{
    COdbcFieldExchange exchange(COdbcFieldExchange::BindFieldToColumn, this);
    exchange.m_hstmt = m_hstmt;
    if (m_dwOptions & useMultiRowFetch)
        ExchangeBulkFields(&exchange);
    else
        ExchangeFields(&exchange);
    return static_cast<int>(exchange.m_nFields);
}

void CRecordset::BindParams(HSTMT statement)
{
    ExchangePass(COdbcFieldExchange::BindParam, nullptr, statement);
}

void CRecordset::RebindParams(HSTMT statement)
{
    ExchangePass(COdbcFieldExchange::RebindParam, nullptr, statement);
}

void CRecordset::Fixups()
{
    ExchangePass(COdbcFieldExchange::Fixup);
}

void CRecordset::StoreFields()
{
    ExchangePass(COdbcFieldExchange::StoreField);
}

void CRecordset::LoadFields()
{
    // The flags are cleared before the pass, so that none set for the edited values outlives the
    // return to the stored ones.
    ClearFieldStatus();
    ExchangePass(COdbcFieldExchange::LoadField);
}

void CRecordset::MarkForUpdate()
{
    ExchangePass(COdbcFieldExchange::MarkForUpdate);
}

void CRecordset::MarkForAddNew()
{
    ExchangePass(COdbcFieldExchange::MarkForAddNew);
}

// Builds its own exchange because the new null state has to be put in m_bField before the pass
// starts. SetFieldNull also comes here for a single field, whose address is then passed along.
void CRecordset::SetAllFieldsNull(void* field, BOOL null)
{
    COdbcFieldExchange exchange(COdbcFieldExchange::SetFieldNull, this, field);
    exchange.m_bField = null;
    ExchangeFields(&exchange);
}

void CRecordset::AllocDataCache()
{
    ExchangePass(COdbcFieldExchange::AllocCache);
}

void CRecordset::AllocRowBuffers()
{
    ExchangePass(COdbcFieldExchange::AllocMultiRowBuffer);
}

void CRecordset::FreeRowBuffers()
{
    ExchangePass(COdbcFieldExchange::DeleteMultiRowBuffer);
}

// The map stores the number itself in the pointer value, not the address of one. Numbers count
// from 1, so a stored 3 means flag 2, and -1 reports an address that is not in the map.
int CRecordset::GetBoundFieldIndex(void* field)
{
    void* index = nullptr;
    if (!m_mapFieldIndex.Lookup(field, index))
        return -1;
    return static_cast<int>(reinterpret_cast<INT_PTR>(index));
}

int CRecordset::GetBoundParamIndex(void* param)
{
    void* index = nullptr;
    if (!m_mapParamIndex.Lookup(param, index))
        return -1;
    return static_cast<int>(reinterpret_cast<INT_PTR>(index));
}

// Here the number is zero-based. Any kind other than outputColumn is taken as a parameter.
SQLLEN* CRecordset::GetLengthBuffer(DWORD number, int fieldKind)
{
    if (fieldKind == COdbcFieldExchange::outputColumn)
        return &m_rgFieldInfos[number].m_nLength;
    return &m_plParamLength[number];
}

// Does nothing while there is no flag array. The single-flag functions below have no such test and
// need AllocStatusArrays to have run.
void CRecordset::ClearFieldStatus() noexcept
{
    if (m_pbFieldFlags)
        std::fill_n(m_pbFieldFlags, m_nFields, BYTE{0});
}

BOOL CRecordset::IsFieldStatusDirty(DWORD number) const noexcept
{
    return (m_pbFieldFlags[number] & YEX_SQL_FIELD_FLAG_DIRTY) != 0;
}

void CRecordset::SetDirtyFieldStatus(DWORD number) noexcept
{
    m_pbFieldFlags[number] |= YEX_SQL_FIELD_FLAG_DIRTY;
}

void CRecordset::ClearDirtyFieldStatus(DWORD number) noexcept
{
    m_pbFieldFlags[number] &= ~YEX_SQL_FIELD_FLAG_DIRTY;
}

BOOL CRecordset::IsFieldStatusNull(DWORD number) const noexcept
{
    return (m_pbFieldFlags[number] & YEX_SQL_FIELD_FLAG_NULL) != 0;
}

void CRecordset::SetNullFieldStatus(DWORD number) noexcept
{
    m_pbFieldFlags[number] |= YEX_SQL_FIELD_FLAG_NULL;
}

void CRecordset::ClearNullFieldStatus(DWORD number) noexcept
{
    m_pbFieldFlags[number] &= ~YEX_SQL_FIELD_FLAG_NULL;
}

BOOL CRecordset::IsParamStatusNull(DWORD number) const noexcept
{
    return (m_pbParamFlags[number] & YEX_SQL_FIELD_FLAG_NULL) != 0;
}

void CRecordset::SetNullParamStatus(DWORD number) noexcept
{
    m_pbParamFlags[number] |= YEX_SQL_FIELD_FLAG_NULL;
}

void CRecordset::ClearNullParamStatus(DWORD number) noexcept
{
    m_pbParamFlags[number] &= ~YEX_SQL_FIELD_FLAG_NULL;
}

// A column whose nullability the driver does not know counts as nullable, because only
// SQL_NO_NULLS gives FALSE.
BOOL CRecordset::IsColumnNullable(DWORD number) const noexcept
{
    return m_rgODBCFieldInfos[number].m_nNullability != SQL_NO_NULLS;
}

// Outside an edit or an addition nothing is dirty. When the cache is checked, a marking pass runs
// first so that the flags reflect the present field values; otherwise they are read as they stand.
// A null pointer asks about the fields together, and an address that is not bound gives FALSE.
BOOL CRecordset::IsFieldDirty(void* field)
{
    if (m_nFields == 0 || m_nEditMode == noMode)
        return FALSE;
    if (m_bCheckCacheForDirtyFields) {
        if (m_nEditMode == edit)
            MarkForUpdate();
        else
            MarkForAddNew();
    }
    if (!field)
        return IsAnyFieldDirty();
    const int index = GetBoundFieldIndex(field);
    return index > 0 && IsFieldStatusDirty(index - 1);
}

BOOL CRecordset::IsAnyFieldDirty()
{
    for (UINT index = 0; index < m_nFields; ++index) {
        if (IsFieldStatusDirty(index))
            return TRUE;
    }
    return FALSE;
}

// A null pointer asks whether at least one field is null. Unlike IsFieldDirty, an address that is
// not bound raises an error here.
BOOL CRecordset::IsFieldNull(void* field)
{
    if (!field) {
        for (UINT index = 0; index < m_nFields; ++index) {
            if (IsFieldStatusNull(index))
                return TRUE;
        }
        return FALSE;
    }
    const int index = GetBoundFieldIndex(field);
    if (index < 0)
        ThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND);
    return index > 0 && IsFieldStatusNull(index - 1);
}

BOOL CRecordset::IsFieldNullable(void* field)
{
    if (!field)
        return FALSE;
    const int index = GetBoundFieldIndex(field);
    if (index < 0) {
        ThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND);
        return FALSE;
    }
    // The field number is used as a column number, which holds only while fields are bound in the
    // order of the result columns.
    return IsColumnNullable(index - 1);
}

// A null pointer applies the change to the whole recordset, and an address that is not bound is
// ignored without an error.
void CRecordset::SetFieldDirty(void* field, BOOL dirty)
{
    auto apply = [&](DWORD number) {
        if (dirty)
            SetDirtyFieldStatus(number);
        else
            ClearDirtyFieldStatus(number);
    };
    if (!field) {
        for (UINT index = 0; index < m_nFields; ++index)
            apply(index);
        return;
    }
    const int index = GetBoundFieldIndex(field);
    if (index > 0)
        apply(index - 1);
}

void CRecordset::SetFieldNull(void* field, BOOL null)
{
    // Parameters are looked up first, and for them only the flag changes. A null pointer skips
    // that lookup, so setting the fields together leaves the parameters alone.
    const int param = field ? GetBoundParamIndex(field) : -1;
    if (param > 0) {
        if (null)
            SetNullParamStatus(param - 1);
        else
            ClearNullParamStatus(param - 1);
        return;
    }
    if (m_nFields != 0)
        SetAllFieldsNull(field, null);
}

// Takes a zero-based number: with two parameters, 0 and 1 are accepted and 2 raises an error.
void CRecordset::SetParamNull(int param, BOOL null)
{
    if (param < 0 || static_cast<UINT>(param) >= m_nParams) {
        ThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND);
        return;
    }
    // A parameter may be set to null before the recordset is opened, when its flag array may not
    // exist yet.
    if (m_nOpen != open)
        AllocStatusArrays();
    if (null)
        SetNullParamStatus(param);
    else
        ClearNullParamStatus(param);
}

// Where two result columns share a name, the first one is found.
long CRecordset::ColumnNumber(const wchar_t* name) const
{
    for (short index = 0; index < m_nResultCols; ++index) {
        if (m_rgODBCFieldInfos[index].m_strName == name)
            return index;
    }
    return -1;
}

// Without result columns the call returns quietly and leaves info as it was, whereas an unknown
// name in a described set raises an error.
void CRecordset::GetODBCFieldInfo(const wchar_t* name, YEX_ODBC_COLUMN_INFO& info)
{
    if (m_nResultCols <= 0)
        return;
    const long index = ColumnNumber(name);
    if (index < 0)
        ThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND);
    else
        GetODBCFieldInfo(static_cast<short>(index), info);
}

void CRecordset::GetODBCFieldInfo(short index, YEX_ODBC_COLUMN_INFO& info)
{
    if (m_nResultCols <= 0)
        return;
    if (index < 0 || index >= m_nResultCols) {
        ThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND);
        return;
    }
    const YEX_ODBC_COLUMN_INFO& column = m_rgODBCFieldInfos[index];
    info.m_strName = column.m_strName;
    info.m_nSQLType = column.m_nSQLType;
    info.m_nPrecision = column.m_nPrecision;
    info.m_nScale = column.m_nScale;
    info.m_nNullability = column.m_nNullability;
}

// Exact numerics and 64-bit integers are fetched as text, since a double could not hold all their
// digits. SQL_FLOAT is double precision in ODBC, so it pairs with SQL_DOUBLE and not with
// SQL_REAL. An unlisted type gives 0.
short CRecordset::GetDefaultFieldType(short sqlType)
{
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_VARCHAR:
    case SQL_BIGINT:
    case SQL_LONGVARCHAR:
        return SQL_C_CHAR;
    case SQL_INTEGER:
        return SQL_C_SLONG;
    case SQL_SMALLINT:
        return SQL_C_SSHORT;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return SQL_C_DOUBLE;
    case SQL_REAL:
        return SQL_C_FLOAT;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
        return SQL_C_TIMESTAMP;
    case SQL_BIT:
        return SQL_C_BIT;
    case SQL_TINYINT:
        return SQL_C_UTINYINT;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return SQL_C_BINARY;
    default:
        return 0;
    }
}

// Truncation is not an error here: if 25 bytes remain and the buffer takes 10, the driver reports
// a warning and the length can come back as 25. The result can also be negative, as SQL_NULL_DATA
// is for a null value, so callers must test it before using it as a size.
SQLLEN CRecordset::GetData(CDatabase* database, HSTMT statement, short column, short cType,
                           void* buffer, SQLLEN bufferSize, short)
{
    SQLLEN length = 0;
    const RETCODE code = UntilDone(
        [&] { return SQLGetData(statement, column, cType, buffer, bufferSize, &length); });
    if (code != SQL_SUCCESS && code != SQL_SUCCESS_WITH_INFO)
        YexThrowDBException(code, database, statement);
    return length;
}

} // namespace Ryk
