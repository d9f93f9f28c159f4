/*
 * Drives an MDI main window through its own messages and commands and checks which child is
 * active, which menu the frame shows and which commands are enabled. CMDICase sets up the
 * application object and a loaded frame for a case and takes the frame down again; children are
 * made through its NewChild. Offered sends an update request along the frame's command route,
 * while the cases that run a command send WM_COMMAND to the frame. What the child's handler did is
 * read back from a static event list.
 */
#include "frames_fixture.h"

#include <corvexwin/framework/window_messages.h>

using namespace Ryk;
using namespace Test;

namespace {

class CTestChild : public CMDIChildWnd {
    YEX_CREATABLE_CLASS(CTestChild, CMDIChildWnd)
    YEX_HANDLES_MESSAGES

public:
    // Static, so a case can read it without a CTestChild pointer: NewChild hands back the base
    // class. It outlives a case, so the CMDICase constructor empties it.
    static Events events;

private:
    void OnChildOnly() { events.push_back("child"); }
};

Events CTestChild::events;

YEX_MESSAGE_MAP(CTestChild, On::Command<&CTestChild::OnChildOnly>(CmdChildOnly))

/// A command-update request that keeps what it is told.
struct CRecordingUI : CCmdUI {
    void Enable(BOOL on) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    // Starts as neither TRUE nor FALSE. As -1 is nonzero, CHECK_FALSE on Offered passes only after
    // a handler has really called Enable(FALSE).
    BOOL enabled = -1;
};

BOOL Offered(CFrameWnd* frame, UINT id)
{
    CRecordingUI item;
    item.m_nId = id;
    frame->RouteCommand(id, RouteCode::Update, &item, nullptr);
    return item.enabled;
}

/// The main window: an MDI frame loaded from resource 200.
struct CMDICase {
    // Declared before the frame, so the application object exists when the constructor body loads
    // the frame.
    CFramesApp application;
    CMDIFrameWnd* frame = new CMDIFrameWnd;

    CMDICase()
    {
        CTestChild::events.clear();
        REQUIRE(frame->LoadFrame(IdSheets));
        application.m_pMainWindow = frame;
        frame->ShowWindow(SW_SHOWNORMAL);
        PumpPending();
    }
    ~CMDICase()
    {
        // Cleared first, so the application no longer points to the frame while its window is
        // being destroyed.
        application.m_pMainWindow = nullptr;
        frame->DestroyWindow();
    }

    CMDIChildWnd* NewChild(HMENU menu = nullptr)
    {
        return frame->CreateNewChild(CTestChild::GetThisClass(), IdSheet, menu);
    }
};

} // namespace

TEST_CASE("the Window menu is the pop-up that holds its commands, wherever it stands")
{
    CMDICase test;
    HMENU bar = test.frame->m_hMenuDefault;
    CHECK(test.frame->FindWindowMenuPopup(bar) == GetSubMenu(bar, 2));

    HMENU other = CreateMenu();
    HMENU window = CreatePopupMenu();
    // The pop-up is recognised by a command inside it. Here it stands at position 0 instead of 2,
    // so a lookup by fixed position would fail.
    AppendMenuW(window, MF_STRING, YEX_CMD_WINDOW_TILE_VERT, L"Tile");
    AppendMenuW(other, MF_POPUP, reinterpret_cast<UINT_PTR>(window), L"Window");
    AppendMenuW(other, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"File");
    CHECK(test.frame->FindWindowMenuPopup(other) == window);
    // Destroying the bar destroys its two pop-ups as well.
    DestroyMenu(other);
    CHECK(test.frame->FindWindowMenuPopup(nullptr) == nullptr);
}

TEST_CASE("a new child is named after its document type, active, and enables the Window menu")
{
    CMDICase test;
    CHECK_FALSE(Offered(test.frame, YEX_CMD_WINDOW_CASCADE));
    CMDIChildWnd* child = test.NewChild();
    REQUIRE(child);
    CHECK(WindowText(child->m_hWnd) == L"Sheet");
    CHECK(test.frame->MDIGetActive() == child);
    CHECK(test.frame->GetActiveFrame() == child);
    CHECK(Offered(test.frame, YEX_CMD_WINDOW_CASCADE));

    child->m_nWindow = 2;
    // Changing m_nWindow alone leaves the caption as it was; this call writes the number into it.
    child->OnUpdateFrameTitle(TRUE);
    CHECK(WindowText(child->m_hWnd) == L"Sheet:2");

    child->MDIDestroy();
    CHECK(test.frame->MDIGetActive() == nullptr);
    CHECK_FALSE(Offered(test.frame, YEX_CMD_WINDOW_CASCADE));
}

TEST_CASE("a command goes to the active child first, then to the frame and the application")
{
    CMDICase test;
    REQUIRE(test.NewChild());
    test.frame->SendMessage(WM_COMMAND, CmdChildOnly);
    test.frame->SendMessage(WM_COMMAND, CmdApplicationOnly);
    // Comparing the whole lists also shows that neither command reached the other's handler.
    CHECK(CTestChild::events == Events{"child"});
    CHECK(test.application.events == Events{"application"});
}

TEST_CASE("hiding the only child while it is active leaves none active until it is shown")
{
    CMDICase test;
    HMENU childMenu = CreateMenu();
    AppendMenuW(childMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"Sheet");
    CMDIChildWnd* child = test.NewChild(childMenu);
    REQUIRE(child);
    CHECK(GetMenu(test.frame->m_hWnd) == childMenu);

    child->ActivateFrame(SW_HIDE);
    CHECK(test.frame->MDIGetActive() == nullptr);
    CHECK(GetMenu(test.frame->m_hWnd) == test.frame->m_hMenuDefault);

    child->ActivateFrame(SW_SHOW);
    CHECK(test.frame->MDIGetActive() == child);
    CHECK(GetMenu(test.frame->m_hWnd) == childMenu);
    // The case owns childMenu, so the child that uses it goes first.
    child->MDIDestroy();
    DestroyMenu(childMenu);
}

TEST_CASE("a new window is offered only with an active child, and fails without a document")
{
    CMDICase test;
    const ExpectedBoxes boxes;
    test.frame->SendMessage(WM_COMMAND, YEX_CMD_WINDOW_NEW);
    CHECK(boxes.Shown().empty());
    REQUIRE(test.NewChild());
    test.frame->SendMessage(WM_COMMAND, YEX_CMD_WINDOW_NEW);
    // NewChild gives the child no document, so this time the command gets as far as the failure
    // message.
    CHECK(boxes.Texts() == std::vector<std::wstring>{L"Command failed."});
}
