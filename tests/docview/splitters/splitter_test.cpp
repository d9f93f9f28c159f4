#include <support/started_application.h>
#include <support/testing.h>

#include <corvexwin/docview.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>

#include <cstdlib>
#include <vector>

using namespace Ryk;

namespace {

Test::CStartedApplication application(L"CorvexWin Splitter Tests");

class CPaneView : public CScrollView {
    YEX_CREATABLE_CLASS(CPaneView, CScrollView)

public:
    void OnDraw(CDC* /*dc*/) override {}
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, Cvx::CSize(4000, 4000)); }
};

/// A view class whose objects cannot be made.
CObject* RefuseToCreate()
{
    return nullptr;
}

CRuntimeClass refusingClass = {
    "CRefusingView", sizeof(CPaneView),          CRuntimeClass::NotSerializable,
    &RefuseToCreate, &CScrollView::GetThisClass, nullptr};

class CPaneDocument : public CDocument {
public:
    CPaneDocument() { m_bAutoDelete = FALSE; }
};

/// A splitter whose tracker the tests can see.
class CSeenSplitter : public CSplitterWnd {
public:
    int TrackerLeft() const { return m_tracker.left; }
};

/// A frame whose client area is the splitter's; both go with the object.
struct CSplitFrame {
    CSplitFrame(int width = 500, int height = 400) : frame(new CFrameWnd)
    {
        const Cvx::CRect rect(10, 10, 10 + width, 10 + height);
        REQUIRE(frame->Create(nullptr, L"Splitters", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
    }
    ~CSplitFrame() { frame->DestroyWindow(); }

    /// Lays the frame out and lets the panes paint.
    void Settle()
    {
        frame->RecalcLayout();
        Test::PumpPending();
    }

    CFrameWnd* frame;
    CSeenSplitter splitter;
};

void MakeStatic(CSplitFrame& host, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE)
{
    REQUIRE(host.splitter.CreateStatic(host.frame, rows, columns, style));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            REQUIRE(host.splitter.CreateView(row, column, CPaneView::GetThisClass(),
                                             Cvx::CSize(50, 50), nullptr));
    }
}

void MakeDynamic(CSplitFrame& host, CDocument* document, int maxRows = 2, int maxColumns = 2)
{
    YEX_CREATE_CONTEXT context;
    context.m_pNewViewClass = CPaneView::GetThisClass();
    context.m_pCurrentDoc = document;
    REQUIRE(host.splitter.Create(host.frame, maxRows, maxColumns, Cvx::CSize(20, 20), &context));
    host.Settle();
    auto* first = static_cast<CView*>(host.splitter.GetPane(0, 0));
    first->OnInitialUpdate();
    host.frame->SetActiveView(first);
}

int ColumnSize(const CSplitterWnd& splitter, int column)
{
    int current = 0;
    int minimum = 0;
    splitter.GetColumnInfo(column, current, minimum);
    return current;
}

int RowSize(const CSplitterWnd& splitter, int row)
{
    int current = 0;
    int minimum = 0;
    splitter.GetRowInfo(row, current, minimum);
    return current;
}

/// Sizes the splitter so that its inside is `width` x `height`.
void SizeInside(CSplitterWnd& splitter, int width, int height)
{
    Cvx::CRect client;
    splitter.GetClientRect(&client);
    Cvx::CRect inside;
    splitter.GetInsideRect(inside);
    splitter.MoveWindow(0, 0, width + client.Width() - inside.Width(),
                        height + client.Height() - inside.Height());
}

Cvx::CRect PaneRect(const CSplitterWnd& splitter, int row, int column)
{
    Cvx::CRect rect;
    ::GetWindowRect(splitter.GetPane(row, column)->m_hWnd, &rect);
    ::MapWindowPoints(nullptr, splitter.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LPARAM PointParam(Cvx::CPoint point)
{
    return MAKELPARAM(point.x, point.y);
}

std::vector<int> PaneIds(const CSplitterWnd& splitter)
{
    std::vector<int> ids;
    for (int row = 0; row < splitter.GetRowCount(); ++row) {
        for (int column = 0; column < splitter.GetColumnCount(); ++column) {
            const CWnd* pane = splitter.GetPane(row, column);
            ids.push_back(pane ? pane->GetDlgCtrlID() : 0);
        }
    }
    return ids;
}

} // namespace

TEST_CASE("columns take their ideal sizes, the last takes the rest after the gap")
{
    CSplitFrame host;
    MakeStatic(host, 1, 2);
    CSplitterWnd& splitter = host.splitter;
    splitter.SetColumnInfo(0, 100, 10);
    SizeInside(splitter, 400, 200);
    Test::PumpPending();
    const int gap = YexSystemData.m_bVersion4Shell ? 7 : 6;
    CHECK(ColumnSize(splitter, 0) == 100);
    // The rest of 400 after a gap of 7 (6 on an older shell).
    CHECK(ColumnSize(splitter, 1) == (YexSystemData.m_bVersion4Shell ? 293 : 294));
    // The panes stand where the records say, one gap apart.
    CHECK(PaneRect(splitter, 0, 1).left - PaneRect(splitter, 0, 0).right >= gap - 4);
}

TEST_CASE("a column too small to show is hidden, and a last column too small joins the one before")
{
    struct Case {
        int idealFirst;
        int minimumFirst;
        int idealSecond;
        int minimumThird;
        int first;
        int second;
        int third;
    };
    const int gap = YexSystemData.m_bVersion4Shell ? 7 : 6;
    const int border = YexSystemData.m_cxThinBorder;
    const Case cases[] = {
        // Below its minimum the first column is hidden and the second starts at once.
        {5, 10, 100, 0, 0, 100, 400 - 100 - 2 * gap},
        // The third column would get 390 - 380 - gap, below its minimum of 50.
        {10, 0, 380 - gap, 50, 10, 400 - 10 - 2 * gap + border, 0},
    };
    for (const Case& test : cases) {
        CAPTURE(test.idealFirst);
        CSplitFrame host;
        MakeStatic(host, 1, 3);
        CSplitterWnd& splitter = host.splitter;
        splitter.SetColumnInfo(0, test.idealFirst, test.minimumFirst);
        splitter.SetColumnInfo(1, test.idealSecond, 0);
        splitter.SetColumnInfo(2, 0, test.minimumThird);
        SizeInside(splitter, 400, 200);
        Test::PumpPending();
        CHECK(ColumnSize(splitter, 0) == test.first);
        CHECK(ColumnSize(splitter, 1) == test.second);
        CHECK(ColumnSize(splitter, 2) == test.third);
    }
}

TEST_CASE("a dynamic splitter split by keyboard and Return has four panes on one document")
{
    CPaneDocument document;
    CSplitFrame host;
    MakeDynamic(host, &document);
    CSplitterWnd& splitter = host.splitter;
    CHECK(PaneIds(splitter) == std::vector<int>{0xE900});

    REQUIRE(splitter.DoKeyboardSplit());
    CHECK(splitter.IsTracking());
    CHECK(::GetCapture() == splitter.m_hWnd);
    splitter.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    REQUIRE(Test::PumpUntil([&] { return !splitter.IsTracking(); }));
    CHECK(::GetCapture() == nullptr);

    CHECK(PaneIds(splitter) == std::vector<int>{0xE900, 0xE901, 0xE910, 0xE911});
    for (int id : {0xE900, 0xE901, 0xE910, 0xE911}) {
        auto* view = dynamic_cast<CView*>(splitter.GetDlgItem(id));
        REQUIRE(view);
        CHECK(view->GetDocument() == &document);
    }
    CHECK(document.m_viewList.GetCount() == 4);
    // Each row and column has its shared bar.
    for (int id : {0xEA00, 0xEA01, 0xEA10, 0xEA11})
        CHECK(splitter.GetDlgItem(id) != nullptr);

    SUBCASE("the shared bar of row 0 scrolls both panes of that row by the same amount")
    {
        host.Settle();
        for (int id : {0xE900, 0xE901, 0xE910, 0xE911})
            static_cast<CView*>(splitter.GetDlgItem(id))->OnInitialUpdate();
        CWnd* bar = splitter.GetDlgItem(0xEA10);
        splitter.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0),
                             reinterpret_cast<LPARAM>(bar->m_hWnd));
        const auto position = [&](int id) {
            return static_cast<CScrollView*>(splitter.GetDlgItem(id))->GetScrollPosition();
        };
        CHECK(position(0xE900).y > 0);
        CHECK(position(0xE901).y == position(0xE900).y);
        CHECK(position(0xE910).y == 0);
        CHECK(position(0xE911).y == 0);
        // A scroll message that names no bar is not a shared bar's: nothing moves.
        splitter.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
        CHECK(position(0xE901).y == position(0xE900).y);
    }

    SUBCASE("the wheel scrolls every row, the panes of a row by the same amount")
    {
        host.Settle();
        for (int id : {0xE900, 0xE901, 0xE910, 0xE911})
            static_cast<CView*>(splitter.GetDlgItem(id))->OnInitialUpdate();
        CHECK(splitter.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0) == TRUE);
        const auto position = [&](int id) {
            return static_cast<CScrollView*>(splitter.GetDlgItem(id))->GetScrollPosition();
        };
        CHECK(position(0xE900).y > 0);
        CHECK(position(0xE901).y == position(0xE900).y);
        CHECK(position(0xE910).y == position(0xE900).y);
        CHECK(position(0xE911).y == position(0xE910).y);
    }

    SUBCASE("activation moves forwards and backwards round the grid")
    {
        host.frame->SetActiveView(static_cast<CView*>(splitter.GetPane(0, 0)));
        splitter.ActivateNext(TRUE);
        int row = -1;
        int column = -1;
        CHECK(splitter.GetActivePane(&row, &column) == splitter.GetPane(1, 1));
        CHECK(row == 1);
        CHECK(column == 1);
        splitter.ActivateNext(FALSE);
        CHECK(splitter.GetActivePane() == splitter.GetPane(0, 0));
        CHECK(splitter.CanActivateNext());
    }

    SUBCASE("at its maximum the splitter splits no further")
    {
        CHECK_FALSE(splitter.SplitRow(RowSize(splitter, 1) / 2));
        CHECK_FALSE(splitter.SplitColumn(ColumnSize(splitter, 1) / 2));
        CHECK(splitter.GetRowCount() == 2);
        CHECK(splitter.GetColumnCount() == 2);
    }
}

TEST_CASE("Escape in keyboard split mode changes nothing and gives the capture back")
{
    CPaneDocument document;
    CSplitFrame host;
    MakeDynamic(host, &document);
    CSplitterWnd& splitter = host.splitter;
    REQUIRE(splitter.DoKeyboardSplit());
    splitter.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    REQUIRE(Test::PumpUntil([&] { return !splitter.IsTracking(); }));
    CHECK(::GetCapture() == nullptr);
    CHECK(PaneIds(splitter) == std::vector<int>{0xE900});
}

TEST_CASE("dragging a row bar with the mouse sizes the row; dragging it shut removes the row")
{
    CPaneDocument document;
    CSplitFrame host;
    MakeDynamic(host, &document, 3, 1);
    CSplitterWnd& splitter = host.splitter;
    REQUIRE(splitter.SplitRow(200));
    REQUIRE(splitter.GetRowCount() == 2);
    const int first = RowSize(splitter, 0);
    const int barY = PaneRect(splitter, 0, 0).bottom + 2;
    const int x = 100;
    CHECK(splitter.HitTest({x, barY}) == SplitterHit::FirstRowBar);

    splitter.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam({x, barY}));
    splitter.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam({x, barY - 60}));
    splitter.PostMessage(WM_LBUTTONUP, 0, PointParam({x, barY - 60}));
    REQUIRE(Test::PumpUntil([&] { return RowSize(splitter, 0) != first; }));
    // The tracker's own offsets and the panes' edges take a few pixels.
    CHECK(std::abs(RowSize(splitter, 0) - (first - 60)) <= 6);
    CHECK(splitter.GetRowCount() == 2);

    // Shut: the row above goes, and the one below keeps its own size instead of the gone one's.
    const int second = RowSize(splitter, 1);
    const int top = PaneRect(splitter, 0, 0).bottom + 2;
    splitter.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam({x, top}));
    splitter.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam({x, 0}));
    splitter.PostMessage(WM_LBUTTONUP, 0, PointParam({x, 0}));
    REQUIRE(Test::PumpUntil([&] { return splitter.GetRowCount() == 1; }));
    CHECK(PaneIds(splitter) == std::vector<int>{0xE900});
    CHECK(RowSize(splitter, 0) >= second);
    CHECK(document.m_viewList.GetCount() == 1);
}

TEST_CASE("a double click on a row bar deletes the row that does not hold the active pane")
{
    for (const int activeRow : {0, 1}) {
        CAPTURE(activeRow);
        CPaneDocument document;
        CSplitFrame host;
        MakeDynamic(host, &document, 2, 1);
        CSplitterWnd& splitter = host.splitter;
        REQUIRE(splitter.SplitRow(150));
        CView* keeper = static_cast<CView*>(splitter.GetPane(activeRow, 0));
        host.frame->SetActiveView(keeper);
        const int barY = PaneRect(splitter, 0, 0).bottom + 2;
        splitter.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam({50, barY}));
        CHECK(splitter.GetRowCount() == 1);
        CHECK(splitter.GetPane(0, 0) == keeper);
    }
}

TEST_CASE("the last row cannot be deleted, and a pane that cannot be made rolls the split back")
{
    CPaneDocument document;
    CSplitFrame host;
    MakeDynamic(host, &document, 2, 2);
    CSplitterWnd& splitter = host.splitter;
    splitter.DeleteRow(0);
    splitter.DeleteColumn(0);
    CHECK(PaneIds(splitter) == std::vector<int>{0xE900});

    struct CRefusingSplitter : CSplitterWnd {
        void Refuse() { m_pPaneClass = &refusingClass; }
    };
    static_cast<CRefusingSplitter&>(splitter).Refuse();
    CHECK_FALSE(splitter.SplitRow(150));
    CHECK(splitter.GetRowCount() == 1);
    CHECK(splitter.GetDlgItem(0xEA11) == nullptr);
    CHECK(PaneIds(splitter) == std::vector<int>{0xE900});
}

TEST_CASE("a static splitter is shown as created, and its first pane is the frame's view id")
{
    CSplitFrame host;
    MakeStatic(host, 2, 1);
    host.Settle();
    CHECK(host.splitter.IsWindowVisible());
    CHECK(host.splitter.GetDlgCtrlID() == YEX_WND_FIRST_PANE);
    Cvx::CRect frameClient;
    host.frame->GetClientRect(&frameClient);
    Cvx::CRect splitterRect;
    host.splitter.GetClientRect(&splitterRect);
    CHECK(splitterRect.Size() == frameClient.Size());
    // A static splitter only hides a row dragged below its minimum.
    host.splitter.SetRowInfo(0, 100, 30);
    host.splitter.TrackRowSize(10, 0);
    host.splitter.RecalcLayout();
    CHECK(host.splitter.GetRowCount() == 2);
    CHECK(RowSize(host.splitter, 0) == 0);
}

TEST_CASE("a pane's split and next-pane commands reach its splitter")
{
    CPaneDocument document;
    CSplitFrame host;
    MakeDynamic(host, &document, 1, 2);
    CSeenSplitter& splitter = host.splitter;
    auto* first = static_cast<CView*>(splitter.GetPane(0, 0));
    CHECK(CView::GetParentSplitter(first, FALSE) == &splitter);

    REQUIRE(first->OnSplitCmd(YEX_CMD_WINDOW_SPLIT));
    CHECK(splitter.IsTracking());
    // The box starts at the left edge; each arrow key moves the cursor 16 pixels, and the mouse
    // moves that follow drag the tracker after it.
    const int start = splitter.TrackerLeft();
    for (int step = 0; step < 10; ++step) {
        splitter.PostMessage(WM_KEYDOWN, VK_RIGHT, 0);
        Test::PumpPending();
    }
    REQUIRE(Test::PumpUntil([&] { return splitter.TrackerLeft() == start + 160; }));
    splitter.PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    REQUIRE(Test::PumpUntil([&] { return !splitter.IsTracking(); }));
    REQUIRE(splitter.GetColumnCount() == 2);

    host.frame->SetActiveView(first);
    CHECK(first->OnNextPaneCmd(YEX_CMD_NEXT_PANE));
    CHECK(host.frame->GetActiveView() == splitter.GetPane(0, 1));
    CHECK(first->OnNextPaneCmd(YEX_CMD_PREV_PANE));
    CHECK(host.frame->GetActiveView() == splitter.GetPane(0, 0));
}

TEST_CASE("the split box is there only while columns may be added; views need no document")
{
    CSplitFrame host;
    MakeDynamic(host, nullptr, 1, 2);
    CSplitterWnd& splitter = host.splitter;
    Cvx::CRect inside;
    splitter.GetInsideRect(inside);
    Cvx::CRect client;
    splitter.GetClientRect(&client);
    const Cvx::CPoint box(client.left + 3, inside.bottom + 3);
    CHECK(splitter.HitTest(box) == SplitterHit::HorizontalBox);
    // The active view shows no document: the new pane shows none either.
    REQUIRE(splitter.SplitColumn(200));
    CHECK(static_cast<CView*>(splitter.GetPane(0, 1))->GetDocument() == nullptr);
    CHECK(splitter.HitTest(box) != SplitterHit::HorizontalBox);
}
