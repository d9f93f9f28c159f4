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

TEST_CASE("the application wants idle time at count 0 only, a thread only for negative counts")
{
    CWinApp& application = Test::Application();
    CHECK(application.OnIdle(0));
    CHECK_FALSE(application.OnIdle(1));
    CHECK_FALSE(application.OnIdle(2));

    CWinThread thread;
    CHECK(thread.OnIdle(-1));
    CHECK_FALSE(thread.OnIdle(0));
    CHECK_FALSE(thread.OnIdle(1));
}

TEST_CASE("the dialog colours replace the brush, keep the text colour and hook creation")
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    _YEX_WIN_STATE* windows = YexGetWindowSystemState();
    Test::Application().SetDialogBkColor(RGB(1, 2, 3), RGB(4, 5, 6));
    CHECK(windows->m_hDialogBrush != nullptr);
    CHECK(windows->m_crDialogText == RGB(4, 5, 6));
    CHECK(thread->m_hCreationHook != nullptr);
    CHECK(thread->m_pWindowBeingCreated == nullptr);

    LOGBRUSH brush = {};
    REQUIRE(GetObjectW(windows->m_hDialogBrush, sizeof(brush), &brush) == sizeof(brush));
    CHECK(brush.lbColor == RGB(1, 2, 3));
}
