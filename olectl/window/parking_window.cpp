// The thread's parking window: it holds control windows while they have no container window,
// and hands the notifications of their children back to them, as a reflecting container would.
#include <corvexwin/core/maps.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/thread_state.h>

#include "olectl/window/window_internal.h"

namespace Ryk {

namespace {

// Keeps one tiny off-screen window per thread as a parent for control windows, and sends the
// notifications it gets back to the child concerned. YexGetParkingWindow makes the window when
// first needed and keeps it in the thread state until YexDestroyParkingWindow. WindowProc asks
// ChildOf for the child; a null answer means ordinary handling by CWnd. WM_PARENTNOTIFY fills and
// empties m_children, which serves messages that name a child just by its id.
constexpr DWORD ParkingExStyle = WS_EX_TOOLWINDOW | WS_EX_NOPARENTNOTIFY;
constexpr DWORD ParkingStyle = WS_CHILD | WS_VISIBLE;
/// Far outside the screen.
constexpr int ParkingPosition = -1000;
constexpr int ParkingSize = 1;
constexpr UINT ChildMapBuckets = 17;
constexpr int ChildMapBlockSize = 10;

/// Holds control windows while they have no container.
class CParkingWnd : public CWnd {
public:
    // NOLINTNEXTLINE(bugprone-throw-keyword-missing): the map is no exception
    CParkingWnd() : m_children(ChildMapBlockSize) { m_children.InitHashTable(ChildMapBuckets); }

    BOOL Create()
    {
        if (!YexEnsureWndClassesRegistered(WndClass::OleControl))
            return FALSE;
        return CreateEx(ParkingExStyle, ControlWindowClass, nullptr, ParkingStyle, ParkingPosition,
                        ParkingPosition, ParkingSize, ParkingSize, ::GetDesktopWindow(), nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The child's answer becomes the result of the notification, and CWnd's own handling is
        // skipped.
        if (const HWND child = ChildOf(message, wParam, lParam))
            return ::SendMessageW(child, message + ReflectedNotificationOffset, wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    /// The child that the notification is about, or null for any other message.
    HWND ChildOf(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_DRAWITEM:
            return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        case WM_MEASUREITEM:
            // wParam holds just the control's id here and the structure has no window handle, so
            // the map is asked.
            return ChildWithId(static_cast<UINT>(wParam));
        case WM_DELETEITEM:
            return reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
        case WM_COMPAREITEM:
            return reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
        case WM_NOTIFY:
            return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_VSCROLL:
            // lParam is null when a menu, an accelerator or the window's own scroll bar sent the
            // message, and then nothing is reflected.
            return reinterpret_cast<HWND>(lParam);
        case WM_PARENTNOTIFY:
            return ParentNotifyChild(wParam, lParam);
        default:
            // The WM_CTLCOLOR messages are numbered in one run between these two and carry the
            // child in lParam.
            if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
                return reinterpret_cast<HWND>(lParam);
            return nullptr;
        }
    }

    HWND ParentNotifyChild(WPARAM wParam, LPARAM lParam)
    {
        // For creation and destruction the high word is the child's id and lParam its window: a
        // child with id 5 is stored under key 5 and removed under the same key when it is
        // destroyed.
        void* key = reinterpret_cast<void*>(static_cast<UINT_PTR>(HIWORD(wParam)));
        switch (LOWORD(wParam)) {
        case WM_CREATE:
            m_children.SetAt(key, reinterpret_cast<void*>(lParam));
            return reinterpret_cast<HWND>(lParam);
        case WM_DESTROY:
            m_children.RemoveKey(key);
            return reinterpret_cast<HWND>(lParam);
        default:
            return ChildWithId(HIWORD(wParam));
        }
    }

    HWND ChildWithId(UINT id) const
    {
        // Stays null if the id isn't in the map, as Lookup writes to it only on success.
        void* child = nullptr;
        m_children.Lookup(reinterpret_cast<void*>(static_cast<UINT_PTR>(id)), child);
        return static_cast<HWND>(child);
    }

    /// Child control id -> child window.
    CMapPtrToPtr m_children;
};

} // namespace

HWND YexGetParkingWindow()
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (!thread->m_pParkingWindow) {
        const YEX_MODULE_STATE_GUARD library(&YexControlModuleState);
        CParkingWnd* parking = nullptr;
        try {
            parking = new CParkingWnd; // NOLINT(bugprone-throw-keyword-missing): no exception
            if (!parking->Create()) {
                delete parking;
                return nullptr;
            }
        } catch (Cvx::CException* failure) {
            failure->Delete();
            // If the constructor threw, the pointer is still null and this does nothing.
            delete parking;
            return nullptr;
        }
        // Stored only once the window exists, so a failed call leaves nothing behind and the next
        // one tries again.
        thread->m_pParkingWindow = parking;
    }
    return thread->m_pParkingWindow->m_hWnd;
}

void YexDestroyParkingWindow()
{
    const YEX_MODULE_STATE_GUARD library(&YexControlModuleState);
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    CWnd* parking = std::exchange(thread->m_pParkingWindow, nullptr);
    if (!parking)
        return;
    // Detached first and then given DefWindowProcW, so that the messages sent during DestroyWindow
    // no longer reach the framework's procedure, whose object has let go of the window.
    const HWND window = parking->Detach();
    if (window) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcW));
        ::DestroyWindow(window);
    }
    delete parking;
}

} // namespace Ryk
