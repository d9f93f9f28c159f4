#include <support/testing.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/ole/ip_frame.h>
#include <corvexwin/ole/resize_bar.h>
#include <corvexwin/ole/server_doc.h>
#include <corvexwin/ole/server_item.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

/// The container's side as the in-place frame sees it: its frame window's interface, which
/// notes the calls and adds one popup of its own to shared menus.
class CContainerFrame : public IOleInPlaceFrame {
public:
    explicit CContainerFrame(HWND window) : m_hWnd(window)
    {
        m_hPopup = CreatePopupMenu();
        AppendMenuW(m_hPopup, MF_STRING, 100, L"Container command");
    }
    ~CContainerFrame() { DestroyMenu(m_hPopup); }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleWindow) ||
            IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
            *object = static_cast<IOleInPlaceFrame*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }
    STDMETHODIMP GetWindow(HWND* window) override
    {
        *window = m_hWnd;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
    STDMETHODIMP GetBorder(RECT*) override { return E_NOTIMPL; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override
    {
        calls.push_back("InsertMenus");
        if (refuseMenus)
            return E_FAIL;
        InsertMenuW(shared, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(m_hPopup),
                    L"Container");
        widths->width[0] = 1;
        return S_OK;
    }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU shared) override
    {
        calls.push_back("RemoveMenus");
        RemoveMenu(shared, 0, MF_BYPOSITION);
        return S_OK;
    }
    STDMETHODIMP SetStatusText(LPCOLESTR text) override
    {
        statusTexts.push_back(text ? text : L"(null)");
        return S_OK;
    }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

    HMENU Popup() const { return m_hPopup; }

    std::vector<std::string> calls;
    std::vector<std::wstring> statusTexts;
    bool refuseMenus = false;
    ULONG m_nReferences = 1;

private:
    HWND m_hWnd;
    HMENU m_hPopup;
};

/// The container's client site, which hears of the object's wish to move.
class CContainerSite : public IOleClientSite, public IOleInPlaceSite {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
            *object = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
            *object = static_cast<IOleInPlaceSite*>(this);
        else
            *object = nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP SaveObject() override { return S_OK; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override
    {
        *moniker = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override
    {
        *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
    STDMETHODIMP GetWindow(HWND* window) override
    {
        *window = nullptr;
        return E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, RECT*, RECT*,
                                  OLEINPLACEFRAMEINFO*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Scroll(SIZE) override { return S_OK; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(const RECT* position) override
    {
        requested.push_back(*position);
        return S_OK;
    }

    std::vector<Cvx::CRect> requested;
};

class CBoxItem : public COleServerItem {
public:
    using COleServerItem::COleServerItem;
    BOOL OnDraw(CDC* /*dc*/, SIZE& /*size*/) override { return TRUE; }
};

class CBoxDoc : public COleServerDoc {
    YEX_CREATABLE_CLASS(CBoxDoc, COleServerDoc)

public:
    COleServerItem* OnGetEmbeddedItem() override { return new CBoxItem(this); }
};

class CBoxView : public CView {
    YEX_CREATABLE_CLASS(CBoxView, CView)

public:
    void OnDraw(CDC* /*dc*/) override {}
};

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
        REQUIRE(container.CreateEx(0, nullptr, L"Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   Cvx::CRect(20, 20, 620, 470), nullptr, 0));
        frameInterface = std::make_unique<CContainerFrame>(container.m_hWnd);
        document->m_bAutoDelete = FALSE;
        docTemplate.m_hMenuInPlaceServer = ServerMenu();
        document->m_pDocTemplate = &docTemplate;
        REQUIRE(frame->LoadFrame(0, WS_CHILD | WS_VISIBLE, &container));
        YEX_CREATE_CONTEXT context;
        context.m_pCurrentDoc = document;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(), frame,
                             YEX_WND_FIRST_PANE, &context));
        frame->SetActiveView(view);
        frame->m_lpFrame = frameInterface.get();
        frameInterface->AddRef();
    }
    ~CInPlaceCase()
    {
        if (frame) {
            frame->SetActiveView(nullptr, FALSE);
            document->DisconnectViews();
            frame->DestroyWindow();
        }
        container.DestroyWindow();
        document->m_pDocTemplate = nullptr;
        delete document;
        DestroyMenu(docTemplate.m_hMenuInPlaceServer);
        docTemplate.m_hMenuInPlaceServer = nullptr;
    }

    static HMENU ServerMenu()
    {
        HMENU menu = CreateMenu();
        HMENU edit = CreatePopupMenu();
        AppendMenuW(edit, MF_STRING, 200, L"Server command");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
        return menu;
    }

    CWnd container;
    std::unique_ptr<CContainerFrame> frameInterface;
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
    CHECK(MenuText(shared, 0) == L"Container");
    CHECK(MenuText(shared, 1) == L"&Edit");
    CHECK(test.frame->m_menuWidths.width[1] == 1);

    test.frame->DestroySharedMenu();
    CHECK(test.frame->m_hSharedMenu == nullptr);
    CHECK_FALSE(IsMenu(shared));
    CHECK(test.frameInterface->calls == std::vector<std::string>{"InsertMenus", "RemoveMenus"});
    HMENU serverMenu = test.docTemplate.m_hMenuInPlaceServer;
    CHECK(GetMenuItemCount(serverMenu) == 1);
    CHECK(IsMenu(GetSubMenu(serverMenu, 0)));
    CHECK(IsMenu(test.frameInterface->Popup()));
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
    CHECK(test.frameInterface->calls == std::vector<std::string>{"InsertMenus", "RemoveMenus"});
    CHECK_FALSE(IsMenu(shared));
    CHECK(IsMenu(test.frameInterface->Popup()));
}

TEST_CASE("a container that refuses its menus leaves no shared menu")
{
    CInPlaceCase<COleIPFrameWnd> test;
    test.frameInterface->refuseMenus = true;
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
    Cvx::CRect placed;
    test.frame->GetWindowRect(&placed);
    test.container.ScreenToClient(&placed);
    CHECK(placed == position.Intersection(clip));

    // The view fills the frame's client area, and more where the frame is cut off.
    Cvx::CRect viewRect;
    test.view->GetWindowRect(&viewRect);
    test.container.ScreenToClient(&viewRect);
    CHECK(viewRect == position);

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
    REQUIRE(test.frameInterface->statusTexts.size() == 3);
    CHECK(test.frameInterface->statusTexts[0] == L"Drawing");
    CHECK(test.frameInterface->statusTexts[1] == static_cast<const wchar_t*>(expected));
}

TEST_CASE("dragging the resize bar asks the container for the new place, and a click asks nothing")
{
    CInPlaceCase<COleIPFrameWnd> test;
    CContainerSite site;
    test.document->m_lpClientSite = &site;
    auto* bar = new COleResizeBar;
    bar->m_bAutoDelete = TRUE;
    REQUIRE(bar->Create(test.frame));
    const Cvx::CRect position(20, 20, 220, 170);
    const Cvx::CRect clip(0, 0, 500, 400);
    test.frame->RepositionFrame(&position, &clip);
    // The frame grows by the handles, so that the object keeps its place inside them.
    const int handle = bar->m_tracker.m_nHandleSize;
    Cvx::CRect placed;
    test.frame->GetWindowRect(&placed);
    test.container.ScreenToClient(&placed);
    CHECK(placed == Cvx::CRect(20 - handle, 20 - handle, 220 + handle, 170 + handle));
    const Cvx::CRect inside = bar->m_tracker.m_rect;
    CHECK(inside == Cvx::CRect(handle, handle, 200 + handle, 150 + handle));

    const Cvx::CPoint corner(inside.right + 1, inside.bottom + 1);
    const auto drag = [&](Cvx::CPoint to) {
        bar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        bar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
    };
    drag(corner);
    CHECK(site.requested.empty());
    drag(corner + Cvx::CSize(30, 20));
    REQUIRE(site.requested.size() == 1);
    CHECK(site.requested.front() == Cvx::CRect(20, 20, 250, 190));
    CHECK(bar->m_tracker.m_rect == inside);
    test.document->m_lpClientSite = nullptr;
}
