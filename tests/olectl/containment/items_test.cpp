/*
 * Checks that the dialog-item, placement and style calls of a window work on hosted controls as
 * they do on plain child windows. Cases that compare the two use a host with a hosted control and
 * an edit window side by side. For the control, a call ends in a property write, a change to its
 * site or a change to its window, and the tests read the control's record, the site's fields or
 * the real window to see which. Results for the edit give the plain behaviour to compare with.
 */
#include "hosted_control.h"

using namespace Ryk;
using namespace Test;

namespace {

constexpr int EditId = 201;

/// A host with the control and an ordinary edit child beside it.
struct HostingWithEdit : Hosting {
    // The base constructor has run by now, so the host window exists to be the edit's parent. The
    // edit starts at x = 150, clear of the control, which ends at 110. As a child window it is
    // destroyed with the host.
    HostingWithEdit()
    {
        edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 150, 20, 100, 20,
                               host.m_hWnd, reinterpret_cast<HMENU>(EditId), nullptr, nullptr);
        REQUIRE(edit);
        // Drops the caption written during creation, so a test sees just its own writes.
        made->writes.clear();
    }

    HWND edit;
};

} // namespace

TEST_CASE("dialog items are found among child windows and hosted controls")
{
    HostingWithEdit hosting;
    CWnd& host = hosting.host;

    // The lookup must return the very window object the control was created through, not a second
    // one for the same handle.
    CHECK(host.GetDlgItem(ControlId) == &hosting.control);
    HWND found = nullptr;
    CHECK(host.GetDlgItem(ControlId, &found) == hosting.control.m_hWnd);
    CHECK(host.GetDlgItem(EditId)->m_hWnd == hosting.edit);
    CHECK(host.GetDlgItem(999) == nullptr);
    CHECK(host.GetDlgItem(ControlId)->GetControlInterface() == hosting.site->m_pObject);
    CHECK(host.GetDlgItem(EditId)->GetControlInterface() == nullptr);

    // A control whose window does not carry its id is found through its site.
    SetWindowLongW(hosting.control.m_hWnd, GWL_ID, 0);
    CHECK(host.GetDlgItem(ControlId, &found) == hosting.control.m_hWnd);
}

TEST_CASE("a hosted control is checked through its value")
{
    HostingWithEdit hosting;
    CWnd& host = hosting.host;

    host.CheckDlgButton(ControlId, BST_CHECKED);
    CHECK(hosting.made->writes ==
          std::vector<std::pair<DISPID, std::wstring>>{{DISPID_VALUE, L"1"}});
    // Set on the member directly, so no write is recorded. 0xFFFF is the 16-bit form of the
    // automation value for true and must read as checked, while 2 below comes back unchanged.
    hosting.made->m_nValue = 0xFFFF;
    CHECK(host.IsDlgButtonChecked(ControlId) == BST_CHECKED);
    hosting.made->m_nValue = 2;
    CHECK(host.IsDlgButtonChecked(ControlId) == 2);

    hosting.made->writes.clear();
    // The range runs from 102 down to 101 and is empty, so nothing is written, not even to the
    // button named as the one to check.
    host.CheckRadioButton(ControlId + 1, ControlId, ControlId);
    CHECK(hosting.made->writes.empty());
    // The range is 101 to 106 and the button to check is 106, which does not exist. The control at
    // 101 is in the range but not chosen, so it gets 0, and the missing ids are passed over.
    host.CheckRadioButton(ControlId, ControlId, ControlId + 5);
    CHECK(hosting.made->writes ==
          std::vector<std::pair<DISPID, std::wstring>>{{DISPID_VALUE, L"0"}});
}

TEST_CASE("numbers and texts of items, controls and windows alike")
{
    HostingWithEdit hosting;
    CWnd& host = hosting.host;

    // As an unsigned number -5 is 4294967291. The TRUE asks for it to be read as signed, which
    // gives the text "-5".
    host.SetDlgItemInt(ControlId, static_cast<UINT>(-5), TRUE);
    CHECK(hosting.made->m_caption == L"-5");
    wchar_t text[16];
    CHECK(host.GetDlgItemText(ControlId, text, 16) == 2);
    CHECK(std::wstring(text) == L"-5");
    // A buffer of two characters has room for one and the terminator, so "-5" is cut to "-" and
    // the count is 1.
    CHECK(host.GetDlgItemText(ControlId, text, 2) == 1);
    BOOL translated = FALSE;
    CHECK(static_cast<int>(host.GetDlgItemInt(ControlId, &translated, TRUE)) == -5);
    CHECK(translated);

    const struct {
        const wchar_t* text;
        BOOL isSigned;
        int value;
        BOOL translated;
    } numbers[] = {
        {L"  -12", TRUE, -12, TRUE}, {L"abc", TRUE, 0, FALSE}, {L"+", TRUE, 0, FALSE},
        {L"42", FALSE, 42, TRUE},    {L"", TRUE, 0, FALSE},
    };
    for (const auto& number : numbers) {
        CAPTURE(ToUtf8(number.text));
        host.SetDlgItemText(EditId, number.text);
        // Starts as the opposite of the expected flag, so a call that leaves it untouched fails
        // the check.
        translated = !number.translated;
        CHECK(static_cast<int>(host.GetDlgItemInt(EditId, &translated, number.isSigned)) ==
              number.value);
        CHECK(translated == number.translated);
    }
    // An unknown item gives 0, and the pointer for the flag may be null.
    CHECK(host.GetDlgItemInt(999, nullptr, TRUE) == 0);
    // The last row of the table left the edit empty, hence the length of 0.
    CHECK(host.SendDlgItemMessage(EditId, WM_GETTEXTLENGTH) == 0);
}

TEST_CASE("moving, showing and placing a hosted control")
{
    HostingWithEdit hosting;
    CWnd& control = hosting.control;
    COleControlSite& site = *hosting.site;
    // Gives the control's real window rectangle in the host's client coordinates, the same ones
    // the site's rectangle uses.
    const auto placed = [&] {
        RECT window{};
        ::GetWindowRect(control.m_hWnd, &window);
        MapWindowPoints(nullptr, hosting.host.m_hWnd, reinterpret_cast<POINT*>(&window), 2);
        return window;
    };

    // Without SW_SCROLLCHILDREN the child windows stay put, so the site must not move. With it,
    // the site shifts by 5 and 7, from 10, 20, 110, 70 to 15, 27, 115, 77.
    hosting.host.ScrollWindowEx(5, 7, nullptr, nullptr, nullptr, nullptr, 0);
    CHECK(EqualRect(&site.m_rect, &ControlRect));
    hosting.host.ScrollWindowEx(5, 7, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN);
    const RECT scrolled{15, 27, 115, 77};
    CHECK(EqualRect(&site.m_rect, &scrolled));

    // Takes a width and a height, so the right edge is 30 + 80 = 110 and the bottom is 40 + 20 =
    // 60.
    control.MoveWindow(30, 40, 80, 20);
    const RECT moved{30, 40, 110, 60};
    CHECK(EqualRect(&site.m_rect, &moved));
    const RECT window = placed();
    CHECK(EqualRect(&window, &moved));

    // The flags tell the call to ignore the position and size of 1, so the site's rectangle must
    // stay as it was.
    CHECK(control.SetWindowPos(&YexWndPlaceTop, 1, 1, 1, 1, SWP_NOSIZE | SWP_NOMOVE));
    CHECK(EqualRect(&site.m_rect, &moved));
    // ShowWindow returns whether the window was visible before: true here, and false further down
    // after SWP_HIDEWINDOW.
    CHECK(control.ShowWindow(SW_SHOWMINIMIZED));
    CHECK(::IsWindowVisible(control.m_hWnd));
    CHECK(control.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE));
    CHECK_FALSE(::IsWindowVisible(control.m_hWnd));
    CHECK_FALSE(control.ShowWindow(SW_SHOW));
    CHECK(::IsWindowVisible(control.m_hWnd));
}

TEST_CASE("a site stands for one window object at a time")
{
    HostingWithEdit hosting;
    CWnd other(hosting.control.m_hWnd);
    // Runs before other is destroyed, so its destructor finds no handle to the window that belongs
    // to the hosted control.
    const CScopeExit forget([&] { other.m_hWnd = nullptr; });

    CHECK(hosting.Container().AttachControlSite(&other) == hosting.site);
    CHECK(other.GetControlSite() == hosting.site);
    CHECK(hosting.control.GetControlSite() == nullptr);
    CHECK(hosting.site->m_pWindow == &other);
    // Attaching the first object again unlinks the other one, and leaves the hosting as it expects
    // to be when it is torn down.
    CHECK(hosting.Container().AttachControlSite(&hosting.control) == hosting.site);
    CHECK(other.GetControlSite() == nullptr);
    CHECK(hosting.control.GetControlSite() == hosting.site);

    // An ordinary window has no properties to give.
    long value = 7;
    CWnd::FromHandle(hosting.edit)->GetProperty(DISPID_VALUE, VT_I4, &value);
    CHECK(value == 7);
}

TEST_CASE("a style change goes to a property, to the site's own bits or to the control's window")
{
    Hosting hosting;
    CWnd& control = hosting.control;
    CHostedControl& made = *hosting.made;
    using Writes = std::vector<std::pair<DISPID, std::wstring>>;
    // The rows build on one another: the border is added before it is removed, and the control
    // disabled before it is enabled, so each call has something to change. The disabled bit is
    // written inverted, as the enabled property. The last row touches no property.
    const struct {
        DWORD remove;
        DWORD add;
        Writes written;
    } cases[] = {
        {0, WS_BORDER, {{-504, L"1"}}},        {WS_BORDER, 0, {{-504, L"0"}}},
        {0, WS_DISABLED, {{-514, L"0"}}},      {WS_DISABLED, 0, {{-514, L"1"}}},
        {0, WS_TABSTOP | WS_CLIPSIBLINGS, {}},
    };
    for (const auto& each : cases) {
        CAPTURE(each.remove);
        CAPTURE(each.add);
        made.writes.clear();
        CHECK(control.ModifyStyle(each.remove, each.add));
        CHECK(made.writes == each.written);
    }
    CHECK((control.GetStyle() & WS_TABSTOP) != 0);
    // The tab stop bit is kept in the site's own style, while the clipping bit from the same call
    // went to the control's window.
    CHECK((hosting.site->m_dwStyle & WS_TABSTOP) != 0);
    CHECK((GetWindowLongW(control.m_hWnd, GWL_STYLE) & WS_CLIPSIBLINGS) != 0);

    CHECK(control.ModifyStyle(WS_TABSTOP, 0));
    CHECK((control.GetStyle() & WS_TABSTOP) == 0);
    // The bit is already gone, so nothing changes and the call returns false.
    CHECK_FALSE(control.ModifyStyle(WS_TABSTOP, 0));
}
