#include <support/testing.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/string.h>
#include <corvexwin/core/thread_state.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/menu.h>
#include <corvexwin/framework/wnd.h>

using namespace Ryk;

namespace {

constexpr UINT ItemId = 100;

struct TrackingSeen {
    HWND window = nullptr;
    HMENU menu = nullptr;
    int popups = 0;
};

TrackingSeen seen;

/// Notes the thread's tracking pair when the menu opens, and closes it again.
LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP) {
        const _YEX_THREAD_STATE* state = YexGetThreadState();
        seen = {state->m_hMenuTrackingWindow, state->m_hTrackedMenu, seen.popups + 1};
        EndMenu();
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

using COwnedWindow = COwnedHandle<HWND, ::DestroyWindow>;

COwnedWindow MakeOwner()
{
    static const ATOM ownerClass = [] {
        WNDCLASSW type = {};
        type.lpfnWndProc = OwnerProcedure;
        type.lpszClassName = L"MenuOwner";
        return RegisterClassW(&type);
    }();
    REQUIRE(ownerClass);
    const HWND window = CreateWindowExW(0, L"MenuOwner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                        nullptr, nullptr, nullptr, nullptr);
    REQUIRE(window);
    return COwnedWindow(window);
}

} // namespace

TEST_CASE("an attached menu is found by its handle; once detached, a temporary object stands in")
{
    CMenu menu;
    REQUIRE(menu.Attach(CreatePopupMenu()));
    const HMENU handle = menu.m_hMenuHandle;
    CHECK(CMenu::FromHandle(handle) == &menu);
    CHECK(CMenu::FromHandlePermanent(handle) == &menu);

    CHECK(menu.Detach() == handle);
    CMenu* temporary = CMenu::FromHandle(handle);
    REQUIRE(temporary);
    CHECK(temporary != &menu);
    CHECK(temporary->m_hMenuHandle == handle);
    CHECK(CMenu::FromHandlePermanent(handle) == nullptr);
    CMenu::DeleteTempMap();
    CHECK(IsMenu(handle));

    CHECK(menu.Attach(handle));
    CHECK(menu.DestroyMenu());
    CHECK_FALSE(IsMenu(handle));
    CHECK(menu.m_hMenuHandle == nullptr);
    CHECK_FALSE(menu.DestroyMenu());
    CHECK_FALSE(menu.Attach(nullptr));
}

TEST_CASE("a menu is destroyed with the object that holds it")
{
    HMENU handle;
    {
        CMenu menu;
        menu.Attach(CreateMenu());
        handle = menu.m_hMenuHandle;
    }
    CHECK_FALSE(IsMenu(handle));
    CHECK(YexGetMenuHandleTable(TRUE)->FindPermanent(handle) == nullptr);
}

TEST_CASE(
    "while a pop-up menu is tracked the thread's state names it, and afterwards the outer pair")
{
    const COwnedWindow owner = MakeOwner();
    CMenu menu;
    REQUIRE(menu.Attach(CreatePopupMenu()));
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, ItemId, L"Item");

    _YEX_THREAD_STATE* state = YexGetThreadState();
    const HWND outerWindow = reinterpret_cast<HWND>(0x1234);
    const HMENU outerMenu = reinterpret_cast<HMENU>(0x5678);
    state->m_hMenuTrackingWindow = outerWindow;
    state->m_hTrackedMenu = outerMenu;
    seen = {};

    CWnd* window = CWnd::FromHandle(owner.Get());
    menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, window);
    CHECK(seen.popups == 1);
    CHECK(seen.window == owner.Get());
    CHECK(seen.menu == menu.m_hMenuHandle);
    CHECK(state->m_hMenuTrackingWindow == outerWindow);
    CHECK(state->m_hTrackedMenu == outerMenu);
    state->m_hMenuTrackingWindow = nullptr;
    state->m_hTrackedMenu = nullptr;
    CWnd::DeleteTempMap();
}

TEST_CASE("a menu string is cut to 255 characters")
{
    CMenu menu;
    REQUIRE(menu.Attach(CreatePopupMenu()));
    const std::wstring longText(300, L'm');
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, ItemId, longText.c_str());
    AppendMenuW(menu.m_hMenuHandle, MF_STRING, ItemId + 1, L"Short");

    CString text;
    CHECK(menu.GetMenuString(ItemId, text, MF_BYCOMMAND) == 255);
    CHECK(text.GetLength() == 255);
    CHECK(menu.GetMenuString(1, text, MF_BYPOSITION) == 5);
    CHECK(std::wstring(text) == L"Short");
}
