// The viewer, its error handler and the default help file.
#include "src/help/html_help.h"

#include "src/message_table.h"

#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/win_app.h>

#include <corvex/file_system.h>
#include <corvex/message_box.h>

#include <utility>

using namespace Ryk;

namespace {

constexpr wchar_t ViewerLibrary[] = L"hhctrl.ocx";
constexpr char ViewerEntry[] = "HtmlHelpW";
constexpr wchar_t TopicUrlFormat[] = L"%s::/%s.htm";
constexpr UINT NoHelpId = 0;
constexpr UINT_PTR LowestTextAddress = 0x10000;

using THtmlHelp = HWND WINAPI(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data);

constinit CHelpErrorHandler defaultHandler;
CHelpErrorHandler* volatile currentHandler = &defaultHandler;

SRWLOCK defaultFileLock = SRWLOCK_INIT;
/// Empty: the application's help file.
constinit Cvx::CUnicodeString defaultFile;

/// The viewer's entry, from the library that is loaded at the first request and then kept.
THtmlHelp* ViewerFunction()
{
    static HMODULE library = nullptr;
    static THtmlHelp* function = nullptr;
    const CGlobalLockScope lock(GlobalLockId::ModuleLists);
    if (!library) {
        library = LoadLibraryW(ViewerLibrary);
        function = library ? YexGetFunction<THtmlHelp>(library, ViewerEntry) : nullptr;
    }
    return function;
}

HWND CallViewer(const wchar_t* url, UINT command, DWORD_PTR data)
{
    THtmlHelp* viewer = ViewerFunction();
    return viewer ? viewer(GetDesktopWindow(), url, command, data) : nullptr;
}

} // namespace

BOOL CHelpErrorHandler::OnNoFileError(const Cvx::CUnicodeString& helpFile)
{
    YexMessageBox(MSG_HELP_NO_HELP_FILE.SubstParam(helpFile), MB_ICONHAND, NoHelpId);
    return FALSE;
}

void CHelpErrorHandler::OnLaunchError()
{
    Cvx::MessageBoxW(MSG_HELP_CANT_RUN_HELP, MB_ICONHAND);
}

CHelpErrorHandler* GetHelpErrorHandler()
{
    return currentHandler;
}

CHelpErrorHandler* SetHelpErrorHandler(CHelpErrorHandler* handler)
{
    return static_cast<CHelpErrorHandler*>(
        InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&currentHandler), handler));
}

Cvx::CUnicodeString GetDefaultHelpFileName()
{
    {
        AcquireSRWLockShared(&defaultFileLock);
        const CScopeExit release([] { ReleaseSRWLockShared(&defaultFileLock); });
        if (!defaultFile.IsEmpty())
            return defaultFile;
    }
    const CWinApp* application = YexGetModuleState()->m_pApplication;
    return application ? Cvx::CUnicodeString(application->m_pszHelpFilePath)
                       : Cvx::CUnicodeString();
}

void SetDefaultHelpFileName(const Cvx::CUnicodeString& helpFile)
{
    Cvx::CUnicodeString copy = helpFile;
    AcquireSRWLockExclusive(&defaultFileLock);
    std::swap(defaultFile, copy);
    ReleaseSRWLockExclusive(&defaultFileLock);
}

namespace Help {

bool IsTextTopic(const wchar_t* topic)
{
    return reinterpret_cast<UINT_PTR>(topic) >= LowestTextAddress;
}

HWND LaunchHtmlHelp(const wchar_t* helpFile, const wchar_t* topic, UINT command, DWORD_PTR data)
{
    const Cvx::CUnicodeString file =
        helpFile ? Cvx::CUnicodeString(helpFile) : GetDefaultHelpFileName();
    CHelpErrorHandler* handler = GetHelpErrorHandler();
    if (!Cvx::FileSystem::AccessFile(file, Cvx::FileSystem::AccessExisting) &&
        (!handler || !handler->OnNoFileError(file)))
        return nullptr;

    const Cvx::CUnicodeString url = topic ? Cvx::Sprintf(TopicUrlFormat, file.Ptr(), topic) : file;
    const HWND viewer = CallViewer(url, command, data);
    if (!viewer && handler)
        handler->OnLaunchError();
    return viewer;
}

} // namespace Help
