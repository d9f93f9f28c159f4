// Numbers to text and back.
#include <corvex/exceptions.h>
#include <corvex/rational.h>
#include <corvex/unicode_string.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <iterator>

namespace Cvx {
namespace {

constexpr std::wstring_view blanks = L" \t\r\n";
constexpr int MinimumRadix = 2;
constexpr int MaximumRadix = 36;
constexpr int DecimalRadix = 10;
constexpr int LettersFrom = 10;
/// Enough for any double in fixed notation with the digits below, and for 32 binary digits.
constexpr int NumberTextCapacity = 400;
/// Fixed notation serves magnitudes from this...
constexpr double SmallestFixed = 1e-5;
/// ...up to this.
constexpr double LargestFixed = 1e16;
constexpr int MostFractionDigits = 24;
constexpr int MostSignificantDigits = 17;

std::wstring_view Trimmed(std::wstring_view text) noexcept
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

int DigitValue(wchar_t character) noexcept
{
    if (character >= L'0' && character <= L'9')
        return character - L'0';
    if (character >= L'a' && character <= L'z')
        return character - L'a' + LettersFrom;
    if (character >= L'A' && character <= L'Z')
        return character - L'A' + LettersFrom;
    return MaximumRadix;
}

/// An optional sign, when allowed, and digits; the whole view.
bool ParseInteger(std::wstring_view text, int radix, bool signAllowed, long long& result) noexcept
{
    const bool negative = signAllowed && text.starts_with(L'-');
    if (signAllowed && (text.starts_with(L'-') || text.starts_with(L'+')))
        text.remove_prefix(1);
    if (text.empty())
        return false;

    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (const wchar_t character : text) {
        const int digit = DigitValue(character);
        if (digit >= radix)
            return false;
        magnitude = magnitude * radix + digit;
        if (magnitude > limit)
            return false;
    }
    result = negative ? -magnitude : magnitude;
    return true;
}

size_t SkipDigits(std::wstring_view text, size_t at) noexcept
{
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9')
        ++at;
    return at;
}

/// Sign, digits with at most one point and at least one digit, and an optional exponent.
bool IsDecimalNumber(std::wstring_view text) noexcept
{
    size_t at = !text.empty() && (text[0] == L'-' || text[0] == L'+') ? 1 : 0;
    const size_t wholeEnd = SkipDigits(text, at);
    size_t end = wholeEnd;
    if (end < text.size() && text[end] == L'.')
        end = SkipDigits(text, end + 1);
    const size_t digits = end - at - (end > wholeEnd ? 1 : 0);
    if (digits == 0)
        return false;
    if (end < text.size() && (text[end] == L'e' || text[end] == L'E')) {
        at = end + 1;
        if (at < text.size() && (text[at] == L'-' || text[at] == L'+'))
            ++at;
        end = SkipDigits(text, at);
        if (end == at)
            return false;
    }
    return end == text.size();
}

// The x87 unit may keep extra bits in a register, so doubles are compared as stored.
bool SameDouble(double left, double right) noexcept
{
    return std::memcmp(&left, &right, sizeof(double)) == 0;
}

bool ReadsBackAs(const wchar_t* text, double value) noexcept
{
    double parsed = 0;
    return CUnicodeString(text).Value(parsed) && SameDouble(parsed, value);
}

} // namespace

bool CUnicodeString::Value(int& result, int radix) const noexcept
{
    long long parsed = 0;
    if (radix < MinimumRadix || radix > MaximumRadix ||
        !ParseInteger(Trimmed(View()), radix, true, parsed))
        return false;
    result = static_cast<int>(parsed);
    return true;
}

bool CUnicodeString::Value(double& result) const noexcept
{
    const std::wstring_view text = Trimmed(View());
    if (!IsDecimalNumber(text))
        return false;
    try {
        const CUnicodeString terminated(text);
        errno = 0;
        const double parsed = std::wcstod(terminated.Ptr(), nullptr);
        if (!std::isfinite(parsed))
            return false;
        result = parsed;
        return true;
    } catch (CException* exception) {
        exception->Delete();
        return false;
    }
}

bool CUnicodeString::Value(rational& result) const noexcept
{
    const std::wstring_view text = Trimmed(View());
    const size_t slash = text.find(L'/');
    long long numerator = 0;
    long long denominator = 1;
    if (!ParseInteger(text.substr(0, slash), DecimalRadix, true, numerator))
        return false;
    if (slash != std::wstring_view::npos &&
        (!ParseInteger(text.substr(slash + 1), DecimalRadix, false, denominator) ||
         denominator == 0))
        return false;
    result = rational::make(numerator, denominator);
    return true;
}

CUnicodeString UnicodeStr(int value, int radix)
{
    if (radix < MinimumRadix || radix > MaximumRadix) {
        GenerateInternalError(0, L"UnicodeStr", L"radix out of range", _CRT_WIDE(__FILE__),
                              __LINE__, 0);
        radix = DecimalRadix;
    }
    wchar_t digits[NumberTextCapacity] = {};
    wchar_t* start = std::end(digits) - 1;
    auto magnitude = static_cast<unsigned long long>(std::llabs(static_cast<long long>(value)));
    do {
        const auto digit = static_cast<int>(magnitude % static_cast<unsigned>(radix));
        *--start =
            static_cast<wchar_t>(digit < LettersFrom ? L'0' + digit : L'a' + digit - LettersFrom);
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude);
    if (value < 0)
        *--start = L'-';
    return start;
}

CUnicodeString UnicodeStr(double value)
{
    if (std::isnan(value))
        return L"nan";
    if (std::isinf(value))
        return value < 0 ? L"-inf" : L"inf";
    if (value == 0)
        return L"0";

    wchar_t text[NumberTextCapacity] = {};
    const double magnitude = std::fabs(value);
    if (magnitude >= SmallestFixed && magnitude < LargestFixed) {
        for (int digits = 0; digits <= MostFractionDigits; ++digits) {
            _snwprintf(text, std::size(text) - 1, L"%.*f", digits, value);
            if (ReadsBackAs(text, value))
                return text;
        }
    }
    for (int digits = 1; digits < MostSignificantDigits; ++digits) {
        _snwprintf(text, std::size(text) - 1, L"%.*g", digits, value);
        if (ReadsBackAs(text, value))
            return text;
    }
    _snwprintf(text, std::size(text) - 1, L"%.*g", MostSignificantDigits, value);
    return text;
}

CUnicodeString Sprintf(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = _vscwprintf(format, measuring);
    va_end(measuring);

    CUnicodeString text;
    if (length > 0) {
        try {
            wchar_t* buffer = text.GetBufferSetLength(length);
            _vsnwprintf(buffer, static_cast<size_t>(length), format, arguments);
            text.ReleaseBuffer(length);
        } catch (...) {
            va_end(arguments);
            throw;
        }
    }
    va_end(arguments);
    return text;
}

} // namespace Cvx
