#include <corvex/hash_map.h>

namespace Cvx {
namespace {

bool IsPrime(unsigned number) noexcept
{
    if (number < 2)
        return false;
    for (unsigned divisor = 2; divisor <= number / divisor; ++divisor) {
        if (number % divisor == 0)
            return false;
    }
    return true;
}

} // namespace

unsigned UpperPrimeNumber(unsigned number) noexcept
{
    for (unsigned candidate = number + 1; candidate > number; ++candidate) {
        if (IsPrime(candidate))
            return candidate;
    }
    return 0;
}

} // namespace Cvx
