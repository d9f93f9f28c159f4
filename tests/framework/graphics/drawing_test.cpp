/*
 * Draws on a small canvas and compares the pixels with pictures written as strings, one character
 * a pixel, which Picture reads back. Beyond the visible result, the tests check what drawing
 * leaves behind in the DC: background colour, clip region and mapping mode. The last cases cover
 * conversion between HIMETRIC, device and logical sizes, and rectangle arithmetic that needs no
 * DC.
 */
#include "canvas.h"

#include <corvexwin/framework/sys_data.h>

using namespace Ryk;
using Test::Blue;
using Test::Red;
using Test::White;

namespace {

/// One character a pixel: 'r' red, 'b' blue, '.' white, '#' anything else.
std::vector<std::string> Picture(const Test::Canvas& canvas, int width, int height)
{
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // Colours are compared exactly, so a shade only slightly off shows as '#'.
            const COLORREF pixel = canvas.Pixel(x, y);
            row += pixel == Red ? 'r' : pixel == Blue ? 'b' : pixel == White ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST_CASE("a three-dimensional rectangle is a one-pixel frame in two colours")
{
    Test::Canvas canvas;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));

    dc.Draw3dRect(Cvx::CRect(0, 0, 10, 10), Red, Blue);
    // Right and bottom edges are exclusive, so the last column and row are 9. The top right and
    // bottom left corners belong to the second colour.
    CHECK(canvas.Pixel(0, 0) == Red);
    CHECK(canvas.Pixel(9, 0) == Blue);
    CHECK(canvas.Pixel(0, 9) == Blue);

    // This overload takes position and size: columns 12 to 16 and rows 1 to 4.
    dc.Draw3dRect(12, 1, 5, 4, Red, Blue);
    CHECK(Picture(canvas, 19, 6) == std::vector<std::string>{
                                        "rrrrrrrrrb.........",
                                        "r........b..rrrrb..",
                                        "r........b..r...b..",
                                        "r........b..r...b..",
                                        "r........b..bbbbb..",
                                        "r........b.........",
                                    });
    // The second colour stays behind as the background colour, so a caller that draws text
    // afterwards has to set its own.
    CHECK(GetBkColor(canvas.Get()) == Blue);
    dc.Detach();
}

TEST_CASE("a drag frame drawn again over itself is gone, and a moved one is redrawn in one pass")
{
    Test::Canvas canvas;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    const Cvx::CRect first(1, 1, 9, 7);
    const Cvx::CSize thickness(2, 1);
    // Inverting white with white gives black.
    CBrush white(White);
    const std::vector<std::string> blank = Picture(canvas, 12, 9);

    // With no previous rectangle this only draws. The frame covers columns 1 to 8 and rows 1 to 6,
    // two pixels wide at the sides and one at top and bottom.
    dc.DrawDragRect(first, thickness, nullptr, {}, &white);
    const std::vector<std::string> framed = {
        "............", ".########...", ".##....##...", ".##....##...", ".##....##...",
        ".##....##...", ".########...", "............", "............",
    };
    CHECK(Picture(canvas, 12, 9) == framed);

    // Removing the old frame and drawing the same one cancel each other out, so the picture must
    // not change.
    dc.DrawDragRect(first, thickness, &first, thickness, &white, &white);
    CHECK(Picture(canvas, 12, 9) == framed);

    const Cvx::CRect second(3, 2, 11, 8);
    // Moves the frame from `first` to `second`; inverting `second` once more then has to give a
    // blank canvas. Any pixel left from `first` would show up.
    dc.DrawDragRect(second, thickness, &first, thickness, &white);
    dc.DrawDragRect(second, thickness, nullptr, {}, &white);
    CHECK(Picture(canvas, 12, 9) == blank);

    Cvx::CRect clip;
    // Drawing the frame must not leave a clip region behind, or later output would be cut to it.
    CHECK(GetClipBox(canvas.Get(), &clip) == SIMPLEREGION);
    CHECK(clip == Cvx::CRect(0, 0, 20, 20));
    dc.Detach();
}

TEST_CASE("the half-tone brush alternates pixels, and is made once")
{
    Test::Canvas canvas;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    CBrush* brush = CDC::GetHalftoneBrush();
    REQUIRE(brush);
    // Handles are compared rather than objects, since the wrapper may be a temporary one.
    CHECK(CDC::GetHalftoneBrush()->GetSafeHandle() == brush->GetSafeHandle());

    const Cvx::CRect area(0, 0, 4, 2);
    FillRect(canvas.Get(), &area, static_cast<HBRUSH>(brush->GetSafeHandle()));
    const std::vector<std::string> rows = Picture(canvas, 4, 2);
    // A checkerboard: neighbours differ, every second pixel is alike, and the next row is shifted
    // by one.
    CHECK(rows[0][0] != rows[0][1]);
    CHECK(rows[0][0] == rows[0][2]);
    CHECK(rows[0][0] != rows[1][0]);
    dc.Detach();
    // Discards the wrapper, so `brush` is invalid from here on, while the shared brush handle has
    // to survive.
    CGdiObject::DeleteTempMap();
    CHECK(GetObjectType(CDC::GetHalftoneBrush()->GetSafeHandle()) == OBJ_BRUSH);
    CGdiObject::DeleteTempMap();
}

TEST_CASE("HIMETRIC sizes follow the DC's resolution, or its metric mapping")
{
    Test::Canvas canvas;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    const int perInch = GetDeviceCaps(canvas.Get(), LOGPIXELSX);
    // The device sizes below hold only at this resolution.
    REQUIRE(perInch == 96);

    // A HIMETRIC unit is 0.01 mm, so 2540 make an inch: 96 pixels, and 5080 make 192.
    Cvx::CSize size(2540, 5080);
    dc.HIMETRICtoDP(&size);
    CHECK(size == Cvx::CSize(96, 192));
    dc.DPtoHIMETRIC(&size);
    CHECK(size == Cvx::CSize(2540, 5080));

    CDC* screen = nullptr;
    size = Cvx::CSize(YexSystemData.m_nPixelsPerInchX, 0);
    screen->DPtoHIMETRIC(&size);
    CHECK(size == Cvx::CSize(2540, 0));

    dc.SetMapMode(MM_LOMETRIC);
    // The metric modes go by the screen's size in millimetres, which rounds.
    const auto roughly = [](LONG value, LONG expected) { return std::abs(value - expected) <= 5; };
    size = Cvx::CSize(2540, 5080);
    dc.HIMETRICtoLP(&size);
    // MM_LOMETRIC counts in 0.1 mm, so 2540 becomes 254. The height stays positive although the y
    // axis points up in this mode.
    CHECK(roughly(size.cx, 254));
    CHECK(roughly(size.cy, 508));
    dc.LPtoHIMETRIC(&size);
    CHECK(roughly(size.cx, 2540));
    CHECK(roughly(size.cy, 5080));
    CHECK(GetMapMode(canvas.Get()) == MM_LOMETRIC);
    dc.Detach();
}

TEST_CASE("a solid rectangle leaves the background colour changed")
{
    Test::Canvas canvas;
    CDC dc;
    REQUIRE(dc.Attach(canvas.Get()));
    // Position and size again: columns 2 to 4 of row 2.
    dc.FillSolidRect(2, 2, 3, 1, Red);
    CHECK(Picture(canvas, 6, 4) ==
          std::vector<std::string>{"......", "......", "..rrr.", "......"});
    CHECK(GetBkColor(canvas.Get()) == Red);
    dc.Detach();
}

TEST_CASE("rectangles are normalised, grown, shrunk and scaled edge by edge")
{
    Cvx::CRect rect(10, 20, 0, 5);
    rect.NormalizeRect();
    CHECK(rect == Cvx::CRect(0, 5, 10, 20));
    // The four amounts are for left, top, right and bottom, each moving its edge outwards: 0 - 1,
    // 5 - 2, 10 + 3 and 20 + 4.
    rect.InflateRect(1, 2, 3, 4);
    CHECK(rect == Cvx::CRect(-1, 3, 13, 24));
    rect.DeflateRect(Cvx::CRect(1, 2, 3, 4));
    CHECK(rect == Cvx::CRect(0, 5, 10, 20));
    rect.InflateRect(Cvx::CRect(0, 0, 1, 1));
    rect.DeflateRect(0, 0, 1, 1);
    Cvx::CRect scaled;
    // Each edge is multiplied by 3 / 2 and rounded: 5 becomes 7.5 and then 8, while 10 and 20 give
    // 15 and 30.
    rect.MulDiv(scaled, 3, 2);
    CHECK(scaled == Cvx::CRect(0, 8, 15, 30));
}
