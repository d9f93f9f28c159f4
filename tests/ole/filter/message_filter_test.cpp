#include <support/apartments.h>
#include <support/com_objects.h>
#include <support/com_rules.h>
#include <support/import_patch.h>
#include <support/testing.h>

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/rich_edit_ctrl.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/message_filter.h>
#include <corvexwin/ole/ole_module.h>

#include <oledlg.h>

#include <string>
#include <vector>

using namespace Ryk;
using namespace Test;

namespace {

constexpr UINT KickIdle = 0x036A;
constexpr DWORD Cancel = static_cast<DWORD>(-1);
constexpr LPARAM Repeated = LPARAM{1} << 30;

/// What the stand-in for the system's busy dialog was asked, and what it answers.
struct BusyDialogScript {
    UINT answer = OLEUI_CANCEL;
    std::vector<DWORD> flagsSeen;
    std::vector<HTASK> tasksSeen;
};

BusyDialogScript* busyDialog = nullptr;

UINT WINAPI StandInBusyDialog(OLEUIBUSYW* request)
{
    busyDialog->flagsSeen.push_back(request->dwFlags);
    busyDialog->tasksSeen.push_back(request->hTask);
    return busyDialog->answer;
}

class CProbedFilter : public COleMessageFilter {
public:
    using COleMessageFilter::IsInputPending;

    int notRespondingShown = 0;
    int pendingSeen = 0;

    int ShowNotRespondingDialog(HTASK /*task*/) override
    {
        ++notRespondingShown;
        return -1;
    }

protected:
    BOOL OnMessagePending(const MSG* message) override
    {
        ++pendingSeen;
        return COleMessageFilter::OnMessagePending(message);
    }
};

void DrainQueue()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

bool HasKickIdle()
{
    MSG message{};
    return PeekMessageW(&message, nullptr, KickIdle, KickIdle, PM_REMOVE) != FALSE;
}

/// A filter with its construction reference, deleted at the end as its thread would.
struct CHeldFilter {
    CProbedFilter filter;
    IMessageFilter* com = &filter.m_xMessageFilter;
};

} // namespace

TEST_CASE("a busy filter holds off top-level calls and handles nested ones")
{
    CHeldFilter held;
    DrainQueue();
    held.filter.EnterBusyState();
    CHECK(held.com->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr) ==
          SERVERCALL_RETRYLATER);
    CHECK(held.com->HandleInComingCall(CALLTYPE_TOPLEVEL_CALLPENDING, nullptr, 0, nullptr) ==
          SERVERCALL_RETRYLATER);
    CHECK(held.com->HandleInComingCall(CALLTYPE_NESTED, nullptr, 0, nullptr) ==
          SERVERCALL_ISHANDLED);
    held.filter.m_nBusyReply = SERVERCALL_REJECTED;
    CHECK(held.com->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr) ==
          SERVERCALL_REJECTED);
    CHECK_FALSE(HasKickIdle());

    CHECK(held.filter.LeaveBusyState() == 0);
    CHECK(held.filter.LeaveBusyState() == 0);

    // A call taken while idle has idle processing follow it, once.
    CHECK(held.com->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr) ==
          SERVERCALL_ISHANDLED);
    CHECK(held.com->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr) ==
          SERVERCALL_ISHANDLED);
    CHECK(HasKickIdle());
    CHECK_FALSE(HasKickIdle());
    CHECK(held.com->HandleInComingCall(CALLTYPE_NESTED, nullptr, 0, nullptr) ==
          SERVERCALL_ISHANDLED);
    CHECK_FALSE(HasKickIdle());
}

TEST_CASE("a rejected call is retried silently, then as the busy dialog says")
{
    CHeldFilter held;
    BusyDialogScript script;
    busyDialog = &script;
    const ImportPatch dialog("oledlg.dll", "OleUIBusyW", &StandInBusyDialog);
    const auto task = reinterpret_cast<HTASK>(0x1234);

    CHECK(held.com->RetryRejectedCall(task, 0, SERVERCALL_REJECTED) == Cancel);
    CHECK(held.com->RetryRejectedCall(task, 9000, SERVERCALL_RETRYLATER) == 0);
    CHECK(held.com->RetryRejectedCall(task, 10000, SERVERCALL_RETRYLATER) == 0);
    CHECK(script.flagsSeen.empty());

    struct Case {
        UINT dialogAnswer;
        DWORD retry;
    };
    const Case cases[] = {
        {OLEUI_BZ_RETRYSELECTED, 0},
        {OLEUI_CANCEL, Cancel},
        {OLEUI_BZ_SWITCHTOSELECTED, 10000},
        {OLEUI_BZ_CALLUNBLOCKED, 10000},
    };
    for (const Case& each : cases) {
        INFO("dialog answer " << each.dialogAnswer);
        script.answer = each.dialogAnswer;
        CHECK(held.com->RetryRejectedCall(task, 10001, SERVERCALL_RETRYLATER) == each.retry);
    }
    CHECK(script.flagsSeen == std::vector<DWORD>(4, 0));
    CHECK(script.tasksSeen == std::vector<HTASK>(4, task));

    held.filter.m_bBusyDialogEnabled = FALSE;
    CHECK(held.com->RetryRejectedCall(task, 10001, SERVERCALL_RETRYLATER) == 10000);
    CHECK(script.flagsSeen.size() == 4);

    script.answer = OLEUI_BZ_SWITCHTOSELECTED;
    CHECK(held.filter.COleMessageFilter::ShowNotRespondingDialog(task) == 1);
    CHECK(script.flagsSeen.back() == BZ_NOTRESPONDINGDIALOG);
    busyDialog = nullptr;
}

TEST_CASE("held keys are no input, presses and timers are")
{
    CHeldFilter held;
    DrainQueue();
    const DWORD thread = GetCurrentThreadId();
    PostThreadMessageW(thread, WM_KEYDOWN, 'A', Repeated);
    PostThreadMessageW(thread, WM_SYSKEYDOWN, 'B', Repeated);
    CHECK_FALSE(held.filter.IsInputPending());
    DrainQueue();
    PostThreadMessageW(thread, WM_KEYDOWN, 'A', 1);
    CHECK(held.filter.IsInputPending());
    DrainQueue();

    const UINT pressed[] = {WM_LBUTTONDOWN, WM_NCRBUTTONDBLCLK};
    for (const UINT message : pressed) {
        INFO("message " << message);
        PostThreadMessageW(thread, message, 0, 0);
        CHECK(held.filter.IsInputPending());
        DrainQueue();
    }
    constexpr UINT TimerMilliseconds = 1;
    const UINT_PTR timer = SetTimer(nullptr, 0, TimerMilliseconds, nullptr);
    Sleep(20);
    CHECK(held.filter.IsInputPending());
    KillTimer(nullptr, timer);
    DrainQueue();
    PostThreadMessageW(thread, WM_MOUSEMOVE, 0, 0);
    CHECK_FALSE(held.filter.IsInputPending());
    DrainQueue();
}

TEST_CASE("a long wait with input asks the user, and discards the input")
{
    CHeldFilter held;
    DrainQueue();
    const DWORD thread = GetCurrentThreadId();

    PostThreadMessageW(thread, WM_LBUTTONDOWN, 0, 0);
    PostThreadMessageW(thread, WM_KEYUP, 'A', 0);
    CHECK(held.com->MessagePending(nullptr, 8000, PENDINGTYPE_TOPLEVEL) ==
          PENDINGMSG_WAITNOPROCESS);
    CHECK(held.filter.notRespondingShown == 0);
    CHECK(held.filter.pendingSeen == 1);

    CHECK(held.com->MessagePending(nullptr, 8001, PENDINGTYPE_TOPLEVEL) ==
          PENDINGMSG_WAITNOPROCESS);
    CHECK(held.filter.notRespondingShown == 1);
    MSG message{};
    CHECK_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));

    held.filter.m_bInDialog = TRUE;
    CHECK(held.com->MessagePending(nullptr, 0, PENDINGTYPE_TOPLEVEL) == PENDINGMSG_WAITDEFPROCESS);
    CHECK(held.com->MessagePending(nullptr, 9000, PENDINGTYPE_TOPLEVEL) ==
          PENDINGMSG_WAITDEFPROCESS);
    held.filter.m_bInDialog = FALSE;

    held.filter.m_bNotRespondingDialogEnabled = FALSE;
    PostThreadMessageW(thread, WM_LBUTTONDOWN, 0, 0);
    CHECK(held.com->MessagePending(nullptr, 9000, PENDINGTYPE_TOPLEVEL) ==
          PENDINGMSG_WAITNOPROCESS);
    CHECK(held.filter.notRespondingShown == 1);
    DrainQueue();
}

TEST_CASE("a registered filter is the thread's until it goes, and keeps the rules of COM")
{
    const OleApartment ole;
    {
        CHeldFilter held;
        CheckComRules(held.com, {{IID_IMessageFilter}, {IID_IDataObject}});
        REQUIRE(held.filter.Register());
        CHECK(held.filter.m_bRegistered);
        CHECK(ReferenceCount(held.com) == 2);
    }
    IMessageFilter* previous = nullptr;
    CHECK(CoRegisterMessageFilter(nullptr, &previous) == S_OK);
    CHECK(previous == nullptr);
}

TEST_CASE("OLE start-up gives the thread object a registered filter, and the end deletes it")
{
    OtherModule program(false);
    const YEX_MODULE_STATE_GUARD guard(program.State());
    CWinApp application(L"Filter test");
    CWinThread* thread = YexGetThread();
    REQUIRE(thread == &application);
    REQUIRE(YexInitializeOle());
    REQUIRE(thread->m_pMessageFilter);
    CHECK(YexGetMessageFilter() == thread->m_pMessageFilter);
    CHECK(thread->m_pMessageFilter->m_bRegistered);
    YexUninitializeOle(FALSE);
    CHECK(thread->m_pMessageFilter == nullptr);
}

namespace {

class CNotingFilter : public COleMessageFilter {
public:
    std::vector<std::string> events;

    void EnterBusyState() override
    {
        events.push_back("enter");
        COleMessageFilter::EnterBusyState();
    }
    int LeaveBusyState() override
    {
        events.push_back("leave");
        return COleMessageFilter::LeaveBusyState();
    }
};

} // namespace

TEST_CASE("a rich edit control is busy while it asks whether it can paste")
{
    CFrameWnd* frame = new CFrameWnd;
    REQUIRE(frame->Create(nullptr, L"Paste", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 300, 200)));
    CRichEditCtrl edit;
    REQUIRE(edit.Create(WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 200, 100), frame, 1));
    CNotingFilter filter;
    {
        OtherModule program(false);
        const YEX_MODULE_STATE_GUARD guard(program.State());
        CWinApp application(L"Paste test");
        application.m_pMessageFilter = &filter;
        edit.CanPaste(CF_TEXT);
        application.m_pMessageFilter = nullptr;
    }
    CHECK(filter.events == std::vector<std::string>{"enter", "leave"});
    CHECK(filter.m_nBusyCount == 0);
    edit.DestroyWindow();
    frame->DestroyWindow();
}
