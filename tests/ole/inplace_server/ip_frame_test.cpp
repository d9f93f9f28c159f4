#include "box_document.h"

#include <support/inplace_container.h>
#include <support/testing.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/status_bar.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/private_messages.h>

#include <string>
#include <vector>

using namespace Ryk;
using namespace Boxes;
using Test::CStandInContainer;

namespace {

/// Refuses to be moved while it lays itself out, as a frame whose layout moves it would.
class CStubbornFrame : public COleIPFrameWnd {
public:
    void RecalcLayout(BOOL notify) override
    {
        ++layouts;
        const Cvx::CRect elsewhere(0, 0, 1, 1);
        RepositionFrame(&elsewhere, &elsewhere);
        COleIPFrameWnd::RecalcLayout(notify);
    }
    int layouts = 0;
};

/// A container window with an in-place frame of a server document's view inside it.
template <class Frame>
struct CInPlaceCase {
    CInPlaceCase()
    {
        document->m_bAutoDelete = FALSE;
        docTemplate.m_hMenuInPlaceServer = Test::InPlaceServerMenu(L"&Edit", BoxCommand);
        document->m_pDocTemplate = &docTemplate;
        REQUIRE(
            frame->LoadFrame(0, WS_CHILD | WS_VISIBLE, CWnd::FromHandle(container.m_hDocument)));
        YEX_CREATE_CONTEXT context;
        context.m_pCurrentDoc = document;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(), frame,
                             YEX_WND_FIRST_PANE, &context));
        frame->SetActiveView(view);
        frame->m_lpFrame = &container.m_xFrame;
    }
    ~CInPlaceCase()
    {
        if (frame) {
            frame->SetActiveView(nullptr, FALSE);
            document->DisconnectViews();
            frame->DestroyWindow();
        }
        document->m_pDocTemplate = nullptr;
        delete document;
        DestroyMenu(docTemplate.m_hMenuInPlaceServer);
        docTemplate.m_hMenuInPlaceServer = nullptr;
    }

    /// The window's place in the container's window, whose client area holds the frame.
    Cvx::CRect PlaceOf(CWnd* window) const
    {
        Cvx::CRect place;
        window->GetWindowRect(&place);
        MapWindowPoints(nullptr, container.m_hDocument, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    CStandInContainer container;
    CSingleDocTemplate docTemplate{0, CBoxDoc::GetThisClass(), nullptr, nullptr};
    CBoxDoc* document = new CBoxDoc;
    Frame* frame = new Frame;
    CBoxView* view = new CBoxView;
};

std::wstring MenuText(HMENU menu, int position)
{
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return text;
}

} // namespace

TEST_CASE("the shared menu holds both sides' popups, and taking it apart leaves both menus whole")
{
    CInPlaceCase<COleIPFrameWnd> test;
    REQUIRE(test.frame->BuildSharedMenu());
    HMENU shared = test.frame->m_hSharedMenu;
    REQUIRE(shared);
    CHECK(test.frame->m_hOleMenu != nullptr);
    CHECK(GetMenuItemCount(shared) == 2);
    CHECK(MenuText(shared, 0) == L"&File");
    CHECK(MenuText(shared, 1) == L"&Edit");
    CHECK(test.frame->m_menuWidths.width[1] == 1);

    test.frame->DestroySharedMenu();
    CHECK(test.frame->m_hSharedMenu == nullptr);
    CHECK_FALSE(IsMenu(shared));
    CHECK(test.container.m_calls == std::vector<std::string>{"InsertMenus", "RemoveMenus"});
    HMENU serverMenu = test.docTemplate.m_hMenuInPlaceServer;
    CHECK(GetMenuItemCount(serverMenu) == 1);
    CHECK(IsMenu(GetSubMenu(serverMenu, 0)));
    CHECK(IsMenu(test.container.m_hFilePopup));
}

TEST_CASE("without a server menu the shared menu is the container's, and the frame gives it back")
{
    CInPlaceCase<COleIPFrameWnd> test;
    DestroyMenu(test.docTemplate.m_hMenuInPlaceServer);
    test.docTemplate.m_hMenuInPlaceServer = nullptr;
    REQUIRE(test.frame->BuildSharedMenu());
    CHECK(test.frame->m_hOleMenu == nullptr);
    HMENU shared = test.frame->m_hSharedMenu;
    test.frame->DestroySharedMenu();
    CHECK(test.frame->m_hSharedMenu == shared);

    test.frame->DestroyWindow();
    test.frame = nullptr;
    CHECK(test.container.m_calls == std::vector<std::string>{"InsertMenus", "RemoveMenus"});
    CHECK_FALSE(IsMenu(shared));
    CHECK(IsMenu(test.container.m_hFilePopup));
}

TEST_CASE("a container that refuses its menus leaves no shared menu")
{
    CInPlaceCase<COleIPFrameWnd> test;
    test.container.m_bRefuseMenus = true;
    CHECK_FALSE(test.frame->BuildSharedMenu());
    CHECK(test.frame->m_hSharedMenu == nullptr);
}

TEST_CASE("the frame stands where the container puts it, cut by the clip rectangle")
{
    CInPlaceCase<COleIPFrameWnd> test;
    const Cvx::CRect position(30, 40, 230, 190);
    const Cvx::CRect clip(0, 0, 200, 150);
    test.frame->RepositionFrame(&position, &clip);
    CHECK(test.frame->m_rectPos == position);
    CHECK(test.PlaceOf(test.frame) == position.Intersection(clip));

    // The view fills the frame's client area, and more where the frame is cut off.
    CHECK(test.PlaceOf(test.view) == position);

    RECT reported{};
    CHECK(test.frame->SendMessage(WM_YEX_RECALCPARENT, 0, reinterpret_cast<LPARAM>(&reported)) ==
          TRUE);
    CHECK(Cvx::CRect(reported) == position);
}

TEST_CASE("a reposition asked for by the layout it caused changes nothing")
{
    CInPlaceCase<CStubbornFrame> test;
    const Cvx::CRect position(10, 10, 110, 110);
    test.frame->RepositionFrame(&position, &position);
    CHECK(test.frame->m_rectPos == position);
    CHECK(test.frame->layouts >= 1);
}

TEST_CASE("the status text goes to the container's status line")
{
    CInPlaceCase<COleIPFrameWnd> test;
    test.frame->SendMessage(WM_YEX_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(L"Drawing"));
    CHECK(test.frame->SendMessage(WM_YEX_SETMESSAGESTRING, 57600) == 0);
    CHECK(test.frame->SendMessage(WM_YEX_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(L"")) ==
          57600);
    CString expected;
    test.frame->GetMessageString(57600, expected);
    REQUIRE(test.container.m_statusTexts.size() == 3);
    CHECK(test.container.m_statusTexts[0] == L"Drawing");
    CHECK(test.container.m_statusTexts[1] == static_cast<const wchar_t*>(expected));
}

TEST_CASE("dragging the resize bar asks the container for the new place, and a click asks nothing")
{
    CInPlaceCase<COleIPFrameWnd> test;
    test.document->m_lpClientSite = &test.container.m_xSite;
    auto* bar = new COleResizeBar;
    bar->m_bAutoDelete = TRUE;
    REQUIRE(bar->Create(test.frame));
    const Cvx::CRect position(20, 20, 220, 170);
    const Cvx::CRect clip(0, 0, 500, 400);
    test.frame->RepositionFrame(&position, &clip);
    // The frame grows by the handles, so that the object keeps its place inside them.
    const int handle = bar->m_tracker.m_nHandleSize;
    CHECK(test.PlaceOf(test.frame) ==
          Cvx::CRect(20 - handle, 20 - handle, 220 + handle, 170 + handle));
    const Cvx::CRect inside = bar->m_tracker.m_rect;
    CHECK(inside == Cvx::CRect(handle, handle, 200 + handle, 150 + handle));

    const Cvx::CPoint corner(inside.right + 1, inside.bottom + 1);
    const auto drag = [&](Cvx::CPoint to) {
        bar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        bar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
    };
    drag(corner);
    CHECK(test.container.m_requested.empty());
    drag(corner + Cvx::CSize(30, 20));
    REQUIRE(test.container.m_requested.size() == 1);
    CHECK(test.container.m_requested.front() == Cvx::CRect(20, 20, 250, 190));
    CHECK(bar->m_tracker.m_rect == inside);
    test.document->m_lpClientSite = nullptr;
}

namespace {

/// Notes the check state that an update handler gives.
struct CCheckNote : CCmdUI {
    void SetCheck(int state) override { checked = state; }
    int checked = -1;
};

} // namespace

TEST_CASE("a bar in the container's frame answers through its wrapper, which leaves the window")
{
    CInPlaceCase<COleIPFrameWnd> test;
    HWND containerFrame = test.container.m_hFrame;
    test.frame->m_pMainFrame = new COleCntrFrameWnd(test.frame);
    test.frame->m_pMainFrame->Attach(containerFrame);
    CStatusBar statusBar;
    REQUIRE(statusBar.Create(test.frame->m_pMainFrame));
    const auto shown = [&] { return (statusBar.GetStyle() & WS_VISIBLE) != 0; };

    CCheckNote item;
    item.m_nId = YEX_WND_STATUS_BAR;
    CHECK(item.RouteUpdate(test.frame, FALSE));
    CHECK(item.checked == 1);
    // Commands that reach the wrapper go to the in-place frame.
    CHECK(test.frame->m_pMainFrame->RouteCommand(YEX_WND_STATUS_BAR, RouteCode::Command, nullptr,
                                                 nullptr));
    CHECK_FALSE(shown());
    CHECK(test.frame->RouteCommand(YEX_WND_STATUS_BAR, RouteCode::Command, nullptr, nullptr));
    CHECK(shown());
    // No frame of the three has a tool bar; the container has no document window.
    CHECK_FALSE(test.frame->RouteCommand(YEX_WND_TOOLBAR, RouteCode::Command, nullptr, nullptr));

    statusBar.DestroyWindow();
    delete std::exchange(test.frame->m_pMainFrame, nullptr);
    CHECK(IsWindow(containerFrame));
    CHECK(CWnd::FromHandlePermanent(containerFrame) == nullptr);
}
