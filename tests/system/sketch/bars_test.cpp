// The bars of sketch's main frame and the panes of its windows, driven with real mouse input.
#include "sketch_ids.h"
#include "sketch_process.h"

#include "support/mouse_input.h"
#include "support/scratch.h"

#include <corvexwin/resource_ids.h>

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t SketchKey[] = L"Software\\CorvexWin Examples\\Sketch";
/// The sections that keep the bar layout start with the layout's name.
constexpr wchar_t LayoutPrefix[] = L"Bars-";
constexpr int KeyNameCapacity = 256;
/// The mouse moves in steps, as a hand would move it.
constexpr int DragSteps = 8;
constexpr DWORD StepMilliseconds = 50;
/// A point on the first button: buttons are 23 x 22 and start at the bar's client origin.
constexpr POINT OnFirstButton{11, 11};
/// How much slower than with no saved layout a start with a damaged one may be: well above the
/// noise of a busy machine, well below what reading a damaged count to its end would take.
constexpr ULONGLONG SlowestStartRatio = 3;
/// How many starts with each damaged layout are timed; the fastest is judged.
constexpr int DamagedStartSamples = 3;
/// A point on the gripper, which lies in the bar's non-client area before its buttons.
constexpr int GripperInset = 4;

/// Removes the bar layout that an earlier run kept, so that the program starts with its own.
void ForgetBarLayout()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SketchKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    std::vector<std::wstring> sections;
    wchar_t name[KeyNameCapacity];
    for (DWORD index = 0;; ++index) {
        DWORD length = KeyNameCapacity;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        if (std::wstring_view(name).starts_with(LayoutPrefix))
            sections.emplace_back(name);
    }
    for (const std::wstring& section : sections)
        RegDeleteKeyW(key, section.c_str());
    RegCloseKey(key);
}

struct LayoutScope {
    LayoutScope() { ForgetBarLayout(); }
    ~LayoutScope() { ForgetBarLayout(); }
};

HWND ToolBarIn(HWND frame, UINT dockBarId)
{
    HWND dockBar = GetDlgItem(frame, static_cast<int>(dockBarId));
    return dockBar ? GetDlgItem(dockBar, YEX_WND_TOOLBAR) : nullptr;
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

/// Where the frame's tool bar is docked, and whether it lies across or stands along its side:
/// "top, lying", "left, standing" and so on.
std::wstring ToolBarPlace(HWND frame)
{
    const std::pair<UINT, const wchar_t*> sides[] = {{YEX_WND_DOCK_BAR_TOP, L"top"},
                                                     {YEX_WND_DOCK_BAR_LEFT, L"left"}};
    for (const auto& [dockBarId, side] : sides) {
        if (HWND bar = ToolBarIn(frame, dockBarId)) {
            const RECT rect = WindowRect(bar);
            const bool standing = rect.bottom - rect.top > rect.right - rect.left;
            return side + std::wstring(standing ? L", standing" : L", lying");
        }
    }
    return L"(not docked)";
}

/// Whether each of the splitter's panes shows.
std::vector<bool> PanesShown(HWND splitter, const std::vector<int>& panes)
{
    std::vector<bool> shown;
    for (int pane : panes)
        shown.push_back(IsWindowVisible(GetDlgItem(splitter, pane)) != FALSE);
    return shown;
}

POINT ScreenPoint(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

/// Presses the left button at `from`, moves to `to` in steps and lets go there.
void Drag(POINT from, POINT to)
{
    Test::MoveMouse(from);
    Test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= DragSteps; ++step) {
        Test::MoveMouse({from.x + MulDiv(to.x - from.x, step, DragSteps),
                         from.y + MulDiv(to.y - from.y, step, DragSteps)});
        Sleep(StepMilliseconds);
    }
    Test::SendMouse(MOUSEEVENTF_LEFTUP);
}

/// Writes a number into a section of sketch's settings.
void WriteSetting(const wchar_t* section, const wchar_t* entry, DWORD value)
{
    const std::wstring name = std::wstring(SketchKey) + L"\\" + section;
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS);
    const LSTATUS written = RegSetValueExW(key, entry, 0, REG_DWORD,
                                           reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
    REQUIRE(written == ERROR_SUCCESS);
}

/// A saved layout that hides the tool bar, with `barCount` sections in the summary; with a dock
/// bar count, the top dock bar's section follows, holding the tool bar and that count.
void WriteDamagedLayout(DWORD barCount, std::optional<DWORD> dockBarCount)
{
    ForgetBarLayout();
    WriteSetting(L"Bars-Summary", L"Bars", barCount);
    WriteSetting(L"Bars-Summary", L"ScreenCX", static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN)));
    WriteSetting(L"Bars-Summary", L"ScreenCY", static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN)));
    WriteSetting(L"Bars-Bar0", L"BarID", YEX_WND_TOOLBAR);
    WriteSetting(L"Bars-Bar0", L"Visible", FALSE);
    if (!dockBarCount)
        return;
    WriteSetting(L"Bars-Bar1", L"BarID", YEX_WND_DOCK_BAR_TOP);
    WriteSetting(L"Bars-Bar1", L"Bars", *dockBarCount);
    WriteSetting(L"Bars-Bar1", L"Bar#0", 0);
    WriteSetting(L"Bars-Bar1", L"Bar#1", YEX_WND_TOOLBAR);
    WriteSetting(L"Bars-Bar1", L"Bar#2", 0);
}

/// Starts sketch, checks that it shows its own bars and closes cleanly, and gives the time that
/// its window took to show.
ULONGLONG MillisecondsToShowDefaultBars(const std::wstring& file)
{
    const ULONGLONG start = GetTickCount64();
    Test::SketchProcess sketch(file);
    const ULONGLONG shown = GetTickCount64() - start;
    const auto toolBarShows = [&] {
        HWND toolBar = ToolBarIn(sketch.Frame(), YEX_WND_DOCK_BAR_TOP);
        return toolBar && IsWindowVisible(toolBar);
    };
    CHECK(Test::Awaits(toolBarShows, true));
    CHECK(Test::Awaits(
        [&] { return IsWindowVisible(GetDlgItem(sketch.Frame(), YEX_WND_STATUS_BAR)) != FALSE; },
        true));
    REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
    CHECK(sketch.WaitForExit() == 0);
    return shown;
}

const std::string EmptySketch(2, '\0');
constexpr COLORREF Ink = RGB(0, 0, 0);
constexpr COLORREF Paper = RGB(255, 255, 255);

} // namespace

TEST_CASE("the tool bar shows tips and prompts, and stays where it was dragged at the next start")
{
    const LayoutScope layout;
    const Test::ScratchFile file(EmptySketch, L"bars.skt");
    {
        Test::ParkCursor();
        Test::SketchProcess sketch(file.Path());
        HWND toolBar = ToolBarIn(sketch.Frame(), YEX_WND_DOCK_BAR_TOP);
        REQUIRE(toolBar);
        HWND statusBar = GetDlgItem(sketch.Frame(), YEX_WND_STATUS_BAR);
        REQUIRE(statusBar);
        const auto status = [&] { return Test::AskedText(statusBar); };
        CHECK(Test::Awaits(status, L"Ready"));

        Test::MoveMouse(ScreenPoint(toolBar, OnFirstButton));
        CHECK(Test::Awaits(status, L"Starts a new sketch"));
        HWND tip = sketch.WaitForWindow(TOOLTIPS_CLASSW);
        REQUIRE(tip);
        CHECK(Test::Awaits([&] { return Test::AskedText(tip); }, L"New"));

        // From the gripper onto the frame's left edge, halfway down.
        const RECT bar = WindowRect(toolBar);
        const POINT grip{bar.left + GripperInset, (bar.top + bar.bottom) / 2};
        RECT client{};
        GetClientRect(sketch.Frame(), &client);
        const POINT leftEdge = ScreenPoint(sketch.Frame(), {GripperInset, client.bottom / 2});
        Drag(grip, leftEdge);
        CHECK(Test::Awaits([&] { return ToolBarPlace(sketch.Frame()); }, L"left, standing"));

        REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
        CHECK(sketch.WaitForExit() == 0);
    }

    Test::SketchProcess sketch(file.Path());
    CHECK(Test::Awaits([&] { return ToolBarPlace(sketch.Frame()); }, L"left, standing"));
    REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
    CHECK(sketch.WaitForExit() == 0);
}

TEST_CASE("a sketch's window splits into four panes onto the same sketch")
{
    const LayoutScope layout;
    const Test::ScratchFile file(EmptySketch, L"panes.skt");
    Test::SketchProcess sketch(file.Path());
    HWND splitter = sketch.Splitter();
    REQUIRE(splitter);
    // The keyboard split starts at the middle of the window, and Return splits there.
    REQUIRE(PostMessageW(sketch.Frame(), WM_COMMAND, YEX_CMD_WINDOW_SPLIT, 0));
    REQUIRE(PostMessageW(splitter, WM_KEYDOWN, VK_RETURN, 0));
    const int lastPane = YEX_WND_FIRST_PANE + 0x11;
    const std::vector<int> panes{YEX_WND_FIRST_PANE, YEX_WND_FIRST_PANE + 0x01,
                                 YEX_WND_FIRST_PANE + 0x10, lastPane};
    CHECK(Test::Awaits([&] { return PanesShown(splitter, panes); }, {true, true, true, true}));

    // A stroke drawn in the first pane shows in the last one too.
    HWND first = GetDlgItem(splitter, YEX_WND_FIRST_PANE);
    HWND last = GetDlgItem(splitter, lastPane);
    UpdateWindow(last);
    for (auto [message, keys, point] : {std::tuple{WM_LBUTTONDOWN, MK_LBUTTON, POINT{20, 20}},
                                        {WM_MOUSEMOVE, MK_LBUTTON, POINT{60, 20}},
                                        {WM_LBUTTONUP, 0, POINT{60, 20}}})
        REQUIRE(PostMessageW(first, message, keys, MAKELPARAM(point.x, point.y)));
    CHECK(Test::ScreenShows(last, {{{40, 20}, Ink}, {{40, 30}, Paper}}));

    // The stroke changed the sketch, which is closed without saving.
    REQUIRE(PostMessageW(sketch.Frame(), WM_CLOSE, 0, 0));
    HWND box = sketch.WaitForCaption(L"Sketch");
    REQUIRE(box);
    REQUIRE(PostMessageW(box, WM_COMMAND, IDNO, 0));
    CHECK(sketch.WaitForExit() == 0);
}

TEST_CASE("a layout whose counts promise more than it holds starts as fast as none, with the "
          "program's own bars")
{
    const LayoutScope layout;
    const Test::ScratchFile file(EmptySketch, L"damaged.skt");
    // The slower of two plain starts, against the fastest with each damaged layout: a busy
    // machine that slows some of the starts down does not fail the check.
    const ULONGLONG unsaved = std::max(MillisecondsToShowDefaultBars(file.Path()),
                                       MillisecondsToShowDefaultBars(file.Path()));
    constexpr DWORD LargestCount = 0x7FFFFFFF;
    constexpr DWORD Million = 1'000'000;
    struct Damage {
        DWORD barCount;
        std::optional<DWORD> dockBarCount;
    };
    for (const Damage& damage :
         {Damage{LargestCount, std::nullopt}, Damage{2, Million}, Damage{2, LargestCount}}) {
        CAPTURE(damage.barCount);
        CAPTURE(damage.dockBarCount.value_or(0));
        // Sketch saves its own layout as it ends, so each start gets the damaged one anew.
        const ULONGLONG damaged = Test::Fastest(DamagedStartSamples, [&] {
            WriteDamagedLayout(damage.barCount, damage.dockBarCount);
            return MillisecondsToShowDefaultBars(file.Path());
        });
        CHECK(damaged <= unsaved * SlowestStartRatio);
    }
}
