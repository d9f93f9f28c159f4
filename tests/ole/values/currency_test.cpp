/*
 * Checks the arithmetic, ordering and text conversion of COleCurrencyValue, whose amount is a
 * 64-bit count of ten-thousandths with a status beside it. Amount and WithStatus build operands
 * from raw counts, so the cases can reach the ends of the 64-bit range. Many cases check the
 * amount as well as the status, because a failed operation leaves either 0 or the most negative
 * amount, depending on how it failed.
 */
#include <support/testing.h>

#include <corvexwin/core/string.h>
#include <corvexwin/ole/currency_value.h>

#include <limits>

using namespace Ryk;

namespace {

constexpr LONGLONG MostNegative = std::numeric_limits<LONGLONG>::min();
constexpr LONGLONG Largest = std::numeric_limits<LONGLONG>::max();

COleCurrencyValue Amount(LONGLONG tenThousandths)
{
    return COleCurrencyValue(CURRENCY{.int64 = tenThousandths});
}

// Keeps a nonzero amount under the given status, which lets a test see whether an operation
// cleared the amount or passed it on.
COleCurrencyValue WithStatus(ValueStatus status)
{
    COleCurrencyValue value = Amount(12345);
    value.m_status = status;
    return value;
}

} // namespace

TEST_CASE("units and fractions make the amount")
{
    CHECK(COleCurrencyValue(1, 5000).m_cur.int64 == 15000);
    // The fraction is added with its own sign and does not follow that of the units: -30000 + 5000
    // = -25000, which is -2.5 and not -3.5.
    CHECK(COleCurrencyValue(-3, 5000).m_cur.int64 == -25000);
    CHECK(COleCurrencyValue().m_cur.int64 == 0);
    CHECK(COleCurrencyValue(-3, 5000).m_status == ValueStatus::Valid);
}

TEST_CASE("sums and differences: nulls first, then invalid operands, then overflow")
{
    const COleCurrencyValue sum = COleCurrencyValue(1, 5000) + COleCurrencyValue(0, -5000);
    CHECK(sum.m_cur.int64 == 10000);
    CHECK(sum.m_status == ValueStatus::Valid);

    const COleCurrencyValue nullAndInvalid =
        WithStatus(ValueStatus::Invalid) + WithStatus(ValueStatus::Null);
    CHECK(nullAndInvalid.m_status == ValueStatus::Null);
    CHECK(nullAndInvalid.m_cur.int64 == 0);
    const COleCurrencyValue invalid = Amount(1) - WithStatus(ValueStatus::Invalid);
    CHECK(invalid.m_status == ValueStatus::Invalid);
    CHECK(invalid.m_cur.int64 == 0);

    CHECK((Amount(Largest) + Amount(1)).m_status == ValueStatus::Invalid);
    CHECK((Amount(MostNegative) - Amount(1)).m_status == ValueStatus::Invalid);
    CHECK((Amount(MostNegative) + Amount(-1)).m_status == ValueStatus::Invalid);
    // -1 - (2^63 - 1) is exactly -2^63, the lowest amount that fits, so this must not count as
    // overflow.
    CHECK((Amount(-1) - Amount(Largest)).m_status == ValueStatus::Valid);

    CHECK((-Amount(MostNegative)).m_status == ValueStatus::Invalid);
    CHECK((-Amount(7)).m_cur.int64 == -7);
    CHECK((-WithStatus(ValueStatus::Null)).m_cur.int64 == 12345);
}

TEST_CASE("products and quotients that do not fit are invalid with the most negative amount")
{
    struct Case {
        LONGLONG amount;
        long factor;
        LONGLONG expected;
        ValueStatus status;
    };
    // The most negative amount is also a legal result: MostNegative times 1 is valid, so only the
    // status tells it from a product that did not fit.
    const Case products[] = {
        {30000, 3, 90000, ValueStatus::Valid},
        {-30000, 3, -90000, ValueStatus::Valid},
        {-30000, -3, 90000, ValueStatus::Valid},
        {0x3000000000000000, 3, MostNegative, ValueStatus::Invalid},
        {MostNegative, -1, MostNegative, ValueStatus::Invalid},
        {MostNegative, 1, MostNegative, ValueStatus::Valid},
        {Largest, 2, MostNegative, ValueStatus::Invalid},
        {0, 0x7FFFFFFF, 0, ValueStatus::Valid},
    };
    for (const Case& c : products) {
        CAPTURE(c.amount);
        CAPTURE(c.factor);
        const COleCurrencyValue product = Amount(c.amount) * c.factor;
        CHECK(product.m_cur.int64 == c.expected);
        CHECK(product.m_status == c.status);
    }

    // Quotients are cut towards zero, -7 / 2 giving -3 and not -4. MostNegative / -1 would be
    // 2^63, one more than Largest.
    const Case quotients[] = {
        {-7, 2, -3, ValueStatus::Valid},
        {7, -2, -3, ValueStatus::Valid},
        {12345, 0, MostNegative, ValueStatus::Invalid},
        {MostNegative, -1, MostNegative, ValueStatus::Invalid},
        {MostNegative, 1, MostNegative, ValueStatus::Valid},
    };
    for (const Case& c : quotients) {
        CAPTURE(c.amount);
        CAPTURE(c.factor);
        const COleCurrencyValue quotient = Amount(c.amount) / c.factor;
        CHECK(quotient.m_cur.int64 == c.expected);
        CHECK(quotient.m_status == c.status);
    }
    // A null amount stays null even when the divisor is 0, which would make a valid amount
    // invalid.
    CHECK((WithStatus(ValueStatus::Null) / 0).m_status == ValueStatus::Null);
}

TEST_CASE("comparisons look at the whole amount")
{
    CHECK(Amount(-1) < Amount(0));
    // The low 32 bits here are 0 against 0xFFFFFFFF, so a comparison led by the low half would get
    // the order wrong.
    CHECK(Amount(0x100000000) > Amount(0xFFFFFFFF));
    CHECK(Amount(MostNegative) <= Amount(MostNegative));
    CHECK_FALSE(Amount(5) >= Amount(6));
}

TEST_CASE("currency from variants and text")
{
    COleCurrencyValue value;
    CHECK_FALSE(value.ParseText(L"no amount"));
    CHECK(value.m_status == ValueStatus::Invalid);
    CHECK(value.m_cur.int64 == 0);
    CHECK(std::wstring(value.FormatText()) == L"Invalid Currency.");

    // Text that is a number but too large leaves the most negative amount, where text that is no
    // number leaves 0.
    CHECK_FALSE(value.ParseText(L"99999999999999999999999"));
    CHECK(value.m_cur.int64 == MostNegative);

    const LCID english = MAKELCID(0x0409, SORT_DEFAULT);
    CHECK(value.ParseText(L"12.5", 0, english));
    CHECK(value.m_cur.int64 == 125000);
    CHECK(std::wstring(value.FormatText(0, english)) == L"12.5");
    CHECK(WithStatus(ValueStatus::Null).FormatText().IsEmpty());

    VARIANT number{};
    number.vt = VT_I4;
    number.lVal = 3;
    value = number;
    CHECK(value.m_cur.int64 == 30000);
    CHECK(value.m_status == ValueStatus::Valid);

    VARIANT text{};
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"not money");
    value = text;
    VariantClear(&text);
    CHECK(value.m_status == ValueStatus::Invalid);
    CHECK(value.m_cur.int64 == 0);
}
