/*
 * Checks the geometry, hit tests, cursors and drawing of CRectTracker, and above all its mouse
 * tracking. Track runs a message loop of its own and returns only when the drag ends, so the tests
 * post a whole script of moves, keys and releases first and let that loop read it. Derived
 * trackers record the callbacks made on the way. Expected rectangles are in client coordinates,
 * and most follow from Square and the distance between the press and the edge it grabs.
 */
#include <support/mouse_input.h>
#include <support/testing.h>

#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/rect_tracker.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

/// A shown top-level window to track in.
class CTrackingWindow : public CWnd {
    YEX_RUNTIME_CLASS(CTrackingWindow, CWnd)

public:
    CTrackingWindow()
    {
        REQUIRE(CreateEx(0, nullptr, L"tracker", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 300, 240,
                         nullptr, nullptr));
    }
    // Destroyed here rather than left to the base destructor, so that the last messages still
    // reach the WindowProc of this class.
    ~CTrackingWindow() override { DestroyWindow(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The capture test posts WM_APP, so the capture is dropped from within Track while its
        // loop dispatches the message.
        if (message == WM_APP)
            ReleaseCapture();
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

/// A tracker that notes each step of tracking.
class CNotingTracker : public CRectTracker {
public:
    using CRectTracker::CRectTracker;

    // The argument is the rectangle before the change, so the list runs one step behind m_rect and
    // its first entry is the starting rectangle.
    void OnChangedRect(const RECT& old) override { steps.push_back(Cvx::CRect(old)); }

    std::vector<Cvx::CRect> steps;
};

/// Posts the input, then an Escape in case tracking is still running, and tracks.
template <class Run>
BOOL TrackWith(HWND window, const std::vector<MSG>& input, Run&& run)
{
    // Posted and not sent: the messages must wait in the queue, in order, until the loop inside
    // run() fetches them.
    for (const MSG& message : input)
        PostMessageW(window, message.message, message.wParam, message.lParam);
    // If the script fails to end the drag, this makes Track return FALSE and the test fail, where
    // otherwise it would hang.
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    const BOOL result = run();
    // When the script did end the drag, the extra Escape is still queued. Left there, it would
    // cancel the next drag on the same window.
    Test::PumpPending();
    return result;
}

MSG Mouse(UINT message, int x, int y)
{
    MSG made = {};
    made.message = message;
    // Moves report the left button as held, as in a real drag; a release reports it as up.
    made.wParam = message == WM_MOUSEMOVE ? MK_LBUTTON : 0;
    made.lParam = MAKELPARAM(x, y);
    return made;
}

MSG Key(UINT key)
{
    MSG made = {};
    made.message = WM_KEYDOWN;
    made.wParam = key;
    return made;
}

constexpr UINT Resizing = TrackerStyle::SolidLine | TrackerStyle::ResizeInside;
const RECT Square = {10, 10, 50, 50};

} // namespace

TEST_CASE("the tracker measures its handles from the border width")
{
    const CRectTracker tracker(&Square, Resizing);
    CHECK(tracker.m_nHandleSize == 4);
    // The minimum equals two handles of 4 pixels in each direction. The inversion test below
    // depends on this 8.
    CHECK(tracker.m_sizeMin == Cvx::CSize(8, 8));

    Cvx::CRect handle;
    tracker.GetHandleRect(TrackerHit::BottomRight, &handle);
    // The handle is 4 pixels wide and reaches one pixel beyond the corner at 50, hence 47 to 51.
    // The top one is centred on x = (10 + 50) / 2 = 30, hence 28 to 32.
    CHECK(handle == Cvx::CRect(47, 47, 51, 51));
    tracker.GetHandleRect(TrackerHit::Top, &handle);
    CHECK(handle == Cvx::CRect(28, 9, 32, 13));

    Cvx::CRect trueRect;
    tracker.GetTrueRect(&trueRect);
    // One pixel is added on each side, exactly as far as the inside handles reach.
    CHECK(trueRect == Cvx::CRect(9, 9, 51, 51));

    const RECT outside = {10, 10, 50, 50};
    const CRectTracker outer(&outside, TrackerStyle::ResizeOutside | TrackerStyle::HatchedBorder);
    outer.GetTrueRect(&trueRect);
    // Outside handles push the bounds out by 3 pixels, 10 - 3 = 7. A handle from 7 to 11 therefore
    // still overlaps the rectangle by one pixel.
    CHECK(trueRect == Cvx::CRect(7, 7, 53, 53));
    outer.GetHandleRect(TrackerHit::TopLeft, &handle);
    CHECK(handle == Cvx::CRect(7, 7, 11, 11));
}

TEST_CASE("middle handles need room beyond three handles")
{
    struct Case {
        RECT rect;
        UINT mask;
    };
    // The corners are the low four bits. A wide enough rectangle adds 0x50, the middle handles of
    // top and bottom; a high enough one adds 0xA0, those of the sides. With 4-pixel handles 17 is
    // enough and 16 is not. The rectangle from 17 to 0 shows that the size counts without its
    // sign.
    const Case cases[] = {
        {{0, 0, 10, 10}, 0x0F}, {{0, 0, 17, 10}, 0x5F}, {{0, 0, 10, 17}, 0xAF},
        {{0, 0, 17, 17}, 0xFF}, {{17, 0, 0, 10}, 0x5F}, {{0, 0, 16, 16}, 0x0F},
    };
    for (const Case& each : cases) {
        const CRectTracker tracker(&each.rect, Resizing);
        CHECK(tracker.GetHandleMask() == each.mask);
    }

    // A small rectangle gets handles of half its size.
    const RECT small = {0, 0, 6, 20};
    const CRectTracker tracker(&small, Resizing);
    // The shorter side decides: 6 / 2 = 3 is less than the usual 4, and the height of 20 plays no
    // part.
    CHECK(tracker.GetHandleSize() == 3);
}

TEST_CASE("hit tests find handles, the inside and the outside")
{
    const CRectTracker tracker(&Square, Resizing);
    CHECK(tracker.HitTest({48, 48}) == TrackerHit::BottomRight);
    CHECK(tracker.HitTest({11, 48}) == TrackerHit::BottomLeft);
    CHECK(tracker.HitTest({30, 30}) == TrackerHit::Middle);
    CHECK(tracker.HitTest({60, 30}) == TrackerHit::Nothing);
    CHECK(tracker.HitTest({9, 30}) == TrackerHit::Left);
    // x = 9 lies left of the stored rectangle but within its true bounds, which begin at 9. The
    // left handle covers only y from 28 to 32, so this point counts as the middle.
    CHECK(tracker.HitTest({9, 20}) == TrackerHit::Middle);

    // Without a resize style there are no handles, so even the corners mean a move.
    const CRectTracker plain(&Square, TrackerStyle::SolidLine);
    CHECK(plain.HitTest({11, 11}) == TrackerHit::Middle);
    CHECK(plain.HitTest({49, 49}) == TrackerHit::Middle);
    CHECK(plain.HitTest({52, 49}) == TrackerHit::Nothing);

    // Turned over in x, the stored right side is drawn on the left.
    const RECT inverted = {50, 10, 10, 50};
    const CRectTracker turned(&inverted, Resizing);
    const int hit = turned.HitTestHandles({11, 48});
    // The raw hit names the stored side: right is 10 here, so the point near x = 10 is on the
    // right edge. NormalizeHit turns that into what the user sees, which is the side that picks a
    // fitting cursor.
    CHECK(hit == TrackerHit::BottomRight);
    CHECK(turned.NormalizeHit(hit) == TrackerHit::BottomLeft);
    CHECK(turned.NormalizeHit(TrackerHit::Middle) == TrackerHit::Middle);
}

TEST_CASE("dragging the bottom-right handle resizes, and Escape cancels")
{
    CTrackingWindow window;
    CNotingTracker tracker(&Square, Resizing);
    const BOOL changed = TrackWith(
        window.m_hWnd,
        {Mouse(WM_MOUSEMOVE, 58, 50), Mouse(WM_MOUSEMOVE, 68, 53), Mouse(WM_LBUTTONUP, 68, 53)},
        [&] {
            // The press at 48 is 2 pixels short of the corner at 50, and that distance is kept
            // throughout: a move to (58, 50) puts the corner at (60, 52), one to (68, 53) at (70,
            // 55).
            return tracker.Track(&window, {48, 48});
        });
    CHECK(changed);
    CHECK(tracker.m_rect == Cvx::CRect(10, 10, 70, 55));
    // Three entries for two moves: the release reports once more, with the rectangle that the
    // second move had left.
    CHECK(tracker.steps ==
          std::vector<Cvx::CRect>{{10, 10, 50, 50}, {10, 10, 60, 52}, {10, 10, 70, 55}});
    CHECK(GetCapture() == nullptr);

    CRectTracker cancelled(&Square, Resizing);
    CHECK_FALSE(TrackWith(window.m_hWnd, {Mouse(WM_MOUSEMOVE, 68, 53), Key(VK_ESCAPE)}, [&] {
        return cancelled.Track(&window, {48, 48});
    }));
    // The move before Escape had already been tracked, so this shows that cancelling puts the
    // starting rectangle back. The right button does the same below.
    CHECK(cancelled.m_rect == Cvx::CRect(Square));

    CRectTracker rightClick(&Square, Resizing);
    CHECK_FALSE(
        TrackWith(window.m_hWnd, {Mouse(WM_MOUSEMOVE, 68, 53), Mouse(WM_RBUTTONDOWN, 68, 53)}, [&] {
            return rightClick.Track(&window, {48, 48});
        }));
    CHECK(rightClick.m_rect == Cvx::CRect(Square));
}

TEST_CASE("moving keeps the size, and other keys do not end tracking")
{
    CTrackingWindow window;
    CRectTracker tracker(&Square, Resizing);
    CHECK(TrackWith(window.m_hWnd,
                    {Mouse(WM_MOUSEMOVE, 40, 35), Key(VK_LEFT), Mouse(WM_LBUTTONUP, 45, 35)}, [&] {
                        return tracker.Track(&window, {30, 30});
                    }));
    // The release point counts, not the last move: from (30, 30) to (45, 35) is 15 right and 5
    // down, and all four sides shift by that. The arrow key in between is passed over.
    CHECK(tracker.m_rect == Cvx::CRect(25, 15, 65, 55));
}

TEST_CASE("a release without a move changes nothing")
{
    CTrackingWindow window;
    CRectTracker tracker(&Square, Resizing);
    // The release is 12 pixels away from the press, yet without a move message before it the drag
    // counts as not begun.
    CHECK_FALSE(TrackWith(window.m_hWnd, {Mouse(WM_LBUTTONUP, 60, 60)}, [&] {
        return tracker.Track(&window, {48, 48});
    }));
    CHECK(tracker.m_rect == Cvx::CRect(Square));
    // (90, 90) hits no part of the tracker, so Track returns at once and reads none of the queue.
    CHECK_FALSE(TrackWith(window.m_hWnd, {}, [&] { return tracker.Track(&window, {90, 90}); }));
}

TEST_CASE("a corner dragged past its opposite inverts only when that is allowed")
{
    CTrackingWindow window;
    const std::vector<MSG> past = {Mouse(WM_MOUSEMOVE, 5, 30), Mouse(WM_LBUTTONUP, 5, 30)};

    CRectTracker stopping(&Square, Resizing);
    CHECK(TrackWith(window.m_hWnd, past, [&] { return stopping.Track(&window, {48, 48}, FALSE); }));
    // The pointer asks for a right side of 5 + 2 = 7. Without inversion it stops at the left side
    // plus the minimum, 10 + 8 = 18; the bottom follows freely to 30 + 2 = 32.
    CHECK(stopping.m_rect == Cvx::CRect(10, 10, 18, 32));

    CRectTracker inverting(&Square, Resizing);
    CHECK(TrackWith(window.m_hWnd, past, [&] { return inverting.Track(&window, {48, 48}, TRUE); }));
    // Here 7 would be allowed but for the width, only 3, so the side is pushed on to 10 - 8 = 2.
    // The result has right less than left.
    CHECK(inverting.m_rect == Cvx::CRect(10, 10, 2, 32));
    // The handle dragged is drawn as the bottom-left one now.
    CHECK(inverting.NormalizeHit(TrackerHit::BottomRight) == TrackerHit::BottomLeft);
}

TEST_CASE("a rubber band grows from the point")
{
    CTrackingWindow window;
    CRectTracker tracker;
    CHECK(TrackWith(window.m_hWnd, {Mouse(WM_MOUSEMOVE, 90, 70), Mouse(WM_LBUTTONUP, 90, 70)}, [&] {
        return tracker.TrackRubberBand(&window, {20, 30});
    }));
    // The pressed point becomes the fixed corner and the pointer the other one, with no distance
    // to keep as there is with a handle.
    CHECK(tracker.m_rect == Cvx::CRect(20, 30, 90, 70));

    // Dragged up and left it stays inverted.
    CRectTracker backwards;
    CHECK(TrackWith(window.m_hWnd, {Mouse(WM_MOUSEMOVE, 5, 6), Mouse(WM_LBUTTONUP, 5, 6)}, [&] {
        return backwards.TrackRubberBand(&window, {20, 30});
    }));
    // Right and bottom are less than left and top here; a caller that needs them in order has to
    // normalise the rectangle.
    CHECK(backwards.m_rect == Cvx::CRect(20, 30, 5, 6));
}

TEST_CASE("tracking refuses to start under another capture, and ends when it loses its own")
{
    CTrackingWindow window;
    CTrackingWindow other;
    SetCapture(other.m_hWnd);
    CRectTracker refused(&Square, Resizing);
    // Called without TrackWith, since no loop may start here. The capture has to belong to the
    // other window before the call.
    CHECK_FALSE(refused.Track(&window, {48, 48}));
    ReleaseCapture();

    CRectTracker tracker(&Square, Resizing);
    MSG lose = {};
    lose.message = WM_APP;
    MSG after = {};
    // An idle message between the loss of the capture and the final Escape, so that Escape is not
    // the next thing the loop reads.
    after.message = WM_NULL;
    CHECK(TrackWith(window.m_hWnd, {Mouse(WM_MOUSEMOVE, 68, 53), lose, after}, [&] {
        return tracker.Track(&window, {48, 48});
    }));
    // Losing the capture ends the drag but keeps what was tracked, unlike Escape or the right
    // button.
    CHECK(tracker.m_rect == Cvx::CRect(10, 10, 70, 55));
}

TEST_CASE("the cursors of the parts are the library's own")
{
    Test::ParkCursor();
    CTrackingWindow window;
    const HINSTANCE library = GetModuleHandleW(L"CorvexWin.dll");
    // The hatched border adds a band around the rectangle. The point (30, 6) below, 4 pixels above
    // the top side, lies in it.
    CRectTracker tracker(&Square, Resizing | TrackerStyle::HatchedBorder);
    struct Case {
        Cvx::CPoint point;
        UINT cursor;
    };
    const Case cases[] = {
        {{48, 48}, YEX_CUR_TRACK_NWSE},
        {{48, 10}, YEX_CUR_TRACK_NESW},
        {{30, 30}, YEX_CUR_TRACK_MOVE},
        {{30, 6}, YEX_CUR_TRACK_BORDER},
    };
    for (const Case& each : cases) {
        INFO(each.point.x, ",", each.point.y);
        Cvx::CPoint screen = each.point;
        // SetCursor is given no point, so the real pointer must be moved, and that takes screen
        // coordinates.
        window.ClientToScreen(&screen);
        REQUIRE(SetCursorPos(screen.x, screen.y));
        CHECK(tracker.SetCursor(&window, HTCLIENT));
        // Loading a shared cursor again gives the same handle, so comparing handles is enough.
        CHECK(GetCursor() == LoadCursorW(library, MAKEINTRESOURCEW(each.cursor)));
    }
    // Outside the client area the tracker declines, which leaves the cursor to the caller.
    CHECK_FALSE(tracker.SetCursor(&window, HTCAPTION));
}

TEST_CASE("drawing paints the border, the handles and the hatching")
{
    CTrackingWindow window;
    CClientDC dc(&window);
    dc.FillSolidRect(0, 0, 120, 120, RGB(255, 255, 255));
    const RECT place = {20, 20, 80, 80};
    const CRectTracker tracker(&place, TrackerStyle::SolidLine | TrackerStyle::ResizeInside |
                                           TrackerStyle::HatchedBorder);
    tracker.Draw(&dc);
    const HDC handle = dc.GetSafeHdc();
    // The line runs just outside the rectangle, at 20 - 1 = 19. The pixel at (20, 20) belongs to
    // the top-left handle, and (50, 50) shows that the inside stays unpainted.
    CHECK(GetPixel(handle, 19, 50) == RGB(0, 0, 0));
    CHECK(GetPixel(handle, 20, 20) == RGB(0, 0, 0));
    CHECK(GetPixel(handle, 50, 50) == RGB(255, 255, 255));
    int hatched = 0;
    // A strip 3 wide and 20 high in the left border, 60 pixels in all. Some but not all of them
    // black means a pattern, neither a blank nor a solid band.
    for (int x = 16; x < 19; ++x)
        for (int y = 40; y < 60; ++y)
            hatched += GetPixel(handle, x, y) == RGB(0, 0, 0);
    CHECK(hatched > 0);
    CHECK(hatched < 60);
    // The DC's own state comes back.
    CHECK(GetROP2(handle) == R2_COPYPEN);
    CHECK(GetCurrentObject(handle, OBJ_BRUSH) == GetStockObject(WHITE_BRUSH));
}

TEST_CASE("tracking draws each frame, erases it, and draws into the clip window")
{
    class CDrawingTracker : public CRectTracker {
    public:
        using CRectTracker::CRectTracker;

        void DrawTrackerRect(const RECT* rect, CWnd* clip, CDC* dc, CWnd* window) override
        {
            // The base goes first because it updates m_rectLast and m_sizeLast; noted before it,
            // they would be those of the previous frame.
            CRectTracker::DrawTrackerRect(rect, clip, dc, window);
            const char* kind = !m_bErase ? "draw" : m_bFinalErase ? "final" : "erase";
            steps.push_back({kind, Cvx::CRect(*rect), m_rectLast, m_sizeLast.cx});
        }

        struct Step {
            std::string kind;
            Cvx::CRect rect;
            Cvx::CRect last;
            int thickness;
            bool operator==(const Step&) const = default;
        };
        std::vector<Step> steps;
    };

    CTrackingWindow window;
    CDrawingTracker tracker(&Square, Resizing);
    CHECK(TrackWith(
        window.m_hWnd,
        {Mouse(WM_MOUSEMOVE, 58, 50), Mouse(WM_MOUSEMOVE, 68, 53), Mouse(WM_LBUTTONUP, 68, 53)},
        [&] {
            return tracker.Track(&window, {48, 48});
        }));
    const Cvx::CRect first(10, 10, 60, 52);
    const Cvx::CRect second(10, 10, 70, 55);
    using Step = CDrawingTracker::Step;
    // The first move only draws, the second erases the old frame before drawing the new one, and
    // the release only erases. The thickness of 0 belongs to that final step.
    CHECK(tracker.steps == std::vector<Step>{{"draw", first, first, 1},
                                             {"erase", first, first, 1},
                                             {"draw", second, second, 1},
                                             {"final", second, second, 0}});

    // In a clip window the frames are in its own coordinates.
    const HWND clipHandle = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 20, 30, 200,
                                            150, window.m_hWnd, nullptr, nullptr, nullptr);
    CWnd* clip = CWnd::FromHandle(clipHandle);
    CDrawingTracker clipped(&Square, Resizing);
    CHECK(TrackWith(window.m_hWnd, {Mouse(WM_MOUSEMOVE, 68, 53), Mouse(WM_LBUTTONUP, 68, 53)}, [&] {
        return clipped.Track(&window, {48, 48}, FALSE, clip);
    }));
    REQUIRE_FALSE(clipped.steps.empty());
    // The drag gives (10, 10, 70, 55) in the window. The clip window starts at (20, 30), and
    // taking that off leaves (-10, -20, 50, 25).
    CHECK(clipped.steps[0].last == Cvx::CRect(-10, -20, 50, 25));
    ::DestroyWindow(clipHandle);
}
