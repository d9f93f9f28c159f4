#include "program_run.h"

#include <tlhelp32.h>

using namespace Ryk;

namespace Test {

namespace {

constexpr DWORD PollMilliseconds = 50;
constexpr DWORD ProgramTimeLimit = 30'000;
constexpr DWORD PipeBytes = 4096;
constexpr int ClassNameCapacity = 256;
constexpr int TextCapacity = 1024;

std::wstring ThisProgram()
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::wstring TestProgramCommandLine(const wchar_t* fileName, const std::wstring& arguments)
{
    std::wstring commandLine = Quoted(ProgramFolder() + fileName);
    if (!arguments.empty())
        commandLine += L" " + arguments;
    return commandLine;
}

/// What a window of the process must have to be found; null: anything.
struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* caption;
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
    if (search->caption && WindowText(window) != search->caption)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND WaitForMatch(WindowSearch search)
{
    Eventually([&] {
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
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

std::wstring Quoted(const std::wstring& path)
{
    return L"\"" + path + L"\"";
}

std::wstring ProgramFolder()
{
    const std::wstring path = ThisProgram();
    return path.substr(0, path.rfind(L'\\') + 1);
}

DWORD RunCaseAlone(const wchar_t* name)
{
    const std::wstring path = ThisProgram();
    const std::wstring fileName = path.substr(path.rfind(L'\\') + 1);
    ProgramRun alone(fileName.c_str(),
                     L"--no-skip " + Quoted(std::wstring(L"--test-case=") + name));
    return alone.WaitForExit(TestProgramMilliseconds);
}

ProgramOutcome RunProgram(std::wstring commandLine)
{
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    REQUIRE(CreatePipe(&reading, &writing, &inherited, PipeBytes));
    const COwnedKernelHandle readEnd(reading);
    COwnedKernelHandle writeEnd(writing);
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writing;
    startup.hStdError = writing;
    PROCESS_INFORMATION process = {};
    REQUIRE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &process));
    const COwnedKernelHandle thread(process.hThread);
    const COwnedKernelHandle running(process.hProcess);
    writeEnd.Reset();

    ProgramOutcome run = {};
    char buffer[PipeBytes];
    DWORD got = 0;
    while (ReadFile(reading, buffer, sizeof buffer, &got, nullptr) && got)
        run.output.append(buffer, got);
    REQUIRE(WaitForSingleObject(running.Get(), ProgramTimeLimit) == WAIT_OBJECT_0);
    GetExitCodeProcess(running.Get(), &run.exitCode);
    return run;
}

ProgramOutcome RunTestProgram(const wchar_t* fileName, const std::wstring& arguments)
{
    return RunProgram(TestProgramCommandLine(fileName, arguments));
}

COwnedKernelHandle FindProcess(const wchar_t* fileName)
{
    const COwnedKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        if (lstrcmpiW(entry.szExeFile, fileName) == 0)
            return COwnedKernelHandle(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION,
                                                  FALSE, entry.th32ProcessID));
    }
    return {};
}

std::wstring AskedText(HWND window)
{
    wchar_t text[TextCapacity] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, TextCapacity, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, PatienceMilliseconds, nullptr);
    return text;
}

ProgramRun::ProgramRun(const wchar_t* program, const std::wstring& arguments, const wchar_t* folder)
{
    std::wstring commandLine = TestProgramCommandLine(program, arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    REQUIRE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder,
                           &startup, &m_process));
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
    return WaitForMatch({m_process.dwProcessId, className, nullptr, except, nullptr});
}

HWND ProgramRun::WaitForCaption(const wchar_t* caption) const
{
    return WaitForMatch({m_process.dwProcessId, nullptr, caption, nullptr, nullptr});
}

DWORD ProgramRun::WaitForExit(DWORD milliseconds)
{
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(m_process.hProcess, milliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_process.hProcess, &exitCode);
    return exitCode;
}

} // namespace Test
