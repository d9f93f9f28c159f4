// A program that runs through the library's main entry. Its command line is "run LOG", "raise LOG"
// (a base-library exception from InitInstance) or "fail LOG" (a framework exception from
// InitInstance); every message box that it would show is appended to the file LOG instead, and so
// is the end of the framework exception.
#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

#include <corvex/exceptions.h>
#include <corvex/message_box.h>

#include <cstdio>
#include <cwchar>

using namespace Ryk;

namespace {

const wchar_t* LogPath()
{
    const wchar_t* space = std::wcschr(GetCommandLineW(), L' ');
    const wchar_t* path = space ? std::wcschr(space + 1, L' ') : nullptr;
    return path ? path + 1 : L"boxes.log";
}

void AppendToLog(const wchar_t* line)
{
    if (FILE* log = _wfopen(LogPath(), L"a")) {
        std::fwprintf(log, L"%ls\n", line);
        std::fclose(log);
    }
}

class CBoxLog : public Cvx::CMessageHandler {
    int DoMessage(HWND, const wchar_t* text, const wchar_t*, UINT) override
    {
        AppendToLog(text);
        return IDOK;
    }
};

CBoxLog boxLog;
const Cvx::CMessageHandlerSwitcher logBoxes(&boxLog);

/// A framework exception of the program's own, which notes when it is deleted.
class CStartFailure : public CException {
public:
    ~CStartFailure() override { AppendToLog(L"(the exception was deleted)"); }

    BOOL GetErrorMessage(wchar_t* text, UINT capacity, UINT* helpContext) override
    {
        if (helpContext)
            *helpContext = 0;
        lstrcpynW(text, L"The start failed.", static_cast<int>(capacity));
        return TRUE;
    }
};

/// Asks for the exit command at its first idle update. Like a frame, it offers the commands that
/// it does not handle to the application.
class CMainWindow : public CWnd {
    YEX_RUNTIME_CLASS(CMainWindow, CWnd)
    YEX_HANDLES_MESSAGES

public:
    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override
    {
        return CWnd::RouteCommand(id, code, extra, handlerInfo) ||
               YexGetModuleState()->m_pApplication->RouteCommand(id, code, extra, handlerInfo);
    }

private:
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        if (!m_bExitAsked)
            ::PostMessageW(m_hWnd, WM_COMMAND, YEX_CMD_APP_EXIT, 0);
        m_bExitAsked = true;
        return 0;
    }
    void PostNcDestroy() override { delete this; }

    bool m_bExitAsked = false;
};

YEX_MESSAGE_MAP(CMainWindow, On::Message<&CMainWindow::OnIdleUpdate>(WM_YEX_IDLEUPDATECMDUI))

class CMainEntryApplication : public CWinApp {
public:
    CMainEntryApplication() : CWinApp(L"Main entry") {}

    BOOL InitInstance() override
    {
        if (std::wcsncmp(m_pszCommandLine, L"raise", 5) == 0)
            Cvx::ThrowMemoryException();
        if (std::wcsncmp(m_pszCommandLine, L"fail", 4) == 0)
            throw new CStartFailure;

        auto* window = new CMainWindow;
        if (!window->CreateEx(0, nullptr, L"Main entry", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr)) {
            return FALSE;
        }
        m_pMainWindow = window;
        window->ShowWindow(SW_SHOW);
        return TRUE;
    }
};

CMainEntryApplication application;

} // namespace
