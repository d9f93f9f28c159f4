// The main entry that runs an application, and the start of a module.
#include <corvexwin/framework/win_app.h>

#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

#include <corvex/exceptions.h>
#include <corvex/message_box.h>

#include "framework/application/file_names.h"
#include "framework/threads/escaped_exceptions.h"

#include <cstdlib>
#include <cwchar>
#include <iterator>

namespace Ryk {
namespace {

constexpr int NameLength = 256;

bool IsNameSeparator(wchar_t character)
{
    return character == L'/' || character == L':' || character == L'\\';
}

/// A C-runtime copy of the two texts joined.
wchar_t* Joined(const wchar_t* first, const wchar_t* second)
{
    const std::size_t length = std::wcslen(first) + std::wcslen(second);
    auto* joined = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
    if (!joined)
        Cvx::ThrowMemoryException();
    std::wcscpy(joined, first);
    std::wcscat(joined, second);
    return joined;
}

wchar_t* Copied(const wchar_t* text)
{
    wchar_t* copy = _wcsdup(text);
    if (!copy)
        Cvx::ThrowMemoryException();
    return copy;
}

int RunApplication(CWinThread* thread, CWinApp* application)
{
    if (application && !application->InitApplication())
        return -1;
    if (!thread)
        return -1;
    if (!thread->InitInstance()) {
        if (thread->m_pMainWindow)
            thread->m_pMainWindow->DestroyWindow();
        return thread->ExitInstance();
    }
    if (!Cvx::HasAppTitle())
        Cvx::SetAppTitle(Cvx::CUnicodeString(YexGetAppName()));
    return thread->Run();
}

} // namespace

int YexWinMain(HINSTANCE instance, HINSTANCE previous, wchar_t* commandLine, int showCommand)
{
    CWinThread* thread = YexGetThread();
    CWinApp* application = YexGetModuleState()->m_pApplication;

    int result = -1;
    if (YexInitModule(instance, previous, commandLine, showCommand)) {
        result = YexRunToEnd(thread, [&] { return RunApplication(thread, application); });
    }
    YexTerminateWindowing();
    return result;
}

BOOL YexInitModule(HINSTANCE instance, HINSTANCE previous, wchar_t* commandLine, int showCommand)
{
    SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    YEX_MODULE_STATE* state = YexGetModuleState();
    state->m_hModuleInstance = instance;
    state->m_hResources = instance;
    if (CWinApp* application = state->m_pApplication) {
        application->m_hModuleInstance = instance;
        application->m_hPreviousInstance = previous;
        application->m_pszCommandLine = commandLine;
        application->m_nShowCommand = showCommand;
        application->InitAppNames();
    }
    if (!state->m_bIsDll)
        YexInitThread();
    return TRUE;
}

void CWinApp::InitAppNames()
{
    YEX_MODULE_STATE* state = GetModuleState();
    state->m_hModuleInstance = m_hModuleInstance;
    state->m_hResources = m_hModuleInstance;

    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(m_hModuleInstance, path, MAX_PATH);
    if (wchar_t* extension = std::wcsrchr(path, L'.'))
        *extension = L'\0';

    wchar_t executable[MAX_PATH];
    YexGetFileName(path, executable, MAX_PATH);
    if (!m_pszExecutableName)
        m_pszExecutableName = Copied(executable);

    if (!m_pszApplicationName) {
        wchar_t name[NameLength];
        const bool named = YexLoadString(YEX_STR_APPLICATION_NAME, name, std::size(name)) != 0;
        m_pszApplicationName = Copied(named ? name : m_pszExecutableName);
    }
    state->m_pszApplicationName = m_pszApplicationName;

    if (!m_pszHelpFilePath)
        m_pszHelpFilePath = Joined(path, L".HLP");
    if (!m_pszProfileName)
        m_pszProfileName = Joined(m_pszExecutableName, L".INI");
}

const wchar_t* YexFileNamePart(const wchar_t* path)
{
    const wchar_t* name = path;
    for (const wchar_t* place = path; *place; ++place) {
        if (IsNameSeparator(*place))
            name = place + 1;
    }
    return name;
}

UINT YexGetFileName(const wchar_t* path, wchar_t* buffer, UINT capacity)
{
    const wchar_t* name = YexFileNamePart(path);
    if (!buffer)
        return static_cast<UINT>(std::wcslen(name) + 1);
    lstrcpynW(buffer, name, static_cast<int>(capacity));
    return 0;
}

} // namespace Ryk
