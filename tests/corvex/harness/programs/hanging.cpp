#include <support/testing.h>

TEST_CASE("a wait that never ends")
{
    Sleep(INFINITE);
}
