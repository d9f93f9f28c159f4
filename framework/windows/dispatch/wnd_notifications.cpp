// Commands and notifications of a window, and their reflection to the control that sent them.
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/wnd.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/cmd_ui.h>

namespace Ryk {
namespace {

bool IsLockedOut(const CWnd* window)
{
    return YexGetThreadState()->m_hLockOutWindow == window->m_hWnd;
}

/// A message that a parent hands back to its child is dispatched under this number.
UINT Reflected(UINT message)
{
    return message + ReflectedMessageBase;
}

/// Asks the update handlers whether a command is enabled, and keeps only that answer.
class CTestCmdUI : public CCmdUI {
public:
    CTestCmdUI() = default;

    void Enable(BOOL on) override
    {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int /*state*/) override {}
    void SetRadio(BOOL /*on*/) override {}
    void SetText(const wchar_t* /*text*/) override {}

    BOOL m_bEnabled = TRUE;
};

bool IsCommandEnabled(CWnd& window, UINT id)
{
    CTestCmdUI probe;
    probe.m_nId = id;
    window.RouteCommand(id, RouteCode::Update, &probe, nullptr);
    return probe.m_bEnabled;
}

} // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    auto* control = reinterpret_cast<HWND>(lParam);
    int code = RouteCode::Command;
    if (control) {
        if (IsLockedOut(this))
            return TRUE;
        if (YexReflectToChild(control, nullptr))
            return TRUE;
        if (id == 0)
            return FALSE;
        code = HIWORD(wParam);
    } else {
        if (id == 0)
            return FALSE;
        // A menu item that its update handler disables does not run, even from a shortcut.
        if (!IsCommandEnabled(*this, id))
            return TRUE;
    }
    return RouteCommand(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    const UINT id = LOWORD(::GetDlgCtrlID(header->hwndFrom));
    if (IsLockedOut(this))
        return TRUE;
    if (YexReflectToChild(header->hwndFrom, result))
        return TRUE;
    YEX_NOTIFY notify{result, header};
    return RouteCommand(id, RouteCode::Of(WM_NOTIFY, LOWORD(header->code)), &notify, nullptr);
}

BOOL YexReflectToChild(HWND child, LRESULT* result)
{
    if (!YexGetWindowHandleTable(FALSE))
        return FALSE;
    const MSG& message = YexGetThreadState()->m_lastSentMessage;
    if (CWnd* object = CWnd::FromHandlePermanent(child))
        return object->OnChildNotify(message.message, message.wParam, message.lParam, result);

    // A hosted control without an object of its own gets a stand-in for the one call.
    CWnd stand(child);
    const CScopeExit release([&] { stand.m_hWnd = nullptr; });
    if (!stand.AttachControlSite(CWnd::FromHandlePermanent(::GetParent(child))))
        return FALSE;
    return stand.OnChildNotify(message.message, message.wParam, message.lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (m_pControlSite) {
        // A hosted control's window takes the reflected message itself; a colour message that it
        // does not answer is left to the parent.
        const LRESULT answer = ::SendMessageW(m_hWnd, Reflected(message), wParam, lParam);
        if (answer == 0 && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return FALSE;
        if (result)
            *result = answer;
        return TRUE;
    }
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
        return OnWndMsg(Reflected(message), wParam, lParam, result);
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        YEX_NOTIFY notify{result, header};
        return RouteCommand(0, RouteCode::Of(Reflected(WM_NOTIFY), LOWORD(header->code)), &notify,
                            nullptr);
    }
    case WM_COMMAND:
        if (!RouteCommand(0, RouteCode::Of(Reflected(WM_COMMAND), HIWORD(wParam)), nullptr,
                          nullptr))
            return FALSE;
        if (result)
            *result = 1;
        return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        YEX_CTLCOLOR colours{nullptr, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        LRESULT brush = 0;
        // A handler that gives no brush leaves the colours to the parent.
        if (!OnWndMsg(Reflected(WM_CTLCOLOR), 0, reinterpret_cast<LPARAM>(&colours), &brush) ||
            !brush)
            return FALSE;
        if (result)
            *result = brush;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CWnd::SendChildNotifyLastMessage(LRESULT* result)
{
    const MSG& message = YexGetThreadState()->m_lastSentMessage;
    return OnChildNotify(message.message, message.wParam, message.lParam, result);
}

} // namespace Ryk
