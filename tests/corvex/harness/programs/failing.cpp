#include <support/testing.h>

TEST_CASE("a check that does not hold")
{
    CHECK(1 + 1 == 3);
}
