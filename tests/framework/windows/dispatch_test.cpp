/*
 * Builds small window classes, sends them messages, and checks which mapped handler runs, how its
 * arguments are unpacked and what result comes back. Handlers append text to an event log or store
 * the handles they were given, and the cases compare those records with the expected ones. Cases
 * that compare logs clear them after the windows are made, because creation can itself send
 * messages that a handler logs. Button and control classes add reflection: the parent receives the
 * message but offers it to the control first, so the order of entries matters.
 */
#include "windows_fixture.h"

#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/menu.h>

using namespace Ryk;

namespace {

constexpr UINT IdButton = 7;
// The handler logs the distance from this first id, so command 0xE112 shows up as "range 2".
constexpr UINT IdFirstInRange = 0xE110;
constexpr UINT IdLastInRange = 0xE11F;
constexpr UINT PrivateMessage = WM_APP + 1;
constexpr UINT UnhandledMessage = WM_APP + 2;

// The system picks this number at run time, from 0xC000 to 0xFFFF, so it cannot be a constexpr
// like the ids above.
UINT registeredMessage = RegisterWindowMessageW(L"DispatchTestMessage");
// No map here has an entry for this one, which lets a case ask for a registered message that must
// go unhandled.
UINT otherRegisteredMessage = RegisterWindowMessageW(L"DispatchTestOther");

class CBaseWnd : public CWnd {
    YEX_RUNTIME_CLASS(CBaseWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    bool Make(HWND parent = nullptr)
    {
        // A child window needs a parent, while a popup can do without one. Neither style includes
        // WS_VISIBLE, so nothing appears on screen.
        const DWORD style = parent ? WS_CHILD : WS_POPUP;
        return CreateEx(0, nullptr, L"dispatch", style, 0, 0, 100, 100, parent, nullptr);
    }

    Test::Events events;

protected:
    // Virtual on purpose: the base map holds a pointer to this member, and a call through such a
    // pointer still picks the override of the actual object.
    virtual void OnSize(UINT type, int width, int height)
    {
        events.push_back("base size " + std::to_string(type) + " " + std::to_string(width) + " " +
                         std::to_string(height));
    }
    // The sum depends on both parameters and is returned, so 40 and 2 giving 42 shows that both
    // arrived and that the result travelled back.
    LRESULT OnPrivate(WPARAM wParam, LPARAM lParam) { return wParam + lParam; }
    LRESULT OnRegistered(WPARAM wParam, LPARAM /*lParam*/) { return wParam * 2; }
    // The answer says whether the message was taken: a delta of 120 gives TRUE, and -120 gives
    // FALSE.
    BOOL OnWheel(UINT /*keys*/, short delta, Cvx::CPoint /*point*/) { return delta > 0; }
    void OnRange(UINT id) { events.push_back("range " + std::to_string(id - IdFirstInRange)); }
    // The coordinates arrive as signed numbers. An x of -5, packed as 0xFFFB in the low word, must
    // be logged as -5 and not 65531.
    void OnMouse(UINT keys, Cvx::CPoint point)
    {
        events.push_back("mouse " + std::to_string(keys) + " " + std::to_string(point.x) + " " +
                         std::to_string(point.y));
    }
    void OnButtonClicked() { events.push_back("parent clicked"); }
};

YEX_MESSAGE_MAP(CBaseWnd, On::Size<&CBaseWnd::OnSize>(),
                On::Message<&CBaseWnd::OnPrivate>(PrivateMessage),
                On::RegisteredMessage<&CBaseWnd::OnRegistered>(registeredMessage),
                On::MouseWheel<&CBaseWnd::OnWheel>(), On::LButtonDown<&CBaseWnd::OnMouse>(),
                On::CommandRange<&CBaseWnd::OnRange>(IdFirstInRange, IdLastInRange),
                On::Control<&CBaseWnd::OnButtonClicked>(BN_CLICKED, IdButton))

class CDerivedWnd : public CBaseWnd {
    YEX_RUNTIME_CLASS(CDerivedWnd, CBaseWnd)
    YEX_HANDLES_MESSAGES

    void OnSize(UINT type, int width, int height) override
    {
        // The base version is not called, so a "base size" line in a derived window's log would
        // mean that the override was missed.
        events.push_back("derived size " + std::to_string(type) + " " + std::to_string(width) +
                         " " + std::to_string(height));
    }
};

// There is no size entry here, so WM_SIZE has to be found in the base class's map. The one entry
// uses a number that no case sends.
YEX_MESSAGE_MAP(CDerivedWnd, On::Message<&CDerivedWnd::OnPrivate>(UnhandledMessage + 100))

/// A button that sees its own clicks first, and lets the parent have them when told to.
class CReflectingButton : public CWnd {
    YEX_RUNTIME_CLASS(CReflectingButton, CWnd)
    YEX_HANDLES_MESSAGES

public:
    // Takes the parent's log by reference, so that the entries of both windows keep their order in
    // one list. The log must outlive the button.
    explicit CReflectingButton(Test::Events& events) : m_events(events) {}
    bool m_bDecline = false;

private:
    BOOL OnClicked()
    {
        m_events.push_back(m_bDecline ? "button declined" : "button clicked");
        // TRUE ends the dispatch at the button, and FALSE passes the click on to the parent's own
        // entry.
        return !m_bDecline;
    }

    Test::Events& m_events;
};

// Only the notification code is given. No id is needed, because the button handles its own
// notification.
YEX_MESSAGE_MAP(CReflectingButton, On::ReflectedControl<&CReflectingButton::OnClicked>(BN_CLICKED))

} // namespace

TEST_CASE("each message reaches its handler in the form that its entry gives")
{
    CBaseWnd window;
    REQUIRE(window.Make());
    window.events.clear();

    window.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200));
    // MK_LBUTTON is 1, which gives the "mouse 1" in the expected log.
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7));
    CHECK(window.SendMessage(PrivateMessage, 40, 2) == 42);
    CHECK(window.SendMessage(registeredMessage, 21) == 42);
    // With no control handle and a zero high word this is a menu-style command. The result 1
    // reports that a handler took it.
    CHECK(window.SendMessage(WM_COMMAND, 0xE112) == 1);
    CHECK(window.events == Test::Events{"base size 2 300 200", "mouse 1 -5 7", "range 2"});
    window.DestroyWindow();
}

TEST_CASE("a virtual handler reaches its override, and maps are looked up per class")
{
    CDerivedWnd derived;
    CBaseWnd base;
    REQUIRE(derived.Make());
    REQUIRE(base.Make());
    derived.events.clear();
    base.events.clear();

    // The same message, through two most-derived maps that share a base map.
    for (int round = 0; round < 2; ++round) {
        // Alternating the windows brings the same message number back for a different class each
        // time, so a look-up kept for one must not serve the other. The second round repeats both
        // look-ups.
        derived.SendMessage(WM_SIZE, 0, MAKELPARAM(1, 2));
        base.SendMessage(WM_SIZE, 0, MAKELPARAM(1, 2));
    }
    CHECK(derived.events == Test::Events{"derived size 0 1 2", "derived size 0 1 2"});
    CHECK(base.events == Test::Events{"base size 0 1 2", "base size 0 1 2"});
    derived.DestroyWindow();
    base.DestroyWindow();
}

TEST_CASE("messages that no entry takes go to default processing, also when cached")
{
    CBaseWnd window;
    REQUIRE(window.Make());
    // An arbitrary starting value: a message that is not handled must leave the result untouched,
    // which is checked after the loop.
    LRESULT result = 77;
    for (int round = 0; round < 2; ++round) {
        CHECK_FALSE(window.OnWndMsg(UnhandledMessage, 0, 0, &result));
        CHECK_FALSE(window.OnWndMsg(otherRegisteredMessage, 0, 0, &result));
    }
    CHECK(result == 77);

    // A wheel handler that answers 0 leaves the message to the system.
    CHECK_FALSE(window.OnWndMsg(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0, &result));
    // The high word of wParam carries the signed delta. The handler's TRUE becomes the message
    // result 1.
    CHECK(window.OnWndMsg(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0, &result));
    CHECK(result == 1);

    // The id equals that of the button entry, and code 0 equals BN_CLICKED, so only the message
    // kind keeps this notification away from OnButtonClicked.
    NMHDR header{nullptr, IdButton, 0};
    CHECK_FALSE(window.OnWndMsg(WM_NOTIFY, IdButton, reinterpret_cast<LPARAM>(&header), &result));
    window.DestroyWindow();
}

TEST_CASE("a button's click reaches its own object first, and its parent when that declines")
{
    CBaseWnd parent;
    REQUIRE(parent.Make());
    parent.events.clear();
    CReflectingButton button(parent.events);
    // For a child window the menu argument carries the control id, here the one that the parent's
    // entry expects.
    REQUIRE(button.CreateEx(0, L"BUTTON", L"press", WS_CHILD | BS_PUSHBUTTON, 0, 0, 50, 20,
                            parent.m_hWnd, reinterpret_cast<HMENU>(IdButton)));

    const auto click = [&] {
        // Sends what a real button sends its parent. The handle in lParam is what leads the
        // dispatch back to the button object.
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(IdButton, BN_CLICKED),
                           reinterpret_cast<LPARAM>(button.m_hWnd));
    };
    click();
    button.m_bDecline = true;
    click();
    CHECK(parent.events == Test::Events{"button clicked", "button declined", "parent clicked"});
    button.DestroyWindow();
    parent.DestroyWindow();
}

TEST_CASE("a control's notifications are swallowed while its parent exchanges data")
{
    CBaseWnd parent;
    REQUIRE(parent.Make());
    HWND control = Test::MakeForeignWindow(parent.m_hWnd, WS_CHILD);
    parent.events.clear();
    {
        // Marks the parent as locked out for this block only; the old value returns at the closing
        // brace. The id and code would otherwise run OnButtonClicked, yet the command is reported
        // as handled and nothing is logged.
        const CScopedValue lockOut(YexGetThreadState()->m_hLockOutWindow, parent.m_hWnd);
        CHECK(parent.SendMessage(WM_COMMAND, MAKEWPARAM(IdButton, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(control)) == 1);
    }
    CHECK(parent.events.empty());
    parent.DestroyWindow();
}

namespace {

/// A parent that notes the objects its colour and menu handlers are given.
class CColourParent : public CWnd {
    YEX_RUNTIME_CLASS(CColourParent, CWnd)
    YEX_HANDLES_MESSAGES

public:
    HDC dcSeen = nullptr;
    HWND controlSeen = nullptr;
    UINT typeSeen = 0;
    HMENU menuSeen = nullptr;
    HBRUSH answer = nullptr;

private:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type)
    {
        // Keeps raw handles rather than the object pointers, since the objects may be temporary
        // and gone when the test looks.
        dcSeen = dc->GetSafeHdc();
        controlSeen = control->m_hWnd;
        typeSeen = type;
        // With no answer set, the base class decides, which is how a case reaches default
        // colouring.
        return answer ? answer : CWnd::OnCtlColor(dc, control, type);
    }
    void OnInitMenuPopup(CMenu* menu, UINT /*index*/, BOOL /*system*/)
    {
        menuSeen = menu->m_hMenuHandle;
    }
};

YEX_MESSAGE_MAP(CColourParent, On::CtlColor<&CColourParent::OnCtlColor>(),
                On::InitMenuPopup<&CColourParent::OnInitMenuPopup>())

/// A control that colours itself, or leaves it to its parent with a null brush.
class CColouredControl : public CWnd {
    YEX_RUNTIME_CLASS(CColouredControl, CWnd)
    YEX_HANDLES_MESSAGES

public:
    HBRUSH own = nullptr;
    int asked = 0;

private:
    HBRUSH OnReflectedCtlColor(CDC* /*dc*/, UINT /*type*/)
    {
        // Counts even when the brush is null, so a test can tell a control that declined from one
        // that was never asked.
        ++asked;
        return own;
    }
};

YEX_MESSAGE_MAP(CColouredControl, On::ReflectedCtlColor<&CColouredControl::OnReflectedCtlColor>())

} // namespace

TEST_CASE("colour messages bring the DC and control objects, and reach the control first")
{
    CColourParent parent;
    REQUIRE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH parentBrush = CreateSolidBrush(RGB(10, 20, 30));
    HBRUSH controlBrush = CreateSolidBrush(RGB(40, 50, 60));
    parent.answer = parentBrush;

    // A control without an object is handed to the handler as a stand-in.
    HWND plain = Test::MakeForeignWindow(parent.m_hWnd, WS_CHILD);
    // Plays the part of the system: the DC goes in wParam, the control in lParam, and the brush
    // comes back as the message result.
    const auto colour = [&](HWND control) {
        return reinterpret_cast<HBRUSH>(parent.SendMessage(
            WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    };
    CHECK(colour(plain) == parentBrush);
    CHECK(parent.dcSeen == dc);
    CHECK(parent.controlSeen == plain);
    CHECK(parent.typeSeen == CTLCOLOR_BTN);

    // The control's own brush wins; a null one leaves the colours to the parent.
    CColouredControl control;
    REQUIRE(control.CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, nullptr));
    control.own = controlBrush;
    // With the parent's answer cleared, controlBrush can only come from the control, and the later
    // null brush falls through to default processing.
    parent.answer = nullptr;
    CHECK(colour(control.m_hWnd) == controlBrush);
    control.own = nullptr;
    // The expected brush is the one that the system itself gives for the same message, DC and
    // control.
    CHECK(colour(control.m_hWnd) == reinterpret_cast<HBRUSH>(DefWindowProcW(
                                        parent.m_hWnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(control.m_hWnd))));
    // One call for each of the two messages, including the one where the control gave a null
    // brush.
    CHECK(control.asked == 2);

    HMENU menu = CreatePopupMenu();
    parent.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    CHECK(parent.menuSeen == menu);

    DestroyMenu(menu);
    control.DestroyWindow();
    parent.DestroyWindow();
    DeleteObject(parentBrush);
    DeleteObject(controlBrush);
    DeleteDC(dc);
}
