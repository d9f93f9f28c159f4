/*
 * Follows GDI handles through their wrapper objects: who owns a handle, when it is deleted, and
 * which object FromHandle finds for it. A CGdiObject deletes its handle at its end unless Detach
 * was called, while a temporary wrapper never does. The other cases create brushes, pens, fonts
 * and palettes, including calls that must fail without leaking a lock or a handle.
 */
#include "canvas.h"

#include <corvexwin/core/bridge.h>
#include <corvexwin/framework/handle_table.h>

using namespace Ryk;

namespace {

// Searches the permanent entries only. FromHandle would not do here, as it makes a temporary
// object for an unknown handle and so hides that the entry is gone.
CObject* PermanentObjectOf(HGDIOBJ handle)
{
    return YexGetGdiHandleTable(TRUE)->FindPermanent(handle);
}

/// A packed 8 x 8 monochrome DIB: header, two colours, eight rows of four bytes.
Ryk::COwnedGlobalMemory PackedDib()
{
    struct Dib {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
        DWORD rows[8];
    };
    Ryk::COwnedGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(Dib)));
    auto* dib = static_cast<Dib*>(GlobalLock(memory.Get()));
    // 8 x 8 pixels, one plane, one bit a pixel and two colours. A row needs a single byte but is
    // padded to four. Zeroed memory already supplies black as colour 0 and the rows.
    dib->header = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
    dib->colours[1] = {255, 255, 255, 0};
    // Leaves the lock count at 0, which the brush test relies on when it looks for a lock that was
    // not released.
    GlobalUnlock(memory.Get());
    return memory;
}

// The low byte of GlobalFlags is the lock count.
UINT LockCount(HGLOBAL memory)
{
    return GlobalFlags(memory) & GMEM_LOCKCOUNT;
}

} // namespace

TEST_CASE("a graphic object deletes its handle, unless the handle was detached first")
{
    HGDIOBJ handle;
    {
        CPen pen(PS_SOLID, 1, Test::Red);
        handle = pen.GetSafeHandle();
        CHECK(GetObjectType(handle) == OBJ_PEN);
        CHECK(PermanentObjectOf(handle) == &pen);
        CHECK(CGdiObject::FromHandle(handle) == &pen);
    }
    CHECK(GetObjectType(handle) == 0);
    CHECK(PermanentObjectOf(handle) == nullptr);

    {
        CBrush brush(HS_CROSS, Test::Blue);
        // Detach removes the table entry and passes on ownership, so the handle outlives `brush`.
        handle = brush.Detach();
        CHECK(PermanentObjectOf(handle) == nullptr);
    }
    CHECK(GetObjectType(handle) == OBJ_BRUSH);

    CGdiObject* temporary = CGdiObject::FromHandle(handle);
    CHECK(temporary->GetSafeHandle() == handle);
    // Deletes the wrapper alone; the brush has no owner until `owner` takes it below.
    CGdiObject::DeleteTempMap();
    CHECK(GetObjectType(handle) == OBJ_BRUSH);

    CGdiObject owner;
    CHECK(owner.Attach(handle));
    CHECK(owner.DeleteObject());
    CHECK(GetObjectType(handle) == 0);
    // The first call left `owner` without a handle, so there is nothing to delete a second time.
    CHECK_FALSE(owner.DeleteObject());
    CHECK_FALSE(owner.Attach(nullptr));
}

TEST_CASE("a creating constructor that gets no handle raises the resource error")
{
    // Has no bitmap handle, so no pattern brush can be made from it.
    CBitmap none;
    CHECK(Test::Raised<Cvx::CException>([&] { CBrush brush(&none); }));

    CBitmap pattern;
    pattern.Attach(CreateBitmap(8, 8, 1, 1, nullptr));
    const CBrush brush(&pattern);
    CHECK(GetObjectType(brush.GetSafeHandle()) == OBJ_BRUSH);

    const LOGBRUSH solid = {BS_SOLID, Test::Red, 0};
    const CPen wide(PS_GEOMETRIC | PS_SOLID, 3, &solid);
    // A pen made from a LOGBRUSH is an extended pen, which GDI reports as a type of its own.
    CHECK(GetObjectType(wide.GetSafeHandle()) == OBJ_EXTPEN);
}

TEST_CASE("a brush from a packed DIB leaves the memory unlocked, made or not")
{
    const Ryk::COwnedGlobalMemory dib = PackedDib();
    CBrush brush;
    CHECK(brush.CreateDIBPatternBrush(dib.Get(), DIB_RGB_COLORS));
    CHECK(GetObjectType(brush.GetSafeHandle()) == OBJ_BRUSH);
    CHECK(LockCount(dib.Get()) == 0);

    // Four zero bytes are too few for a bitmap header, so creation fails after valid memory was
    // passed.
    const Ryk::COwnedGlobalMemory garbage(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4));
    CBrush failed;
    CHECK_FALSE(failed.CreateDIBPatternBrush(garbage.Get(), DIB_RGB_COLORS));
    CHECK(failed.GetSafeHandle() == nullptr);
    CHECK(LockCount(garbage.Get()) == 0);
}

TEST_CASE("a point font is measured on the screen, or on the given DC")
{
    CFont font;
    // The size is in tenths of a point: 120 is 12 points, and 12 * 96 / 72 = 16 pixels at 96 an
    // inch. The minus sign marks a character height.
    REQUIRE(font.CreatePointFont(120, L"Arial"));
    LOGFONTW made;
    GetObjectW(font.GetSafeHandle(), sizeof(made), &made);
    CHECK(made.lfHeight == -16);
    CHECK(made.lfCharSet == DEFAULT_CHARSET);
    CHECK(std::wstring(made.lfFaceName) == L"Arial");

    Test::Canvas canvas;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    // One logical unit is now two pixels, so the same 16 pixels need a height of only 8.
    dc.SetViewportExt(2, 2);
    CFont scaled;
    REQUIRE(scaled.CreatePointFont(120, L"Arial", &dc));
    GetObjectW(scaled.GetSafeHandle(), sizeof(made), &made);
    CHECK(made.lfHeight == -8);
    dc.Detach();

    const std::wstring longName(40, L'x');
    CFont cut;
    REQUIRE(cut.CreatePointFont(100, longName.c_str()));
    GetObjectW(cut.GetSafeHandle(), sizeof(made), &made);
    // LF_FACESIZE includes the terminator, so 31 of the 40 characters remain.
    CHECK(std::wstring(made.lfFaceName) == std::wstring(LF_FACESIZE - 1, L'x'));
}

TEST_CASE("a bitmap that no module holds is not loaded")
{
    CBitmap bitmap;
    CHECK_FALSE(bitmap.LoadBitmap(4321));
    CHECK(bitmap.GetSafeHandle() == nullptr);
}

TEST_CASE("a foreign palette is given back as a wrapper of its handle")
{
    Test::Canvas canvas;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    const LOGPALETTE oneColour = {0x300, 1, {{255, 0, 0, 0}}};
    CPalette mine;
    REQUIRE(mine.Attach(CreatePalette(&oneColour)));

    CPalette* previous = dc.SelectPalette(&mine, FALSE);
    REQUIRE(previous);
    CHECK(previous->GetSafeHandle() == GetStockObject(DEFAULT_PALETTE));
    // Gives back `mine` itself, as it is a permanent object, and takes its palette out of the DC
    // before it is deleted.
    CHECK(dc.SelectPalette(previous, FALSE) == &mine);
    dc.Detach();
    CGdiObject::DeleteTempMap();
}
