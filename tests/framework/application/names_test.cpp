#include "test_application.h"

#include <support/testing.h>

#include <corvexwin/core/module_state.h>

using namespace Ryk;

TEST_CASE("the application's names come from the module's file")
{
    const CWinApp& application = Test::Application();
    CHECK(std::wstring(application.m_pszExecutableName) == L"framework_application");
    CHECK(std::wstring(application.m_pszApplicationName) == Test::ApplicationName);
    CHECK(std::wstring(application.m_pszProfileName) == L"framework_application.INI");
    const std::wstring help = application.m_pszHelpFilePath;
    CHECK(help.ends_with(L"\\framework_application.HLP"));
    CHECK(YexGetAppName() == application.m_pszApplicationName);
    CHECK(YexGetModuleState()->m_pApplication == &application);
}

TEST_CASE("a file name is what follows the last separator")
{
    wchar_t name[8];
    CHECK(YexGetFileName(L"C:\\dir/sub:name.txt", nullptr, 0) == 9);
    CHECK(YexGetFileName(L"C:\\dir/sub:name.txt", name, 8) == 0);
    CHECK(std::wstring(name) == L"name.tx");
    CHECK(YexGetFileName(L"plain", name, 8) == 0);
    CHECK(std::wstring(name) == L"plain");
}

TEST_CASE("an application without a name and without a name string takes the executable's")
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    const CScopedValue<CWinApp*> application(state->m_pApplication, state->m_pApplication);
    const CScopedValue<const wchar_t*> name(state->m_pszApplicationName,
                                            state->m_pszApplicationName);
    const CScopedValue<CWinThread*> thread(state->m_threadState->m_pThread,
                                           state->m_threadState->m_pThread);
    CWinApp unnamed;
    unnamed.m_hModuleInstance = GetModuleHandleW(nullptr);
    unnamed.InitAppNames();
    CHECK(std::wstring(unnamed.m_pszApplicationName) == L"framework_application");
}
