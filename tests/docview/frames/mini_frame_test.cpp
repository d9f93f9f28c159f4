/*
 * Creates small floating frames and checks which part of the frame a point belongs to, how the
 * frame reacts to float status messages, and that deleting the object takes its window along. Hit
 * codes are asked for in two ways: through WM_NCHITTEST, as the system does for a live window, and
 * by a direct call to HitTestOwnFrame. The tested points are worked out from the window's actual
 * rectangle and the system's border metrics, so they follow the current settings.
 */
#include "frames_fixture.h"

#include <corvexwin/framework/private_messages.h>

using namespace Ryk;
using namespace Test;

namespace {

/// Lets a case ask the self-drawn frame's hit test, which the system's small captions replace.
class CTestMiniFrame : public CMiniFrameWnd {
public:
    using CMiniFrameWnd::HitTestOwnFrame;

    bool Make(DWORD style, CWnd* owner = nullptr)
    {
        return Create(nullptr, L"Tools", WS_POPUP | WS_VISIBLE | style,
                      Cvx::CRect(40, 40, 240, 140), owner);
    }
    // In screen coordinates, which WM_NCHITTEST expects too. Right and bottom lie just outside the
    // window, so its last pixel is at right - 1, bottom - 1.
    Cvx::CRect Window() const
    {
        Cvx::CRect window;
        GetWindowRect(&window);
        return window;
    }
    LRESULT HitAt(POINT point)
    {
        return SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    }
};

constexpr DWORD Captioned = WS_CAPTION | WS_SYSMENU;

} // namespace

TEST_CASE("with the system's small captions, the mini frame's styles change its hit codes")
{
    // The codes below hold for this setting, so the case stops here without it.
    REQUIRE(CMiniFrameWnd::HasSystemSmallCaptions());
    auto* edges = new CTestMiniFrame;
    REQUIRE(edges->Make(Captioned | MINIFRAME_4THICKFRAME));
    auto* moving = new CTestMiniFrame;
    REQUIRE(moving->Make(Captioned | MINIFRAME_THICKFRAME | MINIFRAME_MOVEFRAME));
    // The case does not name WS_THICKFRAME in its styles; it has to follow from the mini frame
    // style.
    CHECK((edges->GetStyle() & WS_THICKFRAME) != 0);
    CHECK((edges->GetExStyle() & WS_EX_TOOLWINDOW) != 0);
    CHECK((edges->GetExStyle() & WS_EX_CLIENTEDGE) == 0);

    const Cvx::CRect window = edges->Window();
    const LONG middleY = (window.top + window.bottom) / 2;
    struct Row {
        POINT point;
        LRESULT code;
    };
    // The corners answer as the plain top or bottom edge: the top left one gives HTTOP, not
    // HTTOPLEFT, so dragging it changes the height alone.
    const Row rows[] = {
        {{window.left, window.top}, HTTOP},
        {{window.right - 1, window.top}, HTTOP},
        {{window.left, window.bottom - 1}, HTBOTTOM},
        {{window.right - 1, window.bottom - 1}, HTBOTTOM},
        {{window.left, middleY}, HTLEFT},
    };
    for (const Row& row : rows) {
        CAPTURE(row.code);
        CHECK(edges->HitAt(row.point) == row.code);
    }
    const Cvx::CRect moved = moving->Window();
    // An edge and a corner both count as caption, so dragging them moves the window instead of
    // sizing it.
    CHECK(moving->HitAt({moved.left, (moved.top + moved.bottom) / 2}) == HTCAPTION);
    CHECK(moving->HitAt({moved.right - 1, moved.bottom - 1}) == HTCAPTION);
    edges->DestroyWindow();
    moving->DestroyWindow();
}

TEST_CASE("the self-drawn frame finds its borders, corners, caption and close box")
{
    auto* frame = new CTestMiniFrame;
    REQUIRE(frame->Make(Captioned | MINIFRAME_THICKFRAME));
    const Cvx::CRect window = frame->Window();
    const int cx = GetSystemMetrics(SM_CXFRAME);
    const int cy = GetSystemMetrics(SM_CYFRAME);
    const LONG middleX = (window.left + window.right) / 2;
    const LONG middleY = (window.top + window.bottom) / 2;
    // Just inside the borders, at the left end of the caption. For a window at (40, 40) with
    // borders of 4 pixels this is (45, 46).
    const POINT captionLeft = {window.left + cx + 1, window.top + cy + 2};

    struct Row {
        DWORD style;
        POINT point;
        LRESULT code;
    };
    // The same corner gives three answers: HTTOPLEFT with no extra style, HTTOP with four plain
    // edges and HTCAPTION with the moving frame. The last row lies 5 pixels to the right of the
    // window.
    const Row rows[] = {
        {0, {window.left, window.top}, HTTOPLEFT},
        {0, {middleX, window.top}, HTTOP},
        {0, {window.right - 1, window.bottom - 1}, HTBOTTOMRIGHT},
        {0, {window.left, middleY}, HTLEFT},
        {MINIFRAME_4THICKFRAME, {window.left, window.top}, HTTOP},
        {MINIFRAME_4THICKFRAME, {window.left, middleY}, HTLEFT},
        {MINIFRAME_MOVEFRAME, {window.left, window.top}, HTCAPTION},
        {0, captionLeft, HTSYSMENU},
        {0, {middleX, captionLeft.y}, HTCAPTION},
        {0, {middleX, middleY}, HTCLIENT},
        {0, {window.right + 5, middleY}, HTNOWHERE},
    };
    for (const Row& row : rows) {
        CAPTURE(row.code);
        // Both bits are removed before the row's own is added, so a row does not inherit the style
        // of the row before it.
        frame->ModifyStyle(MINIFRAME_4THICKFRAME | MINIFRAME_MOVEFRAME, row.style);
        CHECK(frame->HitTestOwnFrame(Cvx::CPoint(row.point)) == row.code);
    }
    // Without a system menu there is no box at this point, and the same pixel belongs to the
    // caption.
    frame->ModifyStyle(WS_SYSMENU, 0);
    CHECK(frame->HitTestOwnFrame(Cvx::CPoint(captionLeft)) == HTCAPTION);
    frame->DestroyWindow();
}

TEST_CASE("a mini frame follows the float status that its frame sends")
{
    CFramesApp application;
    auto* owner = new CTestFrame;
    REQUIRE(owner->LoadEditor());
    auto* synced = new CTestMiniFrame;
    REQUIRE(synced->Make(Captioned | MINIFRAME_SYNCACTIVE, owner));
    auto* plain = new CTestMiniFrame;
    REQUIRE(plain->Make(Captioned, owner));

    CHECK(synced->SendMessage(WM_YEX_FLOATSTATUS, 0x40) != 0);
    CHECK(plain->SendMessage(WM_YEX_FLOATSTATUS, 0x40) == 0);
    // One message can carry two changes: after this one the frame is both hidden and disabled, and
    // the next one undoes both.
    plain->SendMessage(WM_YEX_FLOATSTATUS, 0x02 | 0x20);
    CHECK_FALSE(plain->IsWindowVisible());
    CHECK_FALSE(plain->IsWindowEnabled());
    plain->SendMessage(WM_YEX_FLOATSTATUS, 0x01 | 0x10);
    CHECK(plain->IsWindowVisible());
    CHECK(plain->IsWindowEnabled());
    CHECK((synced->GetStyle() & MINIFRAME_SYNCACTIVE) != 0);

    // The owner's modal state reaches its floating windows too.
    owner->BeginModalState();
    CHECK_FALSE(synced->IsWindowEnabled());
    // Ends the state begun above; the floating frame is enabled again at once, without a message
    // from the case.
    owner->EndModalState();
    CHECK(synced->IsWindowEnabled());
    CHECK(synced->SendMessage(WM_YEX_QUERYCENTERWND) == reinterpret_cast<LRESULT>(owner->m_hWnd));
    // The floating frames go before their owner, because Windows destroys owned windows together
    // with the owner and these calls would then come too late.
    synced->DestroyWindow();
    plain->DestroyWindow();
    owner->DestroyWindow();
}

TEST_CASE("a mini frame object deleted with its window still there destroys the window once")
{
    auto* frame = new CTestMiniFrame;
    REQUIRE(frame->Make(Captioned));
    // Kept in a local, since the object can no longer be asked for its handle after the delete.
    const HWND window = frame->m_hWnd;
    delete frame;
    CHECK_FALSE(IsWindow(window));
}
