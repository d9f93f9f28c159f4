#include "program_run.h"

namespace Test {

namespace {

constexpr DWORD PatienceMilliseconds = 20'000;
constexpr DWORD PollMilliseconds = 50;

std::wstring BesideTheTest(const wchar_t* program)
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring test = path;
    return test.substr(0, test.rfind(L'\\') + 1) + program;
}

constexpr int ClassNameCapacity = 256;

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    HWND except;
    HWND found;
};

bool IsOfClass(HWND window, const wchar_t* className)
{
    wchar_t name[ClassNameCapacity] = {};
    GetClassNameW(window, name, ClassNameCapacity);
    return lstrcmpiW(name, className) == 0;
}

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search->processId || window == search->except || !IsWindowVisible(window))
        return TRUE;
    if (search->className && !IsOfClass(window, search->className))
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

bool Eventually(const std::function<bool()>& condition)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > PatienceMilliseconds)
            return false;
        Sleep(PollMilliseconds);
    }
    return true;
}

ProgramRun::ProgramRun(const wchar_t* program, const wchar_t* folder)
{
    const std::wstring path = BesideTheTest(program);
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    REQUIRE(CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder, &startup, &m_process));
}

ProgramRun::~ProgramRun()
{
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, PatienceMilliseconds);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

HWND ProgramRun::WaitForWindow(const wchar_t* className, HWND except) const
{
    WindowSearch search{m_process.dwProcessId, className, except, nullptr};
    Eventually([&] {
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

DWORD ProgramRun::WaitForExit()
{
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(m_process.hProcess, PatienceMilliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_process.hProcess, &exitCode);
    return exitCode;
}

} // namespace Test
