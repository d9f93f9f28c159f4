#include <support/awaited.h>
#include <support/import_patch.h>
#include <support/keyboard_input.h>
#include <support/scratch.h>
#include <support/testing.h>

#include "help_ids.h"

#include <corvexwin/ext/dialog_ext.h>
#include <corvexwin/ext/help_error_handler.h>
#include <corvexwin/framework/wnd.h>

using namespace Ryk;

namespace {

constexpr char StandInName[] = "hhctrl_standin.ocx";

HMODULE WINAPI LoadStandIn(const wchar_t* name)
{
    return LoadLibraryW(lstrcmpiW(name, L"hhctrl.ocx") == 0 ? L"hhctrl_standin.ocx" : name);
}

template <class Function>
Function* StandInFunction(const char* name)
{
    const HMODULE standIn = GetModuleHandleA(StandInName);
    REQUIRE(standIn);
    auto* found =
        reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(standIn, name)));
    REQUIRE(static_cast<bool>(found));
    return found;
}

/// The window that answers F1 with the topic "Intro".
class CHelpWindow : public CWnd {
public:
    explicit CHelpWindow(HWND parent = nullptr, const wchar_t* className = nullptr)
    {
        const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        REQUIRE(CreateEx(0, className, L"help", style, 50, 50, 300, 200, parent, nullptr));
    }
    ~CHelpWindow() override { DestroyWindow(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HELP)
            return ProcessWMHelp(this, L"Intro", reinterpret_cast<HELPINFO*>(lParam));
        if (message == WM_CANCELMODE)
            ++cancelModes;
        return CWnd::WindowProc(message, wParam, lParam);
    }

    int cancelModes = 0;
};

/// Notes the missing files and answers as it is told.
class CRecordingHandler : public CHelpErrorHandler {
public:
    BOOL OnNoFileError(const Cvx::CUnicodeString& helpFile) override
    {
        missing.push_back(helpFile.Ptr());
        return goOn;
    }
    void OnLaunchError() override { ++launchErrors; }

    std::vector<std::wstring> missing;
    int launchErrors = 0;
    BOOL goOn = FALSE;
};

/// Every case sees the stand-in viewer, a help file and a handler of its own.
struct HelpFixture {
    HelpFixture() : previousHandler(SetHelpErrorHandler(&handler))
    {
        SetDefaultHelpFileName(helpFile.Path());
        TakeCalls();
    }
    ~HelpFixture()
    {
        SetHelpErrorHandler(previousHandler);
        SetDefaultHelpFileName(Cvx::CUnicodeString());
        if (GetModuleHandleA(StandInName))
            StandInFunction<void(HWND)>("StandInSetViewer")(GetDesktopWindow());
    }

    std::wstring TakeCalls()
    {
        if (!GetModuleHandleA(StandInName))
            return {};
        return StandInFunction<const wchar_t*()>("StandInTakeCalls")();
    }

    std::wstring Url(std::wstring_view topic) const
    {
        return std::wstring(helpFile.Path()) + L"::/" + std::wstring(topic) + L".htm";
    }

    Test::ImportPatch patch{"kernel32.dll", "LoadLibraryW", &LoadStandIn};
    Test::ScratchFile helpFile{"help", L"manual.chm"};
    CRecordingHandler handler;
    CHelpErrorHandler* previousHandler;
};

void PressF1(HWND window)
{
    HELPINFO info = {sizeof(info), HELPINFO_WINDOW, 0, window, 0, {}};
    SendMessageW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void SetKeyDown(int key, bool down)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

} // namespace

TEST_CASE_FIXTURE(HelpFixture, "F1 opens the window's topic in the default help file")
{
    CHelpWindow window;
    PressF1(window);
    CHECK(TakeCalls() == L"desktop \"" + Url(L"Intro") + L"\" 0 0");
    CHECK(handler.missing.empty());

    SUBCASE("but not while CONTROL is held")
    {
        SetKeyDown(VK_CONTROL, true);
        CHECK_FALSE(ProcessWMHelp(&window, L"Intro", nullptr));
        SetKeyDown(VK_CONTROL, false);
        CHECK(TakeCalls().empty());
    }
    SUBCASE("and an integer topic is no text")
    {
        CHECK_FALSE(ProcessWMHelp(&window, MAKEINTRESOURCEW(100), nullptr));
        CHECK_FALSE(ProcessCommandHelp(&window, MAKEINTRESOURCEW(100)));
        CHECK_FALSE(ProcessWMContextMenu(&window, MAKEINTRESOURCEW(100), &window, {60, 60}));
        CHECK(TakeCalls().empty());
    }
}

TEST_CASE_FIXTURE(HelpFixture, "the F1 key of an extended dialog opens its topic")
{
    CDialogExt dialog(IDD_HELPED);
    dialog.SetHelpTopic(L"Intro");
    REQUIRE(dialog.Create(IDD_HELPED));
    SetForegroundWindow(dialog);
    SetFocus(GetDlgItem(dialog, IDC_HELPED_NAME));
    Test::PressKey(VK_F1);
    std::wstring calls;
    CHECK(Test::Awaits(
        [&] {
            calls += TakeCalls();
            return calls;
        },
        L"desktop \"" + Url(L"Intro") + L"\" 0 0"));
    dialog.DestroyWindow();
}

TEST_CASE_FIXTURE(HelpFixture, "a missing help file goes to the handler, and the viewer is not "
                               "called unless the handler lets it")
{
    const std::wstring missing = helpFile.Folder().PathOf(L"gone.chm");
    SetDefaultHelpFileName(missing.c_str());
    CHelpWindow window;

    PressF1(window);
    CHECK(handler.missing == std::vector<std::wstring>{missing});
    CHECK(TakeCalls().empty());

    handler.goOn = TRUE;
    PressF1(window);
    CHECK(TakeCalls() == L"desktop \"" + missing + L"::/Intro.htm\" 0 0");

    SUBCASE("a folder is not a help file")
    {
        handler.missing.clear();
        handler.goOn = FALSE;
        OpenHelpTopic(&window, L"Intro", helpFile.Folder().Path());
        CHECK(handler.missing == std::vector<std::wstring>{helpFile.Folder().Path()});
        CHECK(TakeCalls().empty());
    }
}

TEST_CASE_FIXTURE(HelpFixture, "the default handler shows the missing file's name, or none")
{
    SetHelpErrorHandler(GetHelpErrorHandler() == &handler ? previousHandler : nullptr);
    SetDefaultHelpFileName(Cvx::CUnicodeString());
    const Test::ExpectedBoxes boxes;
    CHelpWindow window;
    PressF1(window);
    REQUIRE(boxes.Shown().size() == 1);
    CHECK(boxes.Shown()[0].text == L"The help file  was not found.");
    CHECK(boxes.Shown()[0].type == MB_ICONHAND);
    CHECK(TakeCalls().empty());
}

TEST_CASE_FIXTURE(HelpFixture, "a viewer that does not open is reported")
{
    CHelpWindow window;
    PressF1(window);
    TakeCalls();
    StandInFunction<void(HWND)>("StandInSetViewer")(nullptr);

    CHECK_FALSE(ProcessWMHelp(&window, L"Intro", nullptr));
    CHECK(handler.launchErrors == 1);

    SetHelpErrorHandler(previousHandler);
    {
        const Test::ExpectedBoxes boxes;
        CHECK_FALSE(ProcessWMHelp(&window, L"Intro", nullptr));
        CHECK(boxes.Texts() == std::vector<std::wstring>{L"The help viewer could not be started."});
    }

    SetHelpErrorHandler(nullptr);
    CHECK_FALSE(ProcessWMHelp(&window, L"Intro", nullptr));
    CHECK(TakeCalls().size() > 0);
}

TEST_CASE_FIXTURE(HelpFixture, "a right click shows the topic only inside the client area")
{
    CHelpWindow window;
    Cvx::CRect client;
    window.GetClientRect(&client);
    window.ClientToScreen(&client);

    CHECK(ProcessWMContextMenu(&window, L"Menu", &window, {client.left, client.top}));
    CHECK(TakeCalls() == L"desktop \"" + Url(L"Menu") + L"\" 0 0");
    CHECK_FALSE(ProcessWMContextMenu(&window, L"Menu", &window, {client.right, client.top}));
    CHECK_FALSE(ProcessWMContextMenu(&window, L"Menu", &window, {client.left, client.top - 5}));
    CHECK(TakeCalls().empty());
}

TEST_CASE_FIXTURE(HelpFixture, "command help first ends the modes of the window")
{
    CHelpWindow window;
    SetCapture(window);
    CHECK(ProcessCommandHelp(&window, L"Commands"));
    CHECK(TakeCalls() == L"desktop \"" + Url(L"Commands") + L"\" 0 0");
    CHECK(window.cancelModes >= 1);
    CHECK(GetCapture() == nullptr);
}

TEST_CASE_FIXTURE(HelpFixture, "a window's topic is the class of its nearest foreign ancestor")
{
    CHelpWindow frame;
    const std::wstring toc = L"desktop \"" + std::wstring(helpFile.Path()) + L"\" 1 0";

    SUBCASE("a control of its own class")
    {
        const HWND button = CreateWindowExW(0, L"Button", L"OK", WS_CHILD, 0, 0, 50, 20, frame,
                                            nullptr, nullptr, nullptr);
        ShowHelpForWindow(CWnd::FromHandle(button));
        CHECK(TakeCalls() == L"desktop \"" + Url(L"BUTTON") + L"\" 0 0");
    }
    SUBCASE("a framework window inside a foreign one, whatever the case of its class")
    {
        const HWND host = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                                          frame, nullptr, nullptr, nullptr);
        WNDCLASSW lowerCase = {};
        lowerCase.lpfnWndProc = DefWindowProcW;
        lowerCase.lpszClassName = L"yexLowerCaseTest";
        RegisterClassW(&lowerCase);
        CHelpWindow inner(host, L"yexLowerCaseTest");
        ShowHelpForWindow(&inner);
        CHECK(TakeCalls() == L"desktop \"" + Url(L"STATIC") + L"\" 0 0");
    }
    SUBCASE("only framework windows: the table of contents")
    {
        ShowHelpForWindow(&frame);
        CHECK(TakeCalls() == toc);
        ShowHelpForWindow(nullptr);
        CHECK(TakeCalls() == toc);
    }
}

TEST_CASE_FIXTURE(HelpFixture, "WinHelp requests open the index or the table of contents")
{
    CHelpWindow window;
    const std::wstring file = helpFile.Path();
    ProcessWinHelp(&window, 0, HELP_INDEX);
    ProcessWinHelp(&window, 0, HELP_FINDER);
    // The viewer would read a context number as a text: it gets none.
    ProcessWinHelp(&window, 42, HELP_CONTEXT);
    ProcessWinHelp(&window, 0, HELP_QUIT);
    CHECK(TakeCalls() == L"desktop \"" + file + L"\" 2 0; desktop \"" + file +
                             L"\" 1 0; desktop \"" + file + L"\" 1 0");
}

TEST_CASE("the default help file is the one set, else the application's")
{
    CHECK(GetDefaultHelpFileName().IsEmpty());
    SetDefaultHelpFileName(L"C:\\manual.chm");
    CHECK(GetDefaultHelpFileName() == L"C:\\manual.chm");
    SetDefaultHelpFileName(Cvx::CUnicodeString());
    CHECK(GetDefaultHelpFileName().IsEmpty());
}
