/*
 * Tests free helper functions for window text, fonts from string resources, combo boxes, child
 * windows and the release of handles. The window cases work on real windows from MakeWindow, whose
 * owners destroy them when the test ends; a parent is declared before its children and therefore
 * goes last. CountedSetWindowText stands in for the system call to reveal whether a text was
 * really set.
 */
#include <support/import_patch.h>
#include <support/testing.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/drawing.h>
#include <corvexwin/framework/sys_data.h>

using namespace Ryk;

namespace {

constexpr UINT FontWithSize = 7001;
constexpr UINT FontWithoutSize = 7002;
constexpr UINT MissingString = 7003;

using COwnedWindow = COwnedHandle<HWND, ::DestroyWindow>;

// `place` holds edges, so width and height are computed from it. For a child window the menu
// parameter carries the control's ID, hence the cast.
COwnedWindow MakeWindow(const wchar_t* className, DWORD style, HWND parent = nullptr,
                        RECT place = {0, 0, 200, 150}, UINT id = 0)
{
    const HWND window =
        CreateWindowExW(0, className, L"", style, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, parent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    REQUIRE(window);
    return COwnedWindow(window);
}

int textChanges = 0;

// Counts and passes on, so the text that the window holds afterwards can be checked too.
BOOL WINAPI CountedSetWindowText(HWND window, const wchar_t* text)
{
    ++textChanges;
    return SetWindowTextW(window, text);
}

} // namespace

TEST_CASE("a window's text is set only when it differs, measured in full")
{
    const COwnedWindow edit = MakeWindow(L"EDIT", WS_POPUP | ES_AUTOHSCROLL);
    const Test::ImportPatch patch("user32.dll", "SetWindowTextW", CountedSetWindowText);
    // The first 255 characters of this text equal `itsBeginning`. A comparison cut off at that
    // length would take the two for the same and leave the old text in place.
    const std::wstring longText(300, L'a');
    const std::wstring itsBeginning(255, L'a');
    const std::wstring limit(256, L'b');

    struct Case {
        const std::wstring* current;
        const std::wstring* text;
        int changes;
    };
    // Equal texts of 255 and 256 characters are left alone, but equal ones of 300 are set again:
    // past the limit the text is replaced without a match being recognised.
    const Case cases[] = {
        {&itsBeginning, &itsBeginning, 0}, {&longText, &itsBeginning, 1}, {&limit, &limit, 0},
        {&longText, &longText, 1},         {&itsBeginning, &limit, 1},
    };
    for (const Case& each : cases) {
        SetWindowTextW(edit.Get(), each.current->c_str());
        // Reset after the set-up call above, so that only changes made by the helper count.
        textChanges = 0;
        YexSetWindowTextIfChanged(edit.Get(), each.text->c_str());
        CHECK(textChanges == each.changes);
        wchar_t now[400];
        GetWindowTextW(edit.Get(), now, 400);
        CHECK(std::wstring(now) == *each.text);
    }
}

TEST_CASE("a font is read from a string of face name and point size")
{
    LOGFONTW font = {};
    // A marker, which shows below whether the height was written.
    font.lfHeight = 99;
    REQUIRE(YexLoadLogFontFromString(FontWithSize, &font));
    CHECK(std::wstring(font.lfFaceName) == L"Courier New");
    // Ten points at 96 pixels an inch are 10 * 96 / 72, rounded to 13.
    CHECK(font.lfHeight == MulDiv(10, YexSystemData.m_nPixelsPerInchY, 72));

    font.lfHeight = 99;
    REQUIRE(YexLoadLogFontFromString(FontWithoutSize, &font));
    CHECK(std::wstring(font.lfFaceName) == L"Tahoma");
    // A string without a size changes the face and keeps the caller's height.
    CHECK(font.lfHeight == 99);

    CHECK_FALSE(YexLoadLogFontFromString(MissingString, &font));
}

TEST_CASE("combo boxes are told by style and class, and children found by point")
{
    const COwnedWindow parent = MakeWindow(L"STATIC", WS_POPUP);
    const COwnedWindow list =
        MakeWindow(L"COMBOBOX", WS_CHILD | CBS_DROPDOWNLIST, parent.Get(), {0, 0, 50, 20}, 1);
    const COwnedWindow hidden = MakeWindow(L"STATIC", WS_CHILD, parent.Get(), {0, 30, 80, 80}, 2);
    const COwnedWindow unnamed =
        MakeWindow(L"STATIC", WS_CHILD | WS_VISIBLE, parent.Get(), {0, 30, 80, 80}, 0xFFFF);
    const COwnedWindow shown =
        MakeWindow(L"STATIC", WS_CHILD | WS_VISIBLE, parent.Get(), {20, 40, 100, 100}, 3);

    CHECK(YexIsComboBoxOfStyle(list.Get(), CBS_DROPDOWNLIST));
    // CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN is 2, so the style must be compared as a whole;
    // testing for a set bit would accept this one.
    CHECK_FALSE(YexIsComboBoxOfStyle(list.Get(), CBS_DROPDOWN));
    // SS_LEFT is 0 and fits the window's style, so only the class can rule it out.
    CHECK_FALSE(YexIsComboBoxOfStyle(hidden.Get(), SS_LEFT));
    CHECK_FALSE(YexIsComboBoxOfStyle(nullptr, 0));

    // The point lies in three children, but one is hidden and another has the ID 0xFFFF; both are
    // passed over. The parent is at 0, 0 without a border, so screen and client coordinates agree.
    CHECK(YexChildWindowFromPoint({30, 50}, parent.Get()) == shown.Get());
    CHECK(YexChildWindowFromPoint({10, 35}, parent.Get()) == nullptr);
    // Only the parent is at this point, and it is not returned in place of a child.
    CHECK(YexChildWindowFromPoint({150, 140}, parent.Get()) == nullptr);
}

TEST_CASE("the drop-down list of the focused combo box is closed")
{
    const COwnedWindow frame = MakeWindow(L"STATIC", WS_POPUP | WS_VISIBLE);
    const COwnedWindow combo = MakeWindow(L"COMBOBOX", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                                          frame.Get(), {0, 0, 100, 80}, 1);
    SendMessageW(combo.Get(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"one"));
    // The frame is activated first, as the focus could otherwise be refused or lost, and the
    // helper goes by the focus.
    SetForegroundWindow(frame.Get());
    SetFocus(combo.Get());
    REQUIRE(GetFocus() == combo.Get());
    SendMessageW(combo.Get(), CB_SHOWDROPDOWN, TRUE, 0);
    REQUIRE(SendMessageW(combo.Get(), CB_GETDROPPEDSTATE, 0, 0));

    CHECK(YexCloseComboDropDown(frame.Get()) == TRUE);
    CHECK_FALSE(SendMessageW(combo.Get(), CB_GETDROPPEDSTATE, 0, 0));
    // Asked about the focused combo box itself, the helper returns that window's handle instead of
    // TRUE.
    CHECK(YexCloseComboDropDown(combo.Get()) == reinterpret_cast<LRESULT>(combo.Get()));
}

TEST_CASE("memory is unlocked as often as it is locked, then freed; handles are cleared")
{
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 16);
    // Two locks need two unlocks before the memory is freed; null is the success value of
    // GlobalFree.
    GlobalLock(memory);
    GlobalLock(memory);
    CHECK(YexGlobalUnlockAndFree(memory) == nullptr);
    CHECK(YexGlobalUnlockAndFree(nullptr) == nullptr);

    HGDIOBJ pen = CreatePen(PS_SOLID, 1, 0);
    // Takes the address of the handle in order to clear it, which makes the second call below
    // harmless.
    YexDeleteObject(&pen);
    CHECK(pen == nullptr);
    YexDeleteObject(&pen);
}
