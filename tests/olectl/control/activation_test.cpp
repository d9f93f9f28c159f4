#include "test_control.h"

using namespace Ryk;
using namespace Test;

namespace {

const std::vector<std::string> ActivationSteps{"CanInPlaceActivate", "OnInPlaceActivate",
                                               "GetWindowContext", "OnUIActivate", "ShowObject"};

/// OLE for the length of a test case.
struct OleScope {
    OleScope() { REQUIRE(SUCCEEDED(OleInitialize(nullptr))); }
    ~OleScope() { OleUninitialize(); }
};

RECT WindowRectIn(HWND window, HWND container)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, container, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool operator==(const RECT& left, const RECT& right)
{
    return EqualRect(&left, &right) != FALSE;
}

void Click(HWND window, UINT down, UINT up, LPARAM point)
{
    SendMessageW(window, down, MK_LBUTTON, point);
    SendMessageW(window, up, 0, point);
}

} // namespace

TEST_CASE("the primary verb activates the control in place, and its window fires mouse events")
{
    const OleScope ole;
    CEmbedded embedded;
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);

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
    CHECK(embedded.sink.Ids() == std::vector<DISPID>{DISPID_MOUSEDOWN, DISPID_MOUSEUP, DISPID_CLICK,
                                                     DISPID_DBLCLICK, DISPID_MOUSEUP});
    CHECK(embedded.sink.events[0].arguments == std::vector<long>{1, 0, 5, 5});
    CHECK(GetCapture() == nullptr);
}

TEST_CASE("a site that refuses in-place activation gets the control open in its own frame")
{
    const OleScope ole;
    CEmbedded embedded;
    embedded.site.m_canInPlaceActivate = S_FALSE;
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);

    CHECK((embedded.control->State() & ControlState::Open) != 0);
    CHECK(embedded.site.CallsNamed({"OnInPlaceActivate", "OnShowWindow"}) ==
          std::vector<std::string>{"OnShowWindow(1)"});
    const HWND window = embedded.control->GetSafeHwnd();
    REQUIRE(window);
    const HWND frame = GetParent(window);
    CHECK(IsWindowVisible(frame));
    CHECK((GetWindowLongW(frame, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU)) ==
          (WS_CAPTION | WS_SYSMENU));

    CHECK(embedded.DoVerb(OLEIVERB_UIACTIVATE) == OLE_E_NOT_INPLACEACTIVE);
    CHECK(embedded.DoVerb(OLEIVERB_INPLACEACTIVATE) == OLE_E_NOT_INPLACEACTIVE);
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
    const OleScope ole;
    CTestSite site;
    site.m_bWindowless = true;
    site.m_rcPosition = {40, 30, 140, 80};
    CEmbedded embedded(ControlFlag::WindowlessActivate, &site);
    REQUIRE(embedded.DoVerb(OLEIVERB_PRIMARY) == S_OK);

    CHECK(embedded.Window() == nullptr);
    CHECK(embedded.control->GetSafeHwnd() == nullptr);
    CHECK(site.CallsNamed({"CanWindowlessActivate", "OnInPlaceActivateEx"}) ==
          std::vector<std::string>{"CanWindowlessActivate", "OnInPlaceActivateEx(1)"});

    auto windowless =
        embedded.control->Ask<IOleInPlaceObjectWindowless>(IID_IOleInPlaceObjectWindowless);
    REQUIRE(windowless);
    LRESULT result = 0;
    CHECK(windowless->OnWindowMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 37), &result) ==
          S_OK);
    CHECK(site.m_bCapture);
    CHECK(windowless->OnWindowMessage(WM_LBUTTONUP, 0, MAKELPARAM(45, 37), &result) == S_OK);
    CHECK_FALSE(site.m_bCapture);
    REQUIRE(embedded.sink.events.size() == 3);
    CHECK(embedded.sink.events[0].id == DISPID_MOUSEDOWN);
    CHECK(embedded.sink.events[0].arguments == std::vector<long>{1, 0, 5, 7});
    CHECK(embedded.sink.Ids() ==
          std::vector<DISPID>{DISPID_MOUSEDOWN, DISPID_MOUSEUP, DISPID_CLICK});
    CHECK(site.CallsNamed({"SetCapture", "SetFocus"}) ==
          std::vector<std::string>{"SetFocus(1)", "SetCapture(1)", "SetCapture(0)"});

    RECT client{};
    embedded.control->GetClientRect(&client);
    CHECK(client == RECT{0, 0, 100, 50});

    const RECT part{1, 2, 11, 12};
    embedded.control->InvalidateControl(&part);
    REQUIRE_FALSE(site.invalidated.empty());
    CHECK(site.invalidated.back() == RECT{41, 32, 51, 42});

    CDC* dc = embedded.control->GetDC(&part);
    REQUIRE(dc);
    CHECK(site.m_rcDC == RECT{41, 32, 51, 42});
    POINT origin{};
    GetViewportOrgEx(dc->GetSafeHdc(), &origin);
    CHECK(origin.x == 40);
    CHECK(origin.y == 30);
    embedded.control->ReleaseDC(dc);
    CHECK(site.m_ptReturnedOrigin.x == 0);
    CHECK(site.m_ptReturnedOrigin.y == 0);
}
