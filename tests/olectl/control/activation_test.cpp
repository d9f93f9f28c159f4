/*
 * Activates a control by verbs and window messages and checks its windows, its state flags and the
 * calls its site receives. A CEmbedded joins a control, a site and an event sink; a case that
 * needs a special site declares it before the CEmbedded, so that it outlives the control, and
 * configures it before the first verb. The site and the frame record their calls in order, and
 * cases clear that record between phases to see one step alone. Expected rectangles are in the
 * client coordinates of the site's window unless they describe the control's own client area.
 */
#include "test_control.h"

#include <support/apartments.h>

using namespace Ryk;
using namespace Test;

namespace {

// Names to filter the site's record by. CallsNamed matches the bare name but returns the call with
// its arguments, so GetWindowContext comes back as GetWindowContext(20) below.
const std::vector<std::string> ActivationSteps{"CanInPlaceActivate", "OnInPlaceActivate",
                                               "GetWindowContext", "OnUIActivate", "ShowObject"};

// Gives the window's outer rectangle in the container's client coordinates, the ones in which a
// site states positions.
RECT WindowRectIn(HWND window, HWND container)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    // A null source window means screen coordinates. The rectangle is passed as two points, its
    // top left and bottom right corners.
    MapWindowPoints(nullptr, container, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// RECT is a plain structure without a comparison of its own, and the checks below compare whole
// rectangles.
bool operator==(const RECT& left, const RECT& right)
{
    return EqualRect(&left, &right) != FALSE;
}

// The key flags show the left button on the way down and no longer on the way up, as the system
// reports it. SendMessageW returns only after the message is handled, so the events are on record
// when this returns.
void Click(HWND window, UINT down, UINT up, LPARAM point)
{
    SendMessageW(window, down, MK_LBUTTON, point);
    SendMessageW(window, up, 0, point);
}

} // namespace

TEST_CASE("the primary verb activates the control in place, and its window fires mouse events")
{
    const OleApartment ole;
    CEmbedded embedded;
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);

    // The order is part of the contract: the control asks for permission, announces itself, learns
    // its place and only then becomes UI-active.
    CHECK(embedded.site.CallsNamed(ActivationSteps) ==
          std::vector<std::string>{"CanInPlaceActivate", "OnInPlaceActivate",
                                   "GetWindowContext(20)", "OnUIActivate", "ShowObject"});
    const HWND window = embedded.Window();
    REQUIRE(window);
    CHECK(GetParent(window) == embedded.site.m_hWindow);
    CHECK(WindowRectIn(window, embedded.site.m_hWindow) == embedded.site.m_rcPosition);
    CHECK((embedded.control->State() & ControlState::UIActive) != 0);

    const LPARAM inside = MAKELPARAM(5, 5);
    Click(window, WM_LBUTTONDOWN, WM_LBUTTONUP, inside);
    Click(window, WM_LBUTTONDBLCLK, WM_LBUTTONUP, inside);
    // MouseDown, MouseUp, Click, then DblClick and MouseUp without a second Click.
    CHECK(embedded.sink.Ids() == std::vector<DISPID>{-605, -607, -600, -601, -607});
    // MouseDown carries button, shift state, x and y: the left button is 1, no modifier is held,
    // and the point is 5,5 in the control's client area.
    CHECK(embedded.sink.events[0].arguments == std::vector<long>{1, 0, 5, 5});
    // The capture taken at a button's press must be gone after its release, the double click's
    // included.
    CHECK(GetCapture() == nullptr);

    // Once UI-active, the verb only shows the window where the site puts it.
    embedded.site.calls.clear();
    embedded.site.m_rcPosition = {20, 15, 120, 65};
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
    CHECK(embedded.site.CallsNamed(ActivationSteps).empty());
    CHECK(embedded.Window() == window);
    CHECK(IsWindowVisible(window));
    CHECK(WindowRectIn(window, embedded.site.m_hWindow) == embedded.site.m_rcPosition);
}

TEST_CASE("a site that refuses in-place activation gets the control open in its own frame")
{
    const OleApartment ole;
    CEmbedded embedded;
    // S_FALSE is a success code, so the control has to compare with S_OK; a test with SUCCEEDED
    // would take the refusal for consent.
    embedded.site.m_canInPlaceActivate = S_FALSE;
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);

    CHECK((embedded.control->State() & ControlState::Open) != 0);
    // The site never hears of an in-place activation. OnShowWindow(1) tells it instead that the
    // object is open in a window elsewhere.
    CHECK(embedded.site.CallsNamed({"OnInPlaceActivate", "OnShowWindow"}) ==
          std::vector<std::string>{"OnShowWindow(1)"});
    const HWND window = embedded.control->GetSafeHwnd();
    REQUIRE(window);
    // The control's window is a child here too, but of a captioned frame of its own and not of the
    // site's window.
    const HWND frame = GetParent(window);
    CHECK(IsWindowVisible(frame));
    CHECK((GetWindowLongW(frame, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU)) ==
          (WS_CAPTION | WS_SYSMENU));

    // While the control is open in its frame, both in-place verbs fail with this code, and the
    // failure must not close the frame.
    const auto notInPlaceActive = static_cast<HRESULT>(0x80040010);
    CHECK(embedded.DoVerb(OLEIVERB_UIACTIVATE) == notInPlaceActive);
    CHECK(embedded.DoVerb(OLEIVERB_INPLACEACTIVATE) == notInPlaceActive);
    CHECK((embedded.control->State() & ControlState::Open) != 0);

    // Closing the frame saves a modified control and tells the site.
    embedded.control->SetModifiedFlag(TRUE);
    embedded.site.calls.clear();
    SendMessageW(frame, WM_CLOSE, 0, 0);
    CHECK_FALSE(IsWindow(frame));
    CHECK((embedded.control->State() & ControlState::Open) == 0);
    CHECK(embedded.site.CallsNamed({"SaveObject", "OnShowWindow"}) ==
          std::vector<std::string>{"SaveObject", "OnShowWindow(0)"});
}

TEST_CASE("a windowless control gets its input and its window services through the site")
{
    const OleApartment ole;
    CTestSite site;
    site.m_bWindowless = true;
    site.m_rcPosition = {40, 30, 140, 80};
    CEmbedded embedded(0x10, &site);
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);

    CHECK(embedded.Window() == nullptr);
    CHECK(embedded.control->GetSafeHwnd() == nullptr);
    // The control has to ask before it does without a window, and it then announces itself through
    // the extended call.
    CHECK(site.CallsNamed({"CanWindowlessActivate", "OnInPlaceActivateEx"}) ==
          std::vector<std::string>{"CanWindowlessActivate", "OnInPlaceActivateEx(1)"});

    // A control without a window gets its messages from the container through this interface.
    // Points are in the site window's coordinates: with the control at 40,30 the point 45,37 must
    // reach the sink as 5,7.
    auto windowless =
        embedded.control->Ask<IOleInPlaceObjectWindowless>(IID_IOleInPlaceObjectWindowless);
    REQUIRE(windowless);
    LRESULT result = 0;
    CHECK(windowless->OnWindowMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 37), &result) ==
          S_OK);
    // There is no window handle to capture the mouse with, so the control has to ask the site for
    // the capture and give it back there.
    CHECK(site.m_bCapture);
    CHECK(windowless->OnWindowMessage(WM_LBUTTONUP, 0, MAKELPARAM(45, 37), &result) == S_OK);
    CHECK_FALSE(site.m_bCapture);
    REQUIRE(embedded.sink.events.size() == 3);
    CHECK(embedded.sink.events[0].id == DISPID_MOUSEDOWN);
    CHECK(embedded.sink.events[0].arguments == std::vector<long>{1, 0, 5, 7});
    CHECK(embedded.sink.Ids() ==
          std::vector<DISPID>{DISPID_MOUSEDOWN, DISPID_MOUSEUP, DISPID_CLICK});
    // The button's press takes the focus first and the capture second; the release gives up the
    // capture alone.
    CHECK(site.CallsNamed({"SetCapture", "SetFocus"}) ==
          std::vector<std::string>{"SetFocus(1)", "SetCapture(1)", "SetCapture(0)"});

    RECT client{};
    embedded.control->GetClientRect(&client);
    // The client area starts at 0,0 although the control lies at 40,30: 140 - 40 gives the width
    // of 100 and 80 - 30 the height of 50.
    CHECK(client == RECT{0, 0, 100, 50});

    const RECT part{1, 2, 11, 12};
    embedded.control->InvalidateControl(&part);
    REQUIRE_FALSE(site.invalidated.empty());
    // The site works in its own window's coordinates, so the part is moved by the control's
    // position: 1 + 40, 2 + 30, 11 + 40 and 12 + 30.
    CHECK(site.invalidated.back() == RECT{41, 32, 51, 42});

    CDC* dc = embedded.control->GetDC(&part);
    REQUIRE(dc);
    CHECK(site.m_rcDC == RECT{41, 32, 51, 42});
    // The site's device context covers more than the control. Its origin has to be moved to 40,30
    // so that the control can draw from 0,0 as it would in a window.
    POINT origin{};
    GetViewportOrgEx(dc->GetSafeHdc(), &origin);
    CHECK(origin.x == 40);
    CHECK(origin.y == 30);
    embedded.control->ReleaseDC(dc);
    // The origin has to be back at 0,0 when the site receives the device context, or the site's
    // own drawing with it would be displaced.
    CHECK(site.m_ptReturnedOrigin.x == 0);
    CHECK(site.m_ptReturnedOrigin.y == 0);
}

TEST_CASE("a container that does not clip gets a reflector that shows the visible part")
{
    const OleApartment ole;
    // The reflector is the outer window's rectangle within the site's window; the offset is where
    // the control's own window begins inside the reflector.
    struct Case {
        const char* name;
        bool clip;
        RECT reflector;
        POINT offset;
    };
    // The control's left part is cut off by the clip; without a clip nothing is.
    for (const Case& expected : {Case{"clipped", true, {0, 10, 80, 60}, {-20, 0}},
                                 Case{"unclipped", false, {-20, 10, 80, 60}, {0, 0}}}) {
        CAPTURE(std::string(expected.name));
        CTestSite site;
        // By this ambient the container says that it does not clip the control itself, which is
        // what calls for the extra window.
        site.ambients[DISPID_AMBIENT_AUTOCLIP] = FALSE;
        site.m_rcPosition = {-20, 10, 80, 60};
        site.m_bClip = expected.clip;
        CEmbedded embedded(ControlFlag::Default, &site);
        REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);

        // With a reflector there are two windows: the container is given the outer one, while
        // GetSafeHwnd still gives the control's own, a child of it.
        const HWND outer = embedded.Window();
        const HWND window = embedded.control->GetSafeHwnd();
        REQUIRE(outer);
        REQUIRE(outer != window);
        CHECK(GetParent(window) == outer);
        CHECK(GetParent(outer) == site.m_hWindow);
        CHECK(WindowRectIn(outer, site.m_hWindow) == expected.reflector);
        CHECK(embedded.control->ReflectorOffset().x == expected.offset.x);
        CHECK(embedded.control->ReflectorOffset().y == expected.offset.y);
        // The control keeps its full size whatever is cut off. Clipped, the reflector begins at 0
        // instead of -20, so the control sits at -20 inside it and reaches to 80, still 100 wide.
        RECT inside = WindowRectIn(window, outer);
        CHECK(inside == RECT{expected.offset.x, expected.offset.y, expected.offset.x + 100,
                             expected.offset.y + 50});
    }
}

TEST_CASE("grab handles and hatching put a tracker around a UI-active control")
{
    const OleApartment ole;
    for (const BOOL handles : {FALSE, TRUE}) {
        CAPTURE(handles);
        CTestSite site;
        site.ambients[DISPID_AMBIENT_SHOWGRABHANDLES] = handles;
        CEmbedded embedded(ControlFlag::Default, &site);
        REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
        const HWND window = embedded.Window();
        RECT client{};
        // The tracker grows the window outward. The client area stays 100 by 50 with or without
        // it, so the control draws the same picture in both rounds.
        GetClientRect(window, &client);
        CHECK(client.right == 100);
        CHECK(client.bottom == 50);
        RECT outside = WindowRectIn(window, site.m_hWindow);
        // Both checks compare truth values, so they also require that without handles the window
        // is no wider than 100 and does not begin left of its position.
        CHECK((outside.right - outside.left > 100) == (handles != FALSE));
        CHECK((outside.left < site.m_rcPosition.left) == (handles != FALSE));

        // UI deactivation takes the tracker away again.
        auto inPlace = embedded.control->Ask<IOleInPlaceObject>(IID_IOleInPlaceObject);
        REQUIRE(inPlace->UIDeactivate() == S_OK);
        CHECK(WindowRectIn(window, site.m_hWindow) == site.m_rcPosition);
    }
}

TEST_CASE("in-place deactivation hides the window unless a flicker-free windowless site needs not")
{
    const OleApartment ole;
    // Here hides is how often the control may hide its window, and told is the exact notice the
    // site must get. The argument of the extended notice says that the site need not redraw.
    struct Case {
        const char* name;
        DWORD flags;
        bool extended;
        bool windowless;
        int hides;
        const char* told;
    };
    for (const Case& expected :
         {Case{"plain", ControlFlag::Default, false, false, 1, "OnInPlaceDeactivate"},
          Case{"extended", ControlFlag::NoFlickerActivate, true, false, 1,
               "OnInPlaceDeactivateEx(1)"},
          Case{"windowless", ControlFlag::NoFlickerActivate | ControlFlag::WindowlessActivate, true,
               true, 0, "OnInPlaceDeactivateEx(1)"}}) {
        CAPTURE(std::string(expected.name));
        CTestSite site;
        site.m_bExtended = expected.extended;
        site.m_bWindowless = expected.windowless;
        CEmbedded embedded(expected.flags, &site);
        REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
        // Drops the calls of the activation, so that the list below holds those of the
        // deactivation alone.
        site.calls.clear();
        auto inPlace = embedded.control->Ask<IOleInPlaceObject>(IID_IOleInPlaceObject);
        REQUIRE(inPlace->InPlaceDeactivate() == S_OK);
        CHECK(embedded.control->hides == expected.hides);
        // Only InPlaceDeactivate was called, but a UI-active control must leave that state first,
        // and the site has to hear of the two in this order.
        CHECK(site.CallsNamed({"OnUIDeactivate", "OnInPlaceDeactivate", "OnInPlaceDeactivateEx"}) ==
              std::vector<std::string>{"OnUIDeactivate(0)", expected.told});
        CHECK((embedded.control->State() &
               (ControlState::InPlaceActive | ControlState::UIActive)) == 0);
    }
}

TEST_CASE("a windowless control's border keeps its client area apart from its position")
{
    const OleApartment ole;
    CTestSite site;
    site.m_bWindowless = true;
    site.m_rcPosition = {40, 30, 140, 80};
    CEmbedded embedded(ControlFlag::WindowlessActivate, &site);
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
    embedded.control->SetLook(1, 1);
    // With this look the border takes three system border widths on each side. If such a width is
    // 1, the client area shrinks from 100 by 50 to 94 by 44.
    const int cx = 3 * GetSystemMetrics(SM_CXBORDER);
    const int cy = 3 * GetSystemMetrics(SM_CYBORDER);

    struct Case {
        POINT point;
        UINT hit;
    };
    // With a border width of 1 the control's border covers 40 to 42 across and 30 to 32 down. So
    // 41,31 is on the border, 43,33 is the first client point, and 39,31 lies left of the control.
    for (const Case& expected : {Case{{41, 31}, HTBORDER}, Case{{40 + cx, 30 + cy}, HTCLIENT},
                                 Case{{39, 31}, HTNOWHERE}, Case{{90, 50}, HTCLIENT}}) {
        CAPTURE(expected.point.x);
        POINT point = expected.point;
        CHECK(embedded.control->ParentToClient(&site.m_rcPosition, &point, TRUE) == expected.hit);
        // The point is converted even when it misses the client area: at a width of 1, x of 41
        // becomes 41 - 40 - 3 = -2.
        CHECK(point.x == expected.point.x - 40 - cx);
        CHECK(point.y == expected.point.y - 30 - cy);
    }
    RECT client{};
    embedded.control->GetClientRect(&client);
    CHECK(client == RECT{0, 0, 100 - 2 * cx, 50 - 2 * cy});

    // The site is asked in its own coordinates, {43, 33, 45, 43} at a border width of 1, and its
    // answer is converted back. As the site cuts nothing off here, the caret returns unchanged.
    RECT caret{0, 0, 2, 10};
    CHECK(embedded.control->ClipCaretRect(&caret));
    CHECK(caret == RECT{0, 0, 2, 10});
    CHECK(site.CallsNamed({"AdjustRect"}) ==
          std::vector<std::string>{"AdjustRect(" + std::to_string(40 + cx) + "," +
                                   std::to_string(30 + cy) + "," + std::to_string(42 + cx) + "," +
                                   std::to_string(40 + cy) + ")"});
    // Only the rectangle is moved to the site's coordinates; the distances 1 and 2 are the same in
    // either system.
    const RECT scroll{0, 0, 10, 10};
    embedded.control->ScrollWindow(1, 2, &scroll);
    CHECK(site.CallsNamed({"ScrollRect"}) ==
          std::vector<std::string>{"ScrollRect(1,2," + std::to_string(40 + cx) + "," +
                                   std::to_string(30 + cy) + "," + std::to_string(50 + cx) + "," +
                                   std::to_string(40 + cy) + ")"});
}

TEST_CASE("a windowed control clips no caret and draws in its own window")
{
    const OleApartment ole;
    CEmbedded embedded;
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
    RECT caret{0, 0, 2, 10};
    // FALSE is not an error here: a window clips its own caret, so there is nothing to ask the
    // site for.
    CHECK_FALSE(embedded.control->ClipCaretRect(&caret));
    CDC* dc = embedded.control->GetDC();
    REQUIRE(dc);
    CHECK(WindowFromDC(dc->GetSafeHdc()) == embedded.Window());
    // The result is that of the system's ReleaseDC, 1 for a device context that was released. The
    // site's GetDC must not have been used at all.
    CHECK(embedded.control->ReleaseDC(dc) == 1);
    CHECK(embedded.site.CallsNamed({"GetDC"}).empty());
}

TEST_CASE("a UI-active control with a menu of its own shares a menu with the container's frame")
{
    const OleApartment ole;
    // Declared before the site and the control, which both refer to it, so that it is destroyed
    // after them.
    CTestFrame frame;
    CTestSite site;
    site.m_pFrame = &frame;
    CEmbedded embedded(ControlFlag::Default, &site);
    const HMENU menu = CreateMenu();
    const HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, 100, L"&Undo");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
    // The control only uses the menu; it stays the test's to destroy at the end.
    embedded.control->m_hInPlaceMenu = menu;
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
    // InsertMenus lets the container put its groups into the shared menu, and SetMenu can show it
    // only once the control's groups are in as well. A null border space says that the control
    // brings no tools of its own to the frame.
    CHECK(frame.calls == std::vector<std::string>{"InsertMenus", "SetActiveObject", "SetMenu",
                                                  "SetBorderSpace(null)"});
    // The control's groups follow the container's File group.
    CHECK(frame.menuItems == std::vector<std::wstring>{L"&File", L"&Edit"});
    frame.calls.clear();
    auto inPlace = embedded.control->Ask<IOleInPlaceObject>(IID_IOleInPlaceObject);
    // The Edit popup hangs in the shared menu as well as in the control's. DestroyMenu destroys
    // submenus too, so the popup has to be detached before the shared menu goes.
    REQUIRE(inPlace->UIDeactivate() == S_OK);
    CHECK(frame.calls ==
          std::vector<std::string>{"SetActiveObject(null)", "RemoveMenus", "RemoveMenus"});
    // The shared menu went without taking the control's own popup with it.
    CHECK(IsMenu(edit));
    CHECK(GetSubMenu(menu, 0) == edit);

    // Around a modal dialog the frame's modeless user interface is off.
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
    frame.calls.clear();
    embedded.control->PreModalDialog();
    embedded.control->PostModalDialog();
    CHECK(frame.calls == std::vector<std::string>{"EnableModeless(0)", "EnableModeless(1)"});
    // Deactivation must drop the references to the frame, which leaves the one it started with.
    // The frame is a local object, so a later Release would reach a dead one.
    inPlace->InPlaceDeactivate();
    CHECK(frame.m_nReferences == 1);
    // Takes the Edit popup along, because it is still a submenu of this menu.
    DestroyMenu(menu);
}

TEST_CASE("other aspects than the content are the data cache's to draw")
{
    const OleApartment ole;
    CEmbedded embedded;
    auto cache = embedded.control->Ask<IOleCache>(IID_IOleCache);
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_ICON, -1, TYMED_MFPICT};
    // The cache writes the connection's number here. It must become nonzero, and Uncache needs it
    // at the end.
    DWORD connection = 0;
    CHECK(SUCCEEDED(cache->Cache(&format, ADVF_PRIMEFIRST, &connection)));
    CHECK(connection != 0);

    auto view = embedded.control->Ask<IViewObjectEx>(IID_IViewObjectEx);
    // A memory device context is enough, because the result is read from the return value and from
    // the control's own record of drawings, not from pixels.
    const HDC dc = CreateCompatibleDC(nullptr);
    const RECTL bounds{0, 0, 100, 50};
    const HRESULT drawn =
        view->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
    DeleteDC(dc);
    // The cache has nothing to draw yet, and the control drew nothing itself.
    CHECK(drawn == OLE_E_BLANK);
    CHECK(embedded.control->drawn.empty());
    CHECK(cache->Uncache(connection) == S_OK);
}

TEST_CASE("a container may take the site away from an active control before deactivating it")
{
    const OleApartment ole;
    for (const bool windowless : {false, true}) {
        CAPTURE(windowless);
        CTestSite site;
        site.m_bWindowless = windowless;
        CEmbedded embedded(windowless ? ControlFlag::WindowlessActivate : ControlFlag::Default,
                           &site);
        REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
        // From here on the control has no site to pass anything to, yet it is still active. The
        // calls that follow must cope with that, not reach for the lost site.
        REQUIRE(embedded.object->SetClientSite(nullptr) == S_OK);
        embedded.control->InvalidateControl();
        // The windowed control still draws in its own window; the windowless one has nothing.
        CDC* dc = embedded.control->GetDC();
        CHECK((dc != nullptr) == !windowless);
        if (dc)
            embedded.control->ReleaseDC(dc);
        auto inPlace = embedded.control->Ask<IOleInPlaceObject>(IID_IOleInPlaceObject);
        CHECK(inPlace->InPlaceDeactivate() == S_OK);
        // One reference is the site's own, so the control has also let go of the in-place
        // interfaces it held on the site.
        CHECK(site.m_nReferences == 1);
    }
}

TEST_CASE(
    "a mouse activation of an in-place active control UI-activates it at the button's release")
{
    const OleApartment ole;
    CEmbedded embedded;
    // This verb stops one step short of the primary one: the control gets its window but no UI
    // activation.
    REQUIRE(embedded.DoVerb(OLEIVERB_INPLACEACTIVATE) == S_OK);
    CHECK((embedded.control->State() & ControlState::UIActive) == 0);
    CHECK(embedded.site.CallsNamed({"OnUIActivate"}).empty());
    const HWND window = embedded.Window();
    // The system sends this before a real click, but not before a button message sent by
    // SendMessageW, so the test has to send it. The low word is the hit test, the high word the
    // mouse message to come.
    SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(embedded.site.m_hWindow),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // The mouse activation only notes that UI activation is due. Carrying it out waits until the
    // click is complete.
    CHECK((embedded.control->State() & ControlState::PendingUIActivation) != 0);
    Click(window, WM_LBUTTONDOWN, WM_LBUTTONUP, MAKELPARAM(5, 5));
    CHECK((embedded.control->State() & ControlState::PendingUIActivation) == 0);
    CHECK((embedded.control->State() & ControlState::UIActive) != 0);
    // The whole gesture must lead to one UI activation, not one for the mouse activation and
    // another for the click.
    CHECK(embedded.site.CallsNamed({"OnUIActivate"}) == std::vector<std::string>{"OnUIActivate"});
}

TEST_CASE("while the container's user interface is dead the control gets no keys")
{
    const OleApartment ole;
    for (const BOOL dead : {FALSE, TRUE}) {
        CAPTURE(dead);
        CTestSite site;
        site.ambients[DISPID_AMBIENT_UIDEAD] = dead;
        CEmbedded embedded(ControlFlag::Default, &site);
        REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);
        SendMessageW(embedded.Window(), WM_KEYDOWN, 'A', 1);
        // The KeyDown event stands for the key's arrival: none while the interface is dead, one
        // otherwise.
        CHECK(embedded.sink.events.size() == (dead ? 0u : 1u));

        // The container says so again when it changes its mind.
        site.ambients[DISPID_AMBIENT_UIDEAD] = !dead;
        auto control = embedded.control->Ask<IOleControl>(IID_IOleControl);
        // The control keeps its own flag for this ambient, so the new value takes effect once the
        // container announces it. The value was turned round, so the flag must now be the opposite
        // of dead.
        control->OnAmbientPropertyChange(DISPID_AMBIENT_UIDEAD);
        CHECK(((embedded.control->State() & ControlState::UIDead) != 0) == !dead);
    }
}
