// Currency arithmetic and conversions.
#include <corvexwin/ole/currency_value.h>

#include <corvexwin/ole/variant_value.h>

#include <corvex/exceptions.h>

#include <limits>

namespace Ryk {
namespace {

// Besides being the lowest amount, this marks overflow in products, quotients and parsed text.
constexpr LONGLONG MostNegative = std::numeric_limits<LONGLONG>::min();

/// The sum or difference as the machine gives it, wrapped on overflow.
LONGLONG WrappedSum(LONGLONG first, LONGLONG second)
{
    // Signed overflow is undefined in C++, so the sum is made on unsigned values, which wrap.
    return static_cast<LONGLONG>(static_cast<ULONGLONG>(first) + static_cast<ULONGLONG>(second));
}

LONGLONG WrappedDifference(LONGLONG first, LONGLONG second)
{
    return static_cast<LONGLONG>(static_cast<ULONGLONG>(first) - static_cast<ULONGLONG>(second));
}

bool IsNegative(LONGLONG amount)
{
    return amount < 0;
}

} // namespace

COleCurrencyValue::COleCurrencyValue(long units, long fraction) noexcept
{
    SetUnitsAndFraction(units, fraction);
}

// The amount is kept beside the status, so a caller can still tell an overflow from other
// failures.
COleCurrencyValue COleCurrencyValue::Invalid(LONGLONG amount) noexcept
{
    COleCurrencyValue value;
    value.m_cur.int64 = amount;
    value.m_status = ValueStatus::Invalid;
    return value;
}

// Null wins over invalid, and the left operand over the right.
const COleCurrencyValue*
COleCurrencyValue::NonValidOperand(const COleCurrencyValue& other) const noexcept
{
    if (m_status == ValueStatus::Null)
        return this;
    if (other.m_status == ValueStatus::Null)
        return &other;
    if (m_status != ValueStatus::Valid)
        return this;
    if (other.m_status != ValueStatus::Valid)
        return &other;
    // Null means that both operands are valid and their amounts may be used.
    return nullptr;
}

void COleCurrencyValue::SetUnitsAndFraction(long units, long fraction) noexcept
{
    // CURRENCY counts ten-thousandths, so 12 units and a fraction of 3400 give 123400, which is
    // 12.34. A Windows long has 32 bits, so neither the product nor the sum can overflow 64 bits,
    // and the status can be set to valid without a test.
    const COleCurrencyValue whole(CURRENCY{.int64 = units});
    *this =
        whole * static_cast<long>(UnitsPerWhole) + COleCurrencyValue(CURRENCY{.int64 = fraction});
    m_status = ValueStatus::Valid;
}

COleCurrencyValue& COleCurrencyValue::operator=(const VARIANT& source)
{
    if (source.vt == VT_CY) {
        m_cur = source.cyVal;
        m_status = ValueStatus::Valid;
        return *this;
    }

    // Other types go through automation's conversion. Running out of memory throws, while any
    // other failure leaves an invalid zero; the null status is never set here.
    COleVariantValue converted;
    const HRESULT result = VariantChangeType(&converted, const_cast<VARIANT*>(&source), 0, VT_CY);
    if (result == E_OUTOFMEMORY)
        Cvx::ThrowMemoryException();
    if (FAILED(result)) {
        m_cur.int64 = 0;
        m_status = ValueStatus::Invalid;
    } else {
        m_cur = converted.cyVal;
        m_status = ValueStatus::Valid;
    }
    return *this;
}

// This and the three comparisons below look at the amounts alone and ignore the status, so callers
// must check validity first.
bool COleCurrencyValue::operator<(const COleCurrencyValue& other) const noexcept
{
    return m_cur.int64 < other.m_cur.int64;
}

bool COleCurrencyValue::operator>(const COleCurrencyValue& other) const noexcept
{
    return m_cur.int64 > other.m_cur.int64;
}

bool COleCurrencyValue::operator<=(const COleCurrencyValue& other) const noexcept
{
    return m_cur.int64 <= other.m_cur.int64;
}

bool COleCurrencyValue::operator>=(const COleCurrencyValue& other) const noexcept
{
    return m_cur.int64 >= other.m_cur.int64;
}

COleCurrencyValue COleCurrencyValue::operator+(const COleCurrencyValue& other) const noexcept
{
    if (const COleCurrencyValue* operand = NonValidOperand(other)) {
        COleCurrencyValue result;
        result.m_status = operand->m_status;
        return result;
    }
    COleCurrencyValue result(CURRENCY{.int64 = WrappedSum(m_cur.int64, other.m_cur.int64)});
    // A sum can overflow only when both operands have the same sign, and then its sign flips: the
    // largest amount plus 1 wraps to the most negative one. The wrapped amount stays in the
    // invalid result.
    if (IsNegative(m_cur.int64) == IsNegative(other.m_cur.int64) &&
        IsNegative(result.m_cur.int64) != IsNegative(m_cur.int64))
        result.m_status = ValueStatus::Invalid;
    return result;
}

COleCurrencyValue COleCurrencyValue::operator-(const COleCurrencyValue& other) const noexcept
{
    if (const COleCurrencyValue* operand = NonValidOperand(other)) {
        COleCurrencyValue result;
        result.m_status = operand->m_status;
        return result;
    }
    COleCurrencyValue result(CURRENCY{.int64 = WrappedDifference(m_cur.int64, other.m_cur.int64)});
    // A difference can overflow only when the signs differ: the most negative amount minus 1 wraps
    // to the largest positive one, whose sign is not that of the left operand.
    if (IsNegative(m_cur.int64) != IsNegative(other.m_cur.int64) &&
        IsNegative(result.m_cur.int64) != IsNegative(m_cur.int64))
        result.m_status = ValueStatus::Invalid;
    return result;
}

COleCurrencyValue COleCurrencyValue::operator-() const noexcept
{
    if (m_status != ValueStatus::Valid)
        return *this;
    // The positive range ends one short of the negative one, so this amount has no counterpart.
    if (m_cur.int64 == MostNegative)
        return Invalid(MostNegative);
    return COleCurrencyValue(CURRENCY{.int64 = -m_cur.int64});
}

// The most negative amount is kept as a product only when the factor is 1, as the amount that
// overflowing products give is the same.
COleCurrencyValue COleCurrencyValue::operator*(long factor) const noexcept
{
    if (m_status != ValueStatus::Valid)
        return *this;
    LONGLONG product = 0;
    if (__builtin_mul_overflow(m_cur.int64, static_cast<LONGLONG>(factor), &product))
        return Invalid(MostNegative);
    // Half of the most negative amount times 2 reaches it exactly, without overflow, and still
    // counts as invalid.
    if (product == MostNegative && factor != 1)
        return Invalid(MostNegative);
    return COleCurrencyValue(CURRENCY{.int64 = product});
}

COleCurrencyValue COleCurrencyValue::operator/(long divisor) const noexcept
{
    if (m_status != ValueStatus::Valid)
        return *this;
    // Both cases would be undefined in the division below; the second has a quotient one above the
    // largest amount.
    if (divisor == 0 || (divisor == -1 && m_cur.int64 == MostNegative))
        return Invalid(MostNegative);
    // Integer division drops the rest toward zero: 10000 / 3 gives 3333, and -10000 / 3 gives
    // -3333.
    return COleCurrencyValue(CURRENCY{.int64 = m_cur.int64 / divisor});
}

BOOL COleCurrencyValue::ParseText(const wchar_t* text, DWORD flags, LCID locale)
{
    CURRENCY amount{};
    // Null text is handled as text that is no amount: invalid with 0, where overflow is invalid
    // with the most negative amount.
    const HRESULT result = text ? VarCyFromStr(const_cast<OLECHAR*>(text), locale, flags, &amount)
                                : DISP_E_TYPEMISMATCH;
    if (result == DISP_E_TYPEMISMATCH) {
        *this = Invalid(0);
        return FALSE;
    }
    if (result == DISP_E_OVERFLOW) {
        *this = Invalid(MostNegative);
        return FALSE;
    }
    // Remaining failures are dealt with before the members change, so if this raises, the old
    // value stays.
    YexCheckOleResult(result);
    m_cur = amount;
    m_status = ValueStatus::Valid;
    return TRUE;
}

} // namespace Ryk
