#include <support/testing.h>

#include <corvexwin/core/string.h>

using namespace Ryk;

TEST_CASE("a format takes UTF-16 text, 8-bit text and 64-bit numbers")
{
    CString text;
    text.Format(L"%s|%S|%I64d", L"a", "b", 5000000000LL);
    CHECK(text == L"a|b|5000000000");
    CHECK(text.GetLength() == 14);
}
