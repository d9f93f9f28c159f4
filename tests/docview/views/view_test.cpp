#include "views_fixture.h"

#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/sys_data.h>

using namespace Ryk;

namespace {

class CNotingView : public CView {
    YEX_RUNTIME_CLASS(CNotingView, CView)
    YEX_HANDLES_MESSAGES

public:
    Test::Events events;

    void OnDraw(CDC* dc) override
    {
        events.push_back(::GetMapMode(dc->m_hAttributeDC) == MM_TEXT ? "draw"
                                                                     : "draw in another mode");
    }
    void OnPrepareDC(CDC* dc, CPrintJobInfo* job) override
    {
        events.push_back("prepare");
        CView::OnPrepareDC(dc, job);
    }
    void OnInitialUpdate() override { events.push_back("initial update"); }

private:
    void OnViewCommand() { events.push_back("view"); }
};

YEX_MESSAGE_MAP(CNotingView, On::Command<&CNotingView::OnViewCommand>(Test::IdViewCommand))

/// A view whose window outlives no test.
struct CHostedView {
    explicit CHostedView(CDocument* document = nullptr) : view(new CNotingView)
    {
        REQUIRE(frame.Adopt(view, document));
    }

    Test::CFrameHost frame;
    CNotingView* view;
};

BOOL Route(CView* view, UINT id)
{
    return view->RouteCommand(id, RouteCode::Command, nullptr, nullptr);
}

} // namespace

TEST_CASE("a view joins the document of its creation context, and leaves it with its window")
{
    Test::CNotingDocument document;
    {
        CHostedView hosted(&document);
        CHECK(hosted.view->GetDocument() == &document);
        CHECK(document.m_viewList.GetCount() == 1);
        CHECK(document.m_viewList.GetHead() == hosted.view);
        hosted.view->DestroyWindow();
        CHECK(document.m_viewList.IsEmpty());
    }
    // Without a document in the context the view shows none, and its end touches none.
    CHostedView lonely;
    CHECK(lonely.view->GetDocument() == nullptr);
}

TEST_CASE("a view offers commands to its own maps, then to its document as the routing view")
{
    Test::CNotingDocument document;
    CHostedView hosted(&document);
    CNotingView* view = hosted.view;

    CHECK(Route(view, Test::IdViewCommand));
    CHECK(document.events.empty());
    CHECK(YexGetRoutingView() == nullptr);

    CHECK(Route(view, Test::IdDocumentCommand));
    CHECK(document.routingViewSeen == view);
    CHECK(YexGetRoutingView() == nullptr);
    CHECK_FALSE(Route(view, Test::IdNobodysCommand));

    SUBCASE("a handler's exception passes, and the routing view is put back")
    {
        document.raise = true;
        CHECK(Test::Raised<CException>([&] { Route(view, Test::IdDocumentCommand); }));
        CHECK(YexGetRoutingView() == nullptr);
    }
    CHECK(view->events == Test::Events{"view"});
}

TEST_CASE("a view without a document stops a command at its own maps")
{
    CHostedView hosted;
    CHECK(Route(hosted.view, Test::IdViewCommand));
    CHECK_FALSE(Route(hosted.view, Test::IdDocumentCommand));
}

TEST_CASE("the initial-update message calls the most derived OnInitialUpdate")
{
    CHostedView hosted;
    hosted.view->SendMessage(WM_YEX_INITIALUPDATE);
    CHECK(hosted.view->events == Test::Events{"initial update"});
}

TEST_CASE("the base initial update repaints the whole view, which is prepared, then drawn")
{
    CHostedView hosted;
    CView* view = hosted.view;
    view->UpdateWindow();
    hosted.view->events.clear();
    view->CView::OnInitialUpdate();
    Cvx::CRect update;
    CHECK(::GetUpdateRect(view->m_hWnd, &update, FALSE));
    CHECK(update.Size() == Test::ClientSizeOf(*view));
    view->UpdateWindow();
    CHECK(hosted.view->events == Test::Events{"prepare", "draw"});
}

TEST_CASE("a bordered view gets a client edge in place of its border")
{
    CHostedView hosted;
    CHECK((hosted.view->GetStyle() & WS_BORDER) == 0);
    CHECK((hosted.view->GetExStyle() & WS_EX_CLIENTEDGE) != 0);
}

TEST_CASE("a view that leaves the page range open prints one page")
{
    CHostedView hosted;
    CPrintJobInfo job;
    CClientDC dc(hosted.view);
    hosted.view->CView::OnPrepareDC(&dc, &job);
    CHECK(job.m_bContinuePrinting);
    job.m_nCurPage = 2;
    hosted.view->CView::OnPrepareDC(&dc, &job);
    CHECK_FALSE(job.m_bContinuePrinting);
}

TEST_CASE("the outside rectangle of a view makes room for its own scroll bars")
{
    CHostedView hosted;
    CView* view = hosted.view;
    view->ModifyStyle(0, WS_VSCROLL | WS_HSCROLL, SWP_FRAMECHANGED);
    Cvx::CRect rect(0, 0, 100, 100);
    view->CalcWindowRect(&rect, 1);
    Cvx::CRect edge(0, 0, 100, 100);
    ::AdjustWindowRectEx(&edge, 0, FALSE, WS_EX_CLIENTEDGE);
    CHECK(rect.Width() == edge.Width() + YexSystemData.m_cxVScrollBar);
    CHECK(rect.Height() == edge.Height() + YexSystemData.m_cyHScrollBar);
}

TEST_CASE("a view outside a splitter neither splits nor moves between panes")
{
    CHostedView hosted;
    CView* view = hosted.view;
    for (const UINT id : {YEX_CMD_WINDOW_SPLIT, YEX_CMD_NEXT_PANE, YEX_CMD_PREV_PANE}) {
        CAPTURE(id);
        CHECK_FALSE(Route(view, id));
        struct CItem : CCmdUI {
            void Enable(BOOL on) override { enabled = on; }
            BOOL enabled = TRUE;
        } item;
        item.m_nId = id;
        CHECK(view->RouteCommand(id, RouteCode::Update, &item, nullptr));
        CHECK_FALSE(item.enabled);
    }
    CHECK(view->GetScrollBarCtrl(SB_VERT) == nullptr);
    CHECK(CView::GetParentSplitter(view, TRUE) == nullptr);
}

TEST_CASE("the active view that is destroyed leaves its frame without an active view")
{
    CHostedView hosted;
    hosted.frame->SetActiveView(hosted.view);
    REQUIRE(hosted.frame->GetActiveView() == hosted.view);
    hosted.view->DestroyWindow();
    CHECK(hosted.frame->GetActiveView() == nullptr);
}

TEST_CASE("a click makes a view active, and gives an active view the focus back")
{
    CHostedView hosted;
    CFrameWnd* frame = hosted.frame.Get();
    ::SetForegroundWindow(frame->m_hWnd);
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    hosted.view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd), click);
    CHECK(frame->GetActiveView() == hosted.view);

    HWND other = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                                   frame->m_hWnd, nullptr, nullptr, nullptr);
    ::SetFocus(other);
    REQUIRE(::GetFocus() == other);
    hosted.view->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(frame->m_hWnd), click);
    CHECK(::GetFocus() == hosted.view->m_hWnd);
    CHECK(frame->GetActiveView() == hosted.view);
}
