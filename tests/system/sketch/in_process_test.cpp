// Sketch's server classes in this process: the rules of COM over its document and item, and a
// container that activates a sketch in place while the sketch lives on a thread of its own, with
// its own apartment and handle map. Within one process the system's object handler passes on
// every interface of the object, the shared menu is a menu of the process, and the object's
// windows are painted; between processes this system does none of the three.
#include "sketch_document.h"
#include "sketch_ids.h"
#include "sketch_item.h"
#include "sketch_process.h"
#include "sketch_template.h"

#include "support/apartments.h"
#include "support/com_rules.h"
#include "support/view_frame.h"

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole.h>

#include <cstdlib>
#include <memory>
#include <tuple>

using namespace Ryk;

namespace {

constexpr COLORREF Ink = RGB(0, 0, 0);
/// Where the container shows the sketch.
constexpr RECT ItemPosition{20, 20, 420, 520};

/// What a sketch program sets up: its main frame, the sketch template and the template's server.
struct SketchServer : CNonCopyable {
    SketchServer() : sketches(NewSketchTemplate())
    {
        frame = new CMDIFrameWnd;
        REQUIRE(frame->LoadFrame(IdMainFrame, WS_OVERLAPPEDWINDOW));
        server.ConnectTemplate(SketchClassId, sketches.get(), FALSE);
    }
    ~SketchServer() { frame->DestroyWindow(); }

    std::unique_ptr<CMultiDocTemplate> sketches;
    CMDIFrameWnd* frame = nullptr;
    COleTemplateServer server;
};

/// A new document of the template server, as a container that asks COM gets it.
CInterfacePtr<IUnknown> NewObject(COleTemplateServer& server)
{
    CInterfacePtr<IUnknown> object;
    REQUIRE(server.m_xClassFactory.CreateInstance(nullptr, IID_IUnknown, object.ReceiveVoid()) ==
            S_OK);
    return object;
}

/// Serves sketches on its own thread until it is told to quit, with sketch's main frame as its
/// main window. Its class object reaches the container's thread through COM.
class CSketchServerThread : public CWinThread {
    YEX_CREATABLE_CLASS(CSketchServerThread, CWinThread)

public:
    static inline HANDLE ready = nullptr;
    static inline IStream* marshalledFactory = nullptr;

    BOOL InitInstance() override
    {
        if (FAILED(OleInitialize(nullptr)))
            return FALSE;
        m_pServer = std::make_unique<SketchServer>();
        m_pMainWindow = m_pServer->frame;
        // The object's status and verbs come from the entries, which name this program.
        m_pServer->server.UpdateRegistry(OleAppType::InsertableEditOpen);
        CoMarshalInterThreadInterfaceInStream(IID_IClassFactory, &m_pServer->server.m_xClassFactory,
                                              &marshalledFactory);
        SetEvent(ready);
        return TRUE;
    }

    int ExitInstance() override
    {
        if (m_pServer)
            m_pServer->server.Unregister();
        m_pServer.reset();
        m_pMainWindow = nullptr;
        OleUninitialize();
        return CWinThread::ExitInstance();
    }

private:
    std::unique_ptr<SketchServer> m_pServer;
};

/// Gives the container the system's object handler over the server's object of the other thread,
/// as the system does for a program's object, with the cache that draws it. Here the handler
/// serves an object of this process, and so passes it every interface that it does not answer
/// itself.
class CHandlerFactory : public IClassFactory {
public:
    explicit CHandlerFactory(IClassFactory* server) : m_server(server) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        const bool known = iid == IID_IUnknown || iid == IID_IClassFactory;
        *object = known ? this : nullptr;
        return known ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        return OleCreateEmbeddingHelper(
            SketchClassId, outer, EMBDHLP_INPROC_SERVER | EMBDHLP_CREATENOW, m_server, iid, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    IClassFactory* m_server;
};

/// The server thread, and its class object registered for the container's thread, for a scope.
struct SketchThread : CNonCopyable {
    SketchThread()
    {
        CSketchServerThread::ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread = YexBeginThread(CSketchServerThread::GetThisClass(), THREAD_PRIORITY_NORMAL, 0,
                                CREATE_SUSPENDED);
        REQUIRE(thread);
        thread->m_bAutoDelete = FALSE;
        ResumeThread(thread->m_hThread);
        REQUIRE(WaitForSingleObject(CSketchServerThread::ready, Test::PatienceMilliseconds) ==
                WAIT_OBJECT_0);
        CloseHandle(CSketchServerThread::ready);
        REQUIRE(CoGetInterfaceAndReleaseStream(CSketchServerThread::marshalledFactory,
                                               IID_IClassFactory, factory.ReceiveVoid()) == S_OK);
        handlers = std::make_unique<CHandlerFactory>(factory.Get());
        REQUIRE(CoRegisterClassObject(SketchClassId, handlers.get(), CLSCTX_INPROC_SERVER,
                                      REGCLS_MULTIPLEUSE, &cookie) == S_OK);
    }
    ~SketchThread()
    {
        CoRevokeClassObject(cookie);
        factory.Reset();
        PostThreadMessageW(thread->m_nThreadId, WM_QUIT, 0, 0);
        WaitForSingleObject(thread->m_hThread, Test::PatienceMilliseconds);
        delete thread;
    }

    CWinThread* thread = nullptr;
    CInterfacePtr<IClassFactory> factory;
    std::unique_ptr<CHandlerFactory> handlers;
    DWORD cookie = 0;
};

class CContainerView : public CView {
public:
    void OnDraw(CDC* /*dc*/) override {}
};

class CSketchClient : public COleClientItem {
public:
    using COleClientItem::COleClientItem;
    void OnGetItemPosition(RECT& position) override { position = ItemPosition; }
};

HMENU FileMenu(const wchar_t* command)
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1, command);
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    return bar;
}

std::wstring MenuTexts(HMENU menu)
{
    std::wstring texts;
    for (int index = 0; index < GetMenuItemCount(menu); ++index) {
        wchar_t text[64] = L"";
        GetMenuStringW(menu, static_cast<UINT>(index), text, 64, MF_BYPOSITION);
        texts += text + std::wstring(L";");
    }
    return texts;
}

DWORD HoldSeconds()
{
    const char* seconds = std::getenv("CORVEXWIN_HOLD_SECONDS");
    return seconds ? static_cast<DWORD>(std::atoi(seconds)) : 0;
}

} // namespace

TEST_CASE("a sketch's document and its embedded item keep the rules of COM")
{
    const Test::OleApartment ole;
    SketchServer sketch;
    CWnd* formerMain = YexGetThread()->m_pMainWindow;
    YexGetThread()->m_pMainWindow = sketch.frame;
    const CInterfacePtr<IUnknown> document = NewObject(sketch.server);
    Test::CheckComRules(
        document.Get(),
        {{IID_IPersist, IID_IPersistStorage, IID_IPersistFile, IID_IOleObject, IID_IDataObject,
          IID_IOleWindow, IID_IOleInPlaceObject, IID_IOleInPlaceActiveObject, IID_IDispatch},
         {IID_IOleDocument, IID_IOleCommandTarget, IID_IViewObject}});

    auto* sketchDocument = static_cast<CSketchDoc*>(
        CCmdTarget::FromIDispatch(YexQuery<IDispatch>(document.Get()).Get()));
    REQUIRE(sketchDocument);
    COleServerItem* item = sketchDocument->GetEmbeddedItem();
    REQUIRE(dynamic_cast<CSketchItem*>(item));
    Test::CheckComRules(item->GetOleObject(),
                        {{IID_IOleObject, IID_IDataObject}, {IID_IPersistStorage}});
    YexGetThread()->m_pMainWindow = formerMain;
}

TEST_CASE("a container activates a sketch of another thread in place, with the shared menu")
{
    const Test::OleApartment ole;
    const SketchThread sketch;
    CSingleDocTemplate docTemplate{0, COleDocument::GetThisClass(), CFrameWnd::GetThisClass(),
                                   nullptr};
    docTemplate.m_hMenuInPlace = FileMenu(L"Container command in place");
    auto* document = new COleDocument;
    document->m_bAutoDelete = FALSE;
    docTemplate.AddDocument(document);
    auto* view = new CContainerView;
    CFrameWnd* frame =
        Test::FrameAroundDocumentView(view, document, L"Sketch Container",
                                      Cvx::CRect(0, 0, 560, 640), Cvx::CRect(0, 0, 540, 580));
    REQUIRE(frame);
    frame->m_hMenuDefault = FileMenu(L"Container command");
    ::SetMenu(frame->m_hWnd, frame->m_hMenuDefault);
    frame->RecalcLayout();

    auto* item = new CSketchClient(document);
    REQUIRE(item->CreateNewItem(SketchClassId));
    REQUIRE(item->DoVerb(OLEIVERB_PRIMARY, view));
    Test::PumpPending();
    CHECK(item->GetItemState() == ClientItemState::ActiveUI);
    // The container's item asks the object for its window, through the interface that
    // another process's object handler keeps to itself.
    const auto inPlace = YexQuery<IOleInPlaceObject>(item->m_lpObject);
    REQUIRE(inPlace);
    HWND serverFrame = nullptr;
    REQUIRE(inPlace->GetWindow(&serverFrame) == S_OK);
    CHECK(GetParent(serverFrame) == view->m_hWnd);
    CHECK(GetWindowThreadProcessId(serverFrame, nullptr) == sketch.thread->m_nThreadId);
    // The frame on this thread stays the container's own object.
    CHECK(CWnd::FromHandlePermanent(frame->m_hWnd) == frame);

    // The shared menu that the frame takes at its next idle step holds the container's File
    // group and the sketch's Edit and Pen.
    YexGetThread()->OnIdle(0);
    CHECK(MenuTexts(GetMenu(frame->m_hWnd)) == L"&File;&Edit;&Pen;");

    // A stroke drawn in place shows on the screen, as sketch draws it.
    HWND sketchView = GetDlgItem(serverFrame, YEX_WND_FIRST_PANE);
    REQUIRE(IsWindow(sketchView));
    for (auto [message, keys, point] : {std::tuple{WM_LBUTTONDOWN, MK_LBUTTON, POINT{40, 40}},
                                        {WM_MOUSEMOVE, MK_LBUTTON, POINT{120, 40}},
                                        {WM_MOUSEMOVE, MK_LBUTTON, POINT{120, 100}},
                                        {WM_LBUTTONUP, 0, POINT{200, 100}}})
        REQUIRE(PostMessageW(sketchView, message, keys, MAKELPARAM(point.x, point.y)));
    // Sketch's thread draws each segment as its move arrives, so both are waited for.
    CHECK(Test::ScreenShows(sketchView, {{{80, 40}, Ink}, {{120, 70}, Ink}}));
    CHECK(Test::ScreenPixel(sketchView, {80, 60}) != Ink);
    Test::PumpUntil([] { return false; }, HoldSeconds() * 1000);

    // Deactivating goes through the same interface and gives both sides their menus back.
    item->Deactivate();
    Test::PumpPending();
    CHECK(item->GetItemState() == ClientItemState::Loaded);
    CHECK_FALSE(IsWindow(serverFrame));
    YexGetThread()->OnIdle(0);
    CHECK(GetMenu(frame->m_hWnd) == frame->m_hMenuDefault);
    CHECK(MenuTexts(frame->m_hMenuDefault) == L"&File;");

    item->Close(OLECLOSE_NOSAVE);
    item->Delete();
    docTemplate.RemoveDocument(document);
    frame->DestroyWindow();
    delete document;
}
