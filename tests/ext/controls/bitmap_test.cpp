#include <support/testing.h>

#include <corvexwin/ext/bitmap_ext.h>

using namespace Ryk;

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Black = RGB(0, 0, 0);

/// A screen-compatible bitmap, cleared to black.
struct BitmapFixture {
    BitmapFixture()
    {
        CDC screen;
        REQUIRE(screen.CreateDisplayDC());
        REQUIRE(bitmap.Attach(CreateCompatibleBitmap(screen.m_hOutputDC, 8, 6)));
        REQUIRE(targetBitmap.Attach(CreateCompatibleBitmap(screen.m_hOutputDC, 20, 20)));
        REQUIRE(target.CreateCompatibleDC(&screen));
        target.SelectObject(&targetBitmap);
        PatBlt(target.m_hOutputDC, 0, 0, 20, 20, BLACKNESS);
        CDC* paint = bitmap.BeginPaint();
        REQUIRE(paint);
        PatBlt(paint->m_hOutputDC, 0, 0, 8, 6, BLACKNESS);
        bitmap.EndPaint();
    }

    CBitmapExt bitmap;
    CBitmap targetBitmap;
    CDC target;
};

} // namespace

TEST_CASE_FIXTURE(BitmapFixture, "what is painted on the bitmap is what it draws")
{
    CHECK(bitmap.GetSize().cx == 8);
    CHECK(bitmap.GetSize().cy == 6);
    CDC* paint = bitmap.BeginPaint();
    REQUIRE(paint);
    SetPixel(paint->m_hOutputDC, 3, 4, Red);
    bitmap.EndPaint();

    bitmap.BitBlt(&target, {10, 10}, SRCCOPY);
    CHECK(GetPixel(target.m_hOutputDC, 13, 14) == Red);
    CHECK(GetPixel(target.m_hOutputDC, 12, 14) == Black);

    bitmap.BitBlt(&target, {0, 0}, {3, 4}, {5, 2}, SRCCOPY);
    CHECK(GetPixel(target.m_hOutputDC, 0, 0) == Red);

    bitmap.StretchBlt(&target, {0, 0, 16, 12}, SRCCOPY, COLORONCOLOR);
    CHECK(GetPixel(target.m_hOutputDC, 7, 9) == Red);
    CHECK(GetPixel(target.m_hOutputDC, 5, 9) == Black);
}

TEST_CASE_FIXTURE(BitmapFixture, "a stretch leaves the target's stretch mode as it was")
{
    SetStretchBltMode(target.m_hOutputDC, BLACKONWHITE);
    bitmap.StretchBlt(&target, {0, 0, 4, 4}, {0, 0, 8, 6}, SRCCOPY, HALFTONE);
    CHECK(GetStretchBltMode(target.m_hOutputDC) == BLACKONWHITE);
}

TEST_CASE_FIXTURE(BitmapFixture, "a source may end at the bitmap's edge, and not beyond")
{
    bitmap.BitBlt(&target, {0, 0}, {4, 3}, {4, 3}, SRCCOPY);
    const Test::ExpectedInternalErrors errors;
    bitmap.BitBlt(&target, {0, 0}, {4, 3}, {5, 3}, SRCCOPY);
    bitmap.BitBlt(&target, {0, 0}, {4, 3}, {4, 4}, SRCCOPY);
    bitmap.BitBlt(&target, {0, 0}, {-1, 0}, {1, 1}, SRCCOPY);
    CHECK(errors.Count() == 3);
}

TEST_CASE_FIXTURE(BitmapFixture, "painting is refused out of turn")
{
    const Test::ExpectedInternalErrors errors;
    bitmap.EndPaint();
    CHECK(errors.Count() == 1);

    CDC* paint = bitmap.BeginPaint();
    REQUIRE(paint);
    CHECK(bitmap.BeginPaint() == nullptr);
    bitmap.BitBlt(&target, {0, 0}, SRCCOPY);
    bitmap.StretchBlt(&target, {0, 0, 4, 4}, SRCCOPY, COLORONCOLOR);
    CHECK(errors.Count() == 4);
    bitmap.EndPaint();

    bitmap.BitBlt(&target, {0, 0}, SRCCOPY);
    CHECK(errors.Count() == 4);

    CBitmapExt empty;
    CHECK(empty.BeginPaint() == nullptr);
    BITMAP info = {};
    empty.GetInfo(&info);
    CHECK(errors.Count() == 6);
}

TEST_CASE("a bitmap deleted while it is painted leaves nothing behind")
{
    auto* bitmap = new CBitmapExt;
    REQUIRE(bitmap->Attach(CreateBitmap(4, 4, 1, 32, nullptr)));
    const HGDIOBJ handle = bitmap->m_hGdiHandle;
    REQUIRE(bitmap->BeginPaint());
    delete bitmap;
    CHECK(GetObjectType(handle) == 0);
}
