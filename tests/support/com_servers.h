// What tests need to reach the servers of their folder through the system's COM.
#pragma once

#include "apartments.h"
#include "testing.h"

#include <corvexwin/core/owned_handle.h>

#include <objbase.h>

#include <string>

namespace Test {

/// The folder of the test programs and of the servers built beside them, with a backslash.
std::wstring ProgramFolder();

/// How a program that ran to its end ended.
struct ProgramOutcome {
    DWORD exitCode;
    /// What it wrote to its standard output and error.
    std::string output;
};

/// Runs a program to its end.
ProgramOutcome RunProgram(std::wstring commandLine);

/// Runs a program of the test folder with the arguments, to its end.
ProgramOutcome RunTestProgram(const wchar_t* fileName, const std::wstring& arguments);

/// A running process of that file name, opened for waiting and for asking its id; empty when
/// none runs.
Ryk::COwnedKernelHandle FindProcess(const wchar_t* fileName);

/// A server DLL of the test folder, loaded and registered for a scope.
class RegisteredServerDll : Ryk::CNonCopyable {
public:
    explicit RegisteredServerDll(const wchar_t* fileName);
    ~RegisteredServerDll();

    /// One of its exports without arguments; E_NOTIMPL when it has none of that name.
    HRESULT Call(const char* name) const;
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
    Ryk::COwnedModule m_module;
};

} // namespace Test
