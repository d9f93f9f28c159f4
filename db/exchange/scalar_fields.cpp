// The exchange functions of members that the driver reads and writes in place.
#include "exchange_steps.h"

#include <bit>
#include <cstring>

namespace Ryk {

using namespace ExchangeSteps;

namespace {

// What the exchange of a fixed-size member needs to know of its type. BOOL and int are one
// C++ type, so each member kind has a traits class of its own.

struct BoolTraits {
    using Type = BOOL;
    static constexpr int cType = SQL_C_BIT;
    static constexpr UINT precision = 1;
    static constexpr int dataType = YEX_FIELD_BOOL;
    static BOOL PseudoNull() noexcept { return YexPseudoNullBool; }
};

struct ByteTraits {
    using Type = BYTE;
    static constexpr int cType = SQL_C_TINYINT;
    static constexpr UINT precision = 3;
    static constexpr int dataType = YEX_FIELD_BYTE;
    static BYTE PseudoNull() noexcept { return YexPseudoNullByte; }
};

struct IntTraits {
    using Type = int;
    static constexpr int cType = SQL_C_LONG;
    static constexpr UINT precision = 5;
    static constexpr int dataType = YEX_FIELD_INT;
    static int PseudoNull() noexcept { return YexPseudoNullInt; }
};

struct LongTraits {
    using Type = long;
    static constexpr int cType = SQL_C_LONG;
    static constexpr UINT precision = 10;
    static constexpr int dataType = YEX_FIELD_LONG;
    static long PseudoNull() noexcept { return YexPseudoNullLong; }
};

struct SingleTraits {
    using Type = float;
    static constexpr int cType = SQL_C_FLOAT;
    static constexpr UINT precision = 13;
    static constexpr int dataType = YEX_FIELD_SINGLE;
    static float PseudoNull() noexcept { return YexPseudoNullSingle(); }
};

struct DoubleTraits {
    using Type = double;
    static constexpr int cType = SQL_C_DOUBLE;
    static constexpr UINT precision = 22;
    static constexpr int dataType = YEX_FIELD_DOUBLE;
    static double PseudoNull() noexcept { return YexPseudoNullDouble(); }
};

struct TimestampTraits {
    using Type = TIMESTAMP_STRUCT;
    static constexpr int cType = SQL_C_TIMESTAMP;
    static constexpr UINT precision = 23;
    static constexpr int dataType = YEX_FIELD_TIMESTAMP;
    static TIMESTAMP_STRUCT PseudoNull() noexcept
    {
        constexpr SQLUSMALLINT part = YexPseudoNullTimestampPart;
        return {part, part, part, part, part, part, part};
    }
};

template <class Traits, class T = typename Traits::Type>
BOOL HoldsPseudoNull(const T& value) noexcept
{
    const T pseudoNull = Traits::PseudoNull();
    return std::memcmp(&value, &pseudoNull, sizeof(T)) == 0;
}

template <class Traits, class T = typename Traits::Type>
void SetNull(COdbcFieldExchange& exchange, UINT index, T& value, SQLLEN* length)
{
    if (!AimsAt(exchange, &value))
        return;
    CRecordset& recordset = *exchange.m_prs;
    if (exchange.m_bField) {
        recordset.SetNullFieldStatus(index);
        value = Traits::PseudoNull();
        *length = SQL_NULL_DATA;
    } else {
        recordset.ClearNullFieldStatus(index);
        *length = sizeof(T);
    }
}

template <class Traits, class T = typename Traits::Type>
void ExchangeScalar(COdbcFieldExchange* exchange, const wchar_t* name, T& value)
{
    UINT number = 0;
    if (!exchange->IsFieldType(&number))
        return;
    CRecordset& recordset = *exchange->m_prs;
    const UINT index = number - 1;
    SQLLEN* length = recordset.GetLengthBuffer(index, exchange->m_nFieldType);
    switch (exchange->m_nOperation) {
    case COdbcFieldExchange::Fixup:
        if (*length == SQL_NULL_DATA) {
            recordset.SetNullFieldStatus(index);
            value = Traits::PseudoNull();
        }
        return;
    case COdbcFieldExchange::MarkForAddNew:
        if (!HoldsPseudoNull<Traits>(value)) {
            recordset.SetDirtyFieldStatus(index);
            recordset.ClearNullFieldStatus(index);
        }
        return;
    case COdbcFieldExchange::MarkForUpdate:
        if (!HoldsPseudoNull<Traits>(value))
            recordset.ClearNullFieldStatus(index);
        break;
    case COdbcFieldExchange::SetFieldNull:
        SetNull<Traits>(*exchange, index, value, length);
        return;
    case COdbcFieldExchange::AllocCache:
        AllocCache(recordset, index, Traits::dataType, sizeof(T));
        return;
    default:
        break;
    }
    exchange->Default(name, &value, length, Traits::cType, sizeof(T), Traits::precision);
    // A cached null brings back the value that stands for null, not what was abandoned.
    if (exchange->m_nOperation == COdbcFieldExchange::LoadField &&
        recordset.IsFieldStatusNull(index))
        value = Traits::PseudoNull();
}

} // namespace

float YexPseudoNullSingle() noexcept
{
    return std::bit_cast<float>(YexPseudoNullSingleBits);
}

double YexPseudoNullDouble() noexcept
{
    return std::bit_cast<double>(YexPseudoNullDoubleBits);
}

void OFX_Bool(COdbcFieldExchange* exchange, const wchar_t* name, BOOL& value)
{
    ExchangeScalar<BoolTraits>(exchange, name, value);
}

void OFX_Byte(COdbcFieldExchange* exchange, const wchar_t* name, BYTE& value)
{
    ExchangeScalar<ByteTraits>(exchange, name, value);
}

void OFX_Int(COdbcFieldExchange* exchange, const wchar_t* name, int& value)
{
    ExchangeScalar<IntTraits>(exchange, name, value);
}

void OFX_Long(COdbcFieldExchange* exchange, const wchar_t* name, long& value)
{
    ExchangeScalar<LongTraits>(exchange, name, value);
}

void OFX_Single(COdbcFieldExchange* exchange, const wchar_t* name, float& value)
{
    ExchangeScalar<SingleTraits>(exchange, name, value);
}

void OFX_Double(COdbcFieldExchange* exchange, const wchar_t* name, double& value)
{
    ExchangeScalar<DoubleTraits>(exchange, name, value);
}

void OFX_Date(COdbcFieldExchange* exchange, const wchar_t* name, TIMESTAMP_STRUCT& value)
{
    ExchangeScalar<TimestampTraits>(exchange, name, value);
}

} // namespace Ryk
