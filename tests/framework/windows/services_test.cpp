/*
 * Tests the services that a window offers beyond dispatch: filling controls from dialog data,
 * centring, scroll limits, laying out bars, changing styles, colouring controls, modal loops and
 * tool hits. Most cases build a popup parent that lives as long as the case, add children with
 * known control ids, call one service on the parent or child, and then read back rectangles,
 * styles or logged events. The list and bar classes stand in the path of the messages that the
 * services send, and their answers steer the outcome.
 */
#include "windows_fixture.h"

using namespace Ryk;

namespace {

constexpr UINT IdList = 300;
constexpr UINT IdBar = 301;
constexpr UINT IdLeftover = 302;

/// A list that refuses the text "bad" and notes the other ones and the initial update.
class CFussyList : public CWnd {
    YEX_RUNTIME_CLASS(CFussyList, CWnd)
    YEX_HANDLES_MESSAGES

public:
    Test::Events events;

private:
    LRESULT OnAddString(WPARAM /*wParam*/, LPARAM lParam)
    {
        // The system gives a wide window the text converted.
        const std::string text = Test::ToUtf8(reinterpret_cast<const wchar_t*>(lParam));
        if (text == "bad")
            return LB_ERR;
        // Reached only by accepted texts, so a refused one leaves no trace in the log.
        events.push_back(text);
        return 0;
    }
    // Comes after the records have been applied. Its absence from the log shows that the walk was
    // broken off.
    void OnInitialUpdate() { events.push_back("initial update"); }
};

YEX_MESSAGE_MAP(CFussyList, On::Message<&CFussyList::OnAddString>(LB_ADDSTRING),
                On::InitialUpdate<&CFussyList::OnInitialUpdate>())

/// A bar that takes a strip of 10 pixels at the top.
class CStripBar : public CWnd {
    YEX_RUNTIME_CLASS(CStripBar, CWnd)
    YEX_HANDLES_MESSAGES

    LRESULT OnSizeParent(WPARAM /*wParam*/, LPARAM lParam)
    {
        // The caller reads the changes back through this pointer. Lowering the top leaves the
        // remaining space below the strip, and m_taken adds up what was used.
        auto* layout = reinterpret_cast<YEX_BAR_LAYOUT*>(lParam);
        layout->m_remaining.top += 10;
        layout->m_taken.cy += 10;
        return 0;
    }
};

YEX_MESSAGE_MAP(CStripBar, On::Message<&CStripBar::OnSizeParent>(WM_YEX_SIZEPARENT))

/// Dialog-initialisation data: records, each with its text, and the end.
Test::Bytes DialogInit(const std::vector<std::pair<WORD, std::string>>& texts)
{
    Test::Bytes data;
    // Appends raw bytes, so that records and texts of different types follow one another in a
    // single block.
    const auto append = [&](const void* bytes, std::size_t count) {
        const auto* first = static_cast<const BYTE*>(bytes);
        data.insert(data.end(), first, first + count);
    };
    for (const auto& [message, text] : texts) {
        // The length counts the closing null as well: "one" is stored with length 4.
        const YEX_DLGINIT_ENTRY record{IdList, message, static_cast<DWORD>(text.size() + 1)};
        append(&record, sizeof(record));
        append(text.c_str(), text.size() + 1);
    }
    // A zero id where the next record would begin marks the end of the data.
    const WORD end = 0;
    append(&end, sizeof(end));
    return data;
}

struct CParent : Test::CRecordingWnd {
    // The base is built before events exists, so it can only bind the reference at that point. The
    // window is created in the body, once the log can take entries.
    CParent() : CRecordingWnd(events) { REQUIRE(CreatePlain(WS_POPUP)); }
    // Runs before events is destroyed, so messages sent while the window goes down still have a
    // log to write to.
    ~CParent() override { DestroyWindow(); }
    Test::Events events;
};

Cvx::CRect RectInParent(const CWnd& child)
{
    Cvx::CRect rect;
    child.GetWindowRect(&rect);
    // A null source means screen coordinates. The rectangle is converted as its two corner points,
    // hence the 2.
    MapWindowPoints(nullptr, ::GetParent(child.m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

TEST_CASE("dialog-initialisation data fills the controls and stops at the first refusal")
{
    CParent parent;
    CFussyList list;
    REQUIRE(list.CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                          reinterpret_cast<HMENU>(IdList)));

    // The list has an entry for LB_ADDSTRING only, yet it logs "two" as well, so the number 0x0401
    // must be translated before the text is sent.
    CHECK(parent.ExecuteDlgInit(DialogInit({{LB_ADDSTRING, "one"}, {0x0401, "two"}}).data()));
    CHECK(list.events == Test::Events{"one", "two", "initial update"});

    list.events.clear();
    CHECK_FALSE(parent.ExecuteDlgInit(
        DialogInit({{LB_ADDSTRING, "three"}, {LB_ADDSTRING, "bad"}, {LB_ADDSTRING, "four"}})
            .data()));
    // "bad" stops the walk: "four" is never sent, and the children get no initial update.
    CHECK(list.events == Test::Events{"three"});

    // Without data there is nothing to fill, but the children are told all the same.
    list.events.clear();
    // The cast picks the overload that takes data. A bare nullptr would fit the resource name too.
    CHECK(parent.ExecuteDlgInit(static_cast<const void*>(nullptr)));
    // A resource that does not exist counts as nothing to do, not as a failure.
    CHECK(parent.ExecuteDlgInit(L"NoSuchResource"));
    CHECK(list.events == Test::Events{"initial update", "initial update"});
}

TEST_CASE("a dialog-initialisation resource is walked no further than it reaches")
{
    struct Case {
        const wchar_t* resource;
        BOOL applied;
        Test::Events events;
    };
    const Case cases[] = {
        // A text may end at the closing zero id, and the resource may end without one.
        {L"WHOLE_INIT", TRUE, {"one", "two", "initial update"}},
        {L"UNCLOSED_INIT", TRUE, {"one", "initial update"}},
        // Data, a record or a text that reaches past the end is damage.
        {L"LONG_INIT", FALSE, {"one"}},
        {L"CUT_INIT", FALSE, {"one"}},
        {L"UNENDED_INIT", FALSE, {}},
    };
    for (const Case& walk : cases) {
        CAPTURE(Test::ToUtf8(walk.resource));
        // A new parent and list for each resource, so that no events carry over from the case
        // before.
        CParent parent;
        CFussyList list;
        REQUIRE(list.CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                              reinterpret_cast<HMENU>(IdList)));
        // Texts that precede the damage have already been delivered, which is why LONG_INIT and
        // CUT_INIT fail and still log "one".
        CHECK(parent.ExecuteDlgInit(walk.resource) == walk.applied);
        CHECK(list.events == walk.events);
    }
}

TEST_CASE("a window wider than the area is centred with its left edge inside the area")
{
    CParent parent;
    parent.SetWindowPos(nullptr, 0, 0, 1000, 400, SWP_NOZORDER | SWP_NOMOVE);
    // Without caption and sizing frame the client area can use that space. SWP_FRAMECHANGED makes
    // the system work out the frame again.
    parent.ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    Cvx::CRect client;
    parent.GetClientRect(&client);
    const int width = client.right;

    // Centred on x = 900 of a 1000-wide area, 1100 wide.
    CWnd centre;
    centre.Attach(Test::MakeForeignWindow(parent.m_hWnd, WS_CHILD));
    // For a client width of 1000 this window spans 850 to 950, so its middle is at 900.
    centre.SetWindowPos(nullptr, width - 150, 0, 100, 100, SWP_NOZORDER);
    CWnd wide;
    wide.Attach(Test::MakeForeignWindow(parent.m_hWnd, WS_CHILD));
    wide.SetWindowPos(nullptr, 0, 0, width + 100, 50, SWP_NOZORDER);
    // Centring alone would span 350 to 1450. Pulling that back to the right edge would put the
    // left at -100, so the left edge has the last word and becomes 0.
    wide.CenterWindow(&centre);
    CHECK(RectInParent(wide).left == 0);

    // A narrow one stays within the right edge.
    CWnd narrow;
    narrow.Attach(Test::MakeForeignWindow(parent.m_hWnd, WS_CHILD));
    narrow.SetWindowPos(nullptr, 0, 0, 200, 50, SWP_NOZORDER);
    // 200 wide around 900 gives 800 to 1000, which ends exactly at the right edge.
    narrow.CenterWindow(&centre);
    CHECK(RectInParent(narrow).right == width);
    // With no window named, the parent is the reference: 500 - 100 puts the left edge at 400.
    narrow.CenterWindow();
    CHECK(RectInParent(narrow).left == width / 2 - 100);
}

TEST_CASE("the scroll limit is the last position that a page can start at")
{
    CParent window;
    window.ModifyStyle(0, WS_HSCROLL, SWP_FRAMECHANGED);
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = 100;
    info.nPage = 10;
    CHECK(window.SetScrollInfo(SB_HORZ, &info));
    // A page of 10 that starts at 91 covers 91 to 100, so the limit is 100 - (10 - 1).
    CHECK(window.GetScrollLimit(SB_HORZ) == 91);

    info.nPage = 0;
    window.SetScrollInfo(SB_HORZ, &info);
    // A page of 0 must not be put through the same sum, which would give 101.
    CHECK(window.GetScrollLimit(SB_HORZ) == 100);
}

TEST_CASE("bars take their space, and the leftover window gets the rest")
{
    CParent parent;
    CStripBar bar;
    REQUIRE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                         reinterpret_cast<HMENU>(IdBar)));
    CWnd leftover;
    leftover.Attach(Test::MakeForeignWindow(parent.m_hWnd, WS_CHILD));
    leftover.SetDlgCtrlID(IdLeftover);
    Cvx::CRect client;
    parent.GetClientRect(&client);

    Cvx::CRect measured;
    // Query only measures. The bar adds to the height alone, so the result is 10 high and 0 wide,
    // and the leftover window keeps its place.
    parent.RepositionBars(IdBar, IdBar, IdLeftover, RepositionMode::Query, &measured, nullptr,
                          FALSE);
    CHECK(measured == Cvx::CRect(0, 0, 0, 10));
    CHECK(RectInParent(leftover) == Cvx::CRect(0, 0, 100, 100));

    // The default mode does move windows: the leftover one now begins at 10, below the strip, and
    // fills the client area.
    parent.RepositionBars(IdBar, IdBar, IdLeftover);
    CHECK(RectInParent(leftover) == Cvx::CRect(0, 10, client.right, client.bottom));
}

TEST_CASE("styles change only when they differ")
{
    CParent window;
    // The popup style is already set, so nothing changes and the result is false.
    CHECK_FALSE(window.ModifyStyle(0, WS_POPUP));
    CHECK(window.ModifyStyle(0, WS_BORDER));
    CHECK((window.GetStyle() & WS_BORDER) != 0);
    CHECK(window.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    CHECK((window.GetExStyle() & WS_EX_TOOLWINDOW) != 0);
}

TEST_CASE("control colours are set for the kinds of control that take a background")
{
    HDC dc = CreateCompatibleDC(nullptr);
    const COLORREF background = RGB(1, 2, 3);
    HBRUSH brush = CreateSolidBrush(background);
    const COLORREF text = RGB(4, 5, 6);
    for (UINT type : {CTLCOLOR_MSGBOX, CTLCOLOR_EDIT, CTLCOLOR_SCROLLBAR, CTLCOLOR_LISTBOX})
        CHECK_FALSE(YexSetControlColors(dc, nullptr, type, brush, text));
    // A valid control kind is not enough: without a DC or a brush the call is refused.
    CHECK_FALSE(YexSetControlColors(nullptr, nullptr, CTLCOLOR_STATIC, brush, text));
    CHECK_FALSE(YexSetControlColors(dc, nullptr, CTLCOLOR_STATIC, nullptr, text));

    CHECK(YexSetControlColors(dc, nullptr, CTLCOLOR_STATIC, brush, text));
    // The background colour is not passed in, so it has to be read from the brush.
    CHECK(GetBkColor(dc) == background);
    CHECK(GetTextColor(dc) == text);
    // CLR_INVALID asks for no particular text colour, and the system's window text colour is used.
    CHECK(YexSetControlColors(dc, nullptr, CTLCOLOR_DLG, brush, CLR_INVALID));
    CHECK(GetTextColor(dc) == GetSysColor(COLOR_WINDOWTEXT));
    DeleteObject(brush);
    DeleteDC(dc);
}

TEST_CASE("ending a modal loop before it runs only stores the result")
{
    CParent window;
    window.EndModalLoop(5);
    CHECK_FALSE(window.ContinueModal());
    MSG message;
    // With both limits 0, PeekMessageW does not filter by number, so this shows that no message of
    // any kind is waiting for the window.
    CHECK_FALSE(PeekMessageW(&message, window.m_hWnd, WM_NULL, WM_NULL, PM_NOREMOVE));
}

namespace {

// The filter is a plain function pointer, so what it sees has to be passed out through this
// variable.
CWnd* filteredWindow = nullptr;

void RecordFilteredWindow(MSG* /*message*/, CWnd* window)
{
    filteredWindow = window;
}

} // namespace

TEST_CASE("the tool under a point is its child, and the module's filter sees messages first")
{
    CParent parent;
    CWnd child;
    child.Attach(Test::MakeForeignWindow(parent.m_hWnd, WS_CHILD | WS_VISIBLE));
    child.SetWindowPos(nullptr, 0, 0, 20, 20, SWP_NOZORDER);
    child.SetDlgCtrlID(5);

    TOOLINFOW tool{};
    tool.cbSize = 40;
    CHECK(parent.ToolHitTest(Cvx::CPoint(5, 5), &tool) == 5);
    CHECK(tool.hwnd == parent.m_hWnd);
    // The tool is identified by the child's handle, which TTF_IDISHWND announces, while the return
    // value is the child's control id.
    CHECK(tool.uId == reinterpret_cast<UINT_PTR>(child.m_hWnd));
    CHECK(tool.uFlags == (TTF_IDISHWND | 0x80000002));
    // The point lies outside the 20 by 20 child, so there is no tool. A caller that wants only the
    // answer may pass null.
    CHECK(parent.ToolHitTest(Cvx::CPoint(50, 50), nullptr) == -1);

    MSG message{};
    YEX_MODULE_STATE* module = parent.GetModuleState();
    // The filter belongs to the module state, which outlives this case, so the old value has to
    // return when the scope ends.
    const CScopedValue filter(module->m_pfnToolTipFilter, RecordFilteredWindow);
    CHECK_FALSE(parent.PreTranslateMessage(&message));
    CHECK(filteredWindow == &parent);
}
