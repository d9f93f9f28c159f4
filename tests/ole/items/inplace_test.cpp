#include "items_fixture.h"

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/frame_hook.h>

using namespace Ryk;
using namespace Test;

namespace {

using Change = std::pair<UINT, DWORD>;

constexpr UINT IdHidingBar = 0xE801;
constexpr UINT IdStayingBar = 0xE802;

class CInPlaceApp : public CWinApp {
public:
    CInPlaceApp() : CWinApp(L"In-Place Tests") {}
};

class CPlainBar : public CControlBar {
public:
    bool Make(CWnd* parent, UINT id, DWORD barStyle)
    {
        m_dwStyle = barStyle;
        m_bAutoDelete = TRUE;
        return Create(nullptr, L"Bar", WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 120, 30), parent,
                      id) != FALSE;
    }
    void OnUpdateCmdUI(CFrameWnd* /*target*/, BOOL /*disableIfNoHandler*/) override {}
};

class CContainerView : public CView {
public:
    void OnDraw(CDC* /*dc*/) override {}
};

/// Notes the group widths that the container's menu leaves for the object.
class CInPlaceItem : public CNoteItem {
public:
    using CNoteItem::CNoteItem;
    void OnInsertMenus(CMenu* sharedMenu, OLEMENUGROUPWIDTHS* widths) override
    {
        CNoteItem::OnInsertMenus(sharedMenu, widths);
        containerWidths = *widths;
    }
    OLEMENUGROUPWIDTHS containerWidths{};
};

/// Three popups in three groups: File, Container and Window.
HMENU ContainerMenu()
{
    HMENU menu = CreateMenu();
    for (int group = 0; group < 3; ++group) {
        if (group > 0)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 200 + group, L"Container command");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"Container");
    }
    return menu;
}

/// A main frame with two bars and a view of the document, made by a template with an in-place
/// menu.
struct CInPlaceCase : CContainerCase {
    CInPlaceApp application;
    CSingleDocTemplate docTemplate{0, COleDocument::GetThisClass(), CFrameWnd::GetThisClass(),
                                   nullptr};
    CFrameWnd* frame = new CFrameWnd;
    CPlainBar* hidingBar = new CPlainBar;
    CPlainBar* stayingBar = new CPlainBar;
    CContainerView* view = new CContainerView;
    HMENU frameMenu = CreateMenu();

    CInPlaceCase()
    {
        docTemplate.m_hMenuInPlace = ContainerMenu();
        docTemplate.AddDocument(document);
        REQUIRE(frame->Create(nullptr, L"Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              Cvx::CRect(10, 10, 510, 410)));
        AppendMenuW(frameMenu, MF_STRING, 300, L"Frame");
        frame->m_hMenuDefault = frameMenu;
        ::SetMenu(frame->m_hWnd, frameMenu);
        REQUIRE(hidingBar->Make(frame, IdHidingBar, BAR_ALIGN_TOP | BAR_HIDE_INPLACE));
        REQUIRE(stayingBar->Make(frame, IdStayingBar, BAR_ALIGN_BOTTOM));
        YEX_CREATE_CONTEXT context;
        context.m_pCurrentDoc = document;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 400, 300),
                             frame, YEX_WND_FIRST_PANE, &context));
        frame->RecalcLayout();
        PumpPending();
    }
    ~CInPlaceCase()
    {
        frame->DestroyWindow();
        docTemplate.RemoveDocument(document);
        DestroyMenu(frameMenu);
    }

    void Idle() { frame->SendMessage(WM_YEX_IDLEUPDATECMDUI, TRUE); }
};

} // namespace

TEST_CASE("in-place activation merges the menus, hides the bars that ask for it, and undoes both")
{
    CInPlaceCase test;
    auto* item = new CInPlaceItem(test.document);
    REQUIRE(item->CreateNewItem(Notes::NoteId));
    item->changes.clear();

    REQUIRE(item->DoVerb(OLEIVERB_UIACTIVATE, test.view));
    CHECK(item->changes == std::vector<Change>{{ItemChange::State, ClientItemState::Active},
                                               {ItemChange::State, ClientItemState::ActiveUI}});
    CHECK(item->GetItemState() == ClientItemState::ActiveUI);
    CHECK(item->m_pView == test.view);
    const LONG* widths = item->containerWidths.width;
    CHECK(std::vector<LONG>(widths, widths + 6) == std::vector<LONG>{1, 0, 1, 0, 1, 0});
    REQUIRE(item->m_pInPlaceFrame != nullptr);
    CHECK(item->m_pInPlaceDoc == nullptr);
    CHECK(test.frame->m_pNotifyHook == item->m_pInPlaceFrame);
    CHECK(item->m_pInPlaceFrame->m_lpActiveObject != nullptr);
    CHECK(item->m_hWndServer != nullptr);
    CHECK(item->GetInPlaceWindow() != nullptr);
    CHECK((test.view->GetStyle() & WS_CLIPCHILDREN) != 0);
    CHECK(test.document->GetInPlaceActiveItem(test.view) == item);
    CHECK(test.document->GetInPlaceActiveItem(test.frame) == item);

    CHECK_FALSE(test.hidingBar->IsVisible());
    CHECK(test.stayingBar->IsVisible());
    CHECK((test.hidingBar->m_nStateFlags & BarState::TempHide) != 0);
    test.Idle();
    HMENU shared = ::GetMenu(test.frame->m_hWnd);
    CHECK(shared != test.frameMenu);
    CHECK(GetMenuItemCount(shared) == 3 + Notes::ObjectMenuPopups);

    item->Deactivate();
    CHECK(item->changes == std::vector<Change>{{ItemChange::State, ClientItemState::Active},
                                               {ItemChange::State, ClientItemState::ActiveUI},
                                               {ItemChange::State, ClientItemState::Active},
                                               {ItemChange::State, ClientItemState::Loaded}});
    CHECK(item->GetItemState() == ClientItemState::Loaded);
    CHECK(item->m_pInPlaceFrame == nullptr);
    CHECK(test.frame->m_pNotifyHook == nullptr);
    CHECK(item->m_pView == nullptr);
    CHECK((test.view->GetStyle() & WS_CLIPCHILDREN) == 0);
    CHECK(test.hidingBar->IsVisible());
    CHECK((test.hidingBar->m_nStateFlags & BarState::TempHide) == 0);
    test.Idle();
    CHECK((GetWindowLongW(test.hidingBar->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0);
    CHECK(::GetMenu(test.frame->m_hWnd) == test.frameMenu);
    CHECK(test.document->GetInPlaceActiveItem(test.view) == nullptr);
}

TEST_CASE("closing the frame ends an in-place activation first")
{
    CInPlaceCase test;
    auto* item = new CInPlaceItem(test.document);
    REQUIRE(item->CreateNewItem(Notes::NoteId));
    REQUIRE(item->DoVerb(OLEIVERB_UIACTIVATE, test.view));
    test.document->PreCloseFrame(test.frame);
    CHECK(item->GetItemState() == ClientItemState::Loaded);
    CHECK(test.frame->m_pNotifyHook == nullptr);
}

TEST_CASE("each window context adds a reference to the same frame hook")
{
    CInPlaceCase test;
    auto* item = new CInPlaceItem(test.document);
    REQUIRE(item->CreateNewItem(Notes::NoteId));
    item->m_pView = test.view;
    IOleInPlaceSite* site = &item->m_xOleIPSite;
    HWND window = nullptr;
    CHECK(site->GetWindow(&window) == S_OK);
    CHECK(window == test.view->m_hWnd);
    CHECK(site->OnPosRectChange(nullptr) == E_POINTER);
    CInterfacePtr<IOleInPlaceFrame> frames[2];
    for (auto& frame : frames) {
        CInterfacePtr<IOleInPlaceUIWindow> document;
        RECT position{};
        RECT clip{};
        OLEINPLACEFRAMEINFO info{};
        info.cb = sizeof info;
        REQUIRE(site->GetWindowContext(frame.Receive(), document.Receive(), &position, &clip,
                                       &info) == S_OK);
        CHECK_FALSE(document);
        CHECK(EqualRect(&position, &item->position));
        CHECK(info.hwndFrame == test.frame->m_hWnd);
        CHECK_FALSE(info.fMDIApp);
    }
    CHECK(frames[0].Get() == frames[1].Get());
    CHECK(item->m_pInPlaceFrame->m_nReferences == 3);
    HWND frameWindow = nullptr;
    CHECK(frames[0]->GetWindow(&frameWindow) == S_OK);
    CHECK(frameWindow == test.frame->m_hWnd);
    CheckComRules(frames[0].Get(), {{IID_IOleWindow, IID_IOleInPlaceUIWindow, IID_IOleInPlaceFrame,
                                     IID_IOleCommandTarget},
                                    {IID_IOleInPlaceSite}});
    CInterfacePtr<IOleCommandTarget> commands = YexQuery<IOleCommandTarget>(frames[0].Get());
    OLECMD command{1, 0};
    CHECK(commands->QueryStatus(nullptr, 1, &command, nullptr) == OLECMDERR_E_UNKNOWNGROUP);

    // Border space is granted as asked, and the tools replace the bars that make way.
    const BORDERWIDTHS tools{0, Notes::ToolSpace, 0, 0};
    CHECK(frames[0]->RequestBorderSpace(&tools) == S_OK);
    CHECK(frames[0]->SetBorderSpace(&tools) == S_OK);
    CHECK_FALSE(test.hidingBar->IsVisible());
    RECT border{};
    CHECK(frames[0]->GetBorder(&border) == S_OK);
    CHECK_FALSE(test.hidingBar->IsVisible());
    CHECK(frames[0]->SetBorderSpace(nullptr) == S_OK);
    CHECK(test.hidingBar->IsVisible());
    for (auto& frame : frames)
        frame.Reset();
    item->OnDeactivate();
}

TEST_CASE("a hook made for a module of an old version offers no command target")
{
    CInPlaceCase test;
    auto* item = new CInPlaceItem(test.document);
    YEX_MODULE_STATE oldModule(false, nullptr, COleFrameHook::CommandTargetVersion - 1);
    COleFrameHook* hook = nullptr;
    {
        const YEX_MODULE_STATE_GUARD guard(&oldModule);
        hook = new COleFrameHook(test.frame, item);
    }
    CInterfacePtr<IOleCommandTarget> commands;
    CHECK(hook->m_xOleInPlaceFrame.QueryInterface(IID_IOleCommandTarget, commands.ReceiveVoid()) ==
          E_NOINTERFACE);
    CHECK(test.frame->m_pNotifyHook == hook);
    hook->ReleaseSelf();
    CHECK(test.frame->m_pNotifyHook == nullptr);
}
