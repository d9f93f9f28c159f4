// The DDXX_ exchanges of edit controls: texts, integers, doubles and rationals.
#include <corvexwin/ext/data_exchange_ext.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/framework/wnd.h>

#include "src/dlgext/exchange_steps.h"
#include "src/message_table.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace Ryk;
using ExchangeSteps::IsKnownPass;
using ExchangeSteps::ShowMessage;
using ExchangeSteps::TextOf;

namespace {

/// One unit in the last place, relative to the value.
constexpr double Tolerance = DBL_EPSILON;
/// The digits of a fraction that are kept: those of the largest int, less one.
constexpr int MostFractionDigits = 9;
// The type is wider than int so that the scaling in ParseRational is done in 64 bits.
constexpr long long DecimalBase = 10;

/// The x87 unit keeps extra bits in registers; a stored double has none.
double Stored(double value)
{
    // The volatile object forces a real store and load, which rounds the value to a double before
    // it is compared.
    const volatile double stored = value;
    return stored;
}

/// Within the range, or beyond it by no more than the tolerance.
bool IsWithinRange(double value, double minimum, double maximum)
{
    // The slack above scales with the maximum and the slack below with the value. With a maximum
    // of 1.0, the next double above it is over by exactly DBL_EPSILON and passes. A bound of 0
    // gets no useful slack: -1e-20 against a minimum of 0 is refused. A NaN makes the comparisons
    // false and is refused too.
    const double above = Stored(value - maximum);
    const double aboveTolerance = Stored(std::fabs(maximum) * Tolerance);
    const double below = Stored(minimum - value);
    const double belowTolerance = Stored(std::fabs(value) * Tolerance);
    return above <= aboveTolerance && below <= belowTolerance;
}

// Accepts ASCII digits alone. Empty text passes as well, which lets "5." through with a fraction
// of 0.
bool IsDigits(std::wstring_view text)
{
    return std::ranges::all_of(text, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

/// A rational as the base library reads it, or a decimal with a point or a comma.
bool ParseRational(Cvx::CUnicodeString text, Cvx::rational& result)
{
    text.Trim();
    if (text.Value(result))
        return true;
    // The first separator splits the text. A second one, as in "1.2.3", ends up in the fraction
    // and is refused there as a non-digit.
    const int separator = text.FindOneOf(L".,");
    if (separator < 0)
        return false;

    const Cvx::CUnicodeString wholeText = text.Left(separator);
    int whole = 0;
    // An empty whole part counts as 0, so ".5" is read as 5/10. Blanks next to the whole part, as
    // in "1 .5", are refused before the conversion sees them.
    if (!wholeText.IsEmpty() && (wholeText.FindOneOf(L" \t") >= 0 || !wholeText.Value(whole)))
        return false;
    // A fraction with anything but digits is not a number, whatever its first digits are.
    const Cvx::CUnicodeString fractionText = text.Mid(separator + 1);
    if (!IsDigits(fractionText.View()))
        return false;
    // Digits after the ninth are dropped, not rounded. Nine digits give at most 999999999, which
    // fits an int.
    const Cvx::CUnicodeString kept = fractionText.Left(MostFractionDigits);
    int fraction = 0;
    if (!kept.IsEmpty() && !kept.Value(fraction))
        return false;

    long long denominator = 1;
    // The denominator grows with each kept digit, leading zeros included: "05" gives the fraction
    // 5 over 100, not over 10.
    for (int digit = 0; digit < kept.Length(); ++digit)
        denominator *= DecimalBase;
    // The magnitude is built without a sign so that the fraction adds away from zero: "-1.25"
    // gives 1 * 100 + 25 = 125, and make receives -125 and 100. Widening before the absolute value
    // keeps the smallest int valid, and its product with 10^9 still fits in 64 bits.
    const long long magnitude = std::llabs(static_cast<long long>(whole)) * denominator + fraction;
    // The sign is taken from the text, because the whole part of "-0.5" is 0 and has lost it.
    const bool negative = text.StartsWith(L"-");
    result = Cvx::rational::make(negative ? -magnitude : magnitude, denominator);
    return true;
}

/// Compares exactly; both denominators are positive.
bool IsAtMost(Cvx::rational left, Cvx::rational right)
{
    // Cross-multiplication avoids rounding: 1/3 against 1/2 compares 1 * 2 with 1 * 3. The
    // operands are widened first, so the products are formed in 64 bits.
    return static_cast<long long>(left.numerator) * right.denominator <=
           static_cast<long long>(right.numerator) * left.denominator;
}

Cvx::CUnicodeString TextOfRational(Cvx::rational value)
{
    // The value goes through a double, so a loaded 1/3 appears as a decimal and a later save
    // parses that decimal instead of the original fraction.
    return Cvx::UnicodeStr(value.AsDouble());
}

/// The pass of an edit control: its text in, or the value's text out.
template <class Save, class Validate>
void ExchangeEdit(CDataExchangeExt* exchange, int id, const Cvx::CUnicodeString& loaded, Save save,
                  Validate validate)
{
    // The caller has already built the loaded text by now, whichever pass runs; the load pass
    // alone uses it. Save and validate are callbacks, so each overload supplies just its own
    // parsing and checks.
    if (!YEX_EXPECT(exchange) || !IsKnownPass(exchange))
        return;
    CWnd* control = exchange->PrepareCtrl(id, TRUE);
    if (!control)
        return;
    switch (exchange->Status()) {
    case UDS_Save:
        save(TextOf(control));
        break;
    case UDS_Validate:
        validate(control);
        break;
    case UDS_Load:
        control->SetWindowText(loaded);
        break;
    }
}

/// Parsing an integer after validation has passed.
void SaveInteger(const Cvx::CUnicodeString& text, int& value)
{
    // Parsing into a local keeps the caller's value unchanged when the conversion fails.
    int parsed = 0;
    if (YEX_EXPECT(text.Value(parsed)))
        value = parsed;
}

/// An integer edit whose validation takes a decimal text whose value is accepted.
template <class Accepts>
void ExchangeInteger(CDataExchangeExt* exchange, int id, int& value, Accepts accepts,
                     const Cvx::CUnicodeString& message)
{
    ExchangeEdit(
        exchange, id, Cvx::UnicodeStr(value),
        [&](const Cvx::CUnicodeString& text) { SaveInteger(text, value); },
        [&](CWnd* control) {
            int parsed = 0;
            // Text that does not convert and a number that is not accepted share one message and
            // one failure.
            if (TextOf(control).Value(parsed) && accepts(parsed))
                return;
            ShowMessage(message);
            exchange->Fail();
        });
}

} // namespace

void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value,
               TTextValidator validator)
{
    ExchangeEdit(
        exchange, id, value, [&](const Cvx::CUnicodeString& text) { value = text; },
        [&](CWnd* control) {
            // A null validator accepts any text. A validator of this type reports by its result,
            // and the pass is failed here on its behalf.
            if (validator && !validator(TextOf(control)))
                exchange->Fail();
        });
}

void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value, TTextCheck validator)
{
    ExchangeEdit(
        exchange, id, value, [&](const Cvx::CUnicodeString& text) { value = text; },
        [&](CWnd* control) {
            // This kind of validator receives the exchange and returns nothing that is used here,
            // so failing the pass is its own task.
            if (validator)
                validator(exchange, TextOf(control));
        });
}

void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value, int minLength,
               int maxLength)
{
    ExchangeEdit(
        exchange, id, value, [&](const Cvx::CUnicodeString& text) { value = text; },
        [&](CWnd* control) {
            const int length = control->GetWindowTextLength();
            if (length >= minLength && length <= maxLength)
                return;
            ShowMessage(ExchangeSteps::WithBounds(MSG_STRING_INCORRECT_LENGTH.Text(), minLength,
                                                  maxLength));
            exchange->Fail();
        });
}

void DDXX_Text(CDataExchangeExt* exchange, int id, int& value, int minimum, int maximum,
               const Cvx::CUnicodeString& message)
{
    ExchangeInteger(
        exchange, id, value, [&](int parsed) { return parsed >= minimum && parsed <= maximum; },
        message);
}

void DDXX_Text(CDataExchangeExt* exchange, int id, int& value, int minimum, int maximum)
{
    // The default message is composed on each call, before the pass is known; bounds of 1 and 10
    // fill %0 and %1.
    DDXX_Text(exchange, id, value, minimum, maximum,
              ExchangeSteps::WithBounds(MSG_INT_OUT_OF_RANGE.Text(), minimum, maximum));
}

void DDXX_Text(CDataExchangeExt* exchange, int id, int& value, const Cvx::CArray<int>& allowed,
               const Cvx::CUnicodeString& message)
{
    ExchangeInteger(
        exchange, id, value,
        [&](int parsed) { return std::ranges::find(allowed, parsed) != allowed.end(); }, message);
}

void DDXX_Text(CDataExchangeExt* exchange, int id, double& value, double minimum, double maximum,
               const Cvx::CUnicodeString& parseMessage, const Cvx::CUnicodeString& rangeMessage)
{
    const auto save = [&](const Cvx::CUnicodeString& text) {
        double parsed = 0;
        // The negated test also refuses an unordered pair.
        if (!YEX_EXPECT(text.Value(parsed)) || !YEX_EXPECT(!(minimum > maximum)) ||
            !YEX_EXPECT(!std::isnan(minimum) && !std::isnan(maximum)))
            return;
        // Validation may accept a number just beyond a bound, so saving clamps it: with a maximum
        // of 1.0, an accepted 1.0000000000000002 is stored as 1.0. Clamping needs ordered bounds,
        // hence the tests before it.
        value = std::max(std::min(parsed, maximum), minimum);
    };
    const auto validate = [&](CWnd* control) {
        double parsed = 0;
        if (!TextOf(control).Value(parsed)) {
            ShowMessage(parseMessage);
            exchange->Fail();
        }
        if (IsWithinRange(parsed, minimum, maximum))
            return;
        if (!rangeMessage.IsEmpty())
            ShowMessage(
                rangeMessage.SubstParam(Cvx::UnicodeStr(minimum), Cvx::UnicodeStr(maximum)));
        exchange->Fail();
    };
    ExchangeEdit(exchange, id, Cvx::UnicodeStr(value), save, validate);
}

void DDXX_Text(CDataExchangeExt* exchange, int id, double& value)
{
    DDXX_Text(exchange, id, value, -DBL_MAX, DBL_MAX, Cvx::CUnicodeString(), Cvx::CUnicodeString());
}

void DDXX_Text(CDataExchangeExt* exchange, int id, Cvx::rational& value, Cvx::rational minimum,
               Cvx::rational maximum, const Cvx::CUnicodeString& parseMessage,
               const Cvx::CUnicodeString& rangeMessage)
{
    const auto save = [&](const Cvx::CUnicodeString& text) {
        Cvx::rational parsed;
        if (YEX_EXPECT(ParseRational(text, parsed)))
            value = parsed;
    };
    const auto validate = [&](CWnd* control) {
        Cvx::rational parsed;
        if (!ParseRational(TextOf(control), parsed)) {
            ShowMessage(parseMessage);
            exchange->Fail();
        }
        // Rationals are compared exactly, with no tolerance, so saving needs no clamp and stores
        // the parsed value as it is.
        if (IsAtMost(minimum, parsed) && IsAtMost(parsed, maximum))
            return;
        if (!rangeMessage.IsEmpty())
            ShowMessage(rangeMessage.SubstParam(TextOfRational(minimum), TextOfRational(maximum)));
        exchange->Fail();
    };
    ExchangeEdit(exchange, id, TextOfRational(value), save, validate);
}
