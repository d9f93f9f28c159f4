/*
 * Reports the version as one number fixed at compile time.
 */
#include <corvex/platform.h>

namespace Cvx {

int GetCorvaneVersion()
{
    constexpr int version = 1108;
    return version;
}

} // namespace Cvx
