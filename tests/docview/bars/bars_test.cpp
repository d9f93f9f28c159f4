/*
 * Puts control bars and rebars into a real frame window and checks their styles, sizes, visibility
 * and message handling. The tests make small bars with fixed sizes and counters as children of the
 * frame or of a rebar, then drive them by messages or by a layout and read the result from the
 * windows. Showing or hiding can take two steps: a delayed request changes only the bar's pending
 * state, and the next layout or idle update applies it to the window. Several tests therefore
 * check both sides of that step.
 */
#include <support/testing.h>

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/rebar.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/window_messages.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

constexpr UINT IdFirst = 0xE800;
constexpr UINT IdSecond = 0xE803;

class CBarsApp : public CWinApp {
public:
    CBarsApp() : CWinApp(L"Bar Tests") {}
};

/// A bar with the base layout, which counts its updates and may claim one tool.
class CPlainBar : public CControlBar {
public:
    bool Make(CWnd* parent, UINT id, DWORD barStyle, DWORD windowStyle = WS_VISIBLE)
    {
        // Set before Create, which reads it: a standard placement is turned into its modern
        // borders while the bar is made.
        m_dwStyle = barStyle;
        // Ties the object to its window, so a test that destroys the window does not delete the
        // bar as well.
        m_bAutoDelete = TRUE;
        return Create(nullptr, L"Plain", WS_CHILD | windowStyle, Cvx::CRect(0, 0, 120, 30), parent,
                      id) != FALSE;
    }
    // Counts the calls, so a test can tell an update that was skipped from one that had nothing to
    // do.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override
    {
        lastTarget = target;
        lastDisable = disableIfNoHandler;
        ++updates;
    }
    // The tool is a strip at the left edge and the height is ignored. With a width of 20, x = 5
    // gives toolId and x = 50 gives -1. The default width of 0 leaves no tool for any x from 0 up.
    INT_PTR ToolHitTest(Cvx::CPoint point, TOOLINFOW* /*tool*/) const override
    {
        return point.x < toolWidth ? toolId : -1;
    }

    int updates = 0;
    CFrameWnd* lastTarget = nullptr;
    BOOL lastDisable = FALSE;
    int toolWidth = 0;
    INT_PTR toolId = 5;
};

/// A bar whose own shape the rebar measures.
class CSizedBar : public CPlainBar {
public:
    // Ignores both arguments, so a layout that asks for a stretched bar still gets 150 by 26.
    Cvx::CSize CalcFixedLayout(BOOL /*stretch*/, BOOL /*horz*/) override { return {150, 26}; }
};

struct CFrameCase {
    // Declared before the frame, so the application exists when the frame is created and is still
    // there when the destructor destroys the window.
    CBarsApp application;
    CFrameWnd* frame = new CFrameWnd;

    CFrameCase()
    {
        REQUIRE(frame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 500, 300)));
        frame->ShowWindow(SW_SHOWNORMAL);
        // Handles the messages that showing the frame has queued, so they do not arrive in the
        // middle of a test.
        Test::PumpPending();
    }
    ~CFrameCase()
    {
        if (IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    }
};

/// Records the status texts that bars ask it to show.
class CStatusOwner : public CWnd {
    YEX_DERIVED_CLASS(CStatusOwner, CWnd)
    YEX_HANDLES_MESSAGES

public:
    // A tiny child window that is not shown. It is needed only as a target for messages.
    bool Make(CWnd* parent)
    {
        return CreateEx(0, nullptr, nullptr, WS_CHILD, Cvx::CRect(0, 0, 1, 1), parent, 1) != FALSE;
    }

    std::vector<std::string> texts;

private:
    LRESULT OnSet(WPARAM wParam, LPARAM /*lParam*/)
    {
        // The id is written in decimal, so 0xE100 is recorded as "set 57600". Both handlers add to
        // one list, which keeps the order of arrival as well.
        texts.push_back("set " + std::to_string(wParam));
        return 0;
    }
    LRESULT OnPop(WPARAM wParam, LPARAM /*lParam*/)
    {
        texts.push_back("pop " + std::to_string(wParam));
        return 0;
    }
};

YEX_MESSAGE_MAP(CStatusOwner, On::Message<&CStatusOwner::OnSet>(WM_YEX_SETMESSAGESTRING),
                On::Message<&CStatusOwner::OnPop>(WM_YEX_POPMESSAGESTRING))

bool Visible(HWND window)
{
    // Reads the window's own style bit. IsWindowVisible would also depend on the parents, and a
    // bar in a hidden parent would then look hidden itself.
    return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool BandHidden(HWND rebar, int index)
{
    REBARBANDINFOW band = {};
    // The control uses this size to recognise the structure, so it has to be set before the
    // message is sent. If the call failed, the zeroed record would read as not hidden.
    band.cbSize = CReBar::BandRecordSize;
    band.fMask = RBBIM_STYLE;
    SendMessageW(rebar, RB_GETBANDINFOW, index, reinterpret_cast<LPARAM>(&band));
    return (band.fStyle & RBBS_HIDDEN) != 0;
}

} // namespace

TEST_CASE("a new bar has its margins and no style, and the base layout asks for everything")
{
    CPlainBar bar;
    CHECK(bar.m_cxLeftBorder == 6);
    CHECK(bar.m_cyTopBorder == 1);
    CHECK(bar.m_cxRightBorder == 6);
    CHECK(bar.m_cyBottomBorder == 1);
    CHECK(bar.m_cxDefaultGap == 2);
    CHECK(bar.m_nMRUWidth == 32767);
    CHECK(bar.GetBarStyle() == 0);
    // The stretched direction gets 32767 and the other gets 0. The second argument picks the
    // direction, and without stretching both are 0.
    CHECK(bar.CalcFixedLayout(TRUE, TRUE) == Cvx::CSize(32767, 0));
    CHECK(bar.CalcFixedLayout(TRUE, FALSE) == Cvx::CSize(0, 32767));
    CHECK(bar.CalcFixedLayout(FALSE, TRUE) == Cvx::CSize(0, 0));
    CHECK(bar.CalcDynamicLayout(-1, LAYOUT_STRETCH | LAYOUT_HORZ) == Cvx::CSize(32767, 0));
}

TEST_CASE("a standard placement gets the modern borders when the bar is made")
{
    // The borders in the table apply only with this flag set, so the test stops here without it.
    REQUIRE(YexSystemData.m_bVersion4Shell);
    CFrameCase test;
    struct Row {
        DWORD given;
        DWORD made;
    };
    // The first three rows are exact standard placements and are rewritten. The last two, a
    // standard one with a flag added and a free combination, must come out as they went in.
    const Row rows[] = {
        {BAR_STANDARD_TOP, BAR_ALIGN_TOP | BAR_BORDER_TOP | BAR_BORDER_3D},
        {BAR_STANDARD_BOTTOM, BAR_ALIGN_BOTTOM | BAR_BORDER_BOTTOM | BAR_BORDER_3D},
        {BAR_STANDARD_LEFT, BAR_ALIGN_LEFT | BAR_BORDER_TOP | BAR_BORDER_BOTTOM | BAR_BORDER_3D},
        {BAR_STANDARD_TOP | BAR_BORDER_3D, BAR_STANDARD_TOP | BAR_BORDER_3D},
        {BAR_ALIGN_TOP | BAR_BORDER_LEFT, BAR_ALIGN_TOP | BAR_BORDER_LEFT},
    };
    for (const Row& row : rows) {
        auto* bar = new CPlainBar;
        REQUIRE(bar->Make(test.frame, IdFirst, row.given));
        CHECK(bar->GetBarStyle() == row.made);
        CHECK((bar->GetStyle() & WS_CLIPSIBLINGS) != 0);
        // Each bar goes before the next is made, because they all use the same id.
        bar->DestroyWindow();
    }
}

TEST_CASE("a frame's layout places its bars and shows a delayed show only then")
{
    CFrameCase test;
    auto* top = new CSizedBar;
    REQUIRE(top->Make(test.frame, IdFirst, BAR_ALIGN_TOP));
    auto* hidden = new CSizedBar;
    REQUIRE(hidden->Make(test.frame, IdSecond, BAR_ALIGN_BOTTOM, 0));
    CHECK(test.frame->GetControlBar(IdFirst) == top);

    // From here until the layout the two answers differ: IsVisible gives the requested state,
    // while the window's style still gives the present one.
    hidden->DelayShow(TRUE);
    CHECK(hidden->IsVisible());
    CHECK_FALSE(Visible(hidden->m_hWnd));
    top->DelayShow(FALSE);
    CHECK_FALSE(top->IsVisible());
    CHECK(Visible(top->m_hWnd));

    test.frame->RecalcLayout();
    CHECK_FALSE(Visible(top->m_hWnd));
    CHECK(Visible(hidden->m_hWnd));
    // The window rectangle is in screen coordinates and has to be converted before it is compared.
    // With a client height of 260, the bar would lie from 234 to 260.
    Cvx::CRect client;
    test.frame->GetClientRect(&client);
    Cvx::CRect placed;
    hidden->GetWindowRect(&placed);
    test.frame->ScreenToClient(&placed);
    // Stretched across the frame by the layout's width, at the bottom.
    CHECK(placed == Cvx::CRect(0, client.bottom - 26, 150, client.bottom));
    // Deleting the bar must also take it off the frame's list, or the lookup would return a
    // dangling pointer.
    delete top;
    CHECK(test.frame->GetControlBar(IdFirst) == nullptr);
}

TEST_CASE("the idle update carries out a pending hide and updates a visible bar's items")
{
    CFrameCase test;
    auto* bar = new CPlainBar;
    REQUIRE(bar->Make(test.frame, IdFirst, BAR_ALIGN_TOP));
    bar->SendMessage(WM_YEX_IDLEUPDATECMDUI, TRUE);
    CHECK(bar->updates == 1);
    CHECK(bar->lastTarget == test.frame);
    CHECK(bar->lastDisable == TRUE);

    bar->DelayShow(FALSE);
    // The pending hide is applied before the items are updated, and a hidden bar is passed over,
    // so the count stays at 1. The zero state flags show that the request is used up.
    bar->SendMessage(WM_YEX_IDLEUPDATECMDUI, FALSE);
    CHECK_FALSE(Visible(bar->m_hWnd));
    CHECK(bar->m_nStateFlags == 0);
    CHECK(bar->updates == 1);
}

TEST_CASE("the help hit test names a tool, else the bar")
{
    CFrameCase test;
    auto* bar = new CPlainBar;
    REQUIRE(bar->Make(test.frame, IdFirst, BAR_ALIGN_TOP));
    bar->toolWidth = 20;
    // The answer is a base plus an id: tool 5 gives 0x10005, and past the tool the bar's own id
    // gives 0x5E800. Without an id the bar has nothing to name and answers 0.
    CHECK(bar->SendMessage(WM_YEX_HELPHITTEST, 0, MAKELPARAM(5, 5)) == 0x10005);
    CHECK(bar->SendMessage(WM_YEX_HELPHITTEST, 0, MAKELPARAM(50, 5)) == 0x50000 + IdFirst);
    bar->SetDlgCtrlID(0);
    CHECK(bar->SendMessage(WM_YEX_HELPHITTEST, 0, MAKELPARAM(50, 5)) == 0);
}

TEST_CASE("a bar hands its controls' commands to its owner")
{
    CFrameCase test;
    auto* bar = new CPlainBar;
    REQUIRE(bar->Make(test.frame, IdFirst, BAR_ALIGN_TOP));
    auto* owner = new CPlainBar;
    REQUIRE(owner->Make(test.frame, IdSecond, BAR_ALIGN_TOP));
    // Both bars are children of the frame, so only this link makes the second one the receiver.
    bar->SetOwner(owner);
    // The owner's WM_YEX_QUERY3DCONTROLS answer is not a command's; a command goes through.
    CHECK(bar->SendMessage(WM_COMMAND, MAKEWPARAM(0x8123, 0), 0) == 0);
    CHECK(bar->SendMessage(WM_YEX_QUERY3DCONTROLS) == 0xFFFF);
}

TEST_CASE("a rebar's bands follow their bars, and a shown band shows its bar")
{
    CFrameCase test;
    auto* rebar = new CReBar;
    rebar->m_bAutoDelete = TRUE;
    REQUIRE(rebar->Create(test.frame));
    auto* tools = new CSizedBar;
    // The rebar, not the frame, is the parent of the bars that become its bands.
    REQUIRE(tools->Make(rebar, IdFirst, BAR_ALIGN_TOP));
    auto* dialog = new CSizedBar;
    REQUIRE(dialog->Make(rebar, IdSecond, BAR_ALIGN_TOP));
    CHECK(rebar->AddBar(tools, L"Tools"));
    // The break starts a second row, which is why the height must be at least 2 * 26 = 52. Bands
    // are numbered in the order they are added: tools is 0 and dialog is 1.
    CHECK(rebar->AddBar(dialog, nullptr, nullptr, RBBS_BREAK));
    CHECK(rebar->SendMessage(RB_GETBANDCOUNT) == 2);
    test.frame->RecalcLayout();
    const Cvx::CSize both = rebar->CalcFixedLayout(FALSE, TRUE);
    CHECK(both.cy >= 2 * 26);

    // The last argument asks for a delay, so the band is still shown until the layout runs.
    // Afterwards its row is gone and the rebar is lower.
    test.frame->ShowControlBar(tools, FALSE, TRUE);
    CHECK_FALSE(BandHidden(rebar->m_hWnd, 0));
    test.frame->RecalcLayout();
    CHECK(BandHidden(rebar->m_hWnd, 0));
    CHECK_FALSE(BandHidden(rebar->m_hWnd, 1));
    CHECK(rebar->CalcFixedLayout(FALSE, TRUE).cy < both.cy);

    // Sent straight to the control, past the frame. The bar's window has to follow its band at
    // once, without a layout.
    rebar->SendMessage(RB_SHOWBAND, 0, TRUE);
    CHECK_FALSE(BandHidden(rebar->m_hWnd, 0));
    CHECK(Visible(tools->m_hWnd));
    CHECK(Visible(dialog->m_hWnd));
}

TEST_CASE("a fly-by text goes to the owner once, and the idle prompt comes back once")
{
    CFrameCase test;
    auto* owner = new CStatusOwner;
    REQUIRE(owner->Make(test.frame));
    auto* bar = new CPlainBar;
    REQUIRE(bar->Make(test.frame, IdFirst, BAR_ALIGN_TOP | BAR_FLYBY));
    bar->SetOwner(owner);
    // The first call sends the text and sets StatusSet. The first -1 takes the text back and the
    // second finds nothing to take back, so it returns false and sends no message.
    CHECK(bar->SetStatusText(0xE100));
    CHECK((bar->m_nStateFlags & BarState::StatusSet) != 0);
    CHECK(bar->SetStatusText(-1));
    CHECK_FALSE(bar->SetStatusText(-1));
    CHECK(owner->texts == std::vector<std::string>{"set 57600", "pop 57345"});
    bar->DestroyWindow();
    owner->DestroyWindow();
    // Unlike the bars, this window does not delete its object, so the test does.
    delete owner;
}

TEST_CASE("a rebar asks the bar under a point in that bar's own coordinates")
{
    CFrameCase test;
    auto* rebar = new CReBar;
    rebar->m_bAutoDelete = TRUE;
    REQUIRE(rebar->Create(test.frame));
    auto* tools = new CSizedBar;
    REQUIRE(tools->Make(rebar, IdFirst, BAR_ALIGN_TOP));
    REQUIRE(rebar->AddBar(tools, L"Tools"));
    test.frame->RecalcLayout();
    Cvx::CRect child;
    tools->GetWindowRect(&child);
    rebar->ScreenToClient(&child);
    constexpr int ToolWidth = 8;
    // Keeps the two coordinate systems apart. With child.left at 9, the inside point has x = 13, a
    // miss for a tool 8 wide, and only the conversion to the bar's own x = 4 makes it a hit.
    REQUIRE(child.left > ToolWidth);
    tools->toolWidth = ToolWidth;
    const Cvx::CPoint inside(child.left + ToolWidth / 2, child.top + 4);
    CHECK(rebar->ToolHitTest(inside, nullptr) == tools->toolId);
    CHECK(rebar->ToolHitTest(Cvx::CPoint(child.left + ToolWidth + 4, child.top + 4), nullptr) ==
          -1);
}
