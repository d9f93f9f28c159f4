// Parents, owners, frames and descendants of a window.
#include <corvexwin/framework/wnd.h>

#include <cstdint>

#include <corvexwin/framework/message_boxes.h>

namespace Ryk {
namespace {

bool IsNull(const CWnd* window)
{
    // These members may be called on null.
    return reinterpret_cast<std::uintptr_t>(window) == 0 || !window->m_hWnd;
}

CWnd* WrapperOf(HWND window)
{
    return CWnd::FromHandle(window);
}

bool IsChildStyle(HWND window)
{
    return GetWindowLongW(window, GWL_STYLE) & WS_CHILD;
}

/// A frame is the first ancestor whose object says so.
CFrameWnd* FirstFrameFrom(HWND window)
{
    for (; window; window = ::GetParent(window)) {
        CWnd* object = WrapperOf(window);
        // An ancestor that is a hosted control answers through its site.
        object->AttachControlSite(YexGetWindowHandleTable(FALSE));
        // A frame class derives from CWnd alone, so the two addresses agree; the frame's
        // declaration belongs to a later layer.
        if (object->IsFrameWnd())
            return reinterpret_cast<CFrameWnd*>(object);
    }
    return nullptr;
}

} // namespace

HWND YexGetParentOrOwner(HWND window)
{
    if (CWnd* object = CWnd::FromHandlePermanent(window)) {
        if (object->m_hWnd && object->GetOwner())
            return object->GetOwner()->m_hWnd;
        return ::GetParent(window);
    }
    return IsChildStyle(window) ? ::GetParent(window) : GetWindow(window, GW_OWNER);
}

CWnd* CWnd::GetParent() const
{
    return IsNull(this) ? nullptr : WrapperOf(::GetParent(m_hWnd));
}

CWnd* CWnd::GetOwner() const
{
    if (IsNull(this))
        return nullptr;
    return m_hWndOwner ? WrapperOf(m_hWndOwner) : WrapperOf(::GetParent(m_hWnd));
}

void CWnd::SetOwner(CWnd* owner) noexcept
{
    m_hWndOwner = owner->GetSafeHwnd();
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (IsNull(this))
        return nullptr;
    HWND top = m_hWnd;
    while (HWND next = YexGetParentOrOwner(top))
        top = next;
    return WrapperOf(top);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (IsNull(this))
        return nullptr;
    HWND top = m_hWnd;
    while (HWND owner = GetWindow(top, GW_OWNER))
        top = owner;
    return WrapperOf(top);
}

CWnd* CWnd::GetParentOwner() const
{
    if (IsNull(this))
        return nullptr;
    HWND window = m_hWnd;
    while (IsChildStyle(window)) {
        HWND parent = ::GetParent(window);
        if (!parent)
            break;
        window = parent;
    }
    return WrapperOf(window);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    return IsNull(this) ? nullptr : FirstFrameFrom(::GetParent(m_hWnd));
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (IsNull(this))
        return nullptr;
    CFrameWnd* frame =
        IsFrameWnd() ? reinterpret_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    while (frame) {
        CFrameWnd* outer = reinterpret_cast<CWnd*>(frame)->GetParentFrame();
        if (!outer)
            break;
        frame = outer;
    }
    return frame;
}

BOOL CWnd::IsTopParentActive() const
{
    CWnd* top = GetTopLevelParent();
    if (!top)
        return FALSE;
    return WrapperOf(GetForegroundWindow()) == WrapperOf(GetLastActivePopup(top->m_hWnd));
}

void CWnd::ActivateTopParent()
{
    HWND foreground = GetForegroundWindow();
    if (foreground == m_hWnd || ::IsChild(foreground, m_hWnd))
        return;
    if (CWnd* top = GetTopLevelParent())
        SetForegroundWindow(top->m_hWnd);
}

CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* top)
{
    return WrapperOf(YexGetSafeOwner(parent, top));
}

CWnd* CWnd::GetDescendantWindow(int id, BOOL permanentOnly) const
{
    return GetDescendantWindow(m_hWnd, id, permanentOnly);
}

CWnd* CWnd::GetDescendantWindow(HWND parent, int id, BOOL permanentOnly)
{
    if (HWND child = ::GetDlgItem(parent, id)) {
        if (GetTopWindow(child)) {
            if (CWnd* below = GetDescendantWindow(child, id, permanentOnly))
                return below;
        }
        if (!permanentOnly)
            return WrapperOf(child);
        if (CWnd* object = FromHandlePermanent(child))
            return object;
    }
    for (HWND child = GetTopWindow(parent); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
        if (CWnd* found = GetDescendantWindow(child, id, permanentOnly))
            return found;
    }
    return nullptr;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                    BOOL permanentOnly) const
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, deep, permanentOnly);
}

void CWnd::SendMessageToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam,
                                    BOOL deep, BOOL permanentOnly)
{
    for (HWND child = GetTopWindow(parent); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
        if (!permanentOnly)
            ::SendMessageW(child, message, wParam, lParam);
        else if (CWnd* object = FromHandlePermanent(child))
            YexCallWndProc(object, child, message, wParam, lParam);
        if (deep && GetTopWindow(child))
            SendMessageToDescendants(child, message, wParam, lParam, deep, permanentOnly);
    }
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    return WrapperOf(::GetNextDlgTabItem(m_hWnd, control->GetSafeHwnd(), previous));
}

BOOL CWnd::IsChild(const CWnd* window) const
{
    return ::IsChild(m_hWnd, window->GetSafeHwnd());
}

BOOL CWnd::PreTranslateChain(HWND stop, MSG* message)
{
    for (HWND window = message->hwnd; window; window = ::GetParent(window)) {
        if (CWnd* object = FromHandlePermanent(window)) {
            if (object->PreTranslateMessage(message))
                return TRUE;
        }
        if (window == stop)
            break;
    }
    return FALSE;
}

} // namespace Ryk
