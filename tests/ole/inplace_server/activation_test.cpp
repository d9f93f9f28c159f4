// A server document activated in place by a container that notes every call it gets.
#include "box_document.h"
#include "picture_hold.h"

#include <support/inplace_container.h>
#include <support/testing.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/win_app.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Ryk;
using namespace Boxes;
using Test::CStandInContainer;

namespace {

using Calls = std::vector<std::string>;

/// The document, embedded through its interfaces, with a view in a frame of its own (hidden).
struct CEmbeddedBox {
    CEmbeddedBox()
    {
        docTemplate.m_strDocStrings = L"\nBox\nBox\n\n\nCorvex.Box\nBox Object";
        docTemplate.SetServerResources(0, 0, CBoxInPlaceFrame::GetThisClass(),
                                       CBoxView::GetThisClass());
        docTemplate.m_hMenuInPlaceServer = Test::InPlaceServerMenu(L"&Box", BoxCommand);
        docTemplate.AddDocument(document);
        REQUIRE(ownFrame->Create(nullptr, L"Box", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 300, 200)));
        YEX_CREATE_CONTEXT context;
        context.m_pCurrentDoc = document;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 200, 100),
                             ownFrame, YEX_WND_FIRST_PANE, &context));
        ownFrame->SetActiveView(view);
        REQUIRE(StgCreateDocfile(nullptr,
                                 STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE |
                                     STGM_DELETEONRELEASE,
                                 0, storage.Receive()) == S_OK);
        object = &document->m_xOleObject;
        REQUIRE(object->SetClientSite(&container.m_xSite) == S_OK);
        REQUIRE(document->m_xPersistStorage.InitNew(storage.Get()) == S_OK);
        container.m_calls.clear();
    }
    ~CEmbeddedBox()
    {
        object->Close(OLECLOSE_NOSAVE);
        docTemplate.RemoveDocument(document);
        // The creator's reference: its release deletes the closed document.
        object->Release();
        if (IsWindow(ownFrameWindow()))
            ownFrame->DestroyWindow();
        DestroyMenu(docTemplate.m_hMenuInPlaceServer);
        docTemplate.m_hMenuInPlaceServer = nullptr;
    }
    HWND ownFrameWindow() const { return ownFrameHandle; }

    CStandInContainer container;
    CSingleDocTemplate docTemplate{0, CBoxDoc::GetThisClass(), CFrameWnd::GetThisClass(),
                                   CBoxView::GetThisClass()};
    CBoxDoc* document = new CBoxDoc;
    CFrameWnd* ownFrame = new CFrameWnd;
    CBoxView* view = new CBoxView;
    HWND ownFrameHandle = nullptr;
    CInterfacePtr<IStorage> storage;
    IOleObject* object = nullptr;
};

/// The calls of the activation's handshake, in order, without the questions asked in between.
Calls Handshake(const Calls& calls)
{
    static const Calls steps{
        "CanInPlaceActivate", "OnInPlaceActivate", "OnUIActivate",   "GetWindowContext",
        "InsertMenus",        "SetActiveObject",   "SetBorderSpace", "SetMenu"};
    Calls seen;
    for (const std::string& call : calls) {
        if (std::find(steps.begin(), steps.end(), call) != steps.end() &&
            std::find(seen.begin(), seen.end(), call) == seen.end())
            seen.push_back(call);
    }
    return seen;
}

} // namespace

TEST_CASE("verb 0 activates in place in the container's order, resizes by the bar, and undoes it")
{
    CEmbeddedBox box;
    box.ownFrameHandle = box.ownFrame->m_hWnd;
    HMENU serverPopup = GetSubMenu(box.docTemplate.m_hMenuInPlaceServer, 0);

    REQUIRE(box.object->DoVerb(OLEIVERB_PRIMARY, nullptr, &box.container.m_xSite, 0,
                               box.container.m_hDocument, &box.container.m_position) == S_OK);
    Test::PumpPending();
    CHECK(Handshake(box.container.m_calls) ==
          Calls{"CanInPlaceActivate", "OnInPlaceActivate", "OnUIActivate", "GetWindowContext",
                "InsertMenus", "SetActiveObject", "SetBorderSpace", "SetMenu"});
    auto* frame = static_cast<CBoxInPlaceFrame*>(box.document->m_pInPlaceFrame);
    REQUIRE(frame);
    CHECK(box.view->GetParent() == frame);
    CHECK(::GetParent(frame->m_hWnd) == box.container.m_hDocument);
    HMENU shared = GetMenu(box.container.m_hFrame);
    CHECK(shared == frame->m_hSharedMenu);
    CHECK(GetMenuItemCount(shared) == 2);
    HoldForPicture();

    COleResizeBar& bar = frame->m_resizeBar;
    const Cvx::CRect inside = bar.m_tracker.m_rect;
    const Cvx::CPoint corner(inside.right + 1, inside.bottom + 1);
    bar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(corner.x + 40, corner.y + 25));
    bar.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(corner.x + 40, corner.y + 25));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
    REQUIRE(box.container.m_requested.size() == 1);
    CHECK(box.container.m_requested.front() == Cvx::CRect(30, 30, 370, 255));

    box.container.m_calls.clear();
    CInterfacePtr<IOleInPlaceObject> inPlace;
    REQUIRE(box.object->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid()) == S_OK);
    CHECK(inPlace->InPlaceDeactivate() == S_OK);
    Test::PumpPending();
    CHECK(box.document->m_pInPlaceFrame == nullptr);
    CHECK(box.view->GetParent() == box.ownFrame);
    CHECK(GetMenu(box.container.m_hFrame) == box.container.m_hMenu);
    CHECK(IsMenu(serverPopup));
    CHECK(GetSubMenu(box.docTemplate.m_hMenuInPlaceServer, 0) == serverPopup);
    CHECK(GetMenuItemCount(box.container.m_hMenu) == 1);
    CHECK(GetSubMenu(box.container.m_hMenu, 0) == box.container.m_hFilePopup);
    CHECK(std::find(box.container.m_calls.begin(), box.container.m_calls.end(),
                    "OnInPlaceDeactivate") != box.container.m_calls.end());
}

TEST_CASE("hiding an in-place object only hides its frame, and closing it waits for its views")
{
    CEmbeddedBox box;
    box.ownFrameHandle = box.ownFrame->m_hWnd;
    REQUIRE(box.object->DoVerb(OLEIVERB_PRIMARY, nullptr, &box.container.m_xSite, 0,
                               box.container.m_hDocument, &box.container.m_position) == S_OK);
    COleIPFrameWnd* frame = box.document->m_pInPlaceFrame;
    REQUIRE(frame);
    box.container.m_calls.clear();

    box.document->OnShowDocument(FALSE);
    CHECK(box.document->m_pInPlaceFrame == frame);
    CHECK_FALSE(frame->m_bUIActive);
    CHECK_FALSE(frame->IsWindowVisible());
    CHECK(IsWindow(box.ownFrameHandle));
    CHECK(std::find(box.container.m_calls.begin(), box.container.m_calls.end(), "OnShowWindow") ==
          box.container.m_calls.end());

    box.document->OnCloseDocument();
    CHECK(box.document->m_pInPlaceFrame == frame);
    CHECK(box.document->IsEmbedded());
}

TEST_CASE("an object without an extent shows at its own size, in place and not")
{
    CEmbeddedBox box;
    box.ownFrameHandle = box.ownFrame->m_hWnd;
    SIZE numerator{};
    SIZE denominator{};
    CHECK_FALSE(box.document->GetZoomFactor(&numerator, &denominator));
    CHECK((numerator.cx == 1 && numerator.cy == 1 && denominator.cx == 1 && denominator.cy == 1));

    REQUIRE(box.object->DoVerb(OLEIVERB_PRIMARY, nullptr, &box.container.m_xSite, 0,
                               box.container.m_hDocument, &box.container.m_position) == S_OK);
    CHECK_FALSE(box.document->GetZoomFactor(&numerator, &denominator));
    CHECK((numerator.cx == 300 && numerator.cy == 200));
    CHECK((denominator.cx == 300 && denominator.cy == 200));
    const RECT given{0, 0, 40, 30};
    CHECK_FALSE(box.document->GetZoomFactor(&numerator, &denominator, &given));
    CHECK((numerator.cx == 40 && denominator.cy == 30));
}

TEST_CASE("the container's modal state disables the object's windows once, and ends at once")
{
    CEmbeddedBox box;
    box.ownFrameHandle = box.ownFrame->m_hWnd;
    REQUIRE(box.object->DoVerb(OLEIVERB_PRIMARY, nullptr, &box.container.m_xSite, 0,
                               box.container.m_hDocument, &box.container.m_position) == S_OK);
    Test::PumpPending();
    CInterfacePtr<IOleInPlaceActiveObject> active;
    REQUIRE(box.object->QueryInterface(IID_IOleInPlaceActiveObject, active.ReceiveVoid()) == S_OK);
    // A tool window of the object, owned by the container's frame as floating bars are.
    auto* palette = new CFrameWnd;
    REQUIRE(palette->Create(nullptr, L"Palette", WS_POPUP, Cvx::CRect(0, 0, 50, 50),
                            CWnd::FromHandle(box.container.m_hFrame)));
    const HWND paletteWindow = palette->m_hWnd;

    CHECK(active->EnableModeless(FALSE) == S_OK);
    CHECK_FALSE(IsWindowEnabled(paletteWindow));
    CHECK(IsWindowEnabled(box.container.m_hFrame));
    CHECK(active->EnableModeless(FALSE) == S_OK);
    CHECK(active->EnableModeless(TRUE) == S_OK);
    CHECK(IsWindowEnabled(paletteWindow));
    CHECK(active->EnableModeless(TRUE) == S_OK);
    CHECK(IsWindowEnabled(paletteWindow));

    palette->DestroyWindow();
    CHECK(box.document->m_xOleInPlaceObject.InPlaceDeactivate() == S_OK);
    CHECK(active->EnableModeless(FALSE) == E_UNEXPECTED);
}
