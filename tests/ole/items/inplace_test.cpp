#include "items_fixture.h"

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/docview/doc_manager.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/ole/doc_object_item.h>
#include <corvexwin/ole/frame_hook.h>

#include <string>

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
    BOOL OnUpdateFrameTitle() override
    {
        ++titleUpdates;
        return setsTitle;
    }
    OLEMENUGROUPWIDTHS containerWidths{};
    int titleUpdates = 0;
    BOOL setsTitle = FALSE;
};

/// An object in place that notes what the container's frames pass on to it.
struct CActiveObjectRecorder : IOleInPlaceActiveObject {
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        const bool known = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleWindow) ||
                           IsEqualIID(iid, IID_IOleInPlaceActiveObject);
        *object = known ? this : nullptr;
        return known ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetWindow(HWND* window) override
    {
        *window = nullptr;
        return E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL enter) override
    {
        return Note("ContextSensitiveHelp", enter);
    }
    STDMETHODIMP TranslateAccelerator(MSG* message) override
    {
        return Note("TranslateAccelerator", static_cast<int>(message->message));
    }
    STDMETHODIMP OnFrameWindowActivate(BOOL active) override
    {
        return Note("OnFrameWindowActivate", active);
    }
    STDMETHODIMP OnDocWindowActivate(BOOL active) override
    {
        return Note("OnDocWindowActivate", active);
    }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL enable) override { return Note("EnableModeless", enable); }

    HRESULT Note(const char* call, int argument)
    {
        calls.push_back(std::string(call) + " " + std::to_string(argument));
        return answer;
    }

    std::vector<std::string> calls;
    HRESULT answer = S_OK;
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

namespace {

using Calls = std::vector<std::string>;

/// The note active in place in the main frame of an application that knows its template, with
/// a recorder in place of the object's own active object.
struct CRecordedActivation : CInPlaceCase {
    CInPlaceItem* item = new CInPlaceItem(document);
    CActiveObjectRecorder recorder;
    COleFrameHook* hook = nullptr;

    CRecordedActivation()
    {
        docTemplate.m_strDocStrings = L"\nNotes";
        docTemplate.m_bAutoDelete = FALSE;
        application.AddDocTemplate(&docTemplate);
        application.m_pMainWindow = frame;
        REQUIRE(item->CreateNewItem(Notes::NoteId));
        REQUIRE(item->DoVerb(OLEIVERB_UIACTIVATE, view));
        hook = item->m_pInPlaceFrame;
        REQUIRE(hook != nullptr);
        REQUIRE(hook->m_xOleInPlaceFrame.SetActiveObject(&recorder, L"Recorder") == S_OK);
        recorder.calls.clear();
        item->titleUpdates = 0;
    }
    ~CRecordedActivation()
    {
        // The main window must not end the test's message loop when the frame goes.
        application.m_pMainWindow = nullptr;
        item->Deactivate();
        application.m_pDocumentManager->m_templateList.RemoveAll();
    }

    Calls TakeCalls() { return std::exchange(recorder.calls, {}); }
};

} // namespace

TEST_CASE("the frame hands keys and its activation to the object in place, and nothing else")
{
    CRecordedActivation test;
    MSG key{test.frame->m_hWnd, WM_KEYDOWN, 'N', 0, 0, {}};
    CHECK(test.frame->PreTranslateMessage(&key));
    test.recorder.answer = S_FALSE;
    CHECK_FALSE(test.frame->PreTranslateMessage(&key));
    MSG command{test.frame->m_hWnd, WM_COMMAND, 300, 0, 0, {}};
    CHECK_FALSE(test.frame->PreTranslateMessage(&command));
    CHECK(test.TakeCalls() == Calls{"TranslateAccelerator 256", "TranslateAccelerator 256"});

    test.frame->SendMessage(WM_YEX_ACTIVATETOPLEVEL, MAKEWPARAM(WA_ACTIVE, 0));
    test.frame->SendMessage(WM_YEX_ACTIVATETOPLEVEL, MAKEWPARAM(WA_INACTIVE, 0));
    CHECK(test.TakeCalls() == Calls{"OnFrameWindowActivate 1", "OnFrameWindowActivate 0"});
    test.frame->EnableWindow(FALSE);
    test.frame->SendMessage(WM_YEX_ACTIVATETOPLEVEL, MAKEWPARAM(WA_ACTIVE, 0));
    CHECK(test.TakeCalls().empty());
    test.frame->EnableWindow(TRUE);
    test.TakeCalls();

    // A hook that is not the item's main-frame hook passes nothing on.
    test.item->m_pInPlaceFrame = nullptr;
    CHECK_FALSE(test.frame->PreTranslateMessage(&key));
    test.frame->SendMessage(WM_YEX_ACTIVATETOPLEVEL, MAKEWPARAM(WA_ACTIVE, 0));
    CHECK(test.hook->OnContextHelp(TRUE));
    test.item->m_pInPlaceFrame = test.hook;
    CHECK(test.TakeCalls().empty());
}

TEST_CASE("context help and modal states reach every object in place under the frame")
{
    CRecordedActivation test;
    CHECK(test.hook->OnContextHelp(TRUE));
    test.recorder.answer = E_FAIL;
    CHECK_FALSE(test.hook->OnContextHelp(FALSE));
    CHECK(test.TakeCalls() == Calls{"ContextSensitiveHelp 1", "ContextSensitiveHelp 0"});

    // Nested modal states disable the object once, and enable it when the outermost ends.
    test.recorder.answer = S_OK;
    YexEnableContainerModeless(FALSE);
    YexEnableContainerModeless(FALSE);
    CHECK(test.hook->m_nModelessCount == 2);
    YexEnableContainerModeless(TRUE);
    CHECK(test.TakeCalls() == Calls{"EnableModeless 0"});
    YexEnableContainerModeless(TRUE);
    YexEnableContainerModeless(TRUE);
    CHECK(test.hook->m_nModelessCount == 0);
    CHECK(test.TakeCalls() == Calls{"EnableModeless 1"});

    // An item whose view is under another frame is not asked.
    test.item->m_pView = nullptr;
    CHECK(test.hook->OnContextHelp(TRUE));
    YexEnableContainerModeless(FALSE);
    test.item->m_pView = test.view;
    CHECK(test.TakeCalls().empty());
}

TEST_CASE("leaving the document window takes the object's tools and menu away, and coming back "
          "restores the hook")
{
    CRecordedActivation test;
    CHECK_FALSE(test.hidingBar->IsVisible());
    CHECK_FALSE(test.hook->OnDocActivate(FALSE));
    CHECK(test.TakeCalls() == Calls{"OnDocWindowActivate 0"});
    CHECK(test.hidingBar->IsVisible());
    test.Idle();
    CHECK(::GetMenu(test.frame->m_hWnd) == test.frameMenu);
    CHECK(test.frame->m_pNotifyHook == test.hook);

    test.frame->m_pNotifyHook = nullptr;
    CHECK(test.hook->OnDocActivate(TRUE));
    CHECK(test.TakeCalls() == Calls{"OnDocWindowActivate 1"});
    CHECK(test.frame->m_pNotifyHook == test.hook);

    REQUIRE(test.hook->m_xOleInPlaceFrame.SetActiveObject(nullptr, nullptr) == S_OK);
    CHECK(test.hook->OnDocActivate(FALSE));
    CHECK(test.TakeCalls().empty());
}

TEST_CASE("the item may set the frame's title while its object is in place")
{
    CRecordedActivation test;
    test.frame->ModifyStyle(0, FRAME_ADDTOTITLE);
    test.frame->SetWindowText(L"Set by the item");
    test.item->setsTitle = TRUE;
    test.frame->OnUpdateFrameTitle(TRUE);
    CHECK(test.item->titleUpdates == 1);
    CHECK(WindowText(test.frame->m_hWnd) == L"Set by the item");
    test.item->setsTitle = FALSE;
    test.frame->OnUpdateFrameTitle(TRUE);
    CHECK(test.item->titleUpdates == 2);
    CHECK(WindowText(test.frame->m_hWnd) != L"Set by the item");
}

namespace {

/// A message that the frame passed on to the object's window.
struct Forwarded {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Forwarded&) const = default;
};

constexpr LRESULT ObjectWindowAnswer = 7;

/// The window of an object in place: it notes what it is sent.
class CObjectWindow {
public:
    CObjectWindow()
    {
        m_hWnd = CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_oldProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    ~CObjectWindow()
    {
        if (IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
    }

    HWND m_hWnd;
    std::vector<Forwarded> m_received;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CObjectWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        switch (message) {
        case WM_COMMAND:
        case WM_INITMENUPOPUP:
        case WM_MENUSELECT:
        case WM_PALETTECHANGED:
        case WM_QUERYNEWPALETTE:
            self->m_received.push_back({message, wParam, lParam});
            return ObjectWindowAnswer;
        default:
            return CallWindowProcW(self->m_oldProc, window, message, wParam, lParam);
        }
    }

    WNDPROC m_oldProc;
};

/// An active document's item UI-active in the case's frame, with a hook of its own and a window
/// that stands for the object's.
struct CDocObjectActivation : CInPlaceCase {
    COleDocObjectItem* item = new COleDocObjectItem(document);
    CObjectWindow objectWindow;
    CActiveObjectRecorder recorder;
    COleFrameHook* hook = new COleFrameHook(frame, item);
    HMENU otherMenu = CreatePopupMenu();

    CDocObjectActivation()
    {
        item->m_pView = view;
        item->m_hWndServer = objectWindow.m_hWnd;
        item->m_nItemState = ClientItemState::ActiveUI;
        item->m_pInPlaceFrame = hook;
        item->m_pHelpPopupMenu = new CMenu;
        item->m_pHelpPopupMenu->Attach(CreatePopupMenu());
        // The menu's first entry belongs to the container, which the item leaves alone.
        AppendMenuW(HelpPopup(), MF_STRING, 400, L"Container help");
        REQUIRE(hook->m_xOleInPlaceFrame.SetActiveObject(&recorder, L"Document") == S_OK);
    }
    ~CDocObjectActivation()
    {
        if (item->m_pInPlaceFrame == hook) {
            item->m_pInPlaceFrame = nullptr;
            hook->ReleaseSelf();
        }
        item->m_nItemState = ClientItemState::Loaded;
        DestroyMenu(otherMenu);
    }

    HMENU HelpPopup() const { return item->m_pHelpPopupMenu->m_hMenuHandle; }
    LPARAM AsParam(HMENU menu) const { return reinterpret_cast<LPARAM>(menu); }
    WPARAM AsWParam(HMENU menu) const { return reinterpret_cast<WPARAM>(menu); }
};

} // namespace

TEST_CASE("menu messages go to an active document while the user is in its help menu")
{
    CDocObjectActivation test;
    const HMENU help = test.HelpPopup();
    const HMENU other = test.otherMenu;
    struct Case {
        const char* name;
        BOOL inHelpBefore;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<Forwarded> forwarded;
        BOOL inHelpAfter;
    };
    const Case cases[] = {
        {"opening the menu bar leaves the help menu",
         TRUE,
         WM_INITMENU,
         test.AsWParam(other),
         0,
         {},
         FALSE},
        {"a popup opened in the help menu",
         TRUE,
         WM_INITMENUPOPUP,
         test.AsWParam(other),
         2,
         {{WM_INITMENUPOPUP, test.AsWParam(other), 2}},
         TRUE},
        {"a popup opened elsewhere", FALSE, WM_INITMENUPOPUP, test.AsWParam(other), 2, {}, FALSE},
        {"selecting the help cascade enters it",
         FALSE,
         WM_MENUSELECT,
         MAKEWPARAM(1, MF_POPUP),
         test.AsParam(help),
         {{WM_MENUSELECT, MAKEWPARAM(1, MF_POPUP), test.AsParam(help)}},
         TRUE},
        {"leaving the help cascade",
         TRUE,
         WM_MENUSELECT,
         MAKEWPARAM(0, MF_POPUP),
         test.AsParam(help),
         {},
         FALSE},
        {"an item chosen inside the help menu",
         TRUE,
         WM_MENUSELECT,
         MAKEWPARAM(500, MF_STRING),
         test.AsParam(other),
         {{WM_MENUSELECT, MAKEWPARAM(500, MF_STRING), test.AsParam(other)}},
         TRUE},
        {"an item of the container's own menus",
         FALSE,
         WM_MENUSELECT,
         MAKEWPARAM(300, MF_STRING),
         test.AsParam(other),
         {},
         FALSE},
    };
    for (const Case& entry : cases) {
        INFO(entry.name);
        test.item->m_bInHelpMenu = entry.inHelpBefore;
        test.objectWindow.m_received.clear();
        test.frame->SendMessage(entry.message, entry.wParam, entry.lParam);
        CHECK(test.objectWindow.m_received == entry.forwarded);
        CHECK(test.item->m_bInHelpMenu == entry.inHelpAfter);
    }

    // The help menu's commands are the object's, and its answer is the frame's.
    MSG command{test.frame->m_hWnd, WM_COMMAND, 500, 0, 0, {}};
    test.objectWindow.m_received.clear();
    test.item->m_bInHelpMenu = TRUE;
    CHECK(test.frame->PreTranslateMessage(&command));
    CHECK(test.hook->OnPreTranslateMessage(&command) == ObjectWindowAnswer);
    test.item->m_bInHelpMenu = FALSE;
    CHECK_FALSE(test.frame->PreTranslateMessage(&command));
    CHECK(test.objectWindow.m_received ==
          std::vector<Forwarded>{{WM_COMMAND, 500, 0}, {WM_COMMAND, 500, 0}});
}

TEST_CASE("palette messages go to the window of a UI-active object only")
{
    CDocObjectActivation test;
    CHECK(test.frame->SendMessage(WM_QUERYNEWPALETTE) == TRUE);
    test.frame->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(test.view->m_hWnd));
    CHECK(test.objectWindow.m_received ==
          std::vector<Forwarded>{
              {WM_QUERYNEWPALETTE, 0, 0},
              {WM_PALETTECHANGED, reinterpret_cast<WPARAM>(test.view->m_hWnd), 0}});
    CHECK(test.hook->OnQueryNewPalette() == ObjectWindowAnswer);

    test.objectWindow.m_received.clear();
    test.item->m_nItemState = ClientItemState::Active;
    CHECK_FALSE(test.hook->OnQueryNewPalette());
    test.hook->OnPaletteChanged(nullptr);
    CHECK(test.objectWindow.m_received.empty());
}

TEST_CASE("an object whose window has gone is closed instead of being sent to")
{
    CDocObjectActivation test;
    DestroyWindow(test.objectWindow.m_hWnd);
    test.item->m_bInHelpMenu = TRUE;
    test.frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(500, MF_STRING),
                            test.AsParam(test.otherMenu));
    CHECK(test.item->GetItemState() == ClientItemState::Loaded);
    CHECK(test.item->m_pInPlaceFrame == nullptr);
    CHECK(test.frame->m_pNotifyHook == nullptr);
}
