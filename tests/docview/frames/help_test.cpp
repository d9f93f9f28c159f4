#include "frames_fixture.h"

#include <support/mouse_input.h>

#include <corvexwin/framework/private_messages.h>

using namespace Ryk;
using namespace Test;

namespace {

/// The application's main frame with a status bar, in front, and the cursor on its caption.
struct CHelpCase {
    CFramesApp application;
    CTestFrame* frame = new CTestFrame;
    CStatusProbe bar;

    CHelpCase()
    {
        ParkCursor();
        REQUIRE(frame->LoadEditor());
        application.m_pMainWindow = frame;
        REQUIRE(bar.CreateIn(frame));
        RECT window;
        GetWindowRect(frame->m_hWnd, &window);
        const int captionY =
            window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        SetCursorPos((window.left + window.right) / 2, captionY);
        frame->SetMessageText(IdOpenPrompt);
    }
    ~CHelpCase()
    {
        bar.DestroyWindow();
        application.m_pMainWindow = nullptr;
        frame->DestroyWindow();
    }

    /// Shift+F1: the first request only asks for the mode, which begins with the next message.
    void AskForHelpMode()
    {
        frame->SendMessage(WM_COMMAND, YEX_CMD_CONTEXT_HELP);
        CHECK(frame->m_bHelpMode == CFrameWnd::HelpModeEntering);
    }
};

void Click()
{
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

} // namespace

TEST_CASE("in help mode a click on the caption asks for the caption's help")
{
    CHelpCase test;
    test.AskForHelpMode();
    Click();
    CHECK(PumpUntil([&] { return !test.application.helpContexts.empty(); }));
    // The non-client contexts start at 0x40000, plus the hit-test code of the caption.
    CHECK(test.application.helpContexts == std::vector<DWORD>{0x40002});
    CHECK(test.frame->m_bHelpMode == CFrameWnd::HelpModeOff);
    CHECK(GetCapture() == nullptr);
}

TEST_CASE("Escape ends help mode without help, and the status text comes back")
{
    CHelpCase test;
    test.AskForHelpMode();
    test.frame->PostMessage(WM_KEYDOWN, VK_ESCAPE);
    CHECK(PumpUntil([&] { return test.frame->m_bHelpMode == CFrameWnd::HelpModeOff; }));
    PumpPending();
    CHECK(test.application.helpContexts.empty());
    CHECK(test.bar.Text() == L"Open a file");
}

TEST_CASE("while help mode runs, menu commands and system commands give their help")
{
    CHelpCase test;
    test.frame->m_bHelpMode = CFrameWnd::HelpModeActive;
    test.frame->SendMessage(WM_COMMAND, CmdFrameOnly);
    test.frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    test.frame->m_bHelpMode = CFrameWnd::HelpModeOff;
    CHECK(test.frame->events.empty());
    CHECK(IsWindow(test.frame->m_hWnd));
    CHECK(test.application.helpContexts ==
          std::vector<DWORD>{HelpContext::Command + CmdFrameOnly,
                             HelpContext::Command + YEX_STR_SYSTEM_COMMAND_CLOSE});
}
