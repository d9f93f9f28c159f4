// The framework's window procedure, and the guarded core through which each message reaches a
// window object.
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/wnd.h>

#include "framework/windows/creation/activation.h"

namespace Ryk {

LRESULT CALLBACK YexWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_YEX_ISFRAMEWORKWINDOW)
        return 1;

    // A window detached without its old procedure back has nobody left to handle it.
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (!object)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return YexCallWndProc(object, window, message, wParam, lParam);
}

WNDPROC YexGetWndProc()
{
    return YexGetModuleState()->m_pfnWindowProcedure;
}

LRESULT YexCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    const CScopedValue lastMessage(thread->m_lastSentMessage,
                                   MSG{handle, message, wParam, lParam, 0, {}});
    try {
        if (message == WM_DESTROY && window->GetControlContainer()) {
            // TODO(olectl): tell the container that no control is UI-active (OnUIActivate).
        }
        if (message != WM_INITDIALOG)
            return window->WindowProc(message, wParam, lParam);

        const CInitDialogPlacement placement(window);
        const LRESULT result = window->WindowProc(message, wParam, lParam);
        placement.CenterUnlessPlaced(window);
        return result;
    } catch (...) {
        return YexHandleWndProcException(thread->m_lastSentMessage);
    }
}

LRESULT YexHandleWndProcException(const MSG& message)
{
    try {
        throw;
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
        // TODO(framework): the current thread object's ProcessWndProcException decides.
        switch (message.message) {
        case WM_CREATE:
            return -1;
        case WM_PAINT:
            ValidateRect(message.hwnd, nullptr);
            return 0;
        default:
            return 0;
        }
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        return YexCallWndProcExceptionHandler(caught, &message);
    } catch (...) {
        YexConsumeCurrentException();
        return 0;
    }
}

const MSG* CWnd::GetCurrentMessage()
{
    MSG* message = &YexGetThreadState()->m_lastSentMessage;
    message->time = GetMessageTime();
    const DWORD position = GetMessagePos();
    message->pt = Cvx::CPoint::Unpack(static_cast<LPARAM>(position));
    return message;
}

LRESULT CWnd::Default()
{
    const MSG& message = YexGetThreadState()->m_lastSentMessage;
    return DefWindowProc(message.message, message.wParam, message.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC procedure = m_pfnOldWndProc ? m_pfnOldWndProc : *GetOldWndProcAddr();
    if (!procedure)
        return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    return CallWindowProcW(procedure, m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

} // namespace Ryk
