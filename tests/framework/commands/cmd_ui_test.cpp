/*
 * Checks how update handlers change a user-interface item, first with a recording item and then
 * with real menus and buttons. RouteUpdate looks for an update handler in a target's message map;
 * if the handler has not set the enabled state, the item is enabled or disabled by whether a
 * command handler exists for its id. The remaining cases call the item's setters directly and read
 * the result back from Windows.
 */
#include <support/testing.h>

#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/wnd.h>

using namespace Ryk;

namespace {

// The four ids cover the combinations: a command with an update handler, an update handler alone,
// an update handler that declines, and no entry.
constexpr UINT IdServed = 200;
constexpr UINT IdUpdatedOnly = 201;
constexpr UINT IdPassedOn = 202;
constexpr UINT IdUnknown = 203;

class CUpdatedTarget : public CCmdTarget {
    YEX_RUNTIME_CLASS(CUpdatedTarget, CCmdTarget)
    YEX_HANDLES_MESSAGES

public:
    int passedOn = 0;

private:
    void OnServed() {}
    void OnUpdateChecked(CCmdUI* item) { item->SetCheck(1); }
    // Setting m_bContinueRouting tells the routing to treat the item as not handled, although this
    // function ran. The counter is the proof that it did.
    void OnUpdatePassOn(CCmdUI* item)
    {
        ++passedOn;
        item->m_bContinueRouting = TRUE;
    }
};

YEX_MESSAGE_MAP(CUpdatedTarget, On::Command<&CUpdatedTarget::OnServed>(IdServed),
                On::Update<&CUpdatedTarget::OnUpdateChecked>(IdUpdatedOnly),
                On::Update<&CUpdatedTarget::OnUpdateChecked>(IdServed),
                On::Update<&CUpdatedTarget::OnUpdatePassOn>(IdPassedOn))

/// Records what the handlers and the routing did to it.
class CRecordingUI : public CCmdUI {
public:
    explicit CRecordingUI(UINT id) { m_nId = id; }

    // Sets m_bEnableChanged as the real Enable does; the routing could not tell otherwise that a
    // handler has already decided the state.
    void Enable(BOOL on) override
    {
        enabled.push_back(on);
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int state) override { checked = state; }

    std::vector<BOOL> enabled;
    // -1 means that SetCheck was not called, since 0 is a real check state.
    int checked = -1;
};

} // namespace

TEST_CASE("an item that no handler serves is disabled, one that a command serves is left alone")
{
    CUpdatedTarget target;
    struct Case {
        UINT id;
        BOOL handled;
        std::vector<BOOL> enabled;
        int checked;
    };
    // For IdServed the handler sets the check but not the enabled state, so the routing calls
    // Enable(TRUE) because a command entry exists. IdUpdatedOnly takes the same path without a
    // command entry and gets Enable(FALSE). The last two count as unhandled and are disabled too.
    const Case cases[] = {
        {IdServed, TRUE, {TRUE}, 1},
        {IdUpdatedOnly, TRUE, {FALSE}, 1},
        {IdUnknown, FALSE, {FALSE}, -1},
        {IdPassedOn, FALSE, {FALSE}, -1},
    };
    for (const Case& updateCase : cases) {
        CAPTURE(updateCase.id);
        CRecordingUI item(updateCase.id);
        CHECK(item.RouteUpdate(&target, TRUE) == updateCase.handled);
        CHECK(item.enabled == updateCase.enabled);
        CHECK(item.checked == updateCase.checked);
        // Also holds for IdPassedOn, whose handler sets the flag, so RouteUpdate has to clear it
        // before it returns.
        CHECK_FALSE(item.m_bContinueRouting);
    }
    CHECK(target.passedOn == 1);

    // With FALSE as the second argument an unhandled item is left as it is: Enable is not called
    // at all.
    CRecordingUI unchanged(IdUnknown);
    CHECK_FALSE(unchanged.RouteUpdate(&target, FALSE));
    CHECK(unchanged.enabled.empty());
}

TEST_CASE("separators and id 0 are not asked about")
{
    CUpdatedTarget target;
    // The low word decides: 0x1FFFF has the low word 0xFFFF and counts as a separator. RouteUpdate
    // reports such items as handled without touching them.
    for (const UINT id : {0u, 0xFFFFu, 0x1FFFFu}) {
        CRecordingUI item(id);
        CHECK(item.RouteUpdate(&target, TRUE));
        CHECK(item.enabled.empty());
    }
}

TEST_CASE("the answers change the menu item, and leave an item with a pop-up alone")
{
    CMenu menu;
    REQUIRE(menu.Attach(CreatePopupMenu()));
    const HMENU popup = CreatePopupMenu();
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, 100, L"&First");
    AppendMenuW(menu.m_hMenuHandle, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"&Pop-up");
    CMenu subMenu;
    subMenu.m_hMenuHandle = popup;
    // The pop-up belongs to the outer menu, which destroys it along with itself. The wrapper has
    // to let go of the handle first, and this guard runs before the destructor of subMenu because
    // it is declared after it.
    const CScopeExit release([&] { subMenu.m_hMenuHandle = nullptr; });
    const auto state = [&](UINT index) {
        return GetMenuState(menu.m_hMenuHandle, index, MF_BYPOSITION);
    };

    CCmdUI item;
    item.m_pMenu = &menu;
    item.m_nId = 100;
    item.Enable(FALSE);
    CHECK((state(0) & MF_GRAYED) != 0);
    CHECK(item.m_bEnableChanged);
    // A menu item has no third state, so 2 shows as a plain check mark.
    item.SetCheck(2);
    CHECK((state(0) & MF_CHECKED) != 0);
    item.SetRadio(TRUE);
    CHECK((state(0) & MF_CHECKED) != 0);
    item.SetText(L"&Renamed");
    wchar_t text[32] = {};
    GetMenuStringW(menu.m_hMenuHandle, 0, text, 32, MF_BYPOSITION);
    CHECK(std::wstring(text) == L"&Renamed");

    CCmdUI popupItem;
    popupItem.m_pMenu = &menu;
    popupItem.m_pSubMenu = &subMenu;
    popupItem.m_nIndex = 1;
    popupItem.Enable(FALSE);
    popupItem.SetCheck(1);
    // For an item with a pop-up GetMenuState returns the flags in the low byte and the number of
    // entries in the high byte; the mask looks at flags only.
    CHECK((state(1) & (MF_GRAYED | MF_CHECKED)) == 0);
    CHECK_FALSE(popupItem.m_bEnableChanged);
}

TEST_CASE("the radio dot is a white bitmap of the check mark's size, black where the dot is")
{
    const HBITMAP dot = YexGetRadioDotBitmap();
    REQUIRE(dot != nullptr);
    // The bitmap is made once and then shared through YexSystemData, so a caller must not delete
    // it.
    CHECK(YexGetRadioDotBitmap() == dot);
    CHECK(YexSystemData.m_hRadioCheckBitmap == dot);
    BITMAP info = {};
    REQUIRE(GetObjectW(dot, sizeof(info), &info) == sizeof(info));
    const LONG checkMark = GetMenuCheckMarkDimensions();
    CHECK(info.bmWidth == LOWORD(checkMark));
    CHECK(info.bmHeight == HIWORD(checkMark));

    if (info.bmWidth == 13 && info.bmHeight == 13) {
        // Rows 3 to 7, shifted left by 7 in a 16-bit row: pixels 5 to 8.
        std::vector<BYTE> bits(info.bmWidthBytes * info.bmHeight);
        REQUIRE(GetBitmapBits(dot, bits.size(), bits.data()) == static_cast<LONG>(bits.size()));
        // The leftmost pixel is the top bit of the first byte, so the first byte goes high. 0xF87F
        // has bits 10 to 7 clear, which are pixels 5 to 8; 0xFCFF has only pixels 6 and 7 clear.
        const auto row = [&](int line) { return (bits[line * 2] << 8) | bits[line * 2 + 1]; };
        CHECK(row(2) == 0xFFFF);
        CHECK(row(3) == 0xFCFF);
        CHECK(row(4) == 0xF87F);
        CHECK(row(7) == 0xFCFF);
        CHECK(row(8) == 0xFFFF);
    }
}

TEST_CASE("disabling the control that has the focus moves the focus on first")
{
    const HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                        nullptr, nullptr, nullptr, nullptr);
    // The id also gives the position, 20 pixels per button, so the two do not overlap. WS_TABSTOP
    // is what lets the focus move from one to the other.
    const auto button = [&](int id, DWORD style) {
        return CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0,
                               id * 20, 50, 20, dialog, reinterpret_cast<HMENU>(id), nullptr,
                               nullptr);
    };
    const HWND first = button(1, BS_AUTO3STATE);
    const HWND second = button(2, BS_PUSHBUTTON);
    const CScopeExit destroy([&] { DestroyWindow(dialog); });

    CWnd control(first);
    // Runs before the window is destroyed and before the destructor of control, so the wrapper no
    // longer refers to the button by then.
    const CScopeExit release([&] { control.m_hWnd = nullptr; });
    CCmdUI item;
    item.m_pOther = &control;
    item.SetCheck(2);
    CHECK(SendMessageW(first, BM_GETCHECK, 0, 0) == BST_INDETERMINATE);

    SetFocus(first);
    REQUIRE(GetFocus() == first);
    // A disabled window that kept the focus would leave the keyboard without a receiver, so the
    // focus goes to the next tab stop.
    item.Enable(FALSE);
    CHECK_FALSE(IsWindowEnabled(first));
    CHECK(GetFocus() == second);
    item.Enable(TRUE);
    CHECK(IsWindowEnabled(first));
}
