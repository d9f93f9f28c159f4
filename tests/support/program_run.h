// Programs that a test runs: to their end, or in a process of their own that the test drives from
// outside, as their user would.
#pragma once

#include "testing.h"

#include <corvexwin/core/owned_handle.h>

#include <functional>
#include <string>

namespace Test {

/// How long a test program that a test runs may take.
constexpr DWORD TestProgramMilliseconds = 60'000;

/// Polls the condition until it holds, for at most PatienceMilliseconds.
bool Eventually(const std::function<bool()>& condition);

/// The folder of the test programs and of the programs built beside them, with a backslash.
std::wstring ProgramFolder();

/// Runs a case of this test program, which skips it otherwise, in a process of its own; its exit
/// code, or STILL_ACTIVE when it did not end within TestProgramMilliseconds.
DWORD RunCaseAlone(const wchar_t* name);

/// A path as one argument of a command line, quoted for the spaces that it may hold.
std::wstring Quoted(const std::wstring& path);

/// How a program that ran to its end ended.
struct ProgramOutcome {
    DWORD exitCode;
    /// What it wrote to its standard output and error.
    std::string output;
};

/// Runs a program to its end. One that has not ended within TestProgramMilliseconds is ended, and
/// the test fails with what it wrote.
ProgramOutcome RunProgram(std::wstring commandLine);

/// Runs a program of the test folder with the arguments, to its end.
ProgramOutcome RunTestProgram(const wchar_t* fileName, const std::wstring& arguments);

/// A running process of that file name, opened for waiting and for asking its id; empty when
/// none runs.
Ryk::COwnedKernelHandle FindProcess(const wchar_t* fileName);

/// The text that a window of another program gives when asked for it; empty when it does not
/// answer within PatienceMilliseconds. (A caption can be read without asking; a control's text
/// cannot.)
std::wstring AskedText(HWND window);

/// A program of the test folder, running in a process of its own.
class ProgramRun : Ryk::CNonCopyable {
public:
    /// Starts the program with the arguments as they stand, with `folder` as its working folder
    /// (null: the test's).
    explicit ProgramRun(const wchar_t* program, const std::wstring& arguments = {},
                        const wchar_t* folder = nullptr);
    /// Ends a process that is still running.
    ~ProgramRun();

    /// A visible top-level window of the program, of that class unless null and other than
    /// `except`, once it shows; null after PatienceMilliseconds.
    HWND WaitForWindow(const wchar_t* className = nullptr, HWND except = nullptr) const;
    /// The same for a window with that caption.
    HWND WaitForCaption(const wchar_t* caption) const;
    /// The exit code, or STILL_ACTIVE when the program did not end in that time.
    DWORD WaitForExit(DWORD milliseconds = PatienceMilliseconds);

private:
    PROCESS_INFORMATION m_process{};
};

} // namespace Test
