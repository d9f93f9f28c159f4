// A container of this process activates a box of the box server program in place.
#include "box_ids.h"
#include "picture_hold.h"

#include <support/com_servers.h>
#include <support/testing.h>
#include <support/view_frame.h>

#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/ole_document.h>

using namespace Ryk;

namespace {

constexpr DWORD ServerEndMilliseconds = 10000;
/// How long the other process may take to show or take away its window.
constexpr DWORD ServerReplyMilliseconds = 30000;
const Cvx::CRect ItemPosition(30, 30, 330, 230);

class CBoxContainerView : public CView {
public:
    void OnDraw(CDC* /*dc*/) override {}
};

class CBoxClient : public COleClientItem {
public:
    using COleClientItem::COleClientItem;
    void OnGetItemPosition(RECT& position) override { position = ItemPosition; }
};

/// Where the window lies in the view's client area.
Cvx::CRect PlaceInView(HWND window, CWnd* view)
{
    Cvx::CRect placed;
    GetWindowRect(window, &placed);
    view->ScreenToClient(&placed);
    return placed;
}

BOOL CALLBACK NoteForeignChild(HWND child, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(child, &process);
    if (process == GetCurrentProcessId() || GetParent(child) == nullptr)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

/// The child of the view that another process made.
HWND ServerChild(HWND view)
{
    HWND found = nullptr;
    EnumChildWindows(view, NoteForeignChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

void WaitForServerEnd()
{
    const Ryk::COwnedKernelHandle process = Test::FindProcess(L"box_server.exe");
    if (process)
        WaitForSingleObject(process.Get(), ServerEndMilliseconds);
}

} // namespace

TEST_CASE("an object of another process becomes active in place in the container's view")
{
    const Test::ComApartment apartment;
    Test::RunTestProgram(L"box_server.exe", L"");
    const auto unregister =
        CScopeExit([] { Test::RunTestProgram(L"box_server.exe", L"/Embedding /Unregister"); });

    CSingleDocTemplate docTemplate{0, COleDocument::GetThisClass(), CFrameWnd::GetThisClass(),
                                   nullptr};
    auto* document = new COleDocument;
    document->m_bAutoDelete = FALSE;
    docTemplate.AddDocument(document);
    auto* view = new CBoxContainerView;
    CFrameWnd* frame = Test::FrameAroundDocumentView(
        view, document, L"Box Container", Cvx::CRect(20, 20, 560, 420), Cvx::CRect(0, 0, 500, 340));
    REQUIRE(frame);

    auto* item = new CBoxClient(document);
    REQUIRE(item->CreateNewItem(Boxes::BoxId));
    REQUIRE(item->DoVerb(OLEIVERB_PRIMARY, view));
    // Wine's default handler keeps a local server's IOleInPlaceObject to itself, so the item
    // cannot ask for the window: it is found among the view's children.
    const auto shown = [&] {
        const HWND child = ServerChild(view->m_hWnd);
        return item->GetItemState() == ClientItemState::ActiveUI && IsWindowVisible(child) &&
               PlaceInView(child, view).Intersection(ItemPosition) == ItemPosition;
    };
    Test::PumpUntil(shown, ServerReplyMilliseconds);
    CHECK(item->GetItemState() == ClientItemState::ActiveUI);
    HWND server = ServerChild(view->m_hWnd);
    REQUIRE(IsWindow(server));
    CHECK(GetParent(server) == view->m_hWnd);
    CHECK(IsWindowVisible(server));
    CHECK(PlaceInView(server, view).Intersection(ItemPosition) == ItemPosition);
    Boxes::HoldForPicture();

    item->Close(OLECLOSE_NOSAVE);
    const auto closed = [&] {
        return item->GetItemState() == ClientItemState::Loaded && !IsWindow(server);
    };
    Test::PumpUntil(closed, ServerReplyMilliseconds);
    CHECK(item->GetItemState() == ClientItemState::Loaded);
    CHECK_FALSE(IsWindow(server));
    item->Delete();
    docTemplate.RemoveDocument(document);
    frame->DestroyWindow();
    delete document;
    WaitForServerEnd();
}
