#include "controls_fixture.h"

#include <corvexwin/framework/bitmap_button.h>

using namespace Ryk;
using Test::CControlParent;

namespace {

constexpr UINT IdButton = 100;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

/// A button that a dialog would have, captioned "OK", not yet bound to an object.
HWND MakeDialogButton(const CWnd& parent)
{
    return CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 80,
                           30, parent.m_hWnd, reinterpret_cast<HMENU>(IdButton), nullptr, nullptr);
}

/// The colour that the button draws for an item state, on a memory bitmap.
COLORREF DrawnColour(CBitmapButton& button, UINT state)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 24, 12);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = SelectObject(dc, canvas);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hDC = dc;
    item.rcItem = {0, 0, 24, 12};
    button.DrawItem(&item);
    const COLORREF colour = GetPixel(dc, 5, 5);
    SelectObject(dc, previous);
    DeleteObject(canvas);
    DeleteDC(dc);
    return colour;
}

} // namespace

TEST_CASE("a button loads the pictures named after its caption, and needs only the normal one")
{
    CControlParent parent;
    REQUIRE(MakeDialogButton(parent));
    CBitmapButton button;
    REQUIRE(button.AutoLoad(IdButton, &parent));

    RECT window = {};
    button.GetWindowRect(&window);
    CHECK(window.right - window.left == 24);
    CHECK(window.bottom - window.top == 12);

    struct {
        UINT state;
        COLORREF colour;
    } const cases[] = {
        {0, Red},         {ODS_SELECTED, Blue}, {ODS_SELECTED | ODS_FOCUS, Blue},
        {ODS_FOCUS, Red}, {ODS_DISABLED, Red},
    };
    for (const auto& example : cases) {
        CAPTURE(example.state);
        CHECK(DrawnColour(button, example.state) == example.colour);
    }
}

TEST_CASE("a missing normal picture loads nothing, and a missing optional one is reported")
{
    CBitmapButton button;
    CHECK_FALSE(button.LoadBitmaps(L"NONE", L"OKD"));
    CHECK_FALSE(button.LoadBitmaps(L"OKU", L"OKD", L"NONE"));

    CControlParent parent;
    REQUIRE(MakeDialogButton(parent));
    SetWindowTextW(GetDlgItem(parent.m_hWnd, IdButton), L"NO");
    CHECK_FALSE(button.AutoLoad(IdButton, &parent));
}
