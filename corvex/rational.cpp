#include <corvex/errors.h>
#include <corvex/rational.h>

#include <climits>
#include <numeric>

namespace Cvx {
namespace {

/// The last convergent of the continued fraction of numerator / denominator (both positive)
/// whose terms both fit an int.
rational Approximate(unsigned long long numerator, unsigned long long denominator) noexcept
{
    unsigned long long previousP = 0;
    unsigned long long previousQ = 1;
    unsigned long long p = 1;
    unsigned long long q = 0;
    while (denominator) {
        const unsigned long long term = numerator / denominator;
        const unsigned long long nextP = term * p + previousP;
        const unsigned long long nextQ = term * q + previousQ;
        if (nextP > INT_MAX || nextQ > INT_MAX)
            break;
        previousP = p;
        previousQ = q;
        p = nextP;
        q = nextQ;
        const unsigned long long rest = numerator % denominator;
        numerator = denominator;
        denominator = rest;
    }
    if (q == 0)
        return {INT_MAX, 1};
    return {static_cast<int>(p), static_cast<int>(q)};
}

} // namespace

rational rational::make(long long numerator, long long denominator) noexcept
{
    if (denominator == 0) {
        GenerateInternalError(0, L"rational::make", L"zero denominator", _CRT_WIDE(__FILE__),
                              __LINE__, 0);
        return {};
    }
    const bool negative = (numerator < 0) != (denominator < 0);
    // Magnitudes as unsigned, so that the most negative value has one too.
    auto top = static_cast<unsigned long long>(numerator < 0 ? -(numerator + 1) : numerator);
    top += numerator < 0 ? 1 : 0;
    auto bottom =
        static_cast<unsigned long long>(denominator < 0 ? -(denominator + 1) : denominator);
    bottom += denominator < 0 ? 1 : 0;
    if (top == 0)
        return {};

    const unsigned long long divisor = std::gcd(top, bottom);
    top /= divisor;
    bottom /= divisor;
    rational result = top <= INT_MAX && bottom <= INT_MAX
                          ? rational{static_cast<int>(top), static_cast<int>(bottom)}
                          : Approximate(top, bottom);
    if (negative)
        result.numerator = -result.numerator;
    return result;
}

} // namespace Cvx
