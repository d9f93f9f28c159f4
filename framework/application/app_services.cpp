// Help, the wait cursor, the dialog colours and the printer's settings of the application.
#include <corvexwin/framework/win_app.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

#include <winspool.h>

#include <cwchar>

namespace Ryk {
namespace {

/// The prompt context of the box that says that help could not be started: asking for help on it
/// would only show it again.
constexpr DWORD HelpNotLaunchedContext = 0x30000 + YEX_STR_HELP_NOT_LAUNCHED;

void KickIdle(CWnd* window)
{
    // Posted, not sent, so the caller goes on without waiting for the window.
    if (window)
        PostMessageW(window->m_hWnd, WM_YEX_KICKIDLE, 0, 0);
}

/// The hook binds the next window made to the object recorded with it; none is waiting here.
void InstallCreationHook()
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (thread->m_hCreationHook)
        return;
    // YexHookWindowCreate records the placeholder as the object for the next window. The
    // placeholder is destroyed when this function returns, so the earlier pointer is put back;
    // otherwise the next window made would be bound to a dead object.
    CWnd* waiting = thread->m_pWindowBeingCreated;
    CWnd placeholder;
    YexHookWindowCreate(&placeholder);
    thread->m_pWindowBeingCreated = waiting;
}

/// Frees a block that may be locked more than once.
void FreeUnlocked(HGLOBAL& memory)
{
    // GlobalUnlock returns nonzero while locks remain: with three locks the loop goes round twice,
    // and the third call ends it.
    while (GlobalUnlock(memory)) {
    }
    GlobalFree(std::exchange(memory, nullptr));
}

} // namespace

void CWinApp::WinHelp(DWORD_PTR data, UINT command)
{
    CWnd* main = m_pMainWindow;
    m_bHelpMode = FALSE;
    KickIdle(main);
    if (main)
        main->WinHelp(data, command);
}

// Picks the source of help in order: the context of an open prompt, then a main window that is a
// frame, then RouteCommandHelp, which also takes the case of no main window.
void CWinApp::OnHelp()
{
    if (m_dwPromptContext != 0) {
        if (m_dwPromptContext != HelpNotLaunchedContext)
            WinHelp(m_dwPromptContext, HELP_CONTEXT);
        return;
    }
    CWnd* main = m_pMainWindow;
    if (main && main->IsFrameWnd())
        static_cast<CFrameWnd*>(main)->OnHelpRequest();
    else
        CFrameWnd::RouteCommandHelp(main);
}

void CWinApp::OnHelpIndex()
{
    WinHelp(0, HELP_INDEX);
}

void CWinApp::OnHelpFinder()
{
    WinHelp(0, HELP_FINDER);
}

void CWinApp::OnHelpUsing()
{
    WinHelp(0, HELP_HELPONHELP);
}

void CWinApp::OnContextHelp()
{
    m_bHelpMode = TRUE;
    if (m_pMainWindow && m_pMainWindow->IsFrameWnd()) {
        auto* frame = static_cast<CFrameWnd*>(m_pMainWindow);
        frame->EnterContextHelpMode();
        // The frame's flag has the last word, so the application does not stay in help mode when
        // the frame did not enter it.
        m_bHelpMode = frame->m_bHelpMode;
    }
    KickIdle(m_pMainWindow);
}

// Adds code to a count of nested requests. Calls with 1, 1, -1, -1 give counts of 1, 2, 1, 0, and
// the last one restores the cursor that the first replaced. A code of 0 sets the wait cursor again
// while a request is open.
void CWinApp::DoWaitCursor(int code)
{
    const CGlobalLockScope lock(GlobalLockId::WaitCursor);
    m_nWaitCursorCount += code;
    if (m_nWaitCursorCount <= 0) {
        // Surplus end calls are cut off here, so that the next request starts from zero.
        m_nWaitCursorCount = 0;
        SetCursor(m_hRestoreCursor);
        return;
    }
    const HCURSOR replaced = SetCursor(YexSystemData.m_hWaitCursor);
    // Only the outermost request records the cursor; an inner one would record the wait cursor
    // itself.
    if (code > 0 && m_nWaitCursorCount == 1)
        m_hRestoreCursor = replaced;
}

void CWinApp::HideApplication()
{
    CWnd* main = m_pMainWindow;
    if (!main)
        return;
    main->ShowWindow(SW_HIDE);
    ShowOwnedPopups(main->m_hWnd, FALSE);
    SetWindowPos(main->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text)
{
    if (!GetModuleState()->m_bIsDll)
        InstallCreationHook();

    _YEX_WIN_STATE* state = YexGetWindowSystemState();
    // Clearing the handle along with the brush keeps a deleted brush from staying in the shared
    // state.
    if (state->m_hDialogBrush)
        DeleteObject(std::exchange(state->m_hDialogBrush, nullptr));
    state->m_hDialogBrush = CreateSolidBrush(background);
    state->m_crDialogText = text;
    if (!state->m_hDialogBrush)
        YexThrowResourceException();
}

// Replaces the stored settings with the driver's current ones, but only when deviceName is the
// printer that m_hDevNames already names.
void CWinApp::RefreshPrinterDevMode(const wchar_t* deviceName)
{
    if (!m_hDevNames)
        return;
    {
        const CGlobalMemoryView<DEVNAMES> names(m_hDevNames);
        if (!names.Get())
            return;
        // wDeviceOffset counts characters, not bytes, hence the cast before the addition.
        const auto* device =
            reinterpret_cast<const wchar_t*>(names.Get()) + names.Get()->wDeviceOffset;
        if (std::wcscmp(device, deviceName) != 0)
            return;
    }

    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(deviceName), &printer, nullptr))
        return;
    // The old settings go only after the printer has opened, so a failure to open it keeps them.
    if (m_hDevMode)
        FreeUnlocked(m_hDevMode);

    wchar_t* device = const_cast<wchar_t*>(deviceName);
    // A mode of 0 asks for the size alone, which includes the driver's private data and so can
    // exceed sizeof(DEVMODEW).
    const LONG bytes = DocumentPropertiesW(nullptr, printer, device, nullptr, nullptr, 0);
    if (bytes > 0)
        m_hDevMode = GlobalAlloc(GHND, static_cast<SIZE_T>(bytes));
    if (m_hDevMode) {
        auto* mode = static_cast<DEVMODEW*>(GlobalLock(m_hDevMode));
        const LONG answer =
            mode ? DocumentPropertiesW(nullptr, printer, device, mode, nullptr, DM_OUT_BUFFER) : 0;
        GlobalUnlock(m_hDevMode);
        // A half-filled block is not kept: on failure m_hDevMode ends up null.
        if (answer != IDOK)
            GlobalFree(std::exchange(m_hDevMode, nullptr));
    }
    ClosePrinter(printer);
}

} // namespace Ryk
