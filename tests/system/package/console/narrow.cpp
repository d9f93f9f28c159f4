// A console program with the narrow entry: it prints its arguments, each in brackets.
#include <corvexwin/core.h>

#include <cstdio>

int main(int count, char** arguments)
{
    Ryk::CString line;
    line.Format(L"%d arguments:", count - 1);
    for (int index = 1; index < count; ++index) {
        line += L" [";
        line += Ryk::CString(arguments[index]);
        line += L"]";
    }
    std::wprintf(L"%ls\n", static_cast<const wchar_t*>(line));
    return 0;
}
