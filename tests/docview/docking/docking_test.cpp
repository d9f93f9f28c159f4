#include "docking_fixture.h"

#include <corvexwin/docview/mini_frame.h>

using namespace Ryk;
using namespace Test;

namespace {

using Rows = std::vector<UINT_PTR>;
constexpr UINT_PTR Holder = CControlBarState::PlaceHolderFlag;

CFrameWnd* FloatingFrameOf(CControlBar* bar)
{
    return bar->m_pDockBar ? bar->m_pDockBar->GetParentFrame() : nullptr;
}

std::wstring CloseItemText(HWND frame)
{
    wchar_t text[64] = {};
    GetMenuStringW(GetSystemMenu(frame, FALSE), SC_CLOSE, text, 64, MF_BYCOMMAND);
    return text;
}

} // namespace

TEST_CASE("undirected docks open rows, floating leaves a place holder, and toggling returns")
{
    CDockingCase docking;
    CShapeBar* a = docking.AddBar(IdBarA);
    CShapeBar* b = docking.AddBar(IdBarB);
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) == Rows{0, IdBarA, 0, IdBarB, 0});
    docking.Layout();
    CHECK(WindowRect(a->m_hWnd).Width() == BarLength);
    CHECK(WindowRect(b->m_hWnd).top > WindowRect(a->m_hWnd).top);

    docking.frame->FloatControlBar(a, Cvx::CPoint(300, 300));
    docking.Layout();
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) == Rows{0, Holder + IdBarA, 0, IdBarB, 0});
    CFrameWnd* floating = FloatingFrameOf(a);
    REQUIRE(floating);
    CHECK(a->IsFloating());
    CHECK((a->m_dwStyle & BAR_FLOATING) != 0);
    CHECK(floating->IsWindowVisible());
    // The floating frame fits around its bar.
    const Cvx::CRect around = WindowRect(floating->m_hWnd);
    CHECK(around.Width() >= BarLength);
    CHECK(around.Width() < 2 * BarLength);
    CHECK(around.Height() >= BarThickness);
    CHECK(around.TopLeft() == Cvx::CPoint(300, 300));
    CHECK(CloseItemText(floating->m_hWnd) == L"&Hide");
    const HWND floatingWindow = floating->m_hWnd;

    a->m_pDockContext->ToggleDocking();
    PumpPending();
    CHECK_FALSE(IsWindow(floatingWindow));
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) == Rows{0, IdBarA, 0, IdBarB, 0});
    CHECK_FALSE(a->IsFloating());
    CHECK(GetParent(a->m_hWnd) == docking.DockBar(YEX_WND_DOCK_BAR_TOP)->m_hWnd);
}

TEST_CASE("closing a floating frame hides it; docking its last bar destroys it")
{
    CDockingCase docking;
    CShapeBar* a = docking.AddBar(IdBarA);
    docking.frame->FloatControlBar(a, Cvx::CPoint(300, 300));
    CFrameWnd* floating = FloatingFrameOf(a);
    REQUIRE(floating);
    const HWND floatingWindow = floating->m_hWnd;

    floating->SendMessage(WM_CLOSE);
    CHECK_FALSE(a->IsVisible());
    CHECK(IsWindowVisible(floatingWindow));
    // The idle step carries out the floating frame's delayed hide.
    docking.application.OnIdle(0);
    CHECK(IsWindow(floatingWindow));
    CHECK_FALSE(IsWindowVisible(floatingWindow));

    docking.frame->ShowControlBar(a, TRUE, FALSE);
    docking.frame->DockControlBar(a, YEX_WND_DOCK_BAR_BOTTOM);
    CHECK_FALSE(IsWindow(floatingWindow));
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_BOTTOM) == Rows{0, IdBarA, 0});
    // The place holder stays until the bar docks back there or another placement removes it.
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) == Rows{0, Holder + IdBarA, 0});
}

TEST_CASE("a bar without a dock bar for its alignment stays where it is")
{
    CDockingApp application;
    auto* frame = new CFrameWnd;
    REQUIRE(frame->Create(nullptr, L"Top only", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 300, 200)));
    frame->EnableDocking(BAR_ALIGN_TOP);
    auto* bar = new CShapeBar;
    REQUIRE(bar->Make(frame, IdBarA, BAR_ALIGN_LEFT));
    frame->DockControlBar(bar);
    CHECK(bar->m_pDockBar == nullptr);
    CHECK(GetParent(bar->m_hWnd) == frame->m_hWnd);
    frame->DestroyWindow();
}

TEST_CASE("a narrow dock bar wraps a bar that would start beyond its end")
{
    CDockingCase docking;
    CShapeBar* a = docking.AddBar(IdBarA);
    CShapeBar* b = docking.AddBar(IdBarB);
    CShapeBar* c = docking.AddBar(IdBarC, 0);
    docking.Layout();
    // Side by side in one row, by rectangles: the second starts right of the first.
    Cvx::CRect top = WindowRect(docking.DockBar(YEX_WND_DOCK_BAR_TOP)->m_hWnd);
    const Cvx::CRect second(top.left + 150, top.top, top.left + 250, top.top + 24);
    const Cvx::CRect third(top.left + 500, top.top, top.left + 600, top.top + 24);
    docking.frame->DockControlBar(b, YEX_WND_DOCK_BAR_TOP, &second);
    docking.frame->DockControlBar(c, YEX_WND_DOCK_BAR_TOP, &third);
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) == Rows{0, IdBarA, IdBarB, IdBarC, 0});

    docking.frame->SetWindowPos(nullptr, 0, 0, 260, 300, SWP_NOMOVE | SWP_NOZORDER);
    docking.Layout();
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) == Rows{0, IdBarA, IdBarB, 0, IdBarC, 0});
    CHECK(WindowRect(c->m_hWnd).top > WindowRect(a->m_hWnd).top);
    CHECK(WindowRect(b->m_hWnd).top == WindowRect(a->m_hWnd).top);
}

TEST_CASE("dragging onto the left dock bar docks the bar standing; Ctrl floats; Escape cancels")
{
    CDockingCase docking;
    CShapeBar* bar = docking.AddBar(IdBarA);
    docking.Layout();
    CDockBar* left = docking.DockBar(YEX_WND_DOCK_BAR_LEFT);
    const Cvx::CRect start = WindowRect(bar->m_hWnd);
    const Cvx::CPoint grip(start.left + 10, start.top + 10);
    const Cvx::CPoint overLeft(WindowRect(left->m_hWnd).left + 6, grip.y + 150);

    SUBCASE("a plain drop docks")
    {
        PostMouseMove(bar->m_hWnd, overLeft);
        PostButtonUp(bar->m_hWnd, overLeft);
        bar->m_pDockContext->StartDrag(grip);
        docking.Layout();
        CHECK(bar->m_pDockBar == left);
        CHECK(bar->m_pDockContext->m_uMRUDockID == YEX_WND_DOCK_BAR_LEFT);
        CHECK((bar->m_dwStyle & BAR_ALIGN_ANY) == BAR_ALIGN_LEFT);
        const Cvx::CRect placed = WindowRect(bar->m_hWnd);
        CHECK(placed.Height() == BarLength);
        CHECK(placed.Width() == BarThickness);
        CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) == Rows{0});
    }
    SUBCASE("with Ctrl held the bar floats")
    {
        PostKey(bar->m_hWnd, VK_CONTROL, true);
        PostMouseMove(bar->m_hWnd, overLeft);
        PostButtonUp(bar->m_hWnd, overLeft);
        bar->m_pDockContext->StartDrag(grip);
        CHECK(bar->IsFloating());
        CHECK(bar->m_pDockContext->m_uMRUDockID == 0);
        CHECK(bar->m_pDockContext->m_dwMRUFloatStyle == BAR_ALIGN_TOP);
    }
    SUBCASE("Escape changes nothing and gives the capture back")
    {
        PostMouseMove(bar->m_hWnd, overLeft);
        PostKey(bar->m_hWnd, VK_ESCAPE, true);
        bar->m_pDockContext->StartDrag(grip);
        CHECK(GetCapture() == nullptr);
        CHECK(bar->m_pDockBar == docking.DockBar(YEX_WND_DOCK_BAR_TOP));
        CHECK(WindowRect(bar->m_hWnd) == start);
    }
    SUBCASE("another window's capture prevents the drag")
    {
        SetCapture(docking.frame->m_hWnd);
        PostMouseMove(bar->m_hWnd, overLeft);
        PostButtonUp(bar->m_hWnd, overLeft);
        bar->m_pDockContext->StartDrag(grip);
        CHECK(GetCapture() == docking.frame->m_hWnd);
        ReleaseCapture();
        PumpPending();
        CHECK(bar->m_pDockBar == docking.DockBar(YEX_WND_DOCK_BAR_TOP));
    }
}

TEST_CASE("a quit message during a drag ends it and is posted again")
{
    CDockingCase docking;
    CShapeBar* bar = docking.AddBar(IdBarA);
    docking.Layout();
    const Cvx::CRect start = WindowRect(bar->m_hWnd);
    PostMouseMove(bar->m_hWnd, Cvx::CPoint(start.left + 10, start.top + 200));
    PostQuitMessage(7);
    bar->m_pDockContext->StartDrag(Cvx::CPoint(start.left + 10, start.top + 10));
    CHECK(GetCapture() == nullptr);
    CHECK(bar->m_pDockBar == docking.DockBar(YEX_WND_DOCK_BAR_TOP));
    MSG message = {};
    REQUIRE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CHECK(message.wParam == 7);
}

TEST_CASE("CanDock meets an empty dock bar's line and answers its alignment")
{
    CDockingCase docking;
    docking.Layout();
    const Cvx::CRect top = WindowRect(docking.DockBar(YEX_WND_DOCK_BAR_TOP)->m_hWnd);
    REQUIRE(top.Height() == 0);
    CDockBar* found = nullptr;
    const Cvx::CRect across(top.left + 20, top.top - 5, top.left + 60, top.top + 5);
    CHECK(docking.frame->CanDock(across, BAR_ALIGN_ANY, &found) == BAR_ALIGN_TOP);
    CHECK(found == docking.DockBar(YEX_WND_DOCK_BAR_TOP));
    CHECK(docking.frame->CanDock(across, BAR_ALIGN_LEFT, &found) == 0);
    CHECK(found == nullptr);
}

TEST_CASE("destroying a docked bar takes it out of its dock bar's rows")
{
    CDockingCase docking;
    docking.AddBar(IdBarA);
    CShapeBar* b = docking.AddBar(IdBarB);
    b->DestroyWindow();
    CHECK(docking.Rows(YEX_WND_DOCK_BAR_TOP) == Rows{0, IdBarA, 0});
    CHECK(docking.frame->GetControlBar(IdBarB) == nullptr);
}

TEST_CASE("a bar floated before its frame is shown floats visibly once the frame shows")
{
    CDockingApp application;
    auto* frame = new CFrameWnd;
    REQUIRE(frame->Create(nullptr, L"Hidden", WS_OVERLAPPEDWINDOW, Cvx::CRect(50, 50, 450, 350)));
    frame->EnableDocking(BAR_ALIGN_ANY);
    auto* bar = new CShapeBar;
    REQUIRE(bar->Make(frame, IdBarA));
    bar->EnableDocking(BAR_ALIGN_ANY);
    frame->DockControlBar(bar);
    frame->FloatControlBar(bar, Cvx::CPoint(200, 200));
    CFrameWnd* floating = FloatingFrameOf(bar);
    REQUIRE(floating);
    frame->ShowWindow(SW_SHOWNORMAL);
    PumpPending();
    application.OnIdle(0);
    CHECK(floating->IsWindowVisible());
    frame->DestroyWindow();
}

namespace {

/// A bar that is as wide as it is asked to be, and keeps a committed width.
class CStretchBar : public CShapeBar {
public:
    Cvx::CSize CalcDynamicLayout(int length, DWORD mode) override
    {
        if (mode & LAYOUT_LENGTHY)
            return {BarLength, std::max(length, BarThickness)};
        int width = length;
        if (mode & LAYOUT_MRUWIDTH)
            width = static_cast<int>(m_nMRUWidth);
        if (width <= 0 || width == static_cast<int>(NoMRUWidth))
            width = BarLength;
        if (mode & LAYOUT_COMMIT)
            m_nMRUWidth = static_cast<UINT>(width);
        return {width, BarThickness};
    }
};

} // namespace

TEST_CASE("dragging a floating frame's right border widens a bar of dynamic size")
{
    CDockingCase docking;
    auto* bar = new CStretchBar;
    REQUIRE(bar->Make(docking.frame, IdBarA, BAR_ALIGN_TOP | BAR_SIZE_DYNAMIC));
    bar->EnableDocking(BAR_ALIGN_ANY);
    docking.frame->FloatControlBar(bar, Cvx::CPoint(200, 200));
    CFrameWnd* floating = FloatingFrameOf(bar);
    REQUIRE(floating);
    const Cvx::CRect before = WindowRect(floating->m_hWnd);
    CHECK((floating->GetStyle() & MINIFRAME_MOVEFRAME) == 0);

    const Cvx::CPoint edge(before.right - 1, (before.top + before.bottom) / 2);
    const Cvx::CPoint wider(edge.x + 60, edge.y);
    PostMouseMove(bar->m_hWnd, wider);
    PostButtonUp(bar->m_hWnd, wider);
    bar->m_pDockContext->StartResize(HTRIGHT, edge);
    PumpPending();
    CHECK(bar->m_nMRUWidth == BarLength + 60);
    CFrameWnd* after = FloatingFrameOf(bar);
    REQUIRE(after);
    CHECK(WindowRect(after->m_hWnd).Width() == before.Width() + 60);
    CHECK(WindowRect(after->m_hWnd).left == before.left);
}

TEST_CASE("double-clicking a bar that never floated floats it at its docked corner")
{
    CDockingCase docking;
    CShapeBar* bar = docking.AddBar(IdBarA);
    docking.Layout();
    const Cvx::CRect docked = WindowRect(bar->m_hWnd);
    CHECK(bar->m_pDockContext->m_ptMRUFloatPos.x == +CDockContext::NeverFloated);
    bar->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    REQUIRE(bar->IsFloating());
    CHECK(WindowRect(FloatingFrameOf(bar)->m_hWnd).TopLeft() == docked.TopLeft());
}

TEST_CASE("Shift flips the shape only for a bar that may dock both ways")
{
    CDockingCase docking;
    CShapeBar* bar = docking.AddBar(IdBarA);
    CDockContext* context = bar->m_pDockContext;
    struct Row {
        DWORD dockStyle;
        BOOL flipped;
    };
    const Row rows[] = {
        {BAR_ALIGN_ANY, TRUE}, {BAR_ALIGN_TOP | BAR_ALIGN_BOTTOM, FALSE}, {BAR_ALIGN_LEFT, FALSE}};
    for (const Row& row : rows) {
        context->m_dwDockStyle = row.dockStyle;
        context->m_bFlip = FALSE;
        context->OnKey(VK_SHIFT, TRUE);
        CHECK(context->m_bFlip == row.flipped);
    }
    context->m_dwDockStyle = BAR_ALIGN_ANY;
    context->OnKey(VK_CONTROL, TRUE);
    CHECK(context->m_bForceFrame);
    CHECK(context->m_dwOverDockStyle == 0);
}
