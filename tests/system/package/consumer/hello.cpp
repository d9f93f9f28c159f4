/*
 * Formats a small sum with the library's string and prints it.
 */
#include <corvexwin/core.h>

#include <cstdio>

int main()
{
    Ryk::CString text;
    text.Format(L"%d + %d = %d", 2, 3, 2 + 3);
    // A failed write gives exit code 1.
    return std::fputws(text, stdout) < 0;
}
