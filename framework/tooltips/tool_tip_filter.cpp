// The tool-tip filter: one tool at a time for the child under the mouse, relayed mouse messages,
// and cancelled tips on clicks and keys.
#include <corvexwin/framework/tool_tips.h>

#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/tool_tip_ctrl.h>

#include <cstdlib>

namespace Ryk {
namespace {

// Shows, moves and hides the thread's tip in answer to the messages that pass through
// YexFilterToolTipMessage. Mouse moves and releases lead to a hit test, and only a result that
// differs from the last one changes the hit tool; key messages and clicks may cancel the tip. The
// control, the last hit window and code, and the last tool live in the thread state, so threads
// don't share them. The hit window and code are compared as a pair and must be changed together.
constexpr UINT TipModes = WndFlag::ToolTips | WndFlag::TrackingToolTips;
/// Key messages, from key down to the system's dead characters.
constexpr UINT FirstKeyMessage = WM_KEYDOWN;
constexpr UINT LastKeyMessage = WM_SYSDEADCHAR;
/// Raise the control without moving, sizing or activating it, and leave its owner's order alone.
constexpr UINT RaiseFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

/// The clicks that hide a tip: button downs and double clicks, in the client and the frame.
constexpr UINT CancellingClicks[] = {
    WM_LBUTTONDOWN,   WM_LBUTTONDBLCLK,   WM_RBUTTONDOWN,   WM_RBUTTONDBLCLK,
    WM_MBUTTONDOWN,   WM_MBUTTONDBLCLK,   WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK,
    WM_NCRBUTTONDOWN, WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDOWN, WM_NCMBUTTONDBLCLK,
};

bool IsMoveOrRelease(UINT message)
{
    return message == WM_NCMOUSEMOVE || message == WM_MOUSEMOVE || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

bool IsButtonDown(int key)
{
    return GetKeyState(key) < 0;
}

bool AnyButtonDown()
{
    return IsButtonDown(VK_LBUTTON) || IsButtonDown(VK_RBUTTON) || IsButtonDown(VK_MBUTTON);
}

bool IsCancellingClick(UINT message)
{
    for (UINT click : CancellingClicks) {
        if (click == message)
            return true;
    }
    return false;
}

bool IsTipWindow(CWnd* window)
{
    return window && (window->m_nFlags & TipModes);
}

UINT ModesOf(CWnd* window)
{
    return window->m_nFlags & TipModes;
}

/// The first window with tool tips from the message's window up through its parents.
CWnd* FindTipWindow(HWND from, bool linkSites)
{
    for (HWND handle = from; handle; handle = ::GetParent(handle)) {
        CWnd* window = CWnd::FromHandle(handle);
        if (linkSites)
            window->AttachControlSite(YexGetWindowHandleTable(FALSE));
        if (IsTipWindow(window))
            return window;
    }
    return nullptr;
}

void ForgetLastHit(_YEX_THREAD_STATE* thread)
{
    // -1 is also what a miss gives, so the next miss counts as unchanged and any hit as new.
    thread->m_pLastHitWindow = nullptr;
    thread->m_nLastHitCode = -1;
}

/// The thread's control for tips of windows of that owner; made when needed. Null when it
/// cannot be made.
CToolTipCtrl* ControlFor(_YEX_THREAD_STATE* thread, CWnd* owner)
{
    CToolTipCtrl* tip = thread->m_pToolTip;
    // A control serves one owner, so it is replaced when the mouse reaches a window of another.
    if (tip && tip->GetOwner() != owner) {
        tip->DestroyWindow();
        delete tip;
        // Cleared at once, since a failed Create below returns without setting it.
        tip = thread->m_pToolTip = nullptr;
    }
    if (tip)
        return tip;
    tip = new CToolTipCtrl;
    if (!tip->Create(owner, TTS_ALWAYSTIP)) {
        delete tip;
        return nullptr;
    }
    // Nothing may show until ShowTool finds something to show.
    tip->Activate(FALSE);
    thread->m_pToolTip = tip;
    return tip;
}

TOOLINFOW OwnToolOf(CWnd* window)
{
    TOOLINFOW own = {};
    own.cbSize = ToolRecordBytes;
    own.uFlags = TTF_IDISHWND;
    own.hwnd = window->m_hWnd;
    own.uId = reinterpret_cast<UINT_PTR>(window->m_hWnd);
    return own;
}

void EnsureOwnTool(CToolTipCtrl* tip, CWnd* window)
{
    TOOLINFOW own = OwnToolOf(window);
    // The control may copy the tool's text.
    wchar_t text[INFOTIPSIZE] = {};
    own.lpszText = text;
    if (tip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&own)))
        return;
    // The query may have written to the record, so it is built anew, without the text buffer,
    // which ends with this call.
    own = OwnToolOf(window);
    tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&own));
}

void Relay(CToolTipCtrl* tip, const MSG* message)
{
    MSG copy = *message;
    POINT screen = message->pt;
    // The control answers through OnWindowFromPoint, so a disabled child or a combo box can become
    // the target instead of the message's own window.
    copy.hwnd = reinterpret_cast<HWND>(
        tip->SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&screen)));
    // Client messages carry client coordinates of their window, which must now be those of the new
    // target: with its client origin at (100, 200) on the screen, (110, 220) becomes (10, 20).
    // Frame messages carry screen coordinates and stay as they are.
    if (message->message >= WM_MOUSEFIRST && message->message <= WM_MBUTTONDBLCLK) {
        POINT client = message->pt;
        ::ScreenToClient(copy.hwnd, &client);
        copy.lParam = MAKELPARAM(client.x, client.y);
    }
    tip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}

void ShowTool(CToolTipCtrl* tip, CWnd* window, const TOOLINFOW& hit, bool tracking)
{
    TOOLINFOW tool = hit;
    // Taken out of the copy only: the test for ShowInactive below reads hit.
    tool.uFlags &= ~ToolFlag::Library;
    if (tracking)
        tool.uFlags |= TTF_TRACK;
    tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // The tool is added even when the window is inactive; only showing it is skipped.
    if ((hit.uFlags & ToolFlag::ShowInactive) || window->IsTopParentActive()) {
        tip->Activate(TRUE);
        if (tracking)
            tip->TrackActivate(TRUE, &tool);
        tip->SetWindowPos(&YexWndPlaceTop, 0, 0, 0, 0, RaiseFlags);
    }
}

void FollowMouse(_YEX_THREAD_STATE* thread, CToolTipCtrl* tip, CWnd* window, const MSG* message)
{
    _YEX_THREAD_STATE& state = *thread;
    Cvx::CPoint point = message->pt;
    window->ScreenToClient(&point);
    TOOLINFOW hit = {};
    hit.cbSize = ToolRecordBytes;
    const int code = static_cast<int>(window->ToolHitTest(point, &hit));
    CWnd* hitWindow = code == -1 ? nullptr : window;
    const bool tracking = ModesOf(window) & WndFlag::TrackingToolTips;

    // Same result as last time: a tracking tip moves with the cursor, another kind just gets the
    // message relayed, and without tracking a repeated miss does nothing.
    if (code == state.m_nLastHitCode && hitWindow == state.m_pLastHitWindow) {
        if (tracking) {
            POINT cursor;
            GetCursorPos(&cursor);
            tip->TrackPosition(cursor.x, cursor.y);
        } else if (hitWindow) {
            Relay(tip, message);
        }
    } else {
        if (code == -1)
            tip->Activate(FALSE);
        else
            ShowTool(tip, window, hit, tracking);
        Relay(tip, message);
        if (state.m_lastTool.cbSize >= ToolRecordBytes)
            tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&state.m_lastTool));
        state.m_pLastHitWindow = hitWindow;
        state.m_nLastHitCode = code;
        // The next change needs its hwnd and uId to delete this tool.
        state.m_lastTool = hit;
    }

    // A hit test that made a text of its own gave it to us.
    if (hit.lpszText && hit.lpszText != LPSTR_TEXTCALLBACKW && !hit.hinst)
        std::free(hit.lpszText);
}

void FilterMouseMove(MSG* message, CWnd* window)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    CWnd* tipWindow = FindTipWindow(message->hwnd, false);
    if (!tipWindow) {
        ForgetLastHit(thread);
        return;
    }
    // Only the nearest window with tips acts, so a call for a window further up does nothing.
    if (tipWindow != window)
        return;
    CToolTipCtrl* tip = ControlFor(thread, window->GetParentOwner());
    if (!tip)
        return;
    EnsureOwnTool(tip, window);
    FollowMouse(thread, tip, window, message);
}

void FilterOther(MSG* message, CWnd* window)
{
    if (!IsTipWindow(window) || FindTipWindow(message->hwnd, true) != window)
        return;
    if (ModesOf(window) & WndFlag::TrackingToolTips)
        return;
    const bool keyboard = message->message >= FirstKeyMessage && message->message <= LastKeyMessage;
    // Keys also reset the status text; clicks leave it.
    if (keyboard || IsCancellingClick(message->message))
        CWnd::CancelToolTips(keyboard);
}

} // namespace

void YexFilterToolTipMessage(MSG* message, CWnd* window)
{
    // During a drag a WM_MOUSEMOVE goes to FilterOther, where it is neither key nor click, so the
    // tip stays as it is.
    if (IsMoveOrRelease(message->message) && !AnyButtonDown())
        FilterMouseMove(message, window);
    else
        FilterOther(message, window);
}

} // namespace Ryk
