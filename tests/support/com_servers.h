// What tests need to reach the servers of their folder through the system's COM. A local server
// is a program, run with what program_run.h gives.
#pragma once

#include "apartments.h"
#include "program_run.h"
#include "testing.h"

#include <corvexwin/core/owned_handle.h>

#include <objbase.h>

#include <string>

namespace Test {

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
