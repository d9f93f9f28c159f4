#include "com_servers.h"

#include <tlhelp32.h>

using namespace Ryk;

namespace Test {
namespace {

constexpr DWORD ProgramTimeLimit = 30'000;
constexpr DWORD PipeBytes = 4096;

} // namespace

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring folder(path);
    return folder.substr(0, folder.rfind(L'\\') + 1);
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
    return RunProgram(L"\"" + ProgramFolder() + fileName + L"\" " + arguments);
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

RegisteredServerDll::RegisteredServerDll(const wchar_t* fileName)
    : m_path(ProgramFolder() + fileName), m_module(LoadLibraryW(m_path.c_str()))
{
    REQUIRE(m_module);
    REQUIRE(Call("DllRegisterServer") == S_OK);
}

RegisteredServerDll::~RegisteredServerDll()
{
    Call("DllUnregisterServer");
}

HRESULT RegisteredServerDll::Call(const char* name) const
{
    const auto function = YexGetFunction<HRESULT __stdcall()>(m_module.Get(), name);
    return function ? function() : E_NOTIMPL;
}

} // namespace Test
