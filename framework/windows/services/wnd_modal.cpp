// Modal loops, help and the system commands of floating windows.
#include <corvexwin/framework/wnd.h>

namespace Ryk {
namespace {

constexpr UINT CommandMask = 0xFFF0;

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
    // TODO(framework): the loop over the current thread object's PumpMessage and
    // IsIdleMessage, with idle calls through WM_YEX_KICKIDLE.
    static_cast<void>(flags);
    return -1;
}

void CWnd::WinHelp(DWORD_PTR data, UINT command)
{
    // TODO(framework): the application's wait cursor, a frame leaving help mode, and the
    // application's help file; failure shows string 61703.
    SendMessage(WM_CANCELMODE);
    SendMessageToDescendants(WM_CANCELMODE, 0, 0, TRUE, TRUE);
    CWnd* top = GetTopLevelParent();
    top->SendMessage(WM_CANCELMODE);
    top->SendMessageToDescendants(WM_CANCELMODE, 0, 0, TRUE, TRUE);
    if (HWND capture = GetCapture())
        ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
    static_cast<void>(data);
    static_cast<void>(command);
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
