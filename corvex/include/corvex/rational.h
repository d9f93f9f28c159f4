// Rational numbers of two 32-bit integers.
#pragma once

#include <corvex/platform.h>

namespace Cvx {

/// A fraction in lowest terms with a positive denominator. Passed by value.
struct CVX_API rational {
    int numerator = 0;
    int denominator = 1;

    /// The fraction reduced, with the sign on the numerator. One that does not fit 32 bits is
    /// replaced by the nearest fraction that does. A zero denominator is an internal error and
    /// gives 0.
    static rational make(long long numerator, long long denominator) noexcept;

    double AsDouble() const noexcept { return static_cast<double>(numerator) / denominator; }

    bool operator==(const rational& other) const noexcept = default;
};

} // namespace Cvx
