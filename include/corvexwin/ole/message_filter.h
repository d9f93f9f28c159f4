// A thread's COM message filter: what incoming calls meet while the application is busy, and
// what the user is asked while an outgoing call waits.
#pragma once

#include <corvexwin/ole/interface_map.h>

#include <objidl.h>

namespace Ryk {

/// Made and registered by YexInitializeOle for each application thread, whose thread object
/// owns it. The settings are the application's to change.
class YEX_API COleMessageFilter : public CCmdTarget {
    YEX_DERIVED_CLASS(COleMessageFilter, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    static constexpr DWORD DefaultRetryTimeout = 10'000;
    static constexpr DWORD DefaultMessageTimeout = 8'000;

    COleMessageFilter();
    /// Revokes the filter when it is registered.
    ~COleMessageFilter() override;

    /// Makes this the calling thread's filter. FALSE when COM refuses.
    BOOL Register();
    void Revoke();

    // The virtual operations keep this order, which is that of the class's table, across the
    // access sections.

    /// While busy, incoming top-level calls get the busy reply.
    virtual void EnterBusyState();
    /// Returns the remaining count; it does not fall below 0.
    virtual int LeaveBusyState();

protected:
    /// Dispatches the waiting paint messages. TRUE when there was one.
    virtual BOOL OnMessagePending(const MSG* message);
    /// TRUE when the user has pressed a key or a button, or a timer waits; held keys that
    /// repeat do not count.
    virtual BOOL IsInputPending();

public:
    // The answers of the dialogs: -1 cancel, 1 switch to, 2 retry, 3 the call was unblocked.

    virtual int ShowBusyDialog(HTASK task);
    virtual int ShowNotRespondingDialog(HTASK task);

    BOOL m_bRegistered = FALSE;
    int m_nBusyCount = 0;
    BOOL m_bBusyDialogEnabled = TRUE;
    BOOL m_bNotRespondingDialogEnabled = TRUE;
    BOOL m_bInDialog = FALSE;
    /// Milliseconds that a rejected call is retried silently; also the delay of later retries.
    DWORD m_nRetryTimeout = DefaultRetryTimeout;
    /// SERVERCALL_ value that incoming calls get while busy.
    DWORD m_nBusyReply = SERVERCALL_RETRYLATER;
    /// Milliseconds after which waiting input brings up the not-responding dialog.
    DWORD m_nMessageTimeout = DefaultMessageTimeout;

    struct YEX_API XMessageFilter : CInterfacePart<COleMessageFilter, IMessageFilter> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP_(DWORD)
        HandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount,
                           INTERFACEINFO* interfaceInfo) override;
        STDMETHODIMP_(DWORD)
        RetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) override;
        STDMETHODIMP_(DWORD)
        MessagePending(HTASK callee, DWORD tickCount, DWORD pendingType) override;
    } m_xMessageFilter{this};

private:
    int ShowDialog(HTASK task, DWORD flags);
};

/// The calling thread's filter: its thread object's, else the application's; null when none.
YEX_API COleMessageFilter* YexGetMessageFilter();

} // namespace Ryk
