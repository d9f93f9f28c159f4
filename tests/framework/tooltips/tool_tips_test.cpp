#include <support/testing.h>

#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/tool_tip_ctrl.h>
#include <corvexwin/framework/tool_tips.h>
#include <corvexwin/framework/wnd.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Ryk;

namespace {

constexpr int FirstChild = 1;
constexpr int SecondChild = 2;
constexpr UINT ResourceTip = 100;

/// A tool-tip control that notes what is done to it, by the control id of the tool's window.
class CRecordingTip : public CToolTipCtrl {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const auto* tool = reinterpret_cast<const TOOLINFOW*>(lParam);
        switch (message) {
        case TTM_ACTIVATE:
            notes.push_back("activate " + std::to_string(wParam));
            break;
        case TTM_ADDTOOLW:
            notes.push_back("add " + Name(tool));
            break;
        case TTM_DELTOOLW:
            notes.push_back("delete " + Name(tool));
            break;
        case TTM_RELAYEVENT:
            notes.push_back("relay");
            break;
        case TTM_TRACKACTIVATE:
            notes.push_back("track");
            break;
        case TTM_TRACKPOSITION:
            notes.push_back("follow");
            break;
        default:
            break;
        }
        return CToolTipCtrl::WindowProc(message, wParam, lParam);
    }

    static std::string Name(const TOOLINFOW* tool)
    {
        const HWND window = reinterpret_cast<HWND>(tool->uId);
        if (window == tool->hwnd)
            return "self";
        return std::to_string(::GetDlgCtrlID(window));
    }

    std::vector<std::string> notes;
};

/// A window with tool tips and two buttons side by side.
class CTipWindow : public CWnd {
    YEX_RUNTIME_CLASS(CTipWindow, CWnd)

public:
    CTipWindow()
    {
        REQUIRE(CreateEx(0, nullptr, L"tips", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                         nullptr, nullptr));
        for (int id : {FirstChild, SecondChild})
            CreateWindowExW(0, L"BUTTON", L"button", WS_CHILD | WS_VISIBLE, 10 + (id - 1) * 120, 10,
                            100, 40, m_hWnd, reinterpret_cast<HMENU>(id), nullptr, nullptr);
        EnableToolTips();
    }
    ~CTipWindow() override { DestroyWindow(); }

    INT_PTR ToolHitTest(Cvx::CPoint point, TOOLINFOW* tool) const override
    {
        const INT_PTR hit = CWnd::ToolHitTest(point, tool);
        if (hit != -1 && tool)
            tool->uFlags |= extraFlags;
        return hit;
    }

    HWND Child(int id) const { return ::GetDlgItem(m_hWnd, id); }

    /// A message of that kind at the middle of the child, as the pump would see it.
    MSG MouseOver(int id, UINT message = WM_MOUSEMOVE) const
    {
        MSG made = {};
        made.hwnd = Child(id);
        made.message = message;
        RECT bounds;
        ::GetWindowRect(made.hwnd, &bounds);
        made.pt = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        POINT client = made.pt;
        ::ScreenToClient(made.hwnd, &client);
        made.lParam = MAKELPARAM(client.x, client.y);
        return made;
    }

    void Filter(MSG message) { PreTranslateMessage(&message); }

    UINT extraFlags = 0;
};

/// Starts each case with a recording control as the thread's, and nothing remembered.
class CTipFixture {
public:
    explicit CTipFixture(CTipWindow& window) : thread(*YexGetThreadState())
    {
        ForgetThreadTip();
        tip = new CRecordingTip;
        REQUIRE(tip->Create(window.GetParentOwner(), TTS_ALWAYSTIP));
        thread.m_pToolTip = tip;
        SetForegroundWindow(window.m_hWnd);
        SetActiveWindow(window.m_hWnd);
    }
    ~CTipFixture() { ForgetThreadTip(); }

    void ForgetThreadTip()
    {
        if (thread.m_pToolTip)
            thread.m_pToolTip->DestroyToolTipCtrl();
        thread.m_pToolTip = nullptr;
        thread.m_pLastHitWindow = nullptr;
        thread.m_nLastHitCode = -1;
        thread.m_lastTool = {};
    }

    /// The notes since the last call.
    std::vector<std::string> Notes() { return std::exchange(tip->notes, {}); }

    _YEX_THREAD_STATE& thread;
    CRecordingTip* tip;
};

using Notes = std::vector<std::string>;

} // namespace

TEST_CASE("moving from one child to another swaps their tools")
{
    CTipWindow window;
    CTipFixture fixture(window);

    window.Filter(window.MouseOver(FirstChild));
    CHECK(fixture.Notes() == Notes{"add self", "add 1", "activate 1", "relay"});
    CHECK(fixture.thread.m_nLastHitCode == FirstChild);
    CHECK(fixture.thread.m_pLastHitWindow == &window);

    window.Filter(window.MouseOver(FirstChild));
    CHECK(fixture.Notes() == Notes{"relay"});

    window.Filter(window.MouseOver(SecondChild));
    CHECK(fixture.Notes() == Notes{"add 2", "activate 1", "relay", "delete 1"});
    CHECK(fixture.tip->GetToolCount() == 2);

    // Over the window itself there is no tool.
    MSG between = window.MouseOver(FirstChild);
    between.hwnd = window.m_hWnd;
    between.pt.y += 100;
    window.Filter(between);
    CHECK(fixture.Notes() == Notes{"activate 0", "relay", "delete 2"});
    CHECK(fixture.thread.m_pLastHitWindow == nullptr);
    CHECK(fixture.tip->GetToolCount() == 1);
}

TEST_CASE("clicks and keys hide the tip, but not a tracking one")
{
    CTipWindow window;
    CTipFixture fixture(window);
    window.Filter(window.MouseOver(FirstChild));
    fixture.Notes();

    for (UINT message : {UINT(WM_LBUTTONDOWN), UINT(WM_RBUTTONDBLCLK), UINT(WM_KEYDOWN)}) {
        window.Filter(window.MouseOver(FirstChild, message));
        CHECK(fixture.Notes() == Notes{"activate 0"});
    }
    window.Filter(window.MouseOver(FirstChild, WM_PAINT));
    CHECK(fixture.Notes().empty());

    window.EnableToolTips(FALSE);
    window.EnableTrackingToolTips();
    fixture.Notes();
    window.Filter(window.MouseOver(FirstChild, WM_LBUTTONDOWN));
    CHECK(fixture.Notes().empty());
}

TEST_CASE("a tracking tip follows the mouse")
{
    CTipWindow window;
    window.EnableToolTips(FALSE);
    window.EnableTrackingToolTips();
    CTipFixture fixture(window);

    window.Filter(window.MouseOver(FirstChild));
    CHECK(fixture.Notes() == Notes{"add self", "add 1", "activate 1", "track", "relay"});
    TOOLINFOW tool = {};
    fixture.tip->PrepareToolInfo(&tool, &window, reinterpret_cast<UINT_PTR>(window.Child(1)));
    wchar_t text[INFOTIPSIZE] = {};
    tool.lpszText = text;
    REQUIRE(fixture.tip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    CHECK((tool.uFlags & TTF_TRACK) != 0);
    CHECK((tool.uFlags & ToolFlag::Library) == 0);

    window.Filter(window.MouseOver(FirstChild));
    CHECK(fixture.Notes() == Notes{"follow"});
}

TEST_CASE("a tip shows in an inactive window only when its tool asks for it")
{
    CTipWindow window;
    CTipWindow other;
    CTipFixture fixture(window);
    SetForegroundWindow(other.m_hWnd);
    SetActiveWindow(other.m_hWnd);
    REQUIRE_FALSE(window.IsTopParentActive());
    // Losing the activation has hidden the tip already.
    for (const std::string& note : fixture.Notes())
        CHECK(note == "activate 0");

    window.Filter(window.MouseOver(FirstChild));
    CHECK(fixture.Notes() == Notes{"add self", "add 1", "relay"});

    window.extraFlags = ToolFlag::ShowInactive;
    window.Filter(window.MouseOver(SecondChild));
    CHECK(fixture.Notes() == Notes{"add 2", "activate 1", "relay", "delete 1"});
    // The library's flags never reach the control.
    TOOLINFOW tool = {};
    tool.cbSize = ToolRecordBytes;
    REQUIRE(fixture.tip->EnumTools(1, &tool));
    CHECK((tool.uFlags & ToolFlag::Library) == 0);

    // Kept by that flag, the tip outlasts the window's deactivation; without it, it does not.
    window.SendMessage(WM_YEX_ACTIVATETOPLEVEL, WA_INACTIVE, 0);
    CHECK(fixture.Notes().empty());
    fixture.thread.m_lastTool.uFlags = 0;
    window.SendMessage(WM_YEX_ACTIVATETOPLEVEL, WA_INACTIVE, 0);
    CHECK(fixture.Notes() == Notes{"activate 0"});
}

TEST_CASE("disabling tool tips under the mouse cancels the tip and removes the window's tool")
{
    CTipWindow window;
    CTipFixture fixture(window);
    window.Filter(window.MouseOver(FirstChild));
    fixture.Notes();

    window.EnableToolTips(FALSE);
    CHECK(fixture.Notes() == Notes{"activate 0", "delete self"});
    // Once off, moves are not its business any more.
    window.Filter(window.MouseOver(SecondChild));
    CHECK(fixture.Notes().empty());
    CHECK(fixture.thread.m_pLastHitWindow == nullptr);
}

TEST_CASE("the control is made for the window's owner and made anew for another")
{
    CTipWindow window;
    CTipWindow other;
    CTipFixture fixture(window);
    fixture.ForgetThreadTip();

    window.Filter(window.MouseOver(FirstChild));
    CToolTipCtrl* made = fixture.thread.m_pToolTip;
    REQUIRE(made);
    CHECK(made->GetOwner() == &window);
    CHECK(made->GetToolCount() == 2);

    other.Filter(other.MouseOver(FirstChild));
    REQUIRE(fixture.thread.m_pToolTip);
    CHECK(fixture.thread.m_pToolTip->GetOwner() == &other);
}

TEST_CASE("a disabled child gets its tip through the window-from-point answer")
{
    CTipWindow window;
    CTipFixture fixture(window);
    ::EnableWindow(window.Child(SecondChild), FALSE);
    MSG over = window.MouseOver(SecondChild);
    CHECK(reinterpret_cast<HWND>(fixture.tip->SendMessage(TTM_WINDOWFROMPOINT, 0,
                                                          reinterpret_cast<LPARAM>(&over.pt))) ==
          window.Child(SecondChild));
    over = window.MouseOver(FirstChild);
    CHECK(reinterpret_cast<HWND>(fixture.tip->SendMessage(TTM_WINDOWFROMPOINT, 0,
                                                          reinterpret_cast<LPARAM>(&over.pt))) ==
          window.Child(FirstChild));
}

TEST_CASE("tools keep their texts, also long ones and those of resources")
{
    CTipWindow window;
    CTipFixture fixture(window);
    CToolTipCtrl& tip = *fixture.tip;
    CWnd* child = CWnd::FromHandle(window.Child(FirstChild));

    const std::wstring longText(300, L'x');
    {
        std::wstring passing = longText;
        REQUIRE(tip.AddTool(child, passing.c_str()));
        passing.assign(passing.size(), L'-');
    }
    CString text;
    tip.GetText(text, child);
    CHECK(std::wstring(text) == longText);

    struct WithText {
        TOOLINFOW tool;
        wchar_t text[ToolTextLength];
        wchar_t guard[4];
    } info = {};
    info.guard[0] = L'!';
    REQUIRE(tip.GetToolInfo(&info.tool, child));
    CHECK(info.tool.lpszText == info.text);
    CHECK(std::wstring(info.text) == std::wstring(ToolTextLength - 1, L'x'));
    CHECK(info.guard[0] == L'!');

    const RECT area = {1, 2, 3, 4};
    REQUIRE(tip.AddTool(&window, ResourceTip, &area, 7));
    tip.GetText(text, &window, 7);
    CHECK(text == L"A tip from the resources");
    tip.UpdateTipText(L"changed", &window, 7);
    tip.GetText(text, &window, 7);
    CHECK(text == L"changed");

    TOOLINFOW prepared;
    tip.PrepareToolInfo(&prepared, child, 0);
    CHECK(prepared.cbSize == ToolRecordBytes);
    CHECK(prepared.hwnd == window.m_hWnd);
    CHECK(prepared.uId == reinterpret_cast<UINT_PTR>(child->m_hWnd));
    CHECK(prepared.uFlags == TTF_IDISHWND);

    tip.DelTool(child);
    CHECK(tip.GetToolCount() == 1);
}

TEST_CASE("a thread's control goes with the thread")
{
    Test::RunOnThreads(1, [] {
        CTipWindow window;
        window.Filter(window.MouseOver(FirstChild));
        CHECK(YexGetThreadState()->m_pToolTip != nullptr);
    });
}

TEST_CASE("the control reads no more of a tool record than its size says")
{
    CTipWindow window;
    CTipFixture fixture(window);
    // A short record that ends where readable memory ends.
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const DWORD page = system.dwPageSize;
    auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, page * 2, MEM_COMMIT, PAGE_READWRITE));
    REQUIRE(pages);
    DWORD old = 0;
    REQUIRE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &old));
    auto* tool = reinterpret_cast<TOOLINFOW*>(pages + page - ToolRecordBytes);
    std::memset(tool, 0, ToolRecordBytes);
    tool->cbSize = ToolRecordBytes;
    tool->uFlags = TTF_IDISHWND;
    tool->hwnd = window.m_hWnd;
    tool->uId = reinterpret_cast<UINT_PTR>(window.Child(FirstChild));
    tool->lpszText = const_cast<wchar_t*>(L"short record");

    CHECK(fixture.tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(tool)));
    CString text;
    fixture.tip->GetText(text, CWnd::FromHandle(window.Child(FirstChild)));
    CHECK(text == L"short record");
    VirtualFree(pages, 0, MEM_RELEASE);
}
