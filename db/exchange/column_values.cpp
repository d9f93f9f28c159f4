// Reading any column of the current row into a typed value.
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/db/db_exception.h>
#include <corvexwin/db/db_variant.h>
#include <corvexwin/db/long_binary.h>
#include <corvexwin/db/recordset.h>

#include "../odbc/long_binary_block.h"
#include "../odbc/odbc_text.h"

#include <corvex/exceptions.h>

#include <algorithm>
#include <limits>
#include <string>

namespace Ryk {

namespace {

/// The least piece read when the driver cannot tell how much is left.
constexpr SQLLEN UnknownRestPiece = 0x10000;
/// The most that a value can hold, its terminator included.
constexpr SQLLEN LargestLength = std::numeric_limits<SQLLEN>::max() - 1;
/// Room for a sign, a decimal point and the terminator.
constexpr UDWORD DecimalTextExtra = 3;

BOOL IsLongColumn(SWORD sqlType) noexcept
{
    return sqlType == SQL_LONGVARCHAR || sqlType == SQL_LONGVARBINARY;
}

SQLLEN TextBufferSize(const YEX_ODBC_COLUMN_INFO& column) noexcept
{
    if (column.m_nSQLType == SQL_NUMERIC || column.m_nSQLType == SQL_DECIMAL)
        return static_cast<SQLLEN>(column.m_nPrecision + DecimalTextExtra);
    if (IsLongColumn(column.m_nSQLType))
        return 1;
    return static_cast<SQLLEN>(column.m_nPrecision + 1);
}

SQLLEN BinaryBufferSize(const YEX_ODBC_COLUMN_INFO& column) noexcept
{
    if (column.m_nSQLType == SQL_LONGVARBINARY || column.m_nPrecision == 0)
        return 1;
    return static_cast<SQLLEN>(column.m_nPrecision);
}

// Without a total, each piece is as large as what is held, so that a value of any size is copied
// a bounded number of times over as its buffer grows.
SQLLEN UnknownRestPieceAfter(SQLLEN have) noexcept
{
    return std::min(std::max(UnknownRestPiece, have), LargestLength - have);
}

RETCODE GetPiece(HSTMT statement, short column, short cType, void* buffer, SQLLEN size,
                 SQLLEN* length)
{
    return UntilDone([&] {
        return SQLGetData(statement, static_cast<SQLUSMALLINT>(column), cType, buffer, size,
                          length);
    });
}

/// Reads a column whose first part of `size` bytes arrived with the indicator `length`, in more
/// pieces until the driver has given all; `grow` makes room for that many bytes and returns the
/// buffer. Text pieces end with a terminator, which the next piece overwrites. Returns the bytes.
template <class Grow>
SQLLEN ReadOn(CDatabase* database, HSTMT statement, short column, short cType, SQLLEN size,
              SQLLEN length, SQLLEN terminator, Grow&& grow)
{
    const auto done = [terminator](SQLLEN reported, SQLLEN piece) {
        return reported != SQL_NO_TOTAL && reported <= piece - terminator;
    };
    if (done(length, size))
        return length;
    SQLLEN have = size - terminator;
    SQLLEN remaining = length == SQL_NO_TOTAL ? SQL_NO_TOTAL : length - have;
    for (;;) {
        const SQLLEN piece =
            (remaining == SQL_NO_TOTAL ? UnknownRestPieceAfter(have) : remaining) + terminator;
        BYTE* buffer = grow(have + piece);
        SQLLEN reported = 0;
        const RETCODE result = GetPiece(statement, column, cType, buffer + have, piece, &reported);
        if (result == SQL_NO_DATA_FOUND)
            return have;
        if (!SQL_SUCCEEDED(result)) {
            YexThrowDBException(result, database, statement);
            return have;
        }
        if (done(reported, piece))
            return have + reported;
        have += piece - terminator;
        remaining = reported == SQL_NO_TOTAL ? SQL_NO_TOTAL : reported - (piece - terminator);
    }
}

/// Reads a text column as 8-bit text, whole; FALSE for null.
BOOL ReadText(CDatabase* database, HSTMT statement, short column, const YEX_ODBC_COLUMN_INFO& info,
              CString& text)
{
    const SQLLEN size = TextBufferSize(info);
    std::string bytes(static_cast<size_t>(size), '\0');
    const SQLLEN length = CRecordset::GetData(database, statement, column, SQL_C_CHAR, bytes.data(),
                                              size, info.m_nSQLType);
    if (length == SQL_NULL_DATA)
        return FALSE;
    const SQLLEN total =
        ReadOn(database, statement, column, SQL_C_CHAR, size, length, 1, [&bytes](SQLLEN wanted) {
            bytes.resize(static_cast<size_t>(wanted));
            return reinterpret_cast<BYTE*>(bytes.data());
        });
    text = CString(bytes.data(), static_cast<int>(total));
    return TRUE;
}

/// Reads a binary column into a new movable block; FALSE for null.
BOOL ReadBinary(CDatabase* database, HSTMT statement, short column,
                const YEX_ODBC_COLUMN_INFO& info, CLongBinary& value)
{
    const SQLLEN size = BinaryBufferSize(info);
    LongBinaryBlock::Reserve(value, static_cast<DWORD>(size), static_cast<DWORD>(size));
    SQLLEN length = 0;
    {
        const CGlobalMemoryView<BYTE> data(value.m_hData);
        if (!data)
            Cvx::ThrowMemoryException();
        length = CRecordset::GetData(database, statement, column, SQL_C_BINARY, data.Get(), size,
                                     info.m_nSQLType);
    }
    if (length == SQL_NULL_DATA)
        return FALSE;
    BYTE* locked = nullptr;
    const auto unlock = [&] {
        if (locked != nullptr)
            ::GlobalUnlock(value.m_hData);
        locked = nullptr;
    };
    try {
        const SQLLEN total =
            ReadOn(database, statement, column, SQL_C_BINARY, size, length, 0, [&](SQLLEN wanted) {
                unlock();
                LongBinaryBlock::Reserve(value, static_cast<DWORD>(wanted),
                                         static_cast<DWORD>(wanted));
                locked = static_cast<BYTE*>(::GlobalLock(value.m_hData));
                if (locked == nullptr)
                    Cvx::ThrowMemoryException();
                return locked;
            });
        unlock();
        value.m_dwDataLength = static_cast<DWORD>(total);
    } catch (...) {
        unlock();
        throw;
    }
    return TRUE;
}

template <class T>
BOOL ReadFixed(CDatabase* database, HSTMT statement, short column, short cType, SWORD sqlType,
               T& value)
{
    return CRecordset::GetData(database, statement, column, cType, &value, sizeof(T), sqlType) !=
           SQL_NULL_DATA;
}

/// Reads the column into the variant as the C type says; FALSE for null.
BOOL ReadInto(CDatabase* database, HSTMT statement, short column, short cType,
              const YEX_ODBC_COLUMN_INFO& info, CDBVariant& value)
{
    const auto fixed = [&](DWORD type, auto& member) {
        value.m_dwType = type;
        return ReadFixed(database, statement, column, cType, info.m_nSQLType, member);
    };
    switch (cType) {
    case SQL_C_CHAR:
        value.m_pstring = new CString;
        value.m_dwType = DBVT_STRING;
        return ReadText(database, statement, column, info, *value.m_pstring);
    case SQL_C_BINARY:
        value.m_pbinary = new CLongBinary;
        value.m_dwType = DBVT_BINARY;
        return ReadBinary(database, statement, column, info, *value.m_pbinary);
    case SQL_C_TIMESTAMP:
        value.m_pdate = new TIMESTAMP_STRUCT{};
        return fixed(DBVT_DATE, *value.m_pdate);
    case SQL_C_FLOAT:
        return fixed(DBVT_SINGLE, value.m_fltVal);
    case SQL_C_DOUBLE:
        return fixed(DBVT_DOUBLE, value.m_dblVal);
    case SQL_C_UTINYINT:
        return fixed(DBVT_UCHAR, value.m_chVal);
    case SQL_C_SLONG:
        return fixed(DBVT_LONG, value.m_lVal);
    case SQL_C_SSHORT:
        return fixed(DBVT_SHORT, value.m_iVal);
    case SQL_C_BIT:
        value.m_boolVal = FALSE;
        return fixed(DBVT_BOOL, value.m_boolVal);
    default:
        return TRUE;
    }
}

} // namespace

void CRecordset::GetFieldValue(const wchar_t* name, CDBVariant& value, short cType)
{
    value.Clear();
    if (m_nResultCols <= 0)
        return;
    const long index = ColumnNumber(name);
    if (index < 0) {
        ThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND);
        return;
    }
    GetFieldValue(static_cast<short>(index), value, cType);
}

void CRecordset::GetFieldValue(short index, CDBVariant& value, short cType)
{
    value.Clear();
    if (m_nResultCols <= 0)
        return;
    if (index < 0 || index >= m_nResultCols) {
        ThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND);
        return;
    }
    const YEX_ODBC_COLUMN_INFO& info = m_rgODBCFieldInfos[index];
    if (cType == 0)
        cType = GetDefaultFieldType(info.m_nSQLType);
    if (!ReadInto(m_pDatabase, m_hstmt, static_cast<short>(index + 1), cType, info, value))
        value.Clear();
}

void CRecordset::GetFieldValue(const wchar_t* name, CString& value)
{
    if (m_nResultCols <= 0)
        return;
    const long index = ColumnNumber(name);
    if (index < 0) {
        ThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND);
        return;
    }
    GetFieldValue(static_cast<short>(index), value);
}

void CRecordset::GetFieldValue(short index, CString& value)
{
    if (m_nResultCols <= 0)
        return;
    if (index < 0 || index >= m_nResultCols) {
        ThrowDBException(YEX_SQL_ERROR_FIELD_NOT_FOUND);
        return;
    }
    if (!ReadText(m_pDatabase, m_hstmt, static_cast<short>(index + 1), m_rgODBCFieldInfos[index],
                  value))
        value.Empty();
}

} // namespace Ryk
