/*
 * Follows windows from creation to their last message: binding to an object, failed or declined
 * creation, subclassing, class registration, exceptions and dialog placement. Small window classes
 * note what they see from inside their procedures or handlers, and the tests compare those notes
 * with the expected order. Some state lives at namespace level, since plain callbacks write it,
 * and the tests reset it before use.
 */
#include "windows_fixture.h"

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/scopes.h>

#include <corvex/exceptions.h>

using namespace Ryk;
using Test::CRecordingWnd;
using Test::Events;

namespace {

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

/// Notes whether its object is in the table when the window's first messages come.
class CEarlyWnd : public CWnd {
    YEX_RUNTIME_CLASS(CEarlyWnd, CWnd)

public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the base call, so it shows the state on arrival. A window bound only after
        // creation would not bring these two messages here at all.
        if (message == WM_NCCREATE || message == WM_CREATE)
            boundAtFirstMessages.push_back(FromHandlePermanent(m_hWnd) == this);
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<bool> boundAtFirstMessages;
};

/// Sends itself a message from inside a handler, and notes the current message around that.
class CNestingWnd : public CWnd {
    YEX_RUNTIME_CLASS(CNestingWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    std::vector<UINT> seen;

private:
    void OnTimer(UINT_PTR /*id*/)
    {
        seen.push_back(GetCurrentMessage()->message);
        // SendMessage returns only after OnTimeChange has run, so the reading after it shows
        // whether the outer message was put back.
        SendMessage(WM_TIMECHANGE);
        seen.push_back(GetCurrentMessage()->message);
    }
    void OnTimeChange() { seen.push_back(GetCurrentMessage()->message); }
};

YEX_MESSAGE_MAP(CNestingWnd, On::Timer<&CNestingWnd::OnTimer>(),
                On::TimeChange<&CNestingWnd::OnTimeChange>())

/// Raises the base library's memory exception while it handles one chosen message.
class CBaseFailingWnd : public CWnd {
    YEX_RUNTIME_CLASS(CBaseFailingWnd, CWnd)

public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Throws before the base sees the message, so none of its default handling has happened
        // yet.
        if (message == failOn)
            Cvx::ThrowMemoryException();
        return CWnd::WindowProc(message, wParam, lParam);
    }

    bool CreatePlain()
    {
        return CreateEx(0, nullptr, L"failing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                        nullptr, nullptr);
    }

    // Zero equals WM_NULL, so ordinary messages pass until a test sets this.
    UINT failOn = 0;
};

constexpr LRESULT RecordedAnswer = 7;
std::vector<UINT> messagesHandled;

LRESULT RecordFailure(Cvx::CException* /*exception*/, const MSG* message)
{
    messagesHandled.push_back(message->message);
    // The return value becomes the answer to the message that failed.
    return RecordedAnswer;
}

} // namespace

TEST_CASE("a window made without a class is a framework window that sees its life in order")
{
    Events events;
    CRecordingWnd window(events);
    REQUIRE(window.CreatePlain());

    CHECK(ClassOf(window.m_hWnd) == L"YexWnd42u");
    CHECK(window.SendMessage(WM_YEX_ISFRAMEWORKWINDOW) == 1);
    CHECK(CWnd::FromHandlePermanent(window.m_hWnd) == &window);

    // Kept aside because DestroyWindow clears m_hWnd, and the checks below still need the old
    // handle.
    HWND handle = window.m_hWnd;
    CHECK(window.DestroyWindow());
    CHECK(window.m_hWnd == nullptr);
    CHECK_FALSE(IsWindow(handle));
    CHECK(CWnd::FromHandlePermanent(handle) == nullptr);
    CHECK(events == Events{"PreSubclassWindow", "WM_CREATE", "WM_DESTROY", "PostNcDestroy"});
}

TEST_CASE("a window is bound to its object before its first message")
{
    CEarlyWnd window;
    REQUIRE(window.CreateEx(0, nullptr, L"early", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // One entry for WM_NCCREATE and one for WM_CREATE.
    CHECK(window.boundAtFirstMessages == std::vector<bool>{true, true});
    window.DestroyWindow();
}

TEST_CASE("an exception from WM_CREATE fails the creation and goes no further")
{
    const Test::CScopedApplication application;
    Events events;
    CRecordingWnd window(events);
    window.m_bFailCreate = true;
    CHECK_FALSE(window.CreatePlain());
    CHECK(window.m_hWnd == nullptr);
    // PostNcDestroy comes although creation failed, and no WM_DESTROY is recorded before it.
    CHECK(events == Events{"PreSubclassWindow", "WM_CREATE", "PostNcDestroy"});
}

TEST_CASE("a base-library exception in a window goes to the installed handler, else to the default")
{
    constexpr UINT Probe = WM_APP + 1;
    CBaseFailingWnd window;
    REQUIRE(window.CreatePlain());

    // The vector outlives a run, and this test case is run again for each subcase.
    messagesHandled.clear();
    const Cvx::TWndProcExceptionHandler previous = Cvx::SetWndProcExceptionHandler(&RecordFailure);
    window.failOn = Probe;
    CHECK(window.SendMessage(Probe) == RecordedAnswer);
    CHECK(messagesHandled == std::vector<UINT>{Probe});
    // Puts the earlier handler back and shows at once that RecordFailure was the one installed.
    // From here on the default treatment applies.
    CHECK((Cvx::SetWndProcExceptionHandler(previous) == &RecordFailure));

    SUBCASE("painting is validated, so that it is not asked for again")
    {
        // The exception comes before any BeginPaint, so the area would stay invalid and WM_PAINT
        // would return without end. UpdateWindow sends the message at once, without a loop.
        window.failOn = WM_PAINT;
        window.Invalidate();
        window.UpdateWindow();
        CHECK_FALSE(GetUpdateRect(window.m_hWnd, nullptr, FALSE));
    }
    SUBCASE("a command is reported and counts as handled")
    {
        const Test::ExpectedBoxes boxes;
        window.failOn = WM_COMMAND;
        CHECK(window.SendMessage(WM_COMMAND, Probe) == TRUE);
        CHECK(boxes.Shown().size() == 1);
    }
    // Switches the failure off, so that the messages of destruction pass normally.
    window.failOn = 0;
    window.DestroyWindow();

    CBaseFailingWnd refused;
    refused.failOn = WM_CREATE;
    CHECK_FALSE(refused.CreatePlain());
    CHECK(refused.m_hWnd == nullptr);
    // Still only the Probe entry: the failures after the handler was replaced did not reach it.
    CHECK(messagesHandled.size() == 1);
}

TEST_CASE("a declined creation still ends with PostNcDestroy")
{
    class CDecliningWnd : public CRecordingWnd {
    public:
        using CRecordingWnd::CRecordingWnd;
        // Refuses before any window exists, hence no PreSubclassWindow or WM_CREATE in the events.
        // PostNcDestroy has to come even so, since a class that deletes itself there would
        // otherwise leak.
        BOOL PreCreateWindow(CREATESTRUCTW& /*create*/) override { return FALSE; }
    };
    Events events;
    CDecliningWnd window(events);
    CHECK_FALSE(window.CreatePlain());
    CHECK(events == Events{"PostNcDestroy"});
}

TEST_CASE("a handler sees its own message again after sending another")
{
    CNestingWnd window;
    REQUIRE(window.CreateEx(0, nullptr, L"nesting", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Sent directly, with 1 as the timer id; no real timer runs.
    window.SendMessage(WM_TIMER, 1);
    CHECK(window.seen == std::vector<UINT>{WM_TIMER, WM_TIMECHANGE, WM_TIMER});
    window.DestroyWindow();
}

TEST_CASE("a stack object destroys its window, unless the handle was given up first")
{
    HWND destroyed = nullptr;
    {
        // Declared before the window and so destroyed after it, because the window still records
        // events while its destructor runs.
        Events events;
        CRecordingWnd window(events);
        REQUIRE(window.CreatePlain(WS_POPUP));
        destroyed = window.m_hWnd;
    }
    CHECK_FALSE(IsWindow(destroyed));

    HWND kept = Test::MakeForeignWindow(nullptr, WS_POPUP);
    {
        CWnd window;
        REQUIRE(window.Attach(kept));
        // Detach hands the handle back, so the destructor leaves the window alone and the test has
        // to destroy it itself.
        CHECK(window.Detach() == kept);
    }
    CHECK(IsWindow(kept));
    DestroyWindow(kept);
}

TEST_CASE("subclassing sends a window's messages through its object, and unsubclassing stops it")
{
    Events events;
    HWND handle = Test::MakeForeignWindow(nullptr, WS_POPUP);
    // Read before subclassing, to prove later that exactly this procedure was put back.
    const auto original = GetWindowLongPtrW(handle, GWLP_WNDPROC);
    CRecordingWnd window(events);
    REQUIRE(window.SubclassWindow(handle));
    CHECK(SendMessageW(handle, WM_YEX_ISFRAMEWORKWINDOW, 0, 0) == 1);
    CHECK(window.UnsubclassWindow() == handle);
    CHECK(GetWindowLongPtrW(handle, GWLP_WNDPROC) == original);
    // The window answers 0 again, since its own procedure does not know the message.
    CHECK(SendMessageW(handle, WM_YEX_ISFRAMEWORKWINDOW, 0, 0) == 0);
    DestroyWindow(handle);
    // The window is destroyed only after unsubclassing, so its WM_DESTROY does not appear here.
    CHECK(events == Events{"PreSubclassWindow"});
}

namespace {

/// What the procedure of a foreign window finds at its WM_NCDESTROY.
struct CForeignEnd {
    bool ownProcedureBack = false;
    bool propertyGone = false;
};

CForeignEnd foreignEnd;
const wchar_t* const OldProcedureProperty = L"YexOldWndProc423";

LRESULT CALLBACK ForeignProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCDESTROY is the last message a window gets. By then the framework must have restored the
    // procedure and removed its property, since nothing can do so afterwards.
    if (message == WM_NCDESTROY) {
        foreignEnd.ownProcedureBack =
            GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ForeignProcedure);
        foreignEnd.propertyGone = GetPropW(window, OldProcedureProperty) == nullptr;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeWindowOfOwnProcedure(HWND parent, DWORD style)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ForeignProcedure;
    windowClass.hInstance = YexGetInstanceHandle();
    windowClass.lpszClassName = L"ForeignTest";
    // The second call fails because the class already exists. The result is not needed: creation
    // then uses the first registration.
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"ForeignTest", L"foreign", style, 0, 0, 50, 50, parent, nullptr,
                           YexGetInstanceHandle(), nullptr);
}

} // namespace

TEST_CASE("a foreign top-level window gets the activation procedure until WM_NCDESTROY")
{
    const auto own = reinterpret_cast<LONG_PTR>(ForeignProcedure);
    // Made outside CreateEx, but while the thread's creation hook is in place.
    Events events;
    CRecordingWnd hookInstaller(events);
    REQUIRE(hookInstaller.CreatePlain(WS_POPUP));
    HWND foreign = MakeWindowOfOwnProcedure(nullptr, WS_POPUP);
    HWND child = MakeWindowOfOwnProcedure(foreign, WS_CHILD);

    // The replaced procedure is kept in a window property. The child still has its own, as only
    // top-level windows are taken over.
    CHECK(reinterpret_cast<LONG_PTR>(GetPropW(foreign, OldProcedureProperty)) == own);
    CHECK(GetWindowLongPtrW(foreign, GWLP_WNDPROC) != own);
    CHECK(GlobalFindAtomW(OldProcedureProperty) != 0);
    CHECK(GetWindowLongPtrW(child, GWLP_WNDPROC) == own);
    // The text passes through the replacement and on to the foreign procedure, so this shows that
    // messages are forwarded.
    CHECK(SetWindowTextW(foreign, L"still works"));

    foreignEnd = {};
    // Both windows write foreignEnd when they go. The child goes first, so the checks read what
    // the top-level window found.
    DestroyWindow(child);
    DestroyWindow(foreign);
    CHECK(foreignEnd.ownProcedureBack);
    CHECK(foreignEnd.propertyGone);
    hookInstaller.DestroyWindow();
}

TEST_CASE("generated class names differ by their values and are registered once")
{
    const std::wstring plain = YexRegisterWndClass(CS_DBLCLKS);
    CHECK(plain.find(L"Yex:") == 0);
    // A style alone gives two colons, while giving a cursor adds three more. Equal values give the
    // same name, so the class can be found again and need not be registered twice.
    CHECK(std::count(plain.begin(), plain.end(), L':') == 2);
    CHECK(std::wstring(YexRegisterWndClass(CS_DBLCLKS)) == plain);

    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const std::wstring withCursor = YexRegisterWndClass(CS_DBLCLKS, arrow);
    CHECK(std::count(withCursor.begin(), withCursor.end(), L':') == 5);
    WNDCLASSW info;
    CHECK(GetClassInfoW(YexGetInstanceHandle(), withCursor.c_str(), &info));
    CHECK(info.hCursor == arrow);
}

TEST_CASE("the library's classes and common controls register on demand")
{
    CHECK(YexEnsureWndClassesRegistered(WndClass::Plain | WndClass::ControlBar |
                                        WndClass::FrameOrView | WndClass::ListView));
    WNDCLASSW info;
    CHECK(GetClassInfoW(YexGetInstanceHandle(), L"YexControlBar42u", &info));
    // A system colour as a class background is passed as its index plus one.
    CHECK(info.hbrBackground == reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    CHECK(GetClassInfoW(YexGetInstanceHandle(), L"YexFrameOrView42u", &info));
    CHECK(info.hIcon != nullptr);
    CHECK(GetClassInfoW(nullptr, WC_LISTVIEWW, &info));
}

TEST_CASE("the first common-control release counts as registered once its groups all are")
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    // Earlier tests may have registered some groups already, so the record starts from 0 here and
    // the old value returns at the end of the scope.
    const CScopedValue<DWORD> registered(state->m_dwRegisteredClasses, 0);
    constexpr LONG firstReleaseGroups[] = {WndClass::UpDown,   WndClass::TreeView, WndClass::Tab,
                                           WndClass::Progress, WndClass::ListView, WndClass::HotKey,
                                           WndClass::Bars,     WndClass::Animation};
    const auto firstReleaseCounted = [state] {
        return (state->m_dwRegisteredClasses & WndClass::CommonControls) != 0;
    };
    for (const LONG group : firstReleaseGroups) {
        // Checked before each of the eight groups, with none to seven of them registered, so the
        // combined flag may appear only after the last.
        CHECK_FALSE(firstReleaseCounted());
        CHECK(YexEnsureWndClassesRegistered(group));
    }
    CHECK(firstReleaseCounted());
}

namespace {

/// A dialog-like window that may move itself while it initialises.
class CInitialisingWnd : public CWnd {
    YEX_RUNTIME_CLASS(CInitialisingWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    bool m_bMoveItself = false;

private:
    LRESULT OnInitDialog(WPARAM /*wParam*/, LPARAM /*lParam*/)
    {
        // SWP_NOSIZE makes the two zeros count for nothing; only the position (3, 4) takes effect.
        if (m_bMoveItself)
            SetWindowPos(nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
};

YEX_MESSAGE_MAP(CInitialisingWnd, On::Message<&CInitialisingWnd::OnInitDialog>(WM_INITDIALOG))

Cvx::CPoint TopLeftOf(const CWnd& window)
{
    Cvx::CRect rect;
    window.GetWindowRect(&rect);
    return rect.TopLeft();
}

} // namespace

TEST_CASE("a hidden unowned dialog is centred after WM_INITDIALOG unless it placed itself")
{
    CInitialisingWnd staying;
    REQUIRE(staying.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
    staying.SendMessage(WM_INITDIALOG);
    // The centred place depends on the screen, so the check is only that the window has left the
    // corner it was created in.
    CHECK_FALSE(TopLeftOf(staying) == Cvx::CPoint(0, 0));

    CInitialisingWnd moving;
    moving.m_bMoveItself = true;
    REQUIRE(moving.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
    moving.SendMessage(WM_INITDIALOG);
    // The position set inside the handler survives, so centring must notice the move and not
    // overrule it.
    CHECK(TopLeftOf(moving) == Cvx::CPoint(3, 4));

    // An enabled owner keeps the dialog where it is.
    CInitialisingWnd owned;
    // For a popup the parent argument names the owner. This one is hidden but enabled, and that is
    // enough to prevent centring.
    REQUIRE(owned.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 100, 50, staying.m_hWnd, nullptr));
    owned.SendMessage(WM_INITDIALOG);
    CHECK(TopLeftOf(owned) == Cvx::CPoint(0, 0));

    // The owned window goes first, because destroying its owner would take it along.
    owned.DestroyWindow();
    moving.DestroyWindow();
    staying.DestroyWindow();
}

TEST_CASE("window texts are read whole into strings")
{
    Events events;
    CRecordingWnd window(events);
    REQUIRE(window.CreatePlain(WS_POPUP));
    window.SetWindowText(L"a title of some length");
    CString text;
    // 22 is the number of characters without the terminating null.
    CHECK(window.GetWindowText(text) == 22);
    CHECK(std::wstring(text) == L"a title of some length");
    window.DestroyWindow();
}
