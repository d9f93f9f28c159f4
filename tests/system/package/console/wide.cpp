// A console program with the wide-character entry: it prints its arguments, each in brackets.
#include <corvexwin/core.h>

#include <cstdio>

int wmain(int count, wchar_t** arguments)
{
    Ryk::CString line;
    line.Format(L"%d arguments:", count - 1);
    for (int index = 1; index < count; ++index) {
        line += L" [";
        line += arguments[index];
        line += L"]";
    }
    std::wprintf(L"%ls\n", static_cast<const wchar_t*>(line));
    return 0;
}
