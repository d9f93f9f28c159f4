// A program that a test starts and drives from outside, as its user would.
#pragma once

#include "testing.h"

#include <functional>
#include <string>

namespace Test {

/// Polls the condition until it holds, for at most 20 s.
bool Eventually(const std::function<bool()>& condition);

/// A program that lies beside the test, running in a process of its own.
class ProgramRun : Ryk::CNonCopyable {
public:
    /// Starts the program, with `folder` as its working folder (null: the test's).
    explicit ProgramRun(const wchar_t* program, const wchar_t* folder = nullptr);
    /// Ends a process that is still running.
    ~ProgramRun();

    /// A visible top-level window of the program, of that class unless null and other than
    /// `except`, once it shows; null after 20 s.
    HWND WaitForWindow(const wchar_t* className = nullptr, HWND except = nullptr) const;
    /// The exit code, or STILL_ACTIVE when the program did not end within 20 s.
    DWORD WaitForExit();

private:
    PROCESS_INFORMATION m_process{};
};

} // namespace Test
