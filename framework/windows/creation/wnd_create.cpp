// Creating windows, binding them to their objects, and subclassing existing windows.
#include <corvexwin/core/bridge.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/wnd.h>

#include "framework/windows/creation/activation.h"

#include <corvexwin/framework/ctl3d.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/ole/drag_drop.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/olectl/control_container.h>
#include <corvexwin/olectl/control_site.h>

#include "framework/windows/creation/current_thread.h"

#include <corvexwin/core/extension_module.h>

#include <corvexwin/framework/tool_tip_ctrl.h>

namespace Ryk {
namespace {

WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

/// The object that is waiting gets the window before the window's first message.
/// On systems before version 4 a program's window may ask for three-dimensional drawing, whose
/// library then subclasses it first. FALSE when it does not.
bool SubclassFor3dControls(CWnd& waiting, HWND window, bool inLibrary, WNDPROC* oldProcedure)
{
    if (!YexSystemData.m_bOldSystem || inLibrary)
        return false;
    _YEX_CTL3D_STATE* state = YexGetCtl3dState();
    if (!state->m_pfnSubclassControl)
        return false;
    const LRESULT flags = YexCallWndProc(&waiting, window, WM_YEX_QUERY3DCONTROLS, 0, 0);
    if (!flags)
        return false;
    const WNDPROC framework = YexGetWndProc();
    const bool subclassed =
        reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == framework;
    state->m_pfnSubclassControl(window, static_cast<WORD>(flags));
    if (!subclassed)
        *oldProcedure = ReplaceProcedure(window, framework);
    return true;
}

void BindWaitingWindow(_YEX_THREAD_STATE& thread, CWnd& waiting, HWND window, bool inLibrary)
{
    const YEX_MODULE_STATE_GUARD ownModule(waiting.GetModuleState());
    waiting.Attach(window);
    waiting.PreSubclassWindow();
    WNDPROC* oldProcedure = waiting.GetOldWndProcAddr();
    const WNDPROC framework = YexGetWndProc();
    if (!SubclassFor3dControls(waiting, window, inLibrary, oldProcedure)) {
        const WNDPROC replaced = ReplaceProcedure(window, framework);
        if (replaced != framework)
            *oldProcedure = replaced;
    }
    thread.m_pWindowBeingCreated = nullptr;
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (code != HCBT_CREATEWND)
        return CallNextHookEx(thread->m_hCreationHook, code, wParam, lParam);

    auto* window = reinterpret_cast<HWND>(wParam);
    const bool inLibrary = YexGetModuleState()->m_bIsDll;
    try {
        if (CWnd* waiting = thread->m_pWindowBeingCreated) {
            BindWaitingWindow(*thread, *waiting, window, inLibrary);
        } else {
            const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            if (!(create->style & WS_CHILD) && !inLibrary)
                YexSubclassForeignWindow(window);
        }
    } catch (...) {
        // The system's frames lie between here and any caller. CreateEx sees the window still
        // waiting and reports the failure.
        YexConsumeCurrentException();
    }
    return CallNextHookEx(thread->m_hCreationHook, code, wParam, lParam);
}

/// The size of the tool record of the first common-control release.
constexpr UINT ToolRecordSize = 40;

void RemoveOwnTool(HWND window)
{
    const CToolTipCtrl* tip = YexGetThreadState()->m_pToolTip;
    if (!tip || !tip->m_hWnd)
        return;
    TOOLINFOW tool{};
    tool.cbSize = ToolRecordSize;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    ::SendMessageW(tip->m_hWnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace

void YexHookWindowCreate(CWnd* window)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (thread->m_pWindowBeingCreated == window)
        return;
    if (!thread->m_hCreationHook) {
        thread->m_hCreationHook =
            SetWindowsHookExW(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
        if (!thread->m_hCreationHook)
            Cvx::ThrowMemoryException();
    }
    thread->m_pWindowBeingCreated = window;
}

BOOL YexUnhookWindowCreate()
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (!thread->m_pWindowBeingCreated)
        return TRUE;
    thread->m_pWindowBeingCreated = nullptr;
    return FALSE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                    void* parameter)
{
    CREATESTRUCTW create{
        parameter, YexGetInstanceHandle(),   menuOrId,   parent,    height, width, y,
        x,         static_cast<LONG>(style), windowName, className, exStyle};
    if (!PreCreateWindow(create)) {
        PostNcDestroy();
        return FALSE;
    }

    YexHookWindowCreate(this);
    HWND window =
        CreateWindowExW(create.dwExStyle, create.lpszClass, create.lpszName,
                        static_cast<DWORD>(create.style), create.x, create.y, create.cx, create.cy,
                        create.hwndParent, create.hMenu, create.hInstance, create.lpCreateParams);
    // The object may be gone by now: a window that failed after it was bound had its
    // WM_NCDESTROY, and with it PostNcDestroy.
    if (!YexUnhookWindowCreate())
        PostNcDestroy();
    return window != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* parameter)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), parameter);
}

BOOL CWnd::Create(const wchar_t* className, const wchar_t* windowName, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id, YEX_CREATE_CONTEXT* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    if (!create.lpszClass) {
        YexEnsureWndClassesRegistered(WndClass::Plain);
        create.lpszClass = L"YexWnd42u";
    }
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND window)
{
    if (!Attach(window))
        return FALSE;
    PreSubclassWindow();
    WNDPROC* oldProcedure = GetOldWndProcAddr();
    const WNDPROC replaced = ReplaceProcedure(window, YexGetWndProc());
    if (!*oldProcedure)
        *oldProcedure = replaced;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)))
        return SubclassWindow(control);
    COleControlContainer* container = parent->m_pControlContainer;
    COleControlSite* site = container ? container->FindItem(id) : nullptr;
    if (!site || !site->m_hWnd || !SubclassWindow(site->m_hWnd))
        return FALSE;
    // A control inside a child of the parent is not found through its own parent's container.
    if (::GetParent(site->m_hWnd) != parent->m_hWnd)
        AttachControlSite(parent);
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* oldProcedure = GetOldWndProcAddr();
    ReplaceProcedure(m_hWnd, *oldProcedure);
    *oldProcedure = nullptr;
    return Detach();
}

void CWnd::OnDestroy()
{
    delete m_pControlContainer;
    m_pControlContainer = nullptr;
    Default();
}

void CWnd::OnNcDestroy()
{
    if (CWinThread* thread = YexGetThread()) {
        if (thread->m_pMainWindow == this) {
            const YEX_MODULE_STATE* module = YexGetModuleState();
            const bool isApplication = thread == module->m_pApplication;
            if (!module->m_bIsDll && (!isApplication || YexHasNoOleLocks()))
                YexPostQuitMessage(0);
            thread->m_pMainWindow = nullptr;
        }
        if (thread->m_pActiveWindow == this)
            thread->m_pActiveWindow = nullptr;
    }
    if (m_pDropTarget) {
        m_pDropTarget->Revoke();
        m_pDropTarget = nullptr;
    }
    delete m_pControlContainer;
    m_pControlContainer = nullptr;
    if (m_nFlags & WndFlag::ToolTips)
        RemoveOwnTool(m_hWnd);

    const LONG_PTR procedure = GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
    const MSG& message = YexGetThreadState()->m_lastSentMessage;
    DefWindowProc(message.message, message.wParam, message.lParam);
    WNDPROC* oldProcedure = GetOldWndProcAddr();
    if (GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == procedure && *oldProcedure)
        ReplaceProcedure(m_hWnd, *oldProcedure);

    Detach();
    PostNcDestroy();
}

} // namespace Ryk
