// Modal loops, help and the system commands of floating windows.
#include <corvexwin/framework/wnd.h>

#include <corvexwin/core/extension_module.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/frame_wnd.h>

#include "framework/windows/creation/current_thread.h"

#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr UINT CommandMask = 0xFFF0;
/// The system's timer message, which a hidden modal window takes as a sign to show itself.
constexpr UINT WM_SYSTIMER = 0x0118;

bool StillExists(HWND window)
{
    return window && IsWindow(window);
}

} // namespace

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WndFlag::ContinueModal) != 0;
}

void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    if (m_nFlags & WndFlag::ContinueModal) {
        m_nFlags &= ~WndFlag::ContinueModal;
        PostMessage(WM_NULL);
    }
}

int CWnd::RunModalLoop(DWORD flags)
{
    bool showWhenIdle = (flags & ModalFlag::ShowWhenIdle) && !IsWindowVisible();
    HWND parent = ::GetParent(m_hWnd);
    CWinThread* thread = YexGetThread();
    // Without a thread object there is nobody to pump the messages.
    if (!thread)
        return -1;
    MSG* message = &thread->m_currentMessage;
    m_nFlags |= WndFlag::ModalLoop | WndFlag::ContinueModal;

    const auto show = [&] {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showWhenIdle = false;
    };

    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !PeekMessageW(message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showWhenIdle)
                show();
            if (!(flags & ModalFlag::NoEnterIdle) && parent && idleCount == 0)
                ::SendMessageW(parent, WM_ENTERIDLE, MSGF_DIALOGBOX,
                               reinterpret_cast<LPARAM>(m_hWnd));
            if ((flags & ModalFlag::NoKickIdle) || !SendMessage(WM_YEX_KICKIDLE, 0, idleCount++))
                idle = false;
        }

        do {
            if (!thread->PumpMessage()) {
                YexPostQuitMessage(0);
                return -1;
            }
            if (showWhenIdle &&
                (message->message == WM_SYSTIMER || message->message == WM_SYSKEYDOWN))
                show();
            if (!ContinueModal()) {
                m_nFlags &= ~(WndFlag::ModalLoop | WndFlag::ContinueModal);
                return m_nModalResult;
            }
            if (thread->IsIdleMessage(message)) {
                idle = true;
                idleCount = 0;
            }
        } while (PeekMessageW(message, nullptr, 0, 0, PM_NOREMOVE));
    }
}

void CWnd::WinHelp(DWORD_PTR data, UINT command)
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    if (application)
        application->DoWaitCursor(1);
    const CScopeExit endWait([application] {
        if (application)
            application->DoWaitCursor(-1);
    });

    if (IsFrameWnd())
        static_cast<CFrameWnd*>(this)->ExitHelpMode();
    SendMessage(WM_CANCELMODE);
    SendMessageToDescendants(WM_CANCELMODE, 0, 0, TRUE, TRUE);
    CWnd* top = GetTopLevelParent();
    top->SendMessage(WM_CANCELMODE);
    top->SendMessageToDescendants(WM_CANCELMODE, 0, 0, TRUE, TRUE);
    if (HWND capture = GetCapture())
        ::SendMessageW(capture, WM_CANCELMODE, 0, 0);

    const wchar_t* helpFile = application ? application->m_pszHelpFilePath : nullptr;
    if (!::WinHelpW(top->GetSafeHwnd(), helpFile, command, data)) {
        YexMessageBoxById(YEX_STR_HELP_NOT_LAUNCHED, MB_OK, static_cast<UINT>(-1));
    }
}

BOOL CWnd::HandleFloatingSysCommand(UINT command, LPARAM lParam)
{
    CWnd* top = GetTopLevelParent();
    switch (command & CommandMask) {
    case SC_PREVWINDOW:
    case SC_NEXTWINDOW:
        if (LOWORD(lParam) == VK_F6 && top) {
            top->SetFocus();
            return TRUE;
        }
        return FALSE;
    case SC_KEYMENU:
    case SC_CLOSE: {
        if ((command & CommandMask) == SC_KEYMENU && lParam == 0)
            return TRUE;
        if (!top)
            return TRUE;
        HWND self = m_hWnd;
        HWND focus = ::GetFocus();
        ::SetActiveWindow(top->m_hWnd);
        top->SendMessage(WM_SYSCOMMAND, command, lParam);
        if (StillExists(self))
            ::SetActiveWindow(self);
        if (StillExists(focus))
            ::SetFocus(focus);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace Ryk
