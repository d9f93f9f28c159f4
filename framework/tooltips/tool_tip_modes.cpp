// Turning a window's tool tips on and off, and hiding the thread's tip.
#include <corvexwin/framework/tool_tips.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/docview/control_bar.h>
#include <corvexwin/framework/tool_tip_ctrl.h>

#include "framework/tooltips/thread_tool_tip.h"

#include <utility>

namespace Ryk {

// Sets and clears the flag bits that make the filter treat a window as one with tips, and hides or
// destroys the thread's control. Both kinds of tips share EnableToolTipMode and differ only in the
// bit. Enabling installs the filter in the module state; disabling first cancels a tip of this
// window and deletes its tool, then clears the bit.
BOOL CWnd::EnableToolTips(BOOL enable)
{
    return EnableToolTipMode(WndFlag::ToolTips, enable);
}

BOOL CWnd::EnableTrackingToolTips(BOOL enable)
{
    return EnableToolTipMode(WndFlag::TrackingToolTips, enable);
}

BOOL CWnd::EnableToolTipMode(UINT modeBit, BOOL enable)
{
    UINT& flags = m_nFlags;
    if (enable) {
        if (!(flags & modeBit)) {
            // Stays installed after disabling, as other windows of the module may need it.
            GetModuleState()->m_pfnToolTipFilter = YexFilterToolTipMessage;
            flags |= modeBit;
        }
        return TRUE;
    }
    if (!(flags & modeBit))
        return TRUE;

    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (thread->m_pLastHitWindow == this)
        CancelToolTips(TRUE);
    if (CToolTipCtrl* tip = thread->m_pToolTip; tip && tip->m_hWnd) {
        TOOLINFOW own = {};
        own.cbSize = ToolRecordBytes;
        own.uFlags = TTF_IDISHWND;
        own.hwnd = m_hWnd;
        own.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
        // The record names the tool that EnsureOwnTool added; if the other mode is still on, the
        // next mouse move over the window adds it again.
        tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&own));
    }
    flags &= ~modeBit;
    return TRUE;
}

void CWnd::CancelToolTips(BOOL withStatusText)
{
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    if (CToolTipCtrl* tip = thread->m_pToolTip; tip && tip->m_hWnd)
        tip->Activate(FALSE);
    const bool leftButtonUp = GetKeyState(VK_LBUTTON) >= 0;
    if (withStatusText && thread->m_pLastStatusBar && leftButtonUp) {
        thread->m_pLastStatusBar->SetStatusText(-1);
    }
}

void YexDestroyThreadToolTip(_YEX_THREAD_STATE* thread) noexcept
{
    // Taken out first, so the thread state can't keep a pointer to a dying control even if
    // DestroyWindow throws.
    CToolTipCtrl* tip = std::exchange(thread->m_pToolTip, nullptr);
    if (!tip)
        return;
    try {
        tip->DestroyWindow();
        delete tip;
    } catch (...) {
        YexConsumeCurrentException();
    }
}

} // namespace Ryk
