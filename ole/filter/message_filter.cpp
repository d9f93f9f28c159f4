/*
 * Answers COM when a call comes in, when an outgoing call is rejected and when a message arrives
 * during a wait. COM talks to the nested XMessageFilter, whose methods read the busy count,
 * timeouts and dialog switches of the owning filter. EnterBusyState and LeaveBusyState move the
 * count that decides how new top-level calls are answered. Once a wait passes its timeout, pending
 * input can bring up a dialog, and m_bInDialog keeps a second one from opening over it.
 */
#include <corvexwin/ole/message_filter.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/win_thread.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/ole_dialogs.h>

namespace Ryk {
namespace {

constexpr UINT KickIdleMessage = 0x036A;
constexpr UINT LastMouseMessage = 0x0209;
constexpr UINT LastKeyMessage = 0x0108;
// Windows sets this bit in a key-down message when the key was already down, which marks
// auto-repeat.
constexpr LPARAM RepeatBit = LPARAM{1} << 30;
// Stands both for a dialog that the user left without OK and for one that could not be shown.
constexpr int Cancelled = -1;

// Input that shows a user trying to work, plus timers. Mouse moves and button releases are left
// out, so they do not bring up the dialog.
constexpr UINT InputMessages[] = {
    WM_KEYDOWN,       WM_SYSKEYDOWN,    WM_TIMER,           WM_LBUTTONDOWN,     WM_RBUTTONDOWN,
    WM_MBUTTONDOWN,   WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN,   WM_NCMBUTTONDOWN,   WM_LBUTTONDBLCLK,
    WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDBLCLK, WM_NCMBUTTONDBLCLK,
};

bool IsTopLevel(DWORD callType)
{
    return callType == CALLTYPE_TOPLEVEL || callType == CALLTYPE_TOPLEVEL_CALLPENDING;
}

bool IsRepeatedKey(const MSG& message)
{
    return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
           (message.lParam & RepeatBit) != 0;
}

void DiscardMouseAndKeyInput()
{
    MSG message{};
    // The null window covers the whole thread. The loop bodies are empty because removing the
    // messages is the whole task.
    while (
        PeekMessageW(&message, nullptr, WM_MOUSEFIRST, LastMouseMessage, PM_REMOVE | PM_NOYIELD)) {
    }
    while (PeekMessageW(&message, nullptr, WM_KEYFIRST, LastKeyMessage, PM_REMOVE | PM_NOYIELD)) {
    }
}

} // namespace

YEX_INTERFACE_MAP(COleMessageFilter,
                  Answer::With<&COleMessageFilter::m_xMessageFilter>(IID_IMessageFilter))

COleMessageFilter::COleMessageFilter() = default;

COleMessageFilter::~COleMessageFilter()
{
    // COM must not keep a pointer to m_xMessageFilter, which goes away with this object.
    Revoke();
}

BOOL COleMessageFilter::Register()
{
    // The previous filter is not asked for, so Revoke leaves the thread with none and does not
    // bring an earlier one back.
    if (CoRegisterMessageFilter(&m_xMessageFilter, nullptr) != S_OK)
        return FALSE;
    m_bRegistered = TRUE;
    return TRUE;
}

void COleMessageFilter::Revoke()
{
    // Without this test, a filter that was never registered would remove somebody else's.
    if (!m_bRegistered)
        return;
    CoRegisterMessageFilter(nullptr, nullptr);
    m_bRegistered = FALSE;
}

void COleMessageFilter::EnterBusyState()
{
    ++m_nBusyCount;
}

int COleMessageFilter::LeaveBusyState()
{
    // Calls nest: after two enters, one leave returns 1 and the filter is still busy. A surplus
    // leave stays at 0.
    if (m_nBusyCount != 0)
        --m_nBusyCount;
    return m_nBusyCount;
}

BOOL COleMessageFilter::OnMessagePending(const MSG* /*message*/)
{
    BOOL dispatched = FALSE;
    MSG paint{};
    // Only painting is let through; other messages keep their place in the queue. A WM_PAINT stays
    // pending until its window validates the area, so it is the dispatch that lets the loop end.
    while (PeekMessageW(&paint, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_NOYIELD)) {
        DispatchMessageW(&paint);
        dispatched = TRUE;
    }
    return dispatched;
}

BOOL COleMessageFilter::IsInputPending()
{
    for (const UINT input : InputMessages) {
        MSG message{};
        // The message is only looked at, not removed. A held key does not count as new input.
        if (PeekMessageW(&message, nullptr, input, input, PM_NOREMOVE | PM_NOYIELD) &&
            !IsRepeatedKey(message))
            return TRUE;
    }
    return FALSE;
}

int COleMessageFilter::ShowDialog(HTASK task, DWORD flags)
{
    try {
        // The not-responding flag travels as an argument of its own and is masked out of the
        // remaining flags.
        COleBusyDialog dialog(task, (flags & BZ_NOTRESPONDINGDIALOG) != 0,
                              flags & ~DWORD{BZ_NOTRESPONDINGDIALOG});
        if (dialog.DoModal() != IDOK)
            return Cancelled;
        return dialog.GetSelectionType();
    } catch (...) {
        // A dialog that fails counts as cancelled, so callers need not expect an exception.
        YexConsumeCurrentException();
        return Cancelled;
    }
}

int COleMessageFilter::ShowBusyDialog(HTASK task)
{
    return ShowDialog(task, 0);
}

int COleMessageFilter::ShowNotRespondingDialog(HTASK task)
{
    return ShowDialog(task, BZ_NOTRESPONDINGDIALOG);
}

STDMETHODIMP_(DWORD)
COleMessageFilter::XMessageFilter::HandleInComingCall(DWORD callType, HTASK /*caller*/,
                                                      DWORD /*tickCount*/,
                                                      INTERFACEINFO* /*interfaceInfo*/)
{
    COleMessageFilter& filter = Owner();
    // While busy, only top-level calls get the busy reply. A nested call belongs to a call this
    // thread is itself waiting on, and refusing it could keep that one from finishing.
    if (filter.m_nBusyCount != 0)
        return IsTopLevel(callType) ? filter.m_nBusyReply : DWORD{SERVERCALL_ISHANDLED};
    if (IsTopLevel(callType)) {
        // Idle processing runs once the call is done.
        MSG message{};
        // Posts only when no such message is waiting, so a burst of calls leaves one in the queue,
        // not one per call.
        if (!PeekMessageW(&message, nullptr, KickIdleMessage, KickIdleMessage, PM_NOREMOVE))
            PostThreadMessageW(GetCurrentThreadId(), KickIdleMessage, 0, 0);
    }
    return SERVERCALL_ISHANDLED;
}

STDMETHODIMP_(DWORD)
COleMessageFilter::XMessageFilter::RetryRejectedCall(HTASK callee, DWORD tickCount,
                                                     DWORD rejectType)
{
    constexpr DWORD CancelCall = static_cast<DWORD>(-1);
    return ComMethodOr(CancelCall, [&](COleMessageFilter& filter) -> DWORD {
        // An outright rejection is final; only a callee that asked to be tried later reaches the
        // timeouts.
        if (rejectType == SERVERCALL_REJECTED)
            return CancelCall;
        // COM takes 0 as an order to retry at once. With a timeout of 5000, a call rejected after
        // 3000 ms is retried silently and one at 5001 goes on to the dialog.
        if (tickCount <= filter.m_nRetryTimeout)
            return 0;
        if (filter.m_bBusyDialogEnabled) {
            const int choice = filter.ShowBusyDialog(callee);
            if (choice == Cancelled)
                return CancelCall;
            if (choice == COleBusyDialog::Retry)
                return 0;
        }
        // Reached with the dialog switched off or on any other choice. COM waits this many
        // milliseconds before retrying, or retries at once if the value is below 100.
        return filter.m_nRetryTimeout;
    });
}

STDMETHODIMP_(DWORD)
COleMessageFilter::XMessageFilter::MessagePending(HTASK callee, DWORD tickCount,
                                                  DWORD /*pendingType*/)
{
    return ComMethodOr(DWORD{PENDINGMSG_WAITNOPROCESS}, [&](COleMessageFilter& filter) -> DWORD {
        if (tickCount > filter.m_nMessageTimeout) {
            // The dialog runs its own message loop, so COM can call back in here while it is open;
            // the messages then get default processing.
            if (filter.m_bInDialog)
                return PENDINGMSG_WAITDEFPROCESS;
            // Without waiting input nobody is being held up, so the wait goes on without a dialog.
            if (filter.IsInputPending() && filter.m_bNotRespondingDialogEnabled) {
                filter.m_bInDialog = TRUE;
                // Clicks and keys queued before the dialog opens would otherwise land in it and
                // could dismiss it unseen.
                DiscardMouseAndKeyInput();
                // The choice is not used, as the wait continues either way. ShowDialog catches
                // exceptions, so the flag is reset below.
                filter.ShowNotRespondingDialog(callee);
                filter.m_bInDialog = FALSE;
                return PENDINGMSG_WAITNOPROCESS;
            }
        }
        if (filter.m_bInDialog)
            return PENDINGMSG_WAITDEFPROCESS;
        MSG message{};
        if (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD))
            filter.OnMessagePending(&message);
        return PENDINGMSG_WAITNOPROCESS;
    });
}

COleMessageFilter* YexGetMessageFilter()
{
    // A thread object's filter is final even when null; the application's is consulted only where
    // there is no thread object.
    if (CWinThread* thread = YexGetThread())
        return thread->m_pMessageFilter;
    if (CWinApp* application = YexGetModuleState()->m_pApplication)
        return application->m_pMessageFilter;
    return nullptr;
}

} // namespace Ryk
