#include "frames_fixture.h"

#include <corvexwin/docview/preview_state.h>
#include <corvexwin/framework/private_messages.h>

#include <dde.h>

using namespace Ryk;
using namespace Test;

namespace {

BOOL ClosesNothing(CFrameWnd* /*frame*/)
{
    return TRUE;
}

/// A frame made for a case and destroyed at its end.
struct CFrameCase {
    CFramesApp application;
    CTestFrame* frame = new CTestFrame;

    CFrameCase() { REQUIRE(frame->LoadEditor()); }
    ~CFrameCase()
    {
        if (IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    }
};

} // namespace

TEST_CASE("a frame takes its title, menu and accelerators from its resource")
{
    CFrameCase test;
    CHECK(test.frame->GetTitle() == CString(L"Editor"));
    CHECK(test.frame->m_hMenuDefault != nullptr);
    CHECK(test.frame->m_hMenuDefault == GetMenu(test.frame->m_hWnd));
    CHECK(test.frame->m_hAccelTable != nullptr);
    CHECK(WindowText(test.frame->m_hWnd) == L"Editor");
}

TEST_CASE("a frame that cannot load its menu deletes itself and fails")
{
    CFramesApp application;
    auto* frame = new CTestFrame;
    // Resource 300 is a string without a menu.
    CHECK_FALSE(frame->LoadFrame(IdOpenPrompt));
}

TEST_CASE("captions put the frame's number after the document's title")
{
    CFrameCase test;
    struct Row {
        DWORD prefix;
        int window;
        const wchar_t* caption;
    };
    const Row rows[] = {
        {FRAME_PREFIXTITLE, 1, L"Report:1 - Editor"},
        {FRAME_PREFIXTITLE, 2, L"Report:2 - Editor"},
        {FRAME_PREFIXTITLE, 0, L"Report - Editor"},
        {0, 1, L"Editor - Report:1"},
        {0, 0, L"Editor - Report"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.caption);
        test.frame->ModifyStyle(FRAME_PREFIXTITLE, row.prefix);
        test.frame->m_nWindow = row.window;
        test.frame->UpdateFrameTitleForDocument(L"Report");
        CHECK(WindowText(test.frame->m_hWnd) == row.caption);
    }
    test.frame->UpdateFrameTitleForDocument(nullptr);
    CHECK(WindowText(test.frame->m_hWnd) == L"Editor");
}

TEST_CASE("a layout asked for during a layout does nothing")
{
    CFrameCase test;
    CLayoutProbe probe;
    REQUIRE(probe.CreateIn(test.frame, 1));
    probe.relayout = true;
    test.frame->RecalcLayout();
    CHECK(probe.layouts == 1);
    probe.DestroyWindow();
}

TEST_CASE("the idle update installs the menu, retitles and lays out once, then is done")
{
    CFrameCase test;
    CLayoutProbe probe;
    REQUIRE(probe.CreateIn(test.frame, 1));
    HMENU other = CreateMenu();
    test.frame->DelayUpdateFrameMenu(other);
    test.frame->SetTitle(L"Renamed");
    test.frame->IdleFlags() |= IdleFlag::Title | IdleFlag::Layout;

    test.frame->SendMessage(WM_YEX_IDLEUPDATECMDUI, TRUE);
    CHECK(GetMenu(test.frame->m_hWnd) == other);
    CHECK(WindowText(test.frame->m_hWnd) == L"Renamed");
    CHECK(probe.layouts == 1);
    CHECK(test.frame->IdleFlags() == 0);

    test.frame->SendMessage(WM_YEX_IDLEUPDATECMDUI, TRUE);
    CHECK(probe.layouts == 1);
    probe.DestroyWindow();
    SetMenu(test.frame->m_hWnd, test.frame->m_hMenuDefault);
    DestroyMenu(other);
}

TEST_CASE("a frame routes a command to its own map, then to the application, as routing frame")
{
    CFrameCase test;
    CHECK(test.frame->SendMessage(WM_COMMAND, CmdFrameOnly) != 0);
    CHECK(test.frame->routingDuringCommand == test.frame);
    CHECK(YexGetRoutingFrame() == nullptr);

    test.frame->SendMessage(WM_COMMAND, CmdApplicationOnly);
    CHECK(test.frame->events == Events{"frame"});
    CHECK(test.application.events == Events{"application"});

    YEX_CMDHANDLERINFO handler;
    CHECK_FALSE(test.frame->RouteCommand(0x8100, RouteCode::Command, nullptr, &handler));
}

TEST_CASE("the status bar shows the prompts of menu items, commands and tool tips")
{
    CFrameCase test;
    CStatusProbe bar;
    REQUIRE(bar.CreateIn(test.frame));
    CFrameWnd& frame = *test.frame;

    frame.SetMessageText(IdOpenPrompt);
    CHECK(bar.Text() == L"Open a file");
    frame.SetMessageText(L"Loose text");
    CHECK(bar.Text() == L"Loose text");

    SUBCASE("a menu item's prompt is shown when the menu idles, and Ready when it closes")
    {
        struct Row {
            UINT item;
            UINT flags;
            const wchar_t* prompt;
        };
        const Row rows[] = {
            {0xFF05, MF_STRING, L"Activate this window"},
            {SC_CLOSE, MF_STRING, L"Close the window and offer to save the documents"},
            {IdOpenPrompt, MF_STRING, L"Open a file"},
            {IdOpenPrompt, MF_POPUP, L""},
            {IdOpenPrompt, MF_MENUBREAK, L"Open a file"},
            {0, 0xFFFF, L"Ready"},
        };
        for (const Row& row : rows) {
            CAPTURE(row.prompt);
            frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(row.item, row.flags), 0);
            frame.SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
            CHECK(bar.Text() == row.prompt);
        }
    }
    SUBCASE("in print preview the close command's prompt is that of the preview")
    {
        test.frame->CloseProc() = ClosesNothing;
        frame.SetMessageText(YEX_STR_SYSTEM_COMMAND_CLOSE);
        CHECK(bar.Text() == L"Close print preview mode");
        test.frame->CloseProc() = nullptr;
    }
    SUBCASE("a popped text does not replace a menu prompt that waits to be shown")
    {
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(IdOpenPrompt, MF_STRING), 0);
        CHECK(frame.SendMessage(WM_YEX_POPMESSAGESTRING, YEX_STR_IDLE_MESSAGE) == 0);
        CHECK(bar.Text() == L"Loose text");
        frame.SendMessage(WM_ENTERIDLE, MSGF_MENU, 0);
        CHECK(bar.Text() == L"Open a file");
        frame.SendMessage(WM_YEX_POPMESSAGESTRING, YEX_STR_IDLE_MESSAGE);
        CHECK(bar.Text() == L"Ready");
    }
    SUBCASE("a tool tip is the second line of the command's string")
    {
        TOOLTIPTEXTW wide{};
        wide.hdr = {bar.m_hWnd, IdOpenPrompt, TTN_NEEDTEXTW};
        CHECK(frame.SendMessage(WM_NOTIFY, IdOpenPrompt, reinterpret_cast<LPARAM>(&wide)) == 0);
        CHECK(std::wstring(wide.szText) == L"Open");

        TOOLTIPTEXTA narrow{};
        narrow.hdr = {bar.m_hWnd, IdOpenPrompt, TTN_NEEDTEXTA};
        frame.SendMessage(WM_NOTIFY, IdOpenPrompt, reinterpret_cast<LPARAM>(&narrow));
        CHECK(std::string(narrow.szText) == "Open");
    }
    bar.DestroyWindow();
}

namespace {

/// A tool window of the frame; one that asks to stay enabled answers the modal state so.
class COwnedWindow : public CWnd {
    YEX_DERIVED_CLASS(COwnedWindow, CWnd)
    YEX_HANDLES_MESSAGES

public:
    bool CreateOwnedBy(CWnd* owner)
    {
        return CreateEx(0, nullptr, L"tool", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, owner->m_hWnd,
                        nullptr);
    }
    bool staysEnabled = false;

private:
    LRESULT OnDisableModal(WPARAM, LPARAM) { return staysEnabled; }
};

YEX_MESSAGE_MAP(COwnedWindow, On::Message<&COwnedWindow::OnDisableModal>(WM_YEX_DISABLEMODAL))

} // namespace

TEST_CASE("nested modal states disable the owned windows once and enable them at the end")
{
    CFrameCase test;
    COwnedWindow tool;
    COwnedWindow keeper;
    COwnedWindow doomed;
    REQUIRE(tool.CreateOwnedBy(test.frame));
    REQUIRE(keeper.CreateOwnedBy(test.frame));
    REQUIRE(doomed.CreateOwnedBy(test.frame));
    keeper.staysEnabled = true;

    test.frame->BeginModalState();
    test.frame->BeginModalState();
    CHECK_FALSE(tool.IsWindowEnabled());
    CHECK_FALSE(test.frame->IsWindowEnabled());
    CHECK(keeper.IsWindowEnabled());
    doomed.DestroyWindow();

    test.frame->EndModalState();
    CHECK_FALSE(tool.IsWindowEnabled());
    test.frame->EndModalState();
    CHECK(tool.IsWindowEnabled());
    CHECK(test.frame->IsWindowEnabled());
    CHECK(test.frame->ModalDepth() == 0);
    test.frame->EndModalState();
    CHECK(test.frame->ModalDepth() == 0);
    tool.DestroyWindow();
    keeper.DestroyWindow();
}

TEST_CASE("a frame that something else disables takes its owned windows along")
{
    CFrameCase test;
    COwnedWindow tool;
    REQUIRE(tool.CreateOwnedBy(test.frame));
    EnableWindow(test.frame->m_hWnd, FALSE);
    CHECK_FALSE(tool.IsWindowEnabled());
    EnableWindow(test.frame->m_hWnd, TRUE);
    CHECK(tool.IsWindowEnabled());
    tool.DestroyWindow();
}

namespace {

/// The other end of a DDE conversation, which keeps what the frame answers.
class CDdeClient : public CWnd {
    YEX_DERIVED_CLASS(CDdeClient, CWnd)
    YEX_HANDLES_MESSAGES

public:
    bool Create()
    {
        return CreateEx(0, nullptr, L"client", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    }
    std::vector<UINT> statuses;

private:
    LRESULT OnAck(WPARAM, LPARAM lParam)
    {
        UINT_PTR status = 0;
        UINT_PTR memory = 0;
        UnpackDDElParam(WM_DDE_ACK, lParam, &status, &memory);
        FreeDDElParam(WM_DDE_ACK, lParam);
        GlobalFree(reinterpret_cast<HGLOBAL>(memory));
        statuses.push_back(static_cast<UINT>(status));
        return 0;
    }
};

YEX_MESSAGE_MAP(CDdeClient, On::Message<&CDdeClient::OnAck>(WM_DDE_ACK))

void Execute(CWnd* frame, const CDdeClient& client, const wchar_t* command)
{
    const std::size_t bytes = (wcslen(command) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
    memcpy(GlobalLock(memory), command, bytes);
    GlobalUnlock(memory);
    // DDE messages are posted, never sent.
    frame->PostMessage(WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client.m_hWnd),
                       PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(memory)));
    PumpPending();
}

} // namespace

TEST_CASE("a DDE command is acknowledged at once, and run only while the frame is enabled")
{
    CFrameCase test;
    CDdeClient client;
    REQUIRE(client.Create());

    Execute(test.frame, client, L"[open(\"a.txt\")]");
    EnableWindow(test.frame->m_hWnd, FALSE);
    Execute(test.frame, client, L"[open(\"b.txt\")]");
    EnableWindow(test.frame->m_hWnd, TRUE);
    CHECK(PumpUntil([&] { return client.statuses.size() == 2; }));

    CHECK(client.statuses == std::vector<UINT>{0x8000, 0x8000});
    CHECK(test.application.ddeCommands == std::vector<std::wstring>{L"[open(\"a.txt\")]"});
    client.DestroyWindow();
}

TEST_CASE("F1 asks for the prompt's help, and none for the box that says help failed")
{
    CFrameCase test;
    test.frame->m_dwPromptContext = HelpContext::Prompt + 5;
    test.frame->OnHelpRequest();
    test.frame->m_dwPromptContext = HelpContext::Prompt + YEX_STR_HELP_NOT_LAUNCHED;
    test.frame->OnHelpRequest();
    CHECK(test.application.helpContexts == std::vector<DWORD>{HelpContext::Prompt + 5});
}

TEST_CASE("help for a frame is that of its resource, or of the menu item it tracks")
{
    CFrameCase test;
    test.frame->SendMessage(WM_YEX_COMMANDHELP);
    test.frame->TrackedId() = 0xE101;
    test.frame->SendMessage(WM_YEX_COMMANDHELP);
    CHECK(test.application.helpContexts ==
          std::vector<DWORD>{HelpContext::Resource + IdEditor, HelpContext::Command + 0xE101});
    CHECK(test.frame->SendMessage(WM_YEX_HELPHITTEST) == HelpContext::Resource + IdEditor);
}

namespace {

/// A main window that is no frame, and gives no help of its own.
class CPlainMainWnd : public CWnd {
    YEX_DERIVED_CLASS(CPlainMainWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    bool Create() { return CreateEx(0, nullptr, L"plain", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr); }
    Events events;

private:
    void OnDefaultHelp() { events.push_back("default help"); }
};

YEX_MESSAGE_MAP(CPlainMainWnd, On::Command<&CPlainMainWnd::OnDefaultHelp>(YEX_CMD_DEFAULT_HELP))

} // namespace

TEST_CASE("F1 on a main window that is no frame, which no window answers, is the default help")
{
    CFramesApp application;
    CPlainMainWnd main;
    REQUIRE(main.Create());
    application.m_pMainWindow = &main;
    SetFocus(nullptr);
    application.OnHelp();
    CHECK(main.events == Events{"default help"});
    CHECK(application.helpContexts.empty());
    application.m_pMainWindow = nullptr;
    main.DestroyWindow();
}

TEST_CASE("preview mode moves the real view aside and brings it back")
{
    CFrameCase test;
    CLayoutProbe view;
    REQUIRE(view.CreateIn(test.frame, YEX_WND_FIRST_PANE));
    COwnedWindow tool;
    REQUIRE(tool.CreateOwnedBy(test.frame));
    CPreviewStateInfo state;
    state.lpfnCloseProc = ClosesNothing;

    test.frame->OnSetPreviewMode(TRUE, &state);
    CHECK(view.GetDlgCtrlID() == YEX_WND_PREVIEW_HIDDEN_VIEW);
    CHECK_FALSE(view.IsWindowVisible());
    CHECK_FALSE(tool.IsWindowVisible());
    CHECK(GetMenu(test.frame->m_hWnd) == nullptr);
    CHECK(state.hMenu == test.frame->m_hMenuDefault);
    CHECK(test.frame->m_hAccelTable != state.hAccelTable);

    test.frame->OnSetPreviewMode(FALSE, &state);
    CHECK(view.GetDlgCtrlID() == YEX_WND_FIRST_PANE);
    CHECK(view.IsWindowVisible());
    CHECK(GetMenu(test.frame->m_hWnd) == test.frame->m_hMenuDefault);
    CHECK(test.frame->m_hAccelTable == state.hAccelTable);
    const bool closeProcCleared = test.frame->CloseProc() == nullptr;
    CHECK(closeProcCleared);
    CHECK(tool.IsWindowVisible());
    tool.DestroyWindow();
    view.DestroyWindow();
}

namespace {

class CMenuFrame : public CTestFrame {
    YEX_DERIVED_CLASS(CMenuFrame, CTestFrame)
    YEX_HANDLES_MESSAGES

private:
    void OnServed() {}
    void OnUpdateChecked(CCmdUI* item) { item->SetCheck(1); }
};

constexpr UINT CmdServed = 0x8020;
constexpr UINT CmdUnserved = 0x8021;
constexpr UINT CmdChecked = 0x8022;

YEX_MESSAGE_MAP(CMenuFrame, On::Command<&CMenuFrame::OnServed>(CmdServed),
                On::Command<&CMenuFrame::OnServed>(CmdChecked),
                On::Update<&CMenuFrame::OnUpdateChecked>(CmdChecked))

UINT StateOf(HMENU menu, UINT id)
{
    return GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
}

} // namespace

TEST_CASE("a menu about to drop down disables the commands that nothing serves")
{
    CFramesApp application;
    auto* frame = new CMenuFrame;
    REQUIRE(frame->LoadEditor());
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, CmdServed, L"Served");
    AppendMenuW(popup, MF_STRING, CmdUnserved, L"Unserved");
    AppendMenuW(popup, MF_STRING, CmdChecked, L"Checked");
    HMENU nested = CreatePopupMenu();
    AppendMenuW(nested, MF_STRING, CmdUnserved, L"Inside");
    AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(nested), L"Nested");

    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    CHECK(StateOf(popup, CmdServed) == 0);
    CHECK(StateOf(popup, CmdUnserved) == MF_GRAYED);
    CHECK(StateOf(popup, CmdChecked) == MF_CHECKED);
    CHECK((GetMenuState(popup, 3, MF_BYPOSITION) & MF_GRAYED) == 0);

    frame->m_bAutoMenuEnable = FALSE;
    EnableMenuItem(popup, CmdUnserved, MF_ENABLED);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    CHECK(StateOf(popup, CmdUnserved) == 0);
    DestroyMenu(popup);
    frame->DestroyWindow();
}

TEST_CASE("at idle time a floating frame takes the show command that its bars left")
{
    CFrameCase test;
    auto* floating = new CTestFrame;
    REQUIRE(floating->LoadEditor(WS_POPUP | WS_CAPTION));
    floating->m_nShowDelay = SW_HIDE;
    test.application.OnIdle(0);
    CHECK_FALSE(floating->IsWindowVisible());
    CHECK(floating->m_nShowDelay == -1);

    floating->m_nShowDelay = SW_SHOWNA;
    test.application.OnIdle(0);
    CHECK(floating->IsWindowVisible());
    CHECK(floating->m_nShowDelay == -1);
    floating->DestroyWindow();
}
