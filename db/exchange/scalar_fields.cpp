// The exchange functions of members that the driver reads and writes in place.
#include "exchange_steps.h"

#include <bit>
#include <cstring>

namespace Ryk {

using namespace ExchangeSteps;

namespace {

// What the exchange of a fixed-size member needs to know of its type. BOOL and int are one
// C++ type, so each member kind has a traits type of its own.
template <class Value, int CType, UINT Precision, int DataType, auto PseudoNullOf>
struct CScalarTraits {
    using Type = Value;
    static constexpr int cType = CType;
    static constexpr UINT precision = Precision;
    static constexpr int dataType = DataType;
    static Value PseudoNull() noexcept { return PseudoNullOf(); }
};

constexpr TIMESTAMP_STRUCT PseudoNullTimestamp() noexcept
{
    constexpr SQLUSMALLINT part = YexPseudoNullTimestampPart;
    return {part, part, part, part, part, part, part};
}

using BoolTraits =
    CScalarTraits<BOOL, SQL_C_BIT, 1, YEX_FIELD_BOOL, [] { return YexPseudoNullBool; }>;
using ByteTraits =
    CScalarTraits<BYTE, SQL_C_TINYINT, 3, YEX_FIELD_BYTE, [] { return YexPseudoNullByte; }>;
using IntTraits = CScalarTraits<int, SQL_C_LONG, 5, YEX_FIELD_INT, [] { return YexPseudoNullInt; }>;
using LongTraits =
    CScalarTraits<long, SQL_C_LONG, 10, YEX_FIELD_LONG, [] { return YexPseudoNullLong; }>;
using SingleTraits =
    CScalarTraits<float, SQL_C_FLOAT, 13, YEX_FIELD_SINGLE, [] { return YexPseudoNullSingle(); }>;
using DoubleTraits =
    CScalarTraits<double, SQL_C_DOUBLE, 22, YEX_FIELD_DOUBLE, [] { return YexPseudoNullDouble(); }>;
using TimestampTraits =
    CScalarTraits<TIMESTAMP_STRUCT, SQL_C_TIMESTAMP, 23, YEX_FIELD_TIMESTAMP, &PseudoNullTimestamp>;

template <class Traits, class T = typename Traits::Type>
BOOL HoldsPseudoNull(const T& value) noexcept
{
    const T pseudoNull = Traits::PseudoNull();
    return std::memcmp(&value, &pseudoNull, sizeof(T)) == 0;
}

template <class Traits, class T = typename Traits::Type>
void SetNull(COdbcFieldExchange& exchange, UINT index, T& value, SQLLEN* length)
{
    SetFieldNull(exchange, index, &value, length, sizeof(T), [&] { value = Traits::PseudoNull(); });
}

template <class Traits, class T = typename Traits::Type>
void ExchangeScalar(COdbcFieldExchange* exchange, const wchar_t* name, T& value)
{
    const std::optional<CCountedMember> counted = CountMember(*exchange);
    if (!counted)
        return;
    const auto [index, length] = *counted;
    CRecordset& recordset = *exchange->m_prs;
    switch (exchange->m_nOperation) {
    case COdbcFieldExchange::Fixup:
        if (*length == SQL_NULL_DATA) {
            recordset.SetNullFieldStatus(index);
            value = Traits::PseudoNull();
        }
        return;
    case COdbcFieldExchange::MarkForAddNew:
        if (!HoldsPseudoNull<Traits>(value))
            MarkGivenValue(recordset, index);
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
