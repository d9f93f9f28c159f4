// Both sides of an active-document connection in one process: a container's document-object
// item and a server document with its active-document server.
#include "sketch_server.h"

#include <support/com_rules.h>
#include <support/ole_object_stub.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/doc_template.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/ole/doc_object_item.h>
#include <corvexwin/ole/ole_document.h>

#include <functional>
#include <string>
#include <vector>

using namespace Ryk;
using namespace Test;

namespace {

class CContainerView : public CView {
public:
    // Draws nothing: the tests use only the view's window, its client rectangle and its link to
    // the document.
    void OnDraw(CDC* /*dc*/) override {}
};

/// A container's document with one view and one document-object item in a frame.
struct CContainer {
    // The member initialisers below have already run in declaration order, so all four objects
    // exist here and the body only creates windows and links them.
    CContainer()
    {
        REQUIRE(
            frame->Create(nullptr, L"Container", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 500, 400)));
        // The context is the only way the view learns of its document here, since no template or
        // frame code creates the view.
        YEX_CREATE_CONTEXT context;
        context.m_pCurrentDoc = document;
        // At 320 by 240 the view is smaller than the 500 by 400 frame, so a rectangle taken from
        // the frame would not pass for the view's own.
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 320, 240),
                             frame, YEX_WND_FIRST_PANE, &context));
        // Linked by hand, because the item is never activated through a view's own code in these
        // tests.
        item->m_pView = view;
    }
    // The order matters: the item lets go of its object while document and view still exist, then
    // the item goes, then the views are detached before their windows are destroyed, and the
    // document goes last. Frame and view get no delete here; destroying the frame's window is all
    // that is done for them.
    ~CContainer()
    {
        item->ReleaseObject();
        delete item;
        document->DisconnectViews();
        frame->DestroyWindow();
        delete document;
    }

    COleDocument* document = new COleDocument;
    // Must stay below document: members are initialised in declaration order and this initialiser
    // reads that pointer.
    COleDocObjectItem* item = new COleDocObjectItem(document);
    CFrameWnd* frame = new CFrameWnd;
    CContainerView* view = new CContainerView;
};

/// An object's view that notes what its site asks of it.
class CNotingView : public IOleDocumentView {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleDocumentView)
                      ? static_cast<IOleDocumentView*>(this)
                      : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        // Follows the COM rule that a pointer handed out carries its own reference, which the
        // counts checked in the tests rely on.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    // Only counts and never deletes, since the tests keep these views on the stack. A count back
    // at 1 means that everyone else has let go.
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP SetInPlaceSite(IOleInPlaceSite* site) override
    {
        // Records whether a site was given or taken away, so that a detaching call would show up
        // as an entry of its own.
        calls.push_back(site ? "SetInPlaceSite" : "SetInPlaceSite null");
        return S_OK;
    }
    STDMETHODIMP GetInPlaceSite(IOleInPlaceSite** site) override
    {
        *site = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetDocument(IUnknown** document) override
    {
        *document = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetRect(LPRECT rect) override
    {
        calls.push_back("SetRect");
        // Copied, because the caller's rectangle need not outlive the call.
        shownRect = *rect;
        return S_OK;
    }
    STDMETHODIMP GetRect(LPRECT) override { return E_NOTIMPL; }
    STDMETHODIMP SetRectComplex(LPRECT, LPRECT, LPRECT, LPRECT) override { return E_NOTIMPL; }
    STDMETHODIMP Show(BOOL show) override
    {
        calls.push_back(show ? "Show" : "Hide");
        return S_OK;
    }
    STDMETHODIMP UIActivate(BOOL activate) override
    {
        calls.push_back(activate ? "UIActivate" : "UIDeactivate");
        return S_OK;
    }
    STDMETHODIMP Open() override { return E_NOTIMPL; }
    STDMETHODIMP CloseView(DWORD) override { return S_OK; }
    STDMETHODIMP SaveViewState(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP ApplyViewState(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IOleInPlaceSite*, IOleDocumentView** view) override
    {
        *view = nullptr;
        return E_NOTIMPL;
    }

    std::vector<std::string> calls;
    Cvx::CRect shownRect;
    // Starts at 1 for the test itself, so one holder more makes it 2.
    ULONG references = 1;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_CASE("an activated view fills the container's view, and activating it again only shows it")
{
    CContainer container;
    CNotingView first;
    IOleDocumentSite& site = container.item->m_xOleDocumentSite;
    CHECK(site.ActivateMe(&first) == S_OK);
    // The exact order is part of the check: the view has its site before it is activated, and its
    // rectangle before it is shown.
    CHECK(first.calls == Calls{"SetInPlaceSite", "UIActivate", "SetRect", "Show"});
    Cvx::CRect client;
    container.view->GetClientRect(&client);
    CHECK(first.shownRect == client);
    CHECK(container.item->GetActiveView() == &first);
    // The view's initial reference plus one that the item holds for its active view.
    CHECK(first.references == 2);

    first.calls.clear();
    CHECK(site.ActivateMe(&first) == S_OK);
    // A null view stands for the one the item already has, so this call must act like the one
    // before it.
    CHECK(site.ActivateMe(nullptr) == S_OK);
    // Two calls give two rounds of three entries. Neither round holds SetInPlaceSite, as the view
    // already has its site.
    CHECK(first.calls == Calls{"UIActivate", "SetRect", "Show", "UIActivate", "SetRect", "Show"});

    CNotingView second;
    first.calls.clear();
    CHECK(site.ActivateMe(&second) == S_OK);
    // The old view is hidden before it is deactivated, and the item then drops its reference,
    // which brings the count from 2 back to 1.
    CHECK(first.calls == Calls{"Hide", "UIDeactivate"});
    CHECK(first.references == 1);
    CHECK(container.item->GetActiveView() == &second);

    // Needed before the scope ends: the two views were declared after the container and so are
    // destroyed before it, and its destructor must not find one of them still active.
    container.item->ReleaseObject();
    CHECK(second.references == 1);
    CHECK(container.item->GetActiveView() == nullptr);
}

TEST_CASE("a container's item asks the server for its one view, and a second view is refused")
{
    CContainer container;
    CServedSketch sketch;
    IOleDocumentSite* documentSite = &container.item->m_xOleDocumentSite;
    // Takes a reference for the server before handing it the site; the test has no Release of its
    // own to match.
    documentSite->AddRef();
    sketch.server->SetDocSite(documentSite);
    container.item->m_lpObject = &sketch.document->m_xOleObject;
    // The assignment to a raw pointer above takes no reference, so the one that ReleaseObject
    // gives back is taken by hand.
    sketch.document->m_xOleObject.AddRef();

    // The item has no view yet, so null makes it get one from the object. The next two checks show
    // that it is the server's own view and that it was given the item's in-place site.
    CHECK(documentSite->ActivateMe(nullptr) == S_OK);
    CHECK(container.item->GetActiveView() == &sketch.server->m_xOleDocumentView);
    CHECK(sketch.server->m_pViewSite == &container.item->m_xOleIPSite);

    CInterfacePtr<IOleDocument> document;
    REQUIRE(container.item->m_lpObject->QueryInterface(IID_IOleDocument, document.ReceiveVoid()) ==
            S_OK);
    // Starts as a pointer that is not null, so that finding null afterwards proves that the
    // failing call wrote its out parameter. The enumerator below is set up the same way.
    IOleDocumentView* another = reinterpret_cast<IOleDocumentView*>(1);
    CHECK(document->CreateView(&container.item->m_xOleIPSite, nullptr, 0, &another) == E_FAIL);
    CHECK(another == nullptr);

    IOleDocumentView* listed = nullptr;
    IEnumOleDocumentViews* views = reinterpret_cast<IEnumOleDocumentViews*>(1);
    // With just one view the document hands it over directly and leaves the enumerator null, yet
    // still answers S_OK.
    CHECK(document->EnumViews(&views, &listed) == S_OK);
    CHECK(views == nullptr);
    CHECK(listed == &sketch.server->m_xOleDocumentView);
    // The listed view came with a reference that belongs to the caller.
    listed->Release();

    // Closing the view lets the container ask for a new one.
    CHECK(sketch.server->m_xOleDocumentView.CloseView(0) == S_OK);
    CHECK(sketch.server->m_pViewSite == nullptr);
    // Gives up the test's own reference first, so that it does not hold on to the object while the
    // item closes it.
    document.Reset();
    // Releasing the object closes it, and with it the server's frame.
    container.item->ReleaseObject();
    CHECK_FALSE(IsWindow(sketch.frameWindow));
}

TEST_CASE("a mapped command is supported and runs; an unmapped one is neither")
{
    CServedSketch sketch;
    IOleCommandTarget& target = sketch.server->m_xOleCommandTarget;
    // Both flag fields start at 0, so the 3 found below can only have been written by QueryStatus.
    OLECMD commands[] = {{OLECMDID_CLEARSELECTION, 0}, {OLECMDID_PRINT, 0}};
    CHECK(target.QueryStatus(nullptr, 2, commands, nullptr) == S_OK);
    CHECK(commands[0].cmdf == 3);
    CHECK(commands[1].cmdf == 0);
    CHECK(target.Exec(nullptr, OLECMDID_CLEARSELECTION, OLECMDEXECOPT_DODEFAULT, nullptr,
                      nullptr) == S_OK);
    // The result alone would not show that the command reached the view; this flag does.
    CHECK(sketch.view->cleared);
    CHECK(target.Exec(nullptr, OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr) ==
          static_cast<HRESULT>(0x80040100));
}

TEST_CASE("a view whose frame is not an active-document frame answers no command")
{
    CServedSketch sketch;
    // Only the view's parent window changes in this test; server, document and command stay as in
    // the test above, so the frame alone makes the difference.
    auto* plainFrame = new CFrameWnd;
    REQUIRE(plainFrame->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW, Cvx::CRect(0, 0, 200, 100)));
    ::SetParent(sketch.view->m_hWnd, plainFrame->m_hWnd);
    // Starts as enabled, so that a 0 afterwards proves that the flags were cleared and not just
    // left alone.
    OLECMD command{OLECMDID_CLEARSELECTION, OLECMDF_ENABLED};
    // The query itself still succeeds; the refusal shows only in the flags, while Exec reports it
    // in its result.
    CHECK(sketch.server->m_xOleCommandTarget.QueryStatus(nullptr, 1, &command, nullptr) == S_OK);
    CHECK(command.cmdf == 0);
    CHECK(sketch.server->m_xOleCommandTarget.Exec(nullptr, OLECMDID_CLEARSELECTION, 0, nullptr,
                                                  nullptr) == OLECMDERR_E_NOHELP);
    ::SetParent(sketch.view->m_hWnd, sketch.frame->m_hWnd);
    // The view has gone back to its own frame by now. Destroying a window destroys its children
    // too, so the other order would take the view's window along.
    plainFrame->DestroyWindow();
}

TEST_CASE("the served document answers the server's interfaces as one object")
{
    CServedSketch sketch;
    IUnknown* object = nullptr;
    // Starts from the document's outer IUnknown, the identity that every interface in the list has
    // to lead back to.
    REQUIRE(sketch.document->QueryOuter(IID_IUnknown, reinterpret_cast<void**>(&object)) == S_OK);
    // The first list names what the object has to answer. The second names the container's half of
    // the connection, which the object must not claim.
    CheckComRules(object, {{IID_IOleObject, IID_IOleDocument, IID_IOleDocumentView,
                            IID_IOleCommandTarget, IID_IPrint, IID_IPersistStorage, IID_IDataObject,
                            IID_IOleInPlaceObject, IID_IOleInPlaceActiveObject},
                           {IID_IOleDocumentSite}});
    IOleObject* served = nullptr;
    REQUIRE(object->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&served)) == S_OK);
    // The document has an m_xOleObject of its own, which other tests use directly. Asked through
    // the outer object, the server's one must win.
    CHECK(served == &sketch.server->m_xOleObject);
    served->Release();
    object->Release();
}

TEST_CASE("the container's item answers as a document site next to its other sites")
{
    CContainer container;
    // The mirror image of the served document's test: here the document site is answered and
    // IOleDocument, the object's half, is not.
    CheckComRules(container.item->GetClientSite(),
                  {{IID_IOleClientSite, IID_IAdviseSink, IID_IOleWindow, IID_IOleInPlaceSite,
                    IID_IOleDocumentSite},
                   {IID_IOleDocument}});
}

TEST_CASE("an active document's item refuses to hide, and shows itself through the container")
{
    CContainer container;
    CServedSketch sketch;
    CNotingView view;
    IOleDocumentSite* documentSite = &container.item->m_xOleDocumentSite;
    documentSite->AddRef();
    sketch.server->SetDocSite(documentSite);
    // Activates a noting view in place of the sketch's own, so that every request that travels
    // from item to server to container leaves an entry.
    REQUIRE(documentSite->ActivateMe(&view) == S_OK);
    // Drops the entries of the activation above, so that only those caused by the verbs remain.
    view.calls.clear();

    auto* item = new CSketchItem(sketch.document, FALSE);
    IOleObject* object = item->GetOleObject();
    // Hiding must fail while the server has a document site; the same verb succeeds further down,
    // once the site is gone.
    CHECK(object->DoVerb(OLEIVERB_HIDE, nullptr, nullptr, 0, nullptr, nullptr) ==
          OLEOBJ_E_INVALIDVERB);
    CHECK(object->DoVerb(CDocObjectServerItem::UIActivateVerb, nullptr, nullptr, 0, nullptr,
                         nullptr) == S_OK);
    // Opening does not lead to a window of its own here: like the activation verb it ends in the
    // container's ActivateMe, which gives three entries for each verb.
    CHECK(object->DoVerb(OLEIVERB_OPEN, nullptr, nullptr, 0, nullptr, nullptr) == S_OK);
    // The container shows the view it has, twice.
    CHECK(view.calls == Calls{"UIActivate", "SetRect", "Show", "UIActivate", "SetRect", "Show"});

    // Once the container has taken its site back, the item is an ordinary embedded one.
    sketch.server->ReleaseDocSite();
    view.calls.clear();
    CHECK(object->DoVerb(OLEIVERB_HIDE, nullptr, nullptr, 0, nullptr, nullptr) == S_OK);
    // Without a document site there is nobody to ask, so the call must leave the view untouched.
    sketch.server->ActivateDocObject();
    CHECK(view.calls.empty());
    delete item;
}

namespace {

/// Popups of the given names in a new menu bar; null stands for a separator between groups.
HMENU MenuBar(std::initializer_list<const wchar_t*> names)
{
    HMENU bar = CreateMenu();
    for (const wchar_t* name : names) {
        if (!name) {
            AppendMenuW(bar, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        HMENU popup = CreatePopupMenu();
        // One command in each popup: a count of 1 later tells a popup that is still intact from
        // one that was destroyed.
        AppendMenuW(popup, MF_STRING, 300, L"Command");
        // The bar takes over the popup, so destroying the bar destroys its popups as well.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), name);
    }
    return bar;
}

std::wstring TextAt(HMENU menu, int position)
{
    // Zeroed, so that a missing entry gives an empty string. Texts longer than 79 characters are
    // cut.
    wchar_t text[80] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 80, MF_BYPOSITION);
    return text;
}

struct CMenuCase : CContainer {
    // The base class is complete by now, so document and frame can be used.
    CMenuCase()
    {
        // Gives four entries: File at position 0, separators at 1 and 2, Window at 3. The two
        // separators next to each other leave the middle group empty.
        docTemplate.m_hMenuInPlace = MenuBar({L"&File", nullptr, nullptr, L"&Window"});
        document->m_pDocTemplate = &docTemplate;
    }
    ~CMenuCase()
    {
        // Runs before the base destructor, which deletes the document. The template is a member
        // and is gone by then, so the document must not point to it any more.
        document->m_pDocTemplate = nullptr;
        DestroyMenu(docTemplate.m_hMenuInPlace);
        // Cleared so that the template, destroyed after this body, holds no handle to a dead menu.
        docTemplate.m_hMenuInPlace = nullptr;
        DestroyMenu(frameMenu);
        DestroyMenu(shared);
    }
    // Takes the menu over: the destructor destroys it, so a caller must neither destroy it nor
    // share it with another owner.
    void UseFrameMenu(HMENU menu)
    {
        frameMenu = menu;
        frame->m_hMenuDefault = menu;
    }

    CSingleDocTemplate docTemplate{0, COleDocument::GetThisClass(), nullptr, nullptr};
    HMENU frameMenu = nullptr;
    HMENU shared = CreateMenu();
    OLEMENUGROUPWIDTHS widths{};
};

} // namespace

TEST_CASE("the container's help menu joins the shared menu as a cascade, and leaves it again")
{
    CMenuCase test;
    test.UseFrameMenu(MenuBar({L"&File", L"&Help"}));
    // The frame's menu is File at 0 and Help at 1.
    HMENU containerHelp = GetSubMenu(test.frameMenu, 1);
    CMenu* shared = CMenu::FromHandle(test.shared);
    test.item->OnInsertMenus(shared, &test.widths);

    const LONG* widths = test.widths.width;
    // The template's groups File, empty and Window fill widths 0, 2 and 4 with 1, 0 and 1. The
    // help cascade adds the 1 at index 5, and 1 and 3 stay 0 for the object's own groups.
    CHECK(std::vector<LONG>(widths, widths + 6) == std::vector<LONG>{1, 0, 0, 0, 1, 1});
    REQUIRE(test.item->m_pHelpPopupMenu);
    HMENU cascade = test.item->m_pHelpPopupMenu->m_hMenuHandle;
    CHECK(GetMenuItemCount(cascade) == 1);
    // The cascade holds the frame's own help popup by handle, not a copy, so that popup has two
    // parents until the menus are removed.
    CHECK(GetSubMenu(cascade, 0) == containerHelp);
    const CString tearOff = CString(YexGetAppName()) + L" Help";
    CHECK(TextAt(cascade, 0) == static_cast<const wchar_t*>(tearOff));
    // File, Window and the cascade, the sum of the widths; the separators only divide the groups
    // and are not inserted.
    CHECK(GetMenuItemCount(test.shared) == 3);

    // The help group comes last, and the object's help joins the cascade.
    CHECK(GetSubMenu(test.shared, 2) == cascade);
    HMENU objectHelp = CreatePopupMenu();
    // Plays the object's part by adding its help as a second entry, so a count of 1 after the
    // removal means that one entry was taken out.
    AppendMenuW(cascade, MF_POPUP, reinterpret_cast<UINT_PTR>(objectHelp), L"Object Help");
    test.item->OnRemoveMenus(shared);
    CHECK(GetMenuItemCount(test.shared) == 0);
    CHECK(GetMenuItemCount(cascade) == 1);
    // Taken out but not destroyed, as the popup belongs to the object; hence the DestroyMenu at
    // the end of the test.
    CHECK(IsMenu(objectHelp));
    // The shared menu only borrowed the popups, so the template must still have its four entries,
    // separators included.
    CHECK(GetMenuItemCount(test.docTemplate.m_hMenuInPlace) == 4);
    CHECK(IsMenu(containerHelp));
    DestroyMenu(objectHelp);
}

TEST_CASE("without help text there is no cascade, and removing leaves the template's menu whole")
{
    CMenuCase test;
    HMENU bar = MenuBar({L"&File"});
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"");
    test.UseFrameMenu(bar);
    CMenu* shared = CMenu::FromHandle(test.shared);
    test.item->OnInsertMenus(shared, &test.widths);
    CHECK(test.item->m_pHelpPopupMenu == nullptr);
    // Not even the template's File and Window popups are inserted when there is no cascade.
    CHECK(GetMenuItemCount(test.shared) == 0);

    // A shared menu whose last popup is the template's own.
    HMENU window = GetSubMenu(test.docTemplate.m_hMenuInPlace, 3);
    AppendMenuW(test.shared, MF_POPUP, reinterpret_cast<UINT_PTR>(window), L"&Window");
    test.item->OnRemoveMenus(shared);
    // A destroyed popup would have no valid count. The removal may detach the last popup from the
    // shared menu but must leave the template's popup alive, with its one command.
    CHECK(GetMenuItemCount(window) == 1);
    CHECK(GetSubMenu(test.docTemplate.m_hMenuInPlace, 3) == window);
}

namespace {

/// An object without IPrint whose Run fails: it counts the questions it gets.
class CUnprintableObject : public CStubOleObject<IOleObject>, public IRunnableObject {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        // Counted before the answer, so that refused questions are counted too.
        if (IsEqualIID(iid, IID_IPrint))
            ++printQuestions;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject))
            *object = static_cast<IOleObject*>(this);
        else if (IsEqualIID(iid, IID_IRunnableObject))
            *object = static_cast<IRunnableObject*>(this);
        else
            *object = nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Fixed counts, as the object lives on the stack and must never be deleted. For the same
    // reason QueryInterface adds no reference.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP SetClientSite(IOleClientSite*) override { return S_OK; }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override { return S_OK; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetRunningClass(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP Run(IBindCtx*) override { return E_FAIL; }
    STDMETHODIMP_(BOOL) IsRunning() override { return FALSE; }
    STDMETHODIMP LockRunning(BOOL, BOOL) override { return S_OK; }
    STDMETHODIMP SetContainedObject(BOOL) override { return S_OK; }

    int printQuestions = 0;
};

} // namespace

TEST_CASE("an object that cannot run is asked for IPrint once, and prints as one page")
{
    CContainer container;
    CUnprintableObject object;
    container.item->m_lpObject = &object;
    CHECK_FALSE(container.item->SupportsIPrint());
    // Asked twice on purpose: the second answer has to come from what the item remembers, as the
    // object may see only one question.
    CHECK_FALSE(container.item->SupportsIPrint());
    CHECK(object.printQuestions == 1);
    // The remembered refusal is a marker value kept in the pointer itself, so it is compared as a
    // number and must never be called through.
    CHECK(reinterpret_cast<INT_PTR>(container.item->m_pIPrint) ==
          INT_PTR{COleDocObjectItem::NoPrint});
    CHECK(container.item->ExecCommand(OLECMDID_PRINT) == E_NOTIMPL);

    CPrintJobInfo job;
    CHECK(COleDocObjectItem::OnPreparePrinting(container.view, &job, FALSE));
    CHECK(job.m_pPD->m_pd.nMaxPage == 1);
    CHECK(job.m_bDocObject);
    CHECK((job.m_pPD->m_pd.Flags & PD_NOSELECTION) != 0);
    // Page numbers stay selectable even though there is only one page; just the selection is
    // switched off.
    CHECK((job.m_pPD->m_pd.Flags & PD_NOPAGENUMS) == 0);

    // The marker is no interface: releasing the object leaves it alone.
    container.item->ReleaseObject();
    CHECK(container.item->m_pIPrint == nullptr);
    // The container's destructor calls ReleaseObject again after the stack object is gone, so no
    // pointer to it may remain.
    container.item->m_lpObject = nullptr;
}

namespace {

/// Keeps its view's zoom in the view state, and raises what it is given to raise.
class CZoomServer : public CDocObjectServer {
public:
    using CDocObjectServer::CDocObjectServer;
    void OnSaveViewState(CArchive& archive) override
    {
        // Comes before the archive is used, so a case that raises neither writes nor reads
        // anything.
        raise();
        archive << zoom;
    }
    void OnApplyViewState(CArchive& archive) override
    {
        raise();
        archive >> zoom;
    }
    DWORD zoom = 0;
    // Does nothing by default. An empty std::function would throw when called and so spoil the
    // tests that raise nothing.
    std::function<void()> raise = [] {};
};

CZoomServer* ServeZoom(CServedSketch& sketch)
{
    auto* server = new CZoomServer(sketch.document, nullptr);
    // The new server is in place before the old one is deleted, so the document never points to a
    // deleted server.
    delete std::exchange(sketch.document->m_pDocObjectServer, server);
    // The sketch keeps its own pointer, which would otherwise still lead to the deleted server.
    sketch.server = server;
    return server;
}

} // namespace

TEST_CASE("the view state goes into the container's stream and comes back from it")
{
    CServedSketch sketch;
    CZoomServer* server = ServeZoom(sketch);

    CInterfacePtr<IStream> stream;
    REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()) == S_OK);
    server->zoom = 150;
    // Saving wraps the stream for an archive; equal counts before and after show that every
    // reference taken on the way was given back.
    const ULONG before = Test::ReferenceCount(stream.Get());
    CHECK(server->m_xOleDocumentView.SaveViewState(stream.Get()) == S_OK);
    CHECK(Test::ReferenceCount(stream.Get()) == before);

    // Wiped so that the 150 below can only come out of the stream.
    server->zoom = 0;
    const LARGE_INTEGER start{};
    // Saving left the position behind the written value, so reading needs it back at the start.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    CHECK(server->m_xOleDocumentView.ApplyViewState(stream.Get()) == S_OK);
    CHECK(server->zoom == 150);
    // Nothing more to read: the archive's end of file reaches the container as a failure.
    CHECK(FAILED(server->m_xOleDocumentView.ApplyViewState(stream.Get())));
}

TEST_CASE("a view state that raises answers a COM exception's own result, and else E_UNEXPECTED")
{
    CServedSketch sketch;
    CZoomServer* server = ServeZoom(sketch);
    CInterfacePtr<IStream> stream;
    REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()) == S_OK);
    struct Case {
        std::string name;
        std::function<void()> raise;
        HRESULT expected;
    };
    // A plain memory exception carries no result and becomes E_UNEXPECTED, while E_OUTOFMEMORY
    // inside a COM exception comes back unchanged.
    const Case cases[] = {
        {"memory", [] { Cvx::ThrowMemoryException(); }, E_UNEXPECTED},
        {"COM", [] { Cvx::ThrowCOMException(E_ACCESSDENIED, nullptr); }, E_ACCESSDENIED},
        {"COM memory", [] { Cvx::ThrowCOMException(E_OUTOFMEMORY, nullptr); }, E_OUTOFMEMORY},
    };
    for (const Case& each : cases) {
        CAPTURE(each.name);
        server->raise = each.raise;
        CHECK(server->m_xOleDocumentView.SaveViewState(stream.Get()) == each.expected);
        // Reading from the still empty stream is no problem here: the exception is raised before
        // the archive is read.
        CHECK(server->m_xOleDocumentView.ApplyViewState(stream.Get()) == each.expected);
    }
}

TEST_CASE("a document site gets the document an active-document server, and leaving it lets go")
{
    CContainer container;
    auto* document = new CSketchDoc;
    // The test owns the document: it has to survive the loss of its client site and is deleted at
    // the end.
    document->m_bAutoDelete = FALSE;
    IOleObject* object = &document->m_xOleObject;
    IOleClientSite* site = container.item->GetClientSite();
    IOleDocumentSite* documentSite = &container.item->m_xOleDocumentSite;

    CHECK(object->SetClientSite(site) == S_OK);
    CDocObjectServer* server = document->m_pDocObjectServer;
    // The test never creates a server, so it must have come from SetClientSite finding a document
    // site behind the client site.
    REQUIRE(server);
    CHECK(server->m_pDocSite == documentSite);
    // The same site again keeps the server and gives it the site anew.
    CHECK(object->SetClientSite(site) == S_OK);
    CHECK(document->m_pDocObjectServer == server);
    CHECK(server->m_pDocSite == documentSite);

    CHECK(object->SetClientSite(nullptr) == S_OK);
    // Leaving the site clears only the server's link to it; the server itself stays with the
    // document.
    CHECK(document->m_pDocObjectServer == server);
    CHECK(server->m_pDocSite == nullptr);
    CHECK_FALSE(document->IsEmbedded());
    delete document;
}
