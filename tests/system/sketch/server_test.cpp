// Sketch as the server of other processes: its registration, an automation client of this
// process, and a container of this process that embeds a sketch and edits it in place.
#include "sketch_files.h"
#include "sketch_process.h"
#include "sketch_template.h"

#include "support/apartments.h"
#include "support/com_servers.h"
#include "support/registry_entries.h"
#include "support/scratch.h"
#include "support/started_application.h"

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole.h>

#include <cstdlib>
#include <tuple>

using namespace Ryk;
using Test::DefaultValue;

namespace {

Test::CStartedApplication application(L"Sketch Container");

constexpr wchar_t ProgId[] = L"CorvexWin.Sketch";
constexpr wchar_t ClassKey[] = L"CLSID\\{4E2B7C1A-93D5-4F6E-A0B8-6C1D2E3F4A5B}";
constexpr DWORD ServerEndMilliseconds = 10'000;
constexpr COLORREF Paper = RGB(255, 255, 255);
/// Where the container shows the sketch: half the paper's size.
constexpr RECT ItemPosition{20, 20, 420, 520};

void Register()
{
    REQUIRE(Test::RunTestProgram(L"sketch.exe", L"/Register").exitCode == 0);
}

/// "/Unregister" confirms with a box, which is answered.
void Unregister()
{
    Test::ProgramRun sketch(L"sketch.exe", L"/Unregister");
    HWND box = sketch.WaitForCaption(L"Sketch");
    REQUIRE(box);
    CHECK(Test::Awaits([&] { return Test::StaticTexts(box); },
                       L"System registry entries have been removed and the INI file (if any) was "
                       L"deleted.\n"));
    REQUIRE(PostMessageW(box, WM_COMMAND, IDOK, 0));
    CHECK(sketch.WaitForExit() == 0);
}

struct RegisteredSketch : CNonCopyable {
    RegisteredSketch() { Register(); }
    ~RegisteredSketch() { Unregister(); }
};

/// Whether the sketch program that COM started ends within 10 s; also when none runs.
bool ServerEnds()
{
    const COwnedKernelHandle process = Test::FindProcess(L"sketch.exe");
    if (!process)
        return true;
    bool ended = false;
    Test::PumpUntil([&] { return ended = WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; },
                    ServerEndMilliseconds);
    return ended;
}

/// A container's last release reaches the server on a thread of this system's remote-call
/// machinery rather than on the server's own, so the program is not told to end there: it is
/// given a moment and then ended.
void EndEmbeddingServer()
{
    if (ServerEnds())
        return;
    const COwnedKernelHandle process = Test::FindProcess(L"sketch.exe");
    if (!process)
        return;
    const COwnedKernelHandle ending(
        OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, GetProcessId(process.Get())));
    TerminateProcess(ending.Get(), 1);
    WaitForSingleObject(ending.Get(), ServerEndMilliseconds);
}

DISPID IdOf(IDispatch* dispatch, const wchar_t* name)
{
    DISPID id = DISPID_UNKNOWN;
    auto* names = const_cast<LPOLESTR>(name);
    CHECK(dispatch->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id) == S_OK);
    return id;
}

// Asked for any kind of server, COM gives the object handler that the entries name, the system's
// default handler, which under Wine keeps every interface but its own from a program's object:
// the client asks the program itself for IDispatch, and the dispatch client holds the answer.
bool CreateSketch(COleDispatchClient& sketch)
{
    CLSID classId{};
    IDispatch* dispatch = nullptr;
    if (FAILED(CLSIDFromProgID(L"CorvexWin.Sketch", &classId)) ||
        FAILED(CoCreateInstance(classId, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&dispatch))))
        return false;
    sketch.Attach(dispatch);
    return true;
}

long StrokeCount(COleDispatchClient& sketch)
{
    long count = -1;
    sketch.GetProperty(IdOf(sketch.m_lpDispatch, L"StrokeCount"), VT_I4, &count);
    return count;
}

// The container.

class CContainerView : public CView {
public:
    /// Every item that is not active shows its picture.
    void OnDraw(CDC* dc) override
    {
        auto* document = static_cast<COleDocument*>(m_pDocument);
        YEX_POSITION position = document->GetStartPosition();
        while (COleClientItem* item = document->GetNextClientItem(position))
            item->Draw(dc, &ItemPosition);
    }
};

class CSketchClient : public COleClientItem {
    YEX_SERIAL_CLASS(CSketchClient, COleClientItem, 1)

public:
    explicit CSketchClient(COleDocument* document = nullptr) : COleClientItem(document) {}
    void OnGetItemPosition(RECT& position) override { position = ItemPosition; }
};

COleDocument* NewContainer()
{
    auto* document = new COleDocument;
    document->m_bAutoDelete = FALSE;
    document->m_bCompoundFile = TRUE;
    return document;
}

/// A menu bar with one popup.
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

/// A visible frame with one view onto the container document; its File menu joins the object's
/// menus in place.
struct ContainerWindow : CNonCopyable {
    explicit ContainerWindow(COleDocument* document)
    {
        docTemplate.m_hMenuInPlace = FileMenu(L"Container command in place");
        docTemplate.AddDocument(document);
        frame = new CFrameWnd;
        REQUIRE(frame->Create(nullptr, L"Sketch Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              Cvx::CRect(0, 0, 560, 640)));
        frame->m_hMenuDefault = FileMenu(L"Container command");
        ::SetMenu(frame->m_hWnd, frame->m_hMenuDefault);
        view = new CContainerView;
        YEX_CREATE_CONTEXT context;
        context.m_pCurrentDoc = document;
        REQUIRE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 540, 580),
                             frame, YEX_WND_FIRST_PANE, &context));
        frame->RecalcLayout();
        m_pDocument = document;
    }
    /// The items are closed first: the window's end would take the server's windows with it
    /// while the server still calls back.
    ~ContainerWindow()
    {
        YEX_POSITION position = m_pDocument->GetStartPosition();
        while (COleClientItem* item = m_pDocument->GetNextClientItem(position))
            item->Close(OLECLOSE_NOSAVE);
        docTemplate.RemoveDocument(m_pDocument);
        frame->DestroyWindow();
    }

    CSingleDocTemplate docTemplate{0, COleDocument::GetThisClass(), CFrameWnd::GetThisClass(),
                                   nullptr};
    CFrameWnd* frame = nullptr;
    CContainerView* view = nullptr;

private:
    COleDocument* m_pDocument = nullptr;
};

BOOL CALLBACK NoteForeignChild(HWND child, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(child, &process);
    if (process == GetCurrentProcessId())
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

/// The first window inside the container's view that the server made: its in-place frame.
HWND ServerFrame(HWND view)
{
    HWND found = nullptr;
    EnumChildWindows(view, NoteForeignChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

struct ProcessWindow {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK NoteVisibleWindow(HWND window, LPARAM search)
{
    auto* wanted = reinterpret_cast<ProcessWindow*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != wanted->processId || !IsWindowVisible(window))
        return TRUE;
    wanted->found = window;
    return FALSE;
}

/// The visible top-level window of the sketch program that COM started, once it shows.
HWND ServerWindow()
{
    ProcessWindow search{0, nullptr};
    Test::PumpUntil([&] {
        if (const COwnedKernelHandle process = Test::FindProcess(L"sketch.exe"))
            search.processId = GetProcessId(process.Get());
        EnumWindows(NoteVisibleWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

/// Draws the item's picture at its place on white paper, and counts the pixels that are not white.
int InkedPixels(COleClientItem& item)
{
    const int width = ItemPosition.right;
    const int height = ItemPosition.bottom;
    CDC dc;
    REQUIRE(dc.Attach(CreateCompatibleDC(nullptr)));
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc.m_hOutputDC, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc.m_hOutputDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int inked = -1;
    if (item.Draw(&dc, &ItemPosition)) {
        inked = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                inked += GetPixel(dc.m_hOutputDC, x, y) != Paper;
        }
    }
    SelectObject(dc.m_hOutputDC, previous);
    DeleteObject(bitmap);
    DeleteDC(dc.Detach());
    return inked;
}

/// The seconds to keep the object active in place, so that a picture of the screen can be taken.
DWORD HoldSeconds()
{
    const char* seconds = std::getenv("CORVEXWIN_HOLD_SECONDS");
    return seconds ? static_cast<DWORD>(std::atoi(seconds)) : 0;
}

void PostStroke(HWND view)
{
    for (auto [message, keys, point] : {std::tuple{WM_LBUTTONDOWN, MK_LBUTTON, POINT{40, 40}},
                                        {WM_MOUSEMOVE, MK_LBUTTON, POINT{120, 40}},
                                        {WM_MOUSEMOVE, MK_LBUTTON, POINT{120, 100}},
                                        {WM_LBUTTONUP, 0, POINT{200, 100}}})
        REQUIRE(PostMessageW(view, message, keys, MAKELPARAM(point.x, point.y)));
}

} // namespace

TEST_CASE("\"/Register\" writes sketch's entries as an insertable server, \"/Unregister\" "
          "removes them")
{
    Register();
    const std::wstring classKey = ClassKey;
    CHECK(DefaultValue(ProgId) == L"CorvexWin Sketch");
    CHECK(DefaultValue(std::wstring(ProgId) + L"\\CLSID") ==
          L"{4E2B7C1A-93D5-4F6E-A0B8-6C1D2E3F4A5B}");
    CHECK(DefaultValue(classKey) == L"CorvexWin Sketch");
    CHECK(DefaultValue(classKey + L"\\ProgID") == ProgId);
    CHECK(DefaultValue(classKey + L"\\Verb\\0") == L"&Edit,0,2");
    CHECK(DefaultValue(classKey + L"\\Verb\\1") == L"&Open,0,2");
    CHECK(DefaultValue(classKey + L"\\MiscStatus") == L"32");
    CHECK(DefaultValue(classKey + L"\\AuxUserType\\2") == L"Sketch");
    const std::wstring server = DefaultValue(classKey + L"\\LocalServer32").value_or(L"");
    wchar_t program[MAX_PATH] = L"";
    GetShortPathNameW((Test::ProgramFolder() + L"sketch.exe").c_str(), program, MAX_PATH);
    INFO(Test::ToUtf8(server));
    CHECK(lstrcmpiW(server.c_str(), program) == 0);

    Unregister();
    CHECK_FALSE(DefaultValue(ProgId));
    CHECK_FALSE(DefaultValue(classKey));
}

TEST_CASE("an automation client makes a sketch by its prog id, and counts and clears its strokes")
{
    const RegisteredSketch registered;
    const Test::ScratchFile file(Test::OneStroke(), L"stroke.skt");
    {
        const Test::OleApartment apartment;
        CLSID classId{};
        REQUIRE(CLSIDFromProgID(ProgId, &classId) == S_OK);
        CHECK(classId == SketchClassId);
        COleDispatchClient sketch;
        REQUIRE(CreateSketch(sketch));
        CHECK(StrokeCount(sketch) == 0);

        const auto persisted = YexQuery<IPersistFile>(sketch.m_lpDispatch);
        REQUIRE(persisted);
        REQUIRE(persisted->Load(file.Path(), STGM_READ) == S_OK);
        CHECK(StrokeCount(sketch) == 1);
        sketch.InvokeHelper(IdOf(sketch.m_lpDispatch, L"Clear"), DISPATCH_METHOD, VT_EMPTY, nullptr,
                            nullptr);
        CHECK(StrokeCount(sketch) == 0);
        // The count is read only.
        DISPID put = DISPID_PROPERTYPUT;
        VARIANT value{};
        value.vt = VT_I4;
        DISPPARAMS arguments{&value, &put, 1, 1};
        CHECK(sketch.m_lpDispatch->Invoke(IdOf(sketch.m_lpDispatch, L"StrokeCount"), IID_NULL,
                                          LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &arguments,
                                          nullptr, nullptr, nullptr) != S_OK);
    }
    CHECK(ServerEnds());
    // Clearing changed the sketch, not the file.
    CHECK(file.Contents() == Test::OneStroke());
}

TEST_CASE("a container embeds a sketch, edits it in place, and keeps its picture in its file")
{
    const RegisteredSketch registered;
    const Test::ScratchFolder folder;
    const std::wstring path = folder.PathOf(L"container.doc");
    const Test::OleApartment apartment;

    COleDocument* container = NewContainer();
    REQUIRE(container->OnNewDocument());
    container->SetTitle(L"Drawings");
    {
        ContainerWindow window(container);
        auto* item = new CSketchClient(container);
        FORMATETC cached{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
        REQUIRE(item->CreateNewItem(SketchClassId, OLERENDER_FORMAT, CF_METAFILEPICT, &cached));
        CHECK(InkedPixels(*item) == 0);

        // Opened, the sketch shows in its own window, titled with the container's name for it,
        // and hidden again, it can go in place. Within one run of the object: this system
        // delivers a container's last release on a thread of its remote-call machinery, where
        // the server cannot close its windows.
        REQUIRE(item->DoVerb(OLEIVERB_OPEN, window.view));
        CHECK(Test::PumpUntil([&] { return item->GetItemState() == ClientItemState::Open; }));
        HWND opened = ServerWindow();
        REQUIRE(opened);
        CHECK(
            Test::Awaits([&] { return Test::WindowText(opened); }, L"Sketch - Sketch in Drawings"));
        REQUIRE(item->DoVerb(OLEIVERB_HIDE, window.view));
        CHECK(Test::PumpUntil([&] { return item->GetItemState() == ClientItemState::Loaded; }));
        CHECK(Test::Awaits([&] { return IsWindowVisible(opened) != FALSE; }, false));

        REQUIRE(item->DoVerb(OLEIVERB_PRIMARY, window.view));
        Test::PumpPending();
        CHECK(item->GetItemState() == ClientItemState::ActiveUI);
        HWND frame = ServerFrame(window.view->m_hWnd);
        REQUIRE(IsWindow(frame));
        CHECK(GetParent(frame) == window.view->m_hWnd);
        CHECK(IsWindowVisible(frame));
        HWND sketchView = GetDlgItem(frame, YEX_WND_FIRST_PANE);
        REQUIRE(IsWindow(sketchView));
        // The paper shows where the container placed the item; the scroll bars lie outside.
        Cvx::CRect placed;
        GetClientRect(sketchView, &placed);
        MapWindowPoints(sketchView, window.view->m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
        INFO(placed.left, ", ", placed.top, ", ", placed.right, ", ", placed.bottom);
        CHECK(placed.TopLeft() == Cvx::CRect(ItemPosition).TopLeft());
        CHECK(placed.Intersection(ItemPosition) == Cvx::CRect(ItemPosition));
        // The shared menu that the server builds is a menu of its own process, which this system
        // does not let another process install.
        HMENU own = GetMenu(window.frame->m_hWnd);

        PostStroke(sketchView);
        CHECK(Test::PumpUntil([&] { return InkedPixels(*item) > 0; }));
        Test::PumpUntil([] { return false; }, HoldSeconds() * 1000);

        item->Close(OLECLOSE_SAVEIFDIRTY);
        Test::PumpPending();
        CHECK(item->GetItemState() == ClientItemState::Loaded);
        CHECK(Test::Awaits([&] { return IsWindow(frame) != FALSE; }, false));
        application.OnIdle(0);
        CHECK(GetMenu(window.frame->m_hWnd) == own);
        CHECK(MenuTexts(own) == L"&File;");
        CHECK(InkedPixels(*item) > 0);

        REQUIRE(container->OnSaveDocument(path.c_str()));
    }
    container->OnCloseDocument();
    delete container;
    EndEmbeddingServer();

    COleDocument* reopened = NewContainer();
    REQUIRE(reopened->OnOpenDocument(path.c_str()));
    YEX_POSITION position = reopened->GetStartPosition();
    COleClientItem* loaded = reopened->GetNextClientItem(position);
    REQUIRE(loaded);
    CLSID classId{};
    loaded->GetClassID(&classId);
    CHECK(classId == SketchClassId);
    CHECK(InkedPixels(*loaded) > 0);
    reopened->OnCloseDocument();
    delete reopened;
    EndEmbeddingServer();
}
