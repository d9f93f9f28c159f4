/*
 * Times the library's window handling against plain Win32: message dispatch, commands, window
 * creation and temporary wrappers. CBusyWnd answers through a fifty-entry message map, and
 * PlainProcedure gives the same answers with two comparisons. The message cases send synchronously
 * to one window of each kind, while the last two cases create their objects inside the rounds.
 */
#include "bench.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/framework/wnd.h>

namespace {

constexpr int Messages = 20'000;
constexpr int Windows = 100;
constexpr UINT FirstMessage = WM_APP;
constexpr UINT IdCommand = 1000;

/// The message at the end of the map, and a command in the middle of it.
constexpr UINT TimedMessage = FirstMessage + 48;
// Lies past the map's last entry, FirstMessage + 48, so the library searches in vain and both
// windows fall back to default handling.
constexpr UINT UnhandledMessage = FirstMessage + 200;

class CBusyWnd : public Ryk::CWnd {
    YEX_RUNTIME_CLASS(CBusyWnd, CWnd)
    YEX_HANDLES_MESSAGES

    LRESULT OnMessage(WPARAM wParam, LPARAM lParam) { return wParam + lParam; }
    void OnCommand() { ++m_nCommands; }

public:
    int m_nCommands = 0;
};

#define BENCH_ENTRY(n) On::Message<&CBusyWnd::OnMessage>(FirstMessage + (n))
// BENCH_TEN(20) yields the entries for FirstMessage + 20 to FirstMessage + 29.
#define BENCH_TEN(n)                                                                               \
    BENCH_ENTRY(n), BENCH_ENTRY(n + 1), BENCH_ENTRY(n + 2), BENCH_ENTRY(n + 3),                    \
        BENCH_ENTRY(n + 4), BENCH_ENTRY(n + 5), BENCH_ENTRY(n + 6), BENCH_ENTRY(n + 7),            \
        BENCH_ENTRY(n + 8), BENCH_ENTRY(n + 9)

// Fifty entries: forty-nine messages and one command.
YEX_MESSAGE_MAP(CBusyWnd, BENCH_TEN(0), BENCH_TEN(10), On::Command<&CBusyWnd::OnCommand>(IdCommand),
                BENCH_TEN(20), BENCH_TEN(30), BENCH_ENTRY(40), BENCH_ENTRY(41), BENCH_ENTRY(42),
                BENCH_ENTRY(43), BENCH_ENTRY(44), BENCH_ENTRY(45), BENCH_ENTRY(46), BENCH_ENTRY(47),
                BENCH_ENTRY(48))

int plainCommands = 0;

/// What any window procedure has to do for the same messages.
LRESULT CALLBACK PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The same 49 messages as in the map, offsets 0 to 48. A change to the map's range must be
    // made here too, or the two sides do different work.
    if (message >= FirstMessage && message <= TimedMessage)
        return static_cast<LRESULT>(wParam) + lParam;
    if (message == WM_COMMAND && LOWORD(wParam) == IdCommand) {
        // Matches the increment in CBusyWnd::OnCommand, so that both handlers have a visible
        // effect.
        ++plainCommands;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* PlainClass()
{
    // The initialiser of the static registers the class on the first call only; later calls just
    // return the name. MakePlain gets the name from here, so the class exists before its first
    // window.
    static const wchar_t* const name = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = PlainProcedure;
        windowClass.hInstance = Ryk::YexGetInstanceHandle();
        windowClass.lpszClassName = L"BenchPlain";
        RegisterClassW(&windowClass);
        return L"BenchPlain";
    }();
    return name;
}

HWND MakePlain(HWND parent, DWORD style)
{
    return CreateWindowExW(0, PlainClass(), nullptr, style, 0, 0, 10, 10, parent, nullptr,
                           Ryk::YexGetInstanceHandle(), nullptr);
}

/// Both kinds of window are children of a message-only window, so that the thread's creation
/// hook gives neither the procedure of foreign top-level windows.
void MakeHidden(CBusyWnd& window)
{
    window.CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 10, 10, HWND_MESSAGE, nullptr);
}

void SendMany(HWND window, UINT message, WPARAM wParam)
{
    // The window belongs to the calling thread, so SendMessageW calls its procedure directly and
    // the queue plays no part. With wParam 1, TimedMessage returns 1 + count.
    for (int count = 0; count < Messages; ++count)
        Bench::Keep(SendMessageW(window, message, wParam, count));
}

/// A command as a menu or an accelerator sends it: with no control's window in lParam.
void SendCommands(HWND window)
{
    // The low word of wParam carries the command's ID and the high word is 0.
    for (int count = 0; count < Messages; ++count)
        Bench::Keep(SendMessageW(window, WM_COMMAND, IdCommand, 0));
}

const Bench::Case message("message", 1.15, [] {
    CBusyWnd ours;
    MakeHidden(ours);
    HWND plain = MakePlain(HWND_MESSAGE, WS_CHILD);
    Bench::Compare([&] { SendMany(ours.m_hWnd, TimedMessage, 1); },
                   [&] { SendMany(plain, TimedMessage, 1); });
    DestroyWindow(plain);
});

const Bench::Case unhandled("message-unhandled", 1.15, [] {
    CBusyWnd ours;
    MakeHidden(ours);
    HWND plain = MakePlain(HWND_MESSAGE, WS_CHILD);
    Bench::Compare([&] { SendMany(ours.m_hWnd, UnhandledMessage, 1); },
                   [&] { SendMany(plain, UnhandledMessage, 1); });
    DestroyWindow(plain);
});

const Bench::Case command("command", 1.5, [] {
    CBusyWnd ours;
    MakeHidden(ours);
    HWND plain = MakePlain(HWND_MESSAGE, WS_CHILD);
    Bench::Compare([&] { SendCommands(ours.m_hWnd); }, [&] { SendCommands(plain); });
    DestroyWindow(plain);
});

const Bench::Case windowCreate("window-create", 1.2, [] {
    // Both sides create their children under this one parent, which exists before the timing
    // starts.
    HWND parent = MakePlain(HWND_MESSAGE, WS_CHILD);
    Bench::Compare(
        [&] {
            for (int count = 0; count < Windows; ++count) {
                CBusyWnd child;
                child.CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 10, 10, parent, nullptr);
                // Each child is gone before the next is made, so the number of open windows does
                // not grow from round to round.
                child.DestroyWindow();
            }
        },
        [&] {
            for (int count = 0; count < Windows; ++count)
                DestroyWindow(MakePlain(parent, WS_CHILD));
        });
    DestroyWindow(parent);
});

// The floor of a temporary wrapper is an object on the heap, found again through a hash map.
const Bench::Case temporaryWrapper("temporary-wrapper", 3.0, [] {
    // These windows are made by plain calls and no CWnd is attached to them, so FromHandle has to
    // supply a temporary object for each.
    std::vector<HWND> foreign;
    for (int count = 0; count < Windows; ++count)
        foreign.push_back(MakePlain(nullptr, WS_POPUP));
    Bench::Compare(
        [&] {
            for (int round = 0; round < 10; ++round) {
                for (HWND window : foreign)
                    Bench::Keep(Ryk::CWnd::FromHandle(window));
                // Emptying the map after each pass makes the next one create its wrappers again:
                // ten passes over 100 windows make 1000 wrappers a round.
                Ryk::CWnd::DeleteTempMap();
            }
        },
        [&] {
            for (int round = 0; round < 10; ++round) {
                std::unordered_map<HWND, Ryk::CWnd*> map;
                for (HWND window : foreign)
                    Bench::Keep(map[window] = new Ryk::CWnd(window));
                for (auto& [handle, object] : map) {
                    // Clearing the handle detaches the wrapper before it is deleted. The window
                    // itself must survive, since later passes use it and it is destroyed only
                    // after Compare.
                    object->m_hWnd = nullptr;
                    delete object;
                }
            }
        });
    for (HWND window : foreign)
        DestroyWindow(window);
});

} // namespace
