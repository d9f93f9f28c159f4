#include <support/import_patch.h>
#include <support/program_run.h>
#include <support/testing.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/ctl3d.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/wnd.h>

using namespace Ryk;

namespace {

constexpr char StandInName[] = "ctl3d32_standin.dll";
constexpr char PartialStandInName[] = "ctl3d32_partial.dll";
constexpr wchar_t PartialLibraryCase[] = L"a library without a required entry point is dropped";

HMODULE WINAPI LoadStandIn(const char* name)
{
    return LoadLibraryA(lstrcmpiA(name, "CTL3D32.DLL") == 0 ? StandInName : name);
}

HMODULE WINAPI LoadPartialStandIn(const char* name)
{
    return LoadLibraryA(lstrcmpiA(name, "CTL3D32.DLL") == 0 ? PartialStandInName : name);
}

std::string TakeStandInCalls()
{
    const HMODULE standIn = GetModuleHandleA(StandInName);
    REQUIRE(standIn);
    const auto take = YexGetFunction<const char*()>(standIn, "StandInTakeCalls");
    REQUIRE(static_cast<bool>(take));
    return take();
}

class CAllControlsWindow : public CCmdTarget {
    YEX_RUNTIME_CLASS(CAllControlsWindow, CCmdTarget)
    YEX_HANDLES_MESSAGES
};

YEX_MESSAGE_MAP(CAllControlsWindow, On::Query3dControls())

} // namespace

TEST_CASE("scroll bars of a program made for version 4 are one pixel larger than the system's")
{
    REQUIRE(YexSystemData.m_bNewShell);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const int height = GetSystemMetrics(SM_CYHSCROLL);

    YexUseNewScrollBarSizes();
    CHECK(YexSystemData.m_bMarkedForVersion4);
    CHECK(YexSystemData.m_cxVScrollBar == width + 1);
    CHECK(YexSystemData.m_cyHScrollBar == height + 1);
    YexUpdateSysMetrics();
    CHECK(YexSystemData.m_cxVScrollBar == width + 1);

    YexUseOldScrollBarSizes();
    CHECK_FALSE(YexSystemData.m_bMarkedForVersion4);
    CHECK(YexSystemData.m_cxVScrollBar == width);
    CHECK(YexSystemData.m_cyHScrollBar == height);
    YexUpdateSysMetrics();
    CHECK(YexSystemData.m_cyHScrollBar == height);
}

TEST_CASE("the system data hold the system's version, colours and metrics")
{
    const DWORD version = GetVersion();
    CHECK(YexSystemData.m_wSystemVersion == MAKEWORD(HIBYTE(LOWORD(version)), LOBYTE(version)));
    CHECK(YexSystemData.m_bWindows9xFamily == ((version & 0x80000000) != 0));
    CHECK(YexSystemData.m_bOldSystem == !YexSystemData.m_bNewShell);
    CHECK(YexSystemData.m_cxThinBorder == 2);
    CHECK(YexSystemData.m_cxIcon == GetSystemMetrics(SM_CXICON));
    CHECK(YexSystemData.m_nPixelsPerInchY == 96);
    CHECK(YexSystemData.m_hArrowCursor == LoadCursorW(nullptr, IDC_ARROW));

    YexSystemData.m_clrButtonFace = 0;
    YexUpdateSysColors();
    CHECK(YexSystemData.m_clrButtonFace == GetSysColor(COLOR_BTNFACE));
    CHECK(YexSystemData.m_hButtonFaceBrush == GetSysColorBrush(COLOR_BTNFACE));
}

TEST_CASE("the system's own three-dimensional look needs no library")
{
    CHECK(YexEnable3dControls());
    CHECK(GetModuleHandleA("CTL3D32.DLL") == nullptr);
    CHECK_FALSE(YexSubclassControl3d(GetDesktopWindow(), 1));
    CHECK_FALSE(YexSubclassDialog3d(GetDesktopWindow(), static_cast<DWORD>(-1)));
}

TEST_CASE("a window asked for its three-dimensional controls answers with every kind")
{
    CAllControlsWindow window;
    const YEX_MSGMAP_ENTRY* entry = window.GetMessageMap()->Find(
        [](const YEX_MSGMAP_ENTRY& each) { return each.m_nMessage == WM_YEX_QUERY3DCONTROLS; });
    REQUIRE(entry);
    CHECK(entry->m_signature == YexHandlerSig::ResultWordLong);
    CHECK(entry->m_pfnHandler(&window, YexHandlerArguments(0, 0)) == 0xFFFF);
}

TEST_CASE("before version 4 the library is loaded once, registered, and subclasses for programs")
{
    const CScopedValue<BOOL> oldSystem(YexSystemData.m_bNewShell, FALSE);
    {
        const Test::ImportPatch patch("kernel32.dll", "LoadLibraryA", LoadStandIn);
        CHECK(YexEnable3dControls());
    }
    CHECK(TakeStandInCalls() == "register program;auto program;");
    CHECK(YexEnable3dControls());
    CHECK(TakeStandInCalls() == "auto program;");

    const HWND window = GetDesktopWindow();
    CHECK(YexSubclassControl3d(window, 5));
    CHECK(YexSubclassDialog3d(window, static_cast<DWORD>(-1)));
    CHECK(YexSubclassDialog3d(window, 7));
    CHECK(TakeStandInCalls() == "control 5;dialog;dialog 7;");
    CWnd* object = CWnd::FromHandle(window);
    CHECK(object->SubclassControl3d(2));
    CHECK(object->SubclassDialog3d(static_cast<DWORD>(-1)));
    CHECK(object->SubclassDialog3d(3));
    CHECK(TakeStandInCalls() == "control 2;dialog;dialog 3;");

    {
        const YEX_MODULE_STATE_GUARD libraryContext(YexGetBaseModuleState());
        CHECK_FALSE(YexSubclassControl3d(window, 5));
        CHECK_FALSE(YexSubclassDialog3d(window, 7));
        CHECK_FALSE(object->SubclassControl3d(5));
    }
    CHECK(TakeStandInCalls().empty());

    Test::RunOnThreads(1, [] { YexGetCtl3dThread(); });
    CHECK(TakeStandInCalls() == "thread end;");
}

TEST_CASE("a library without a required entry point is dropped" * doctest::skip())
{
    const CScopedValue<BOOL> oldSystem(YexSystemData.m_bNewShell, FALSE);
    const Test::ImportPatch patch("kernel32.dll", "LoadLibraryA", LoadPartialStandIn);
    CHECK_FALSE(YexEnable3dControls());
    CHECK(GetModuleHandleA(PartialStandInName) == nullptr);
    CHECK_FALSE(YexEnable3dControls());
    CHECK(GetModuleHandleA(PartialStandInName) == nullptr);
    CHECK_FALSE(YexSubclassControl3d(GetDesktopWindow(), 5));
    CHECK_FALSE(YexSubclassDialog3d(GetDesktopWindow(), static_cast<DWORD>(-1)));
    CHECK_FALSE(static_cast<bool>(YexGetCtl3dState()->m_pfnSubclassDialog));
}

TEST_CASE("in a process of its own, a library without a required entry point is dropped")
{
    // The library is tried only once in a process.
    CHECK(Test::RunCaseAlone(PartialLibraryCase) == 0);
}
