#include <support/testing.h>

TEST_CASE("a write through a null pointer")
{
    volatile int* const nowhere = nullptr;
    *nowhere = 1;
}
