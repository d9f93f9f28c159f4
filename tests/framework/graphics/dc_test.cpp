/*
 * Checks how CDC applies changes to its output and attribute DCs, how it attaches, finds and
 * deletes handles, and what it returns when it has no DC. Test::DCPair gives it two separate
 * memory DCs, which the tests then read directly through GDI; other cases attach a single canvas.
 * Such a CDC is detached before it ends, because the canvas owns the handle and a CDC deletes the
 * one it still holds. Replacement functions, put in by ImportPatch, count calls in file-wide
 * counters or hide the layout functions.
 */
#include "canvas.h"

#include <support/import_patch.h>

#include <corvexwin/framework/handle_table.h>

using namespace Ryk;
using Test::Blue;
using Test::Red;

namespace {

int textColourCalls = 0;

// Passes the call on, so the DC really changes and the old colour still comes back.
COLORREF WINAPI CountedSetTextColor(HDC dc, COLORREF colour)
{
    ++textColourCalls;
    return SetTextColor(dc, colour);
}

int releasedScreenDCs = 0;

int WINAPI CountedReleaseDC(HWND window, HDC dc)
{
    // Adds 1 for a null window, meaning a DC of the whole screen, and 0 for the DC of a real
    // window.
    releasedScreenDCs += window == nullptr;
    return ReleaseDC(window, dc);
}

FARPROC WINAPI NoMirroredLayout(HMODULE module, const char* name)
{
    // GetProcAddress also takes an ordinal in place of a name, with a high word of 0. Comparing
    // one as a string would read from an invalid address.
    const bool isName = HIWORD(reinterpret_cast<UINT_PTR>(name)) != 0;
    if (isName && (lstrcmpA(name, "GetLayout") == 0 || lstrcmpA(name, "SetLayout") == 0))
        return nullptr;
    return GetProcAddress(module, name);
}

} // namespace

TEST_CASE("a DC pair changes both DCs, and is saved and restored as a whole")
{
    Test::DCPair pair;
    // Only the attribute DC becomes blue, so the Blue returned below shows which of the two DCs
    // supplies the old value.
    SetTextColor(pair.attributes.Get(), Blue);

    CHECK(pair.dc.SetTextColor(Red) == Blue);
    CHECK(GetTextColor(pair.output.Get()) == Red);
    CHECK(GetTextColor(pair.attributes.Get()) == Red);

    // The pair reports -1, a relative level: RestoreDC(-1) goes back to the latest save in each
    // DC, whatever level numbers they have.
    CHECK(pair.dc.SaveDC() == -1);
    pair.dc.SetMapMode(MM_TWIPS);
    pair.dc.SetTextColor(Blue);
    CHECK(pair.dc.RestoreDC(-1));
    for (const HDC dc : {pair.output.Get(), pair.attributes.Get()}) {
        CHECK(GetMapMode(dc) == MM_TEXT);
        CHECK(GetTextColor(dc) == Red);
    }
}

TEST_CASE("drawing on a DC pair moves both current positions")
{
    Test::DCPair pair;
    const POINT square[] = {{5, 0}, {5, 5}, {7, 9}};
    const auto positions = [&] {
        POINT output;
        POINT attributes;
        GetCurrentPositionEx(pair.output.Get(), &output);
        GetCurrentPositionEx(pair.attributes.Get(), &attributes);
        return std::vector<LONG>{output.x, output.y, attributes.x, attributes.y};
    };

    CHECK(pair.dc.MoveTo(1, 2) == Cvx::CPoint(0, 0));
    CHECK(pair.dc.LineTo(3, 4));
    CHECK(positions() == std::vector<LONG>{3, 4, 3, 4});
    CHECK(pair.dc.PolylineTo(square, 3));
    CHECK(positions() == std::vector<LONG>{7, 9, 7, 9});
    // Point (2, 3) lies on the line from (1, 2) to (3, 4). The attribute DC follows the position
    // but gets no ink.
    CHECK(pair.output.Pixel(2, 3) != Test::White);
    CHECK(pair.attributes.Pixel(2, 3) == Test::White);
}

TEST_CASE("a DC with one handle makes each change once")
{
    Test::Canvas canvas;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    const Test::ImportPatch patch("gdi32.dll", "SetTextColor", CountedSetTextColor);
    textColourCalls = 0;

    // Black is the default of a new DC. A second call on the same handle would return Red here and
    // raise the count to 2.
    CHECK(dc.SetTextColor(Red) == RGB(0, 0, 0));
    CHECK(textColourCalls == 1);
    CHECK(dc.Detach() == canvas.Get());
}

TEST_CASE("without a DC, state changes give their failure values")
{
    // There is no common failure value: colours give CLR_INVALID, alignment GDI_ERROR, the mapping
    // mode 0 and object selection null.
    CDC dc;
    CHECK(dc.SetBkColor(Red) == CLR_INVALID);
    CHECK(dc.SetTextColor(Red) == CLR_INVALID);
    CHECK(dc.SetTextAlign(TA_BOTTOM) == GDI_ERROR);
    CHECK(dc.SetMapperFlags(1) == GDI_ERROR);
    CHECK(dc.SetTextCharacterExtra(3) == 0x8000000);
    CHECK(dc.SelectClipRgn(nullptr) == -1);
    CHECK(dc.SetMapMode(MM_TWIPS) == 0);
    CHECK(dc.SelectStockObject(BLACK_PEN) == nullptr);
    CHECK(dc.SaveDC() == 0);
    CHECK_FALSE(dc.DeleteDC());
    CDC* none = nullptr;
    CHECK(none->GetSafeHdc() == nullptr);
}

TEST_CASE("the text alignment of an output DC alone is set but reported as failed")
{
    Test::Canvas canvas;
    CDC dc;
    dc.SetOutputDC(canvas.Get());
    // The result reports failure for want of an attribute DC, although the output DC has taken the
    // new alignment.
    CHECK(dc.SetTextAlign(TA_BOTTOM) == GDI_ERROR);
    CHECK(GetTextAlign(canvas.Get()) == TA_BOTTOM);
    dc.ReleaseOutputDC();
}

TEST_CASE("an attached DC is found by its handle, and a foreign one gets a temporary object")
{
    Test::Canvas canvas;
    Test::Canvas foreign;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    CHECK(CDC::FromHandle(canvas.Get()) == &dc);

    CDC* temporary = CDC::FromHandle(foreign.Get());
    REQUIRE(temporary);
    CHECK(temporary != &dc);
    CHECK(temporary->m_hOutputDC == foreign.Get());
    CHECK(temporary->m_hAttributeDC == foreign.Get());

    // Once detached, the handle no longer leads to `dc`, so FromHandle answers with a different
    // object.
    dc.Detach();
    CHECK(CDC::FromHandle(canvas.Get()) != &dc);
    // Destroys the temporary objects but not their DCs, so the foreign handle stays valid;
    // `temporary` must not be used after this.
    CDC::DeleteTempMap();
    CHECK(GetObjectType(foreign.Get()) == OBJ_MEMDC);
}

TEST_CASE("a created DC is deleted with its object")
{
    // Declared outside the block so that the handle can still be queried after its CDC is gone;
    // GetObjectType gives 0 for a deleted one.
    HDC handle;
    {
        CDC dc;
        REQUIRE(dc.CreateCompatibleDC(nullptr));
        handle = dc.GetSafeHdc();
        CHECK(GetObjectType(handle) == OBJ_MEMDC);
    }
    CHECK(GetObjectType(handle) == 0);

    CDC display;
    CHECK(display.CreateDisplayDC());
    CHECK(GetDeviceCaps(display.GetSafeHdc(), TECHNOLOGY) == DT_RASDISPLAY);
}

TEST_CASE("a client DC of no window is the screen's, released at the end")
{
    const Test::ImportPatch patch("user32.dll", "ReleaseDC", CountedReleaseDC);
    releasedScreenDCs = 0;
    {
        CClientDC screen(nullptr);
        CHECK(GetDeviceCaps(screen.GetSafeHdc(), TECHNOLOGY) == DT_RASDISPLAY);
        CHECK(CDC::FromHandle(screen.GetSafeHdc()) == &screen);
        CHECK(releasedScreenDCs == 0);
    }
    CHECK(releasedScreenDCs == 1);
}

TEST_CASE("without mirrored layout, only layout 0 can be set")
{
    Test::Canvas canvas;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    CHECK(dc.SetLayout(0) == 0);
    CHECK(dc.GetLayout() == 0);

    // The same object has already used the layout functions, so the failures below show that they
    // are looked up again on later calls.
    const Test::ImportPatch patch("kernel32.dll", "GetProcAddress", NoMirroredLayout);
    SetLastError(ERROR_SUCCESS);
    CHECK(dc.SetLayout(0) == 0);
    CHECK(GetLastError() == ERROR_SUCCESS);
    CHECK(dc.SetLayout(LAYOUT_RTL) == GDI_ERROR);
    CHECK(GetLastError() == ERROR_CALL_NOT_IMPLEMENTED);
    SetLastError(ERROR_SUCCESS);
    CHECK(dc.GetLayout() == GDI_ERROR);
    CHECK(GetLastError() == ERROR_CALL_NOT_IMPLEMENTED);
    dc.Detach();
}

TEST_CASE("sizes convert by the ratio of the extents, whatever their signs")
{
    CDC dc;
    REQUIRE(dc.CreateCompatibleDC(nullptr));
    // The mode comes first, because GDI ignores new extents in the default MM_TEXT mode.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, -200);
    dc.SetViewportExt(-50, 400);

    SIZE size = {10, 10};
    // 10 * 50 / 100 = 5 across and 10 * 400 / 200 = 20 down. The extents have opposite signs, yet
    // a size stays positive.
    dc.LPtoDP(&size);
    CHECK(size.cx == 5);
    CHECK(size.cy == 20);
    dc.DPtoLP(&size);
    CHECK(size.cx == 10);
    CHECK(size.cy == 10);
}
