// Starting and ending OLE, and the locks that keep a server running.
#include <corvexwin/ole/ole_module.h>

#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/message_filter.h>
#include <corvexwin/ole/object_factory.h>
#include <corvexwin/olectl/control_lock.h>

#include <cwchar>

namespace Ryk {
namespace {

constexpr DWORD FreeLibrariesInterval = 60'000;

constinit CPerProcess<_YEX_OLE_STATE> oleState;

// Process-wide and unguarded: a race only moves the next freeing a little.
constinit DWORD lastFreeingTick = 0;
constinit bool hasFreedLibraries = false;

void FreeUnusedLibrariesNowAndThen()
{
    const DWORD now = GetTickCount();
    if (!hasFreedLibraries) {
        hasFreedLibraries = true;
        lastFreeingTick = now;
    }
    if (now - lastFreeingTick > FreeLibrariesInterval) {
        CoFreeUnusedLibraries();
        lastFreeingTick = now;
    }
}

bool IsMainWindowEnabled(const CWnd& window)
{
    // A main window that stands for a control asks its control site.
    return window.IsWindowEnabled() != FALSE;
}

void EndProgramOrDestroyMainWindow()
{
    const YEX_MODULE_STATE* state = YexGetModuleState();
    CWnd* mainWindow = state->m_pApplication ? state->m_pApplication->m_pMainWindow : nullptr;
    if (mainWindow) {
        // A disabled main window has a modal dialog up, and is left alone.
        if (IsMainWindowEnabled(*mainWindow))
            mainWindow->DestroyWindow();
        return;
    }
    if (!state->m_bIsDll)
        YexPostQuitMessage(0);
}

void InstallMessageFilter()
{
    CWinThread* threadObject = YexGetThread();
    if (!threadObject || threadObject->m_pMessageFilter)
        return;
    threadObject->m_pMessageFilter = new COleMessageFilter;
    if (COleMessageFilter* filter = YexGetMessageFilter())
        filter->Register();
}

} // namespace

_YEX_OLE_STATE::~_YEX_OLE_STATE() = default;

_YEX_OLE_STATE* YexGetOleState()
{
    return oleState.Get();
}

BOOL YexInitializeOle()
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (YexGetModuleState()->m_bIsDll) {
        thread->m_oleStart = _YEX_THREAD_STATE::OleStart::StartedByOthers;
        return TRUE;
    }

    if (FAILED(OleInitialize(nullptr))) {
        YexUninitializeOle(FALSE);
        return FALSE;
    }
    thread->m_oleStart = _YEX_THREAD_STATE::OleStart::Started;

    if (CWinThread* threadObject = YexGetThread())
        threadObject->m_pfnTerminationCallback = &YexOleTermOrFreeLib;
    InstallMessageFilter();
    return TRUE;
}

void YexUninitializeOle(BOOL justRevoke)
{
    COleDataSource::FlushClipboard();
    COleObjectFactory::RevokeAllFactories();
    YexUnlockAllControlClasses();
    if (justRevoke)
        return;

    if (CWinThread* threadObject = YexGetThread()) {
        delete threadObject->m_pMessageFilter;
        threadObject->m_pMessageFilter = nullptr;
    }
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (thread->m_oleStart == _YEX_THREAD_STATE::OleStart::Started) {
        CoFreeUnusedLibraries();
        OleUninitialize();
        thread->m_oleStart = _YEX_THREAD_STATE::OleStart::NotStarted;
    }
}

void YexOleTermOrFreeLib(BOOL terminate, BOOL justRevoke)
{
    if (terminate)
        YexUninitializeOle(justRevoke);
    else
        FreeUnusedLibrariesNowAndThen();
}

LONG YexAddOleLock()
{
    return InterlockedIncrement(&YexGetModuleState()->m_nLiveObjects);
}

LONG YexRemoveOleLock()
{
    const LONG remaining = InterlockedDecrement(&YexGetModuleState()->m_nLiveObjects);
    if (remaining == 0)
        YexOnLastOleLockReleased();
    return remaining;
}

BOOL YexHasNoOleLocks()
{
    return YexGetModuleState()->m_nLiveObjects == 0;
}

void YexOnLastOleLockReleased()
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    if (state->m_bUserControl)
        return;

    // Set first, so that the shut-down runs once.
    state->m_bUserControl = TRUE;
    EndProgramOrDestroyMainWindow();
}

void YexSetOleUserControl(BOOL userControl)
{
    YexGetModuleState()->m_bUserControl = userControl;
}

BOOL YexGetOleUserControl()
{
    return YexGetModuleState()->m_bUserControl;
}

BOOL YexRemoveCommandLineOption(wchar_t* commandLine, const wchar_t* name)
{
    const std::size_t nameLength = std::wcslen(name);
    for (wchar_t* switchSign = commandLine; *switchSign; ++switchSign) {
        if (*switchSign != L'/' && *switchSign != L'-')
            continue;
        if (std::wcsncmp(switchSign + 1, name, nameLength) != 0)
            continue;
        const wchar_t* rest = switchSign + 1 + nameLength;
        std::wmemmove(switchSign, rest, std::wcslen(rest) + 1);
        return TRUE;
    }
    return FALSE;
}

namespace {

BOOL RemoveClientSwitch(wchar_t* commandLine, const wchar_t* name)
{
    if (!commandLine || !YexRemoveCommandLineOption(commandLine, name))
        return FALSE;
    YexGetModuleState()->m_bUserControl = FALSE;
    return TRUE;
}

} // namespace

BOOL CWinApp::CheckEmbeddingSwitch()
{
    return RemoveClientSwitch(m_pszCommandLine, L"Embedding");
}

BOOL CWinApp::CheckAutomationSwitch()
{
    return RemoveClientSwitch(m_pszCommandLine, L"Automation");
}

} // namespace Ryk
