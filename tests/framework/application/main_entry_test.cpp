#include <support/program_run.h>
#include <support/scratch.h>
#include <support/testing.h>

namespace {

struct Outcome {
    DWORD exitCode;
    std::string boxes;
};

/// Runs the program beside this one with "MODE LOG".
Outcome RunMainEntryProgram(const wchar_t* mode)
{
    const Test::ScratchFolder scratch;
    const std::wstring log = scratch.PathOf(L"boxes.log");
    Test::ProgramRun program(L"framework_application_main.exe", std::wstring(mode) + L" " + log);
    const DWORD exitCode = program.WaitForExit(Test::TestProgramMilliseconds);
    REQUIRE_MESSAGE(exitCode != STILL_ACTIVE, "the program did not end");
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
