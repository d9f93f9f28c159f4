// An application object that a test program starts as the library's main entry would, so that
// windows, frames and idle steps work without a message loop of its own.
#pragma once

#include <corvexwin/framework/win_app.h>

namespace Test {

class CStartedApplication : public Ryk::CWinApp {
public:
    explicit CStartedApplication(const wchar_t* name) : CWinApp(name)
    {
        static wchar_t noArguments[] = L"";
        Ryk::YexInitModule(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWNORMAL);
        InitApplication();
    }
};

} // namespace Test
