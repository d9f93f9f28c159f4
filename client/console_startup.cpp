// The entry of a console program that defines main() rather than wmain().
//
// Console programs start through the runtime's wide-character entry, which calls wmain() with the
// arguments and the environment as the system holds them. A program that defines wmain() never
// links this file in; for one that defines main(), this wmain() hands its arguments and its
// environment on in the system's ANSI code page, as the runtime's narrow entry would: a character
// that the code page lacks becomes '?' or a character that looks like it.
#include <windows.h>

#include <string>
#include <vector>

// The program's main() by its linker name: C++ lets no code name or call main() itself. Like the
// runtime, this passes the environment as the third argument, which a main() of two parameters
// does not read.
int ProgramMain(int count, char** arguments, char** environment) __asm__("_main");

namespace {

std::string ToAnsi(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string converted(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, converted.data(), size, nullptr, nullptr);
    converted.pop_back();
    return converted;
}

/// Narrow copies of a null-ended list of wide strings, and a null-ended list of pointers to them.
class CAnsiList {
public:
    explicit CAnsiList(wchar_t** list)
    {
        for (wchar_t** entry = list; entry && *entry; ++entry)
            m_texts.push_back(ToAnsi(*entry));
        for (std::string& text : m_texts)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
    }

    int Count() const { return static_cast<int>(m_texts.size()); }
    char** Pointers() { return m_pointers.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<char*> m_pointers;
};

} // namespace

extern "C" int wmain(int /*count*/, wchar_t** arguments, wchar_t** environment)
{
    CAnsiList narrowArguments(arguments);
    CAnsiList narrowEnvironment(environment);
    return ProgramMain(narrowArguments.Count(), narrowArguments.Pointers(),
                       narrowEnvironment.Pointers());
}
