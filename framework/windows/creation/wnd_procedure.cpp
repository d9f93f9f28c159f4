// The framework's window procedure, and the guarded core through which each message reaches a
// window object.
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/olectl/control_container.h>

#include "framework/windows/creation/activation.h"
#include "framework/windows/creation/current_thread.h"

namespace Ryk {

namespace {

// Inlined into its callers: after a call that goes deep into the system, such as DefWindowProcW,
// the return from every frame of ours above it is mispredicted.
[[gnu::always_inline]] inline LRESULT CallWndProcOn(_YEX_THREAD_STATE& thread, CWnd* window,
                                                    HWND handle, UINT message, WPARAM wParam,
                                                    LPARAM lParam)
{
    MSG& last = thread.m_lastSentMessage;
    const MSG saved = last;
    const CScopeExit restore([&] { last = saved; });
    last.hwnd = handle;
    last.message = message;
    last.wParam = wParam;
    last.lParam = lParam;
    try {
        if (message == WM_DESTROY && window->GetControlContainer())
            window->GetControlContainer()->OnUIActivate(nullptr);
        if (message != WM_INITDIALOG)
            return window->WindowProc(message, wParam, lParam);

        const CInitDialogPlacement placement(window);
        const LRESULT result = window->WindowProc(message, wParam, lParam);
        placement.CenterUnlessPlaced(window);
        return result;
    } catch (...) {
        return YexHandleWndProcException(last);
    }
}

/// YexWndProc, for a caller that has the thread's state and has installed the module's. Every
/// message of every framework window passes here, so the callers fetch the states once.
[[gnu::always_inline]] inline LRESULT RouteWindowMessage(_YEX_THREAD_STATE& thread,
                                                         YEX_MODULE_STATE& module, HWND window,
                                                         UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_YEX_ISFRAMEWORKWINDOW)
        return 1;

    // Only the permanent object counts: no temporary one is made, and no table either. A thread
    // without the module's thread state has no window table yet.
    const YEX_MODULE_THREAD_STATE* moduleThread = module.m_threadState.GetIfCreated();
    const CHandleTable* table = moduleThread ? moduleThread->m_pWindowTable : nullptr;
    auto* object = table ? static_cast<CWnd*>(table->FindPermanent(window)) : nullptr;
    // A window detached without its old procedure back has nobody left to handle it.
    if (!object)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return CallWndProcOn(thread, object, window, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK YexWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RouteWindowMessage(*YexGetThreadState(), *YexGetModuleState(), window, message, wParam,
                              lParam);
}

LRESULT YexWndProcInModule(YEX_MODULE_STATE* state, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    const CScopedValue installed(thread->m_pInstalledModule, state);
    return RouteWindowMessage(*thread, *state, window, message, wParam, lParam);
}

WNDPROC YexGetWndProc()
{
    return YexGetModuleState()->m_pfnWindowProcedure;
}

LRESULT YexCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWndProcOn(*YexGetThreadState(), window, handle, message, wParam, lParam);
}

LRESULT YexHandleWndProcException(const MSG& message)
{
    try {
        throw;
    } catch (CException* caught) {
        const CCaught<CException> exception(caught);
        if (CWinThread* thread = YexGetThread())
            return thread->ProcessWndProcException(caught, &message);
        // Without a thread object, as a plain thread would answer.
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
    // Most windows of the library's classes had the system's own default procedure; calling it
    // directly saves the system's look-up of a procedure handle for every message.
    if (!procedure || procedure == ::DefWindowProcW)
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
