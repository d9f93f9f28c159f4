#include <support/apartments.h>
#include <support/com_rules.h>
#include <support/com_servers.h>
#include <support/import_patch.h>
#include <support/mouse_input.h>
#include <support/testing.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/scroll_view.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/drag_drop.h>
#include <corvexwin/resource_ids.h>

#include <string>
#include <vector>

using namespace Ryk;
using namespace Test;

namespace {

using Events = std::vector<std::string>;

constexpr CLIPFORMAT Dragged = CF_TEXT;
constexpr int LineHeight = 10;
constexpr DWORD Unhandled = static_cast<DWORD>(-1);

class CDropView : public CScrollView {
    YEX_RUNTIME_CLASS(CDropView, CScrollView)

public:
    void OnDraw(CDC* /*dc*/) override {}

    DWORD answer = DROPEFFECT_COPY;
    DWORD extendedAnswer = Unhandled;
    Events events;
    std::string dropped;

    DWORD OnDragEnter(COleDataReader* /*data*/, DWORD /*keys*/, Cvx::CPoint /*point*/) override
    {
        events.push_back("enter");
        return answer;
    }
    DWORD OnDragOver(COleDataReader* /*data*/, DWORD /*keys*/, Cvx::CPoint /*point*/) override
    {
        events.push_back("over");
        return answer;
    }
    void OnDragLeave() override { events.push_back("leave"); }
    DWORD OnDropEx(COleDataReader* /*data*/, DWORD /*effect*/, DWORD /*allowed*/,
                   Cvx::CPoint /*point*/) override
    {
        events.push_back("drop extended");
        return extendedAnswer;
    }
    BOOL OnDrop(COleDataReader* data, DWORD effect, Cvx::CPoint /*point*/) override
    {
        events.push_back("drop " + std::to_string(effect));
        if (HGLOBAL text = data->GetDataAsGlobal(Dragged)) {
            dropped = static_cast<const char*>(GlobalLock(text));
            GlobalUnlock(text);
            GlobalFree(text);
        }
        return TRUE;
    }
};

/// The tick count that the library reads while a case holds its clock.
DWORD heldTicks = 0;
constexpr DWORD HeldClockStart = 1000;

DWORD WINAPI HeldTickCount()
{
    return heldTicks;
}

/// A frame with a scrollable view that is a registered drop target, and data to drag.
struct CDropScene : OleApartment {
    CDropScene()
    {
        const Cvx::CRect rect(10, 10, 310, 210);
        REQUIRE(frame->Create(nullptr, L"Drops", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
        Cvx::CRect client;
        frame->GetClientRect(&client);
        YEX_CREATE_CONTEXT context;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, frame,
                             YEX_WND_FIRST_PANE, &context));
        view->SetScrollSizes(MM_TEXT, Cvx::CSize(300, 2000), Cvx::CSize(100, 100),
                             Cvx::CSize(LineHeight, LineHeight));
        REQUIRE(target.Register(view));

        HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 6);
        lstrcpyA(static_cast<char*>(GlobalLock(text)), "hello");
        GlobalUnlock(text);
        source->CacheGlobalData(Dragged, text);
    }
    ~CDropScene()
    {
        data->Release();
        frame->DestroyWindow();
    }

    POINTL Screen(int x, int y) const
    {
        POINT point{x, y};
        ClientToScreen(view->m_hWnd, &point);
        return {point.x, point.y};
    }

    CFrameWnd* frame = new CFrameWnd;
    CDropView* view = new CDropView;
    COleDropTarget target;
    IDropTarget* drop = &target.m_xDropTarget;
    COleDataSource* source = new COleDataSource;
    IDataObject* data = &source->m_xDataObject;
};

} // namespace

TEST_CASE("the view's effect is fitted to what the source allows, and its drop reads the data")
{
    CDropScene scene;
    struct Case {
        DWORD answer;
        DWORD allowed;
        DWORD effect;
    };
    const Case cases[] = {
        {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {DROPEFFECT_COPY, DROPEFFECT_LINK, DROPEFFECT_LINK},
        {DROPEFFECT_MOVE, DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_COPY},
        {DROPEFFECT_MOVE, DROPEFFECT_LINK, DROPEFFECT_LINK},
        {DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {DROPEFFECT_LINK, DROPEFFECT_COPY, DROPEFFECT_NONE},
        {DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_MOVE, DROPEFFECT_NONE},
    };
    const POINTL middle = scene.Screen(100, 100);
    for (const Case& each : cases) {
        INFO("answer " << each.answer << ", allowed " << each.allowed);
        scene.view->answer = each.answer;
        DWORD effect = each.allowed;
        CHECK(scene.drop->DragEnter(scene.data, 0, middle, &effect) == S_OK);
        CHECK(effect == each.effect);
        effect = each.allowed;
        CHECK(scene.drop->DragOver(0, middle, &effect) == S_OK);
        CHECK(effect == each.effect);
        CHECK(scene.drop->DragLeave() == S_OK);
    }
    CHECK(scene.view->events.size() == 3 * std::size(cases));

    scene.view->events.clear();
    scene.view->answer = DROPEFFECT_COPY;
    DWORD effect = DROPEFFECT_MOVE;
    CHECK(scene.drop->DragEnter(scene.data, 0, middle, &effect) == S_OK);
    effect = DROPEFFECT_MOVE;
    CHECK(scene.drop->Drop(scene.data, 0, middle, &effect) == S_OK);
    CHECK(effect == DROPEFFECT_MOVE);
    CHECK(scene.view->events == Events{"enter", "over", "drop extended", "drop 2"});
    CHECK(scene.view->dropped == "hello");
}

TEST_CASE("a drop that nobody takes is a leave, and an extended answer stands")
{
    CDropScene scene;
    const POINTL middle = scene.Screen(100, 100);
    scene.view->answer = DROPEFFECT_NONE;
    DWORD effect = DROPEFFECT_COPY;
    CHECK(scene.drop->Drop(scene.data, 0, middle, &effect) == S_OK);
    CHECK(effect == DROPEFFECT_NONE);
    CHECK(scene.view->events == Events{"over", "drop extended", "leave"});

    scene.view->events.clear();
    scene.view->extendedAnswer = DROPEFFECT_LINK;
    effect = DROPEFFECT_COPY;
    CHECK(scene.drop->Drop(scene.data, 0, middle, &effect) == S_OK);
    CHECK(effect == DROPEFFECT_LINK);
    CHECK(scene.view->events == Events{"over", "drop extended"});
}

TEST_CASE("resting in the band at the top scrolls the view up, a line every interval")
{
    CDropScene scene;
    scene.view->ScrollToPosition(Cvx::CPoint(0, 100));
    const POINTL band = scene.Screen(100, 5);
    const DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    const ImportPatch clock("kernel32.dll", "GetTickCount", HeldTickCount);
    heldTicks = HeldClockStart;

    DWORD effect = allowed;
    CHECK(scene.drop->DragEnter(scene.data, MK_CONTROL, band, &effect) == S_OK);
    CHECK(effect == (DROPEFFECT_SCROLL | DROPEFFECT_COPY));
    // The view takes its feedback away when the cursor enters the band.
    CHECK(scene.view->events == Events{"leave"});
    CHECK(scene.view->GetScrollPosition().y == 100);

    heldTicks += COleDropTarget::DragScrollDelay();
    effect = allowed;
    CHECK(scene.drop->DragOver(0, band, &effect) == S_OK);
    CHECK(scene.view->GetScrollPosition().y == 100);
    ++heldTicks;
    effect = allowed;
    CHECK(scene.drop->DragOver(0, band, &effect) == S_OK);
    CHECK(effect == (DROPEFFECT_SCROLL | DROPEFFECT_MOVE));
    CHECK(scene.view->GetScrollPosition().y == 100 - LineHeight);
    heldTicks += COleDropTarget::DragScrollInterval();
    effect = allowed;
    CHECK(scene.drop->DragOver(0, band, &effect) == S_OK);
    CHECK(scene.view->GetScrollPosition().y == 100 - LineHeight);
    ++heldTicks;
    effect = allowed;
    CHECK(scene.drop->DragOver(0, band, &effect) == S_OK);
    CHECK(scene.view->GetScrollPosition().y == 100 - 2 * LineHeight);

    // Leaving the band gives the view its feedback back.
    scene.view->events.clear();
    effect = allowed;
    CHECK(scene.drop->DragOver(0, scene.Screen(100, 100), &effect) == S_OK);
    CHECK(effect == DROPEFFECT_COPY);
    CHECK(scene.view->events == Events{"enter", "over"});
    CHECK(scene.drop->DragLeave() == S_OK);
}

TEST_CASE("a window that is not a view accepts nothing")
{
    CDropScene scene;
    COleDropTarget frameTarget;
    REQUIRE(frameTarget.Register(scene.frame));
    DWORD effect = DROPEFFECT_COPY;
    CHECK(frameTarget.m_xDropTarget.DragEnter(scene.data, 0, scene.Screen(0, 0), &effect) == S_OK);
    CHECK(effect == DROPEFFECT_NONE);
    effect = DROPEFFECT_COPY;
    CHECK(frameTarget.m_xDropTarget.Drop(scene.data, 0, scene.Screen(0, 0), &effect) == S_OK);
    CHECK(effect == DROPEFFECT_NONE);
    frameTarget.Revoke();
    CHECK(frameTarget.GetWindow() == nullptr);
}

TEST_CASE("registering locks the target, and the window's end revokes it")
{
    CDropScene scene;
    CHECK(ReferenceCount(scene.drop) > 1);
    CheckComRules(scene.drop, {{IID_IDropTarget}, {IID_IDropSource, IID_IDataObject}});

    COleDropTarget refused;
    CWnd notAWindow;
    CHECK_FALSE(refused.Register(&notAWindow));
    CHECK(ReferenceCount(&refused.m_xDropTarget) == 1);
    CHECK(refused.GetWindow() == nullptr);

    // The registration is the view's until its window goes.
    IDropTarget* registered = scene.drop;
    CHECK(RegisterDragDrop(scene.view->m_hWnd, registered) == DRAGDROP_E_ALREADYREGISTERED);
    scene.view->DestroyWindow();
    CHECK(scene.target.GetWindow() == nullptr);
    CHECK(ReferenceCount(scene.drop) == 1);
}

TEST_CASE("a drop source goes on while its button is down, and drops once the drag started")
{
    COleDropSource source;
    CheckComRules(&source.m_xDropSource, {{IID_IDropSource}, {IID_IDropTarget}});
    IDropSource* com = &source.m_xDropSource;
    source.m_nDropButtons = MK_LBUTTON;
    source.m_nCancelButtons = MK_RBUTTON;

    source.m_bDragStarted = TRUE;
    CHECK(com->QueryContinueDrag(FALSE, MK_LBUTTON) == S_OK);
    CHECK(com->GiveFeedback(DROPEFFECT_COPY) == DRAGDROP_S_USEDEFAULTCURSORS);
    CHECK(com->QueryContinueDrag(FALSE, 0) == DRAGDROP_S_DROP);
    CHECK(com->QueryContinueDrag(FALSE, MK_LBUTTON | MK_RBUTTON) == DRAGDROP_S_CANCEL);
    CHECK_FALSE(source.m_bDragStarted);
    CHECK(com->GiveFeedback(DROPEFFECT_COPY) == S_OK);
    CHECK(com->QueryContinueDrag(FALSE, 0) == DRAGDROP_S_CANCEL);
    source.m_bDragStarted = TRUE;
    CHECK(com->QueryContinueDrag(TRUE, MK_LBUTTON) == DRAGDROP_S_CANCEL);
}

TEST_CASE("a press becomes a drag when held past the delay, but not when it is let go")
{
    CDropScene scene;
    COleDropSource source;
    // The desktop may report the cursor anywhere while the frame settles, so the start rectangle
    // holds the whole screen: only the delay can start this drag.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    source.m_rectStart = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};

    PostThreadMessageW(GetCurrentThreadId(), WM_LBUTTONUP, 0, 0);
    CHECK_FALSE(source.WaitForDragStart(scene.frame));
    CHECK(GetCapture() == nullptr);

    const DWORD start = GetTickCount();
    CHECK(source.WaitForDragStart(scene.frame));
    CHECK(GetTickCount() - start >= COleDropSource::DragDelay());
    CHECK(COleDropSource::DragDelay() == 200);
    CHECK(COleDropSource::DragMinDist() == 2);

    // A drag that has already started is not waited for: the release stays in the queue.
    source.m_bDragStarted = TRUE;
    PostThreadMessageW(GetCurrentThreadId(), WM_LBUTTONUP, 0, 0);
    CHECK(source.WaitForDragStart(scene.frame));
    MSG release{};
    CHECK(PeekMessageW(&release, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE));
}

TEST_CASE("a drag from an all-zero rectangle starts at once and drops where the cursor is")
{
    ParkCursor();
    CDropScene scene;
    const POINTL over = scene.Screen(150, 100);
    SetCursorPos(over.x, over.y);
    scene.view->answer = DROPEFFECT_COPY;
    const RECT atOnce{};
    const DWORD effect = scene.source->DoDragDrop(DROPEFFECT_COPY, &atOnce);
    CHECK(effect == DROPEFFECT_COPY);
    CHECK(scene.view->dropped == "hello");
}

TEST_CASE("the drag settings and the in-place border width come from win.ini")
{
    CHECK(RunTestProgram(L"drag_settings.exe", L"").output ==
          "distance 2, wait 200, inset 11, delay 50, interval 50, border 4");
    const wchar_t* const keys[] = {L"DragMinDist",        L"DragDelay",
                                   L"DragScrollInset",    L"DragScrollDelay",
                                   L"DragScrollInterval", L"oleinplaceborderwidth"};
    const wchar_t* const values[] = {L"5", L"300", L"17", L"120", L"33", L"6"};
    const auto restore = CScopeExit([&] {
        for (const wchar_t* key : keys)
            WriteProfileStringW(L"windows", key, nullptr);
    });
    for (size_t index = 0; index < std::size(keys); ++index)
        REQUIRE(WriteProfileStringW(L"windows", keys[index], values[index]));
    CHECK(RunTestProgram(L"drag_settings.exe", L"").output ==
          "distance 5, wait 300, inset 17, delay 120, interval 33, border 6");
}
