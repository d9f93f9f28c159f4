// Fly-by help: while the mouse rests over an item of a bar, the item's prompt shows in the owner
// frame's status bar; a timer takes it away once the mouse has left.

#include "bar_steps.h"

#include <cstdlib>

#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/tool_tip_ctrl.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

constexpr UINT WaitDelay = 300;
constexpr UINT CheckDelay = 200;
/// A tool that is not a button.
constexpr UINT NotButtonFlag = 0x80000000;

bool IsLeftButtonDown()
{
    return GetKeyState(VK_LBUTTON) < 0;
}

bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK;
}

bool IsNonClientMouseMessage(UINT message)
{
    return message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK;
}

} // namespace

INT_PTR CControlBar::HitTestFlyBy(Cvx::CPoint clientPoint, BOOL* notOnButton) const
{
    TOOLINFOW tool = {};
    tool.cbSize = BarSteps::ToolRecordSize;
    const INT_PTR hit = ToolHitTest(clientPoint, &tool);
    if (tool.lpszText && tool.lpszText != LPSTR_TEXTCALLBACKW)
        std::free(tool.lpszText);
    if (notOnButton)
        *notOnButton = (tool.uFlags & NotButtonFlag) != 0;
    return hit;
}

BOOL CControlBar::PreTranslateMessage(MSG* message)
{
    if (CWnd::PreTranslateMessage(message))
        return TRUE;
    UpdateFlyBy(message);

    CFrameWnd* top = GetTopLevelFrame();
    if (top && top->m_bHelpMode)
        return FALSE;
    CWnd* owner = GetOwner();
    if (owner && owner->PreTranslateMessage(message))
        return TRUE;
    for (CFrameWnd* frame = owner ? owner->GetParentFrame() : nullptr; frame;
         frame = frame->GetParentFrame()) {
        if (frame->PreTranslateMessage(message))
            return TRUE;
    }
    return PreTranslateInput(message);
}

void CControlBar::UpdateFlyBy(MSG* message)
{
    const UINT kind = message->message;
    const bool mouse = IsMouseMessage(kind) || IsNonClientMouseMessage(kind);
    if (!(mouse && (m_dwStyle & BAR_FLYBY)) && kind != WM_LBUTTONDOWN && kind != WM_LBUTTONUP)
        return;
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    Cvx::CPoint point = message->pt;
    ScreenToClient(&point);
    BOOL notOnButton = FALSE;
    INT_PTR hit = HitTestFlyBy(point, &notOnButton);
    const bool clickOffButton = kind == WM_LBUTTONDOWN && notOnButton;
    if (kind != WM_LBUTTONDOWN && kind != WM_LBUTTONUP && IsLeftButtonDown())
        hit = thread->m_nLastStatusCode;

    if (hit != -1 && !clickOffButton) {
        if (kind == WM_LBUTTONUP) {
            SetStatusText(-1);
            ResetTimer(BAR_TIMER_CHECK, CheckDelay);
        } else if ((m_nStateFlags & BarState::StatusSet) || IsLeftButtonDown()) {
            SetStatusText(hit);
        } else if (hit != thread->m_nLastStatusCode) {
            ResetTimer(BAR_TIMER_WAIT, WaitDelay);
        }
    } else if (!IsLeftButtonDown() || clickOffButton) {
        SetStatusText(-1);
        KillTimer(m_hWnd, BAR_TIMER_CHECK);
    }
    thread->m_nLastStatusCode = static_cast<int>(hit);
}

INT_PTR CControlBar::HitTestForTimer() const
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    Cvx::CPoint point;
    ::GetCursorPos(&point);
    Cvx::CPoint client = point;
    ScreenToClient(&client);
    INT_PTR hit = HitTestFlyBy(client, nullptr);

    CWnd* topParent = GetTopLevelParent();
    const HWND tip = thread->m_pToolTip ? thread->m_pToolTip->m_hWnd : nullptr;
    const HWND capture = ::GetCapture();
    const bool otherCapture = capture && capture != m_hWnd && capture != tip && topParent &&
                              ::GetAncestor(capture, GA_ROOT) == topParent->m_hWnd;
    if (!IsTopParentActive() || (topParent && !topParent->IsWindowEnabled()) || otherCapture)
        hit = -1;
    if (hit == -1) {
        thread->m_nLastStatusCode = -1;
        return -1;
    }
    const HWND under = ::WindowFromPoint(point);
    if (under != m_hWnd && !::IsChild(m_hWnd, under) && under != tip) {
        thread->m_nLastStatusCode = -1;
        return -1;
    }
    return hit;
}

void CControlBar::OnTimer(UINT_PTR id)
{
    if (IsLeftButtonDown())
        return;
    const INT_PTR hit = HitTestForTimer();
    if (hit == -1) {
        if (YexGetThreadState()->m_nLastStatusCode == -1)
            KillTimer(m_hWnd, BAR_TIMER_CHECK);
        SetStatusText(-1);
    }
    if (id == BAR_TIMER_WAIT) {
        KillTimer(m_hWnd, BAR_TIMER_WAIT);
        if (hit != -1)
            SetStatusText(hit);
    }
}

BOOL CControlBar::SetStatusText(INT_PTR id)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    CWnd* owner = GetOwner();
    if (id == -1) {
        thread->m_pLastStatusBar = nullptr;
        if (!(m_nStateFlags & BarState::StatusSet)) {
            KillTimer(m_hWnd, BAR_TIMER_WAIT);
            return FALSE;
        }
        if (owner)
            owner->SendMessage(WM_YEX_POPMESSAGESTRING, YEX_STR_IDLE_MESSAGE);
        m_nStateFlags &= ~BarState::StatusSet;
        return TRUE;
    }
    if ((m_nStateFlags & BarState::StatusSet) && id == thread->m_nLastStatusCode)
        return FALSE;
    thread->m_pLastStatusBar = this;
    if (owner)
        owner->SendMessage(WM_YEX_SETMESSAGESTRING, static_cast<WPARAM>(id));
    m_nStateFlags |= BarState::StatusSet;
    ResetTimer(BAR_TIMER_CHECK, CheckDelay);
    return TRUE;
}

void CControlBar::ResetTimer(UINT id, UINT elapse)
{
    KillTimer(m_hWnd, BAR_TIMER_WAIT);
    KillTimer(m_hWnd, BAR_TIMER_CHECK);
    ::SetTimer(m_hWnd, id, elapse, nullptr);
}

} // namespace Ryk
