// Money as the automation CURRENCY: a 64-bit count of ten-thousandths, with a status.
#pragma once

#include <corvexwin/ole/value_status.h>

#include <oaidl.h>

namespace Ryk {

class CArchive;
class CString;

class YEX_API COleCurrencyValue {
public:
    static constexpr LONGLONG UnitsPerWhole = 10000;

    /// Units and ten-thousandths: (-3, 5000) is -2.5.
    COleCurrencyValue(long units = 0, long fraction = 0) noexcept;
    COleCurrencyValue(CURRENCY amount) noexcept : m_cur(amount) {}

    /// Converts when the variant holds no currency; a value that does not convert makes the
    /// amount invalid. Raises Cvx::CMemoryException.
    COleCurrencyValue& operator=(const VARIANT& source);

    void SetUnitsAndFraction(long units, long fraction) noexcept;

    // On the amounts; the status is not looked at.
    bool operator<(const COleCurrencyValue& other) const noexcept;
    bool operator>(const COleCurrencyValue& other) const noexcept;
    bool operator<=(const COleCurrencyValue& other) const noexcept;
    bool operator>=(const COleCurrencyValue& other) const noexcept;

    // A null operand gives null, an invalid one invalid. A result that does not fit is invalid.
    COleCurrencyValue operator+(const COleCurrencyValue& other) const noexcept;
    COleCurrencyValue operator-(const COleCurrencyValue& other) const noexcept;
    COleCurrencyValue operator-() const noexcept;
    COleCurrencyValue operator*(long factor) const noexcept;
    /// Truncates toward zero. Dividing by 0 gives an invalid value.
    COleCurrencyValue operator/(long divisor) const noexcept;

    /// FALSE, with an invalid amount, for a text that is no amount or too large a one. Raises
    /// for other failures.
    BOOL ParseText(const wchar_t* text, DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT);
    /// In the locale's form. An invalid amount gives "Invalid Currency.", a null one nothing.
    CString FormatText(DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT) const;

    CURRENCY m_cur{};
    ValueStatus m_status = ValueStatus::Valid;

private:
    static COleCurrencyValue Invalid(LONGLONG amount) noexcept;
    const COleCurrencyValue* NonValidOperand(const COleCurrencyValue& other) const noexcept;
};

// Status, then the high and the low 32 bits of the amount.
YEX_API CArchive& operator<<(CArchive& archive, const COleCurrencyValue& value);
YEX_API CArchive& operator>>(CArchive& archive, COleCurrencyValue& value);

} // namespace Ryk
