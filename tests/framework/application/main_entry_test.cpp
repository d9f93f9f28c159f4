#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/owned_handle.h>

using namespace Ryk;

namespace {

constexpr DWORD TimeLimit = 60'000;

struct Outcome {
    DWORD exitCode;
    std::string boxes;
};

/// Runs the program beside this one with "MODE LOG".
Outcome RunMainEntryProgram(const wchar_t* mode)
{
    wchar_t folder[MAX_PATH];
    GetModuleFileNameW(nullptr, folder, MAX_PATH);
    *wcsrchr(folder, L'\\') = L'\0';
    const std::wstring program = std::wstring(folder) + L"\\framework_application_main.exe";

    const Test::ScratchFolder scratch;
    const std::wstring log = scratch.PathOf(L"boxes.log");
    std::wstring commandLine = L"\"" + program + L"\" " + mode + L" " + log;

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    REQUIRE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process));
    const COwnedKernelHandle processHandle(process.hProcess);
    const COwnedKernelHandle threadHandle(process.hThread);
    if (WaitForSingleObject(process.hProcess, TimeLimit) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        FAIL("the program did not end");
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    const DWORD attributes = GetFileAttributesW(log.c_str());
    return {exitCode, attributes == INVALID_FILE_ATTRIBUTES ? "" : Test::ReadWholeFile(log)};
}

} // namespace

TEST_CASE("a program runs through the main entry until the exit command closes its window")
{
    const Outcome outcome = RunMainEntryProgram(L"run");
    CHECK(outcome.exitCode == 0);
    CHECK(outcome.boxes.empty());
}

TEST_CASE("a base-library exception from InitInstance gives one warning and -1")
{
    const Outcome outcome = RunMainEntryProgram(L"raise");
    CHECK(outcome.exitCode == static_cast<DWORD>(-1));
    CHECK(std::count(outcome.boxes.begin(), outcome.boxes.end(), '\n') == 1);
}

TEST_CASE("a framework exception from InitInstance is reported, deleted, and gives -1")
{
    const Outcome outcome = RunMainEntryProgram(L"fail");
    CHECK(outcome.exitCode == static_cast<DWORD>(-1));
    CHECK(outcome.boxes == "The start failed.\r\n(the exception was deleted)\r\n");
}
