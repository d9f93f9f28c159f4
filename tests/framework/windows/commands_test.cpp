/*
 * Drives window objects through commands, update handlers and modal loops, and checks both the
 * answers to the messages and what the handlers noted. CCommandWnd has handlers that fail, run or
 * are disabled, and keeps their traces in events. CModalWnd ends its own loop from a posted
 * message. The windows stay hidden, and the tests destroy them explicitly.
 */
#include "windows_fixture.h"

#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/win_app.h>

using namespace Ryk;

namespace {

constexpr UINT IdFailing = 0xE120;
constexpr UINT IdDisabled = 0xE121;
constexpr UINT IdEnabled = 0xE122;
constexpr UINT IdCheckBox = 400;
constexpr UINT IdPushButton = 401;
constexpr UINT IdGroup = 402;

class CCommandWnd : public CWnd {
    YEX_RUNTIME_CLASS(CCommandWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    Test::Events events;

private:
    // Thrown as a pointer to a heap object, so whoever catches it takes over its deletion.
    void OnFailing() { throw new CException; }
    void OnDisabled() { events.push_back("disabled ran"); }
    void OnEnabled() { events.push_back("enabled ran"); }
    // Leaves no entry in events, so the menu test sees only the commands that really ran.
    void OnUpdateDisabled(CCmdUI* item) { item->Enable(FALSE); }
    void OnUpdatePushButton(CCmdUI* item)
    {
        events.push_back("update " + std::to_string(item->m_nId));
        item->Enable(TRUE);
    }
};

// IdEnabled has no update handler, which shows that a command runs without one. IdPushButton has
// only an update handler, and that alone decides its state.
YEX_MESSAGE_MAP(CCommandWnd, On::Command<&CCommandWnd::OnFailing>(IdFailing),
                On::Command<&CCommandWnd::OnDisabled>(IdDisabled),
                On::Command<&CCommandWnd::OnEnabled>(IdEnabled),
                On::Update<&CCommandWnd::OnUpdateDisabled>(IdDisabled),
                On::Update<&CCommandWnd::OnUpdatePushButton>(IdPushButton))

HWND MakeControl(const wchar_t* className, DWORD style, UINT id, HWND parent)
{
    // For a child window the menu argument carries the control's id. It is widened to pointer size
    // before the cast.
    return CreateWindowExW(0, className, L"", WS_CHILD | style, 0, 0, 20, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                           YexGetInstanceHandle(), nullptr);
}

} // namespace

TEST_CASE("an exception from a menu command is reported as a failed command")
{
    Test::CScopedApplication application;
    CCommandWnd window;
    REQUIRE(window.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));

    // Must exist before the command is sent, because the box comes up inside SendMessage.
    const Test::ExpectedBoxes boxes;
    CHECK(window.SendMessage(WM_COMMAND, IdFailing) == 1);
    REQUIRE(boxes.Shown().size() == 1);
    CHECK(boxes.Shown()[0].text == L"Command failed.");
    CHECK((boxes.Shown()[0].type & MB_ICONMASK) == MB_ICONSTOP);
    window.DestroyWindow();
}

TEST_CASE("a menu command that its update handler disables does not run")
{
    CCommandWnd window;
    REQUIRE(window.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // A disabled command is answered with 1 as well, so only events can tell that its handler was
    // skipped.
    CHECK(window.SendMessage(WM_COMMAND, IdDisabled) == 1);
    CHECK(window.SendMessage(WM_COMMAND, IdEnabled) == 1);
    CHECK(window.events == Test::Events{"enabled ran"});
    window.DestroyWindow();
}

TEST_CASE("dialog controls are updated through their handlers, and the rest disabled as fits")
{
    CCommandWnd parent;
    REQUIRE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    HWND checkBox = MakeControl(L"BUTTON", BS_AUTOCHECKBOX, IdCheckBox, parent.m_hWnd);
    HWND pushButton = MakeControl(L"BUTTON", BS_PUSHBUTTON, IdPushButton, parent.m_hWnd);
    HWND group = MakeControl(L"BUTTON", BS_GROUPBOX, IdGroup, parent.m_hWnd);
    // This id has no handler of any kind. With TRUE as the second argument below, such a push
    // button is disabled, while the check box and the group box, also without handlers, stay
    // enabled.
    HWND plainButton = MakeControl(L"BUTTON", BS_PUSHBUTTON, IdEnabled + 100, parent.m_hWnd);

    parent.UpdateDialogControls(&parent, TRUE);
    CHECK(IsWindowEnabled(checkBox));
    CHECK(IsWindowEnabled(group));
    CHECK(IsWindowEnabled(pushButton));
    CHECK(parent.events == Test::Events{"update " + std::to_string(IdPushButton)});
    CHECK_FALSE(IsWindowEnabled(plainButton));
    parent.DestroyWindow();
}

namespace {

constexpr UINT EndLoopMessage = WM_APP + 5;

class CModalWnd : public CWnd {
    YEX_RUNTIME_CLASS(CModalWnd, CWnd)
    YEX_HANDLES_MESSAGES

    LRESULT OnEndLoop(WPARAM /*wParam*/, LPARAM lParam)
    {
        EndModalLoop(static_cast<int>(lParam));
        return 0;
    }
};

YEX_MESSAGE_MAP(CModalWnd, On::Message<&CModalWnd::OnEndLoop>(EndLoopMessage))

} // namespace

TEST_CASE("a modal loop runs until it is ended, or until the quit message comes")
{
    Test::CScopedApplication application;
    CModalWnd window;
    REQUIRE(window.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));

    // Posted before the loop starts, so the loop itself fetches it; the 7 travels through lParam
    // into EndModalLoop and comes back as the result.
    window.PostMessage(EndLoopMessage, 0, 7);
    CHECK(window.RunModalLoop(ModalFlag::NoEnterIdle) == 7);
    CHECK_FALSE(window.ContinueModal());

    PostQuitMessage(3);
    CHECK(window.RunModalLoop() == -1);
    MSG quit;
    // The loop returned -1 but left the quit message for loops further out. It is taken away here,
    // or it would end the next loop on this thread.
    CHECK(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    window.DestroyWindow();
}
