#include <support/com_objects.h>

#include <support/import_patch.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/ole_module.h>

#include <cstring>

using namespace Ryk;
using namespace Test;

namespace {

int oleStarts = 0;
int oleEnds = 0;
int librariesFreed = 0;
DWORD currentTick = 0;

HRESULT WINAPI CountOleStart(void*)
{
    ++oleStarts;
    return S_OK;
}

void WINAPI CountOleEnd()
{
    ++oleEnds;
}

void WINAPI CountFreeing()
{
    ++librariesFreed;
}

DWORD WINAPI PretendedTick()
{
    return currentTick;
}

/// A main window that only counts the requests to destroy it.
class CMainWindow : public CWnd {
public:
    CMainWindow()
    {
        Attach(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                               nullptr));
    }

    ~CMainWindow() override { ::DestroyWindow(Detach()); }

    BOOL DestroyWindow() override
    {
        ++m_nDestroyRequests;
        return TRUE;
    }

    int m_nDestroyRequests = 0;
};

bool QuitIsPosted()
{
    MSG message;
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

} // namespace

TEST_CASE("the last OLE lock ends a program unless the user controls it")
{
    OtherModule program(false);
    const YEX_MODULE_STATE_GUARD guard(program.State());
    CHECK(YexGetOleUserControl());
    CHECK(YexHasNoOleLocks());

    CHECK(YexAddOleLock() == 1);
    CHECK(YexAddOleLock() == 2);
    CHECK_FALSE(YexHasNoOleLocks());
    CHECK(YexRemoveOleLock() == 1);
    CHECK(YexRemoveOleLock() == 0);
    CHECK_FALSE(QuitIsPosted());

    YexSetOleUserControl(FALSE);
    YexAddOleLock();
    CHECK(YexRemoveOleLock() == 0);
    CHECK(QuitIsPosted());
    CHECK(YexGetOleUserControl());
}

TEST_CASE("the last OLE lock destroys the application's main window unless a dialog disabled it")
{
    OtherModule program(false);
    const YEX_MODULE_STATE_GUARD guard(program.State());
    CWinApp application(L"Lock test");
    CMainWindow window;
    application.m_pMainWindow = &window;
    const auto releaseLastLock = [] {
        YexSetOleUserControl(FALSE);
        YexAddOleLock();
        YexRemoveOleLock();
    };

    window.EnableWindow(FALSE);
    releaseLastLock();
    CHECK(window.m_nDestroyRequests == 0);

    window.EnableWindow(TRUE);
    releaseLastLock();
    CHECK(window.m_nDestroyRequests == 1);
    CHECK_FALSE(QuitIsPosted());
    application.m_pMainWindow = nullptr;
}

TEST_CASE("the main window's end quits the program only when no OLE lock keeps it")
{
    CWinApp application(L"Lock test");
    for (const bool locked : {true, false}) {
        INFO("locked: " << locked);
        CWnd window;
        REQUIRE(window.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr));
        application.m_pMainWindow = &window;
        if (locked)
            YexAddOleLock();
        window.DestroyWindow();
        CHECK(application.m_pMainWindow == nullptr);
        CHECK(QuitIsPosted() == !locked);
        if (locked)
            YexRemoveOleLock();
    }
}

TEST_CASE("the last OLE lock of a DLL posts nothing")
{
    OtherModule dll(true);
    const YEX_MODULE_STATE_GUARD guard(dll.State());
    YexSetOleUserControl(FALSE);
    YexAddOleLock();
    YexRemoveOleLock();
    CHECK_FALSE(QuitIsPosted());
}

TEST_CASE("a server switch is taken out of the command line")
{
    struct Case {
        const wchar_t* line;
        const wchar_t* name;
        bool found;
        const wchar_t* after;
    };
    const Case cases[] = {
        {L"server.exe /Embedding -x", L"Embedding", true, L"server.exe  -x"},
        {L"-Automation", L"Automation", true, L""},
        {L"a /EmbeddingMore b", L"Embedding", true, L"a More b"},
        {L"a /embedding b", L"Embedding", false, L"a /embedding b"},
        {L"a Embedding b", L"Embedding", false, L"a Embedding b"},
        {L"/Embed", L"Embedding", false, L"/Embed"},
    };
    for (const Case& each : cases) {
        INFO(ToUtf8(each.line));
        wchar_t line[64];
        lstrcpynW(line, each.line, 64);
        CHECK(YexRemoveCommandLineOption(line, each.name) == each.found);
        CHECK(std::wstring(line) == each.after);
    }
}

TEST_CASE("a DLL leaves OLE to its host, and a program starts and ends it")
{
    const ImportPatch start("ole32.dll", "OleInitialize", &CountOleStart);
    const ImportPatch end("ole32.dll", "OleUninitialize", &CountOleEnd);
    oleStarts = 0;
    oleEnds = 0;
    _YEX_THREAD_STATE* thread = YexGetThreadState();
    {
        OtherModule dll(true);
        const YEX_MODULE_STATE_GUARD guard(dll.State());
        CHECK(YexInitializeOle());
        CHECK(thread->m_oleStart == _YEX_THREAD_STATE::OleStart::StartedByOthers);
        YexUninitializeOle(FALSE);
        CHECK(oleStarts == 0);
        CHECK(oleEnds == 0);
    }
    thread->m_oleStart = _YEX_THREAD_STATE::OleStart::NotStarted;

    OtherModule program(false);
    const YEX_MODULE_STATE_GUARD guard(program.State());
    CWinApp application(L"OLE test");
    CHECK(YexInitializeOle());
    CHECK(thread->m_oleStart == _YEX_THREAD_STATE::OleStart::Started);
    CHECK((application.m_pfnTerminationCallback == &YexOleTermOrFreeLib));
    YexUninitializeOle(TRUE);
    CHECK(oleEnds == 0);
    YexOleTermOrFreeLib(TRUE, FALSE);
    CHECK(oleStarts == 1);
    CHECK(oleEnds == 1);
    CHECK(thread->m_oleStart == _YEX_THREAD_STATE::OleStart::NotStarted);
}

TEST_CASE("unused COM DLLs are freed at most once a minute")
{
    const ImportPatch tick("kernel32.dll", "GetTickCount", &PretendedTick);
    const ImportPatch freeing("ole32.dll", "CoFreeUnusedLibraries", &CountFreeing);
    librariesFreed = 0;
    const DWORD start = 0xFFFF0000;
    const struct {
        DWORD tick;
        int freed;
    } steps[] = {{start, 0},          {start + 1000, 0},   {start + 60'000, 0},
                 {start + 60'001, 1}, {start + 60'002, 1}, {start + 120'001, 1},
                 {start + 120'002, 2}};
    for (const auto& step : steps) {
        currentTick = step.tick;
        YexOleTermOrFreeLib(FALSE, FALSE);
        CHECK(librariesFreed == step.freed);
    }
}

TEST_CASE("the compound-document formats are registered by their names")
{
    CHECK(YexGetOleClipboardFormat(OleClipboardFormat::Native) ==
          RegisterClipboardFormatW(L"Native"));
    CHECK(YexGetOleClipboardFormat(OleClipboardFormat::LinkSourceDescriptor) ==
          RegisterClipboardFormatW(L"Link Source Descriptor"));
    CHECK(YexGetOleClipboardFormat(OleClipboardFormat::RichEditObjects) ==
          RegisterClipboardFormatW(L"RichEdit Text and Objects"));
}

TEST_CASE("texts are copied into task memory")
{
    CHECK(YexCopyStringToTaskMem(nullptr) == nullptr);
    CHECK(YexCopyAnsiToTaskMemWide(nullptr) == nullptr);

    const COwnedTaskMemory<wchar_t> wide(YexCopyStringToTaskMem(L"Gauge"));
    CHECK(std::wstring(wide.Get()) == L"Gauge");
    const COwnedTaskMemory<char> narrow(YexCopyAnsiToTaskMem("Gauge"));
    CHECK(std::string(narrow.Get()) == "Gauge");
    const COwnedTaskMemory<wchar_t> widened(YexCopyAnsiToTaskMemWide("Dial"));
    CHECK(std::wstring(widened.Get()) == L"Dial");
    const COwnedTaskMemory<char> narrowed(YexCopyWideToTaskMemAnsi(L"Dial"));
    CHECK(std::string(narrowed.Get()) == "Dial");
}

TEST_CASE("a BSTR becomes a string with every character, zeros too")
{
    const CBstrHolder text(SysAllocStringLen(L"a\0b", 3));
    CString string;
    YexBstrToString(&string, text.Get());
    CHECK(string.GetLength() == 3);
    CHECK(std::wstring(static_cast<const wchar_t*>(string), 3) == std::wstring(L"a\0b", 3));
}
