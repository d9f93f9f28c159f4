// Sizes, points and rectangles, interchangeable with the system's.
#pragma once

#include <corvex/platform.h>

namespace Cvx {

struct CSize : SIZE {
    constexpr CSize() noexcept : SIZE{} {}
    constexpr CSize(int width, int height) noexcept : SIZE{width, height} {}
    constexpr CSize(SIZE size) noexcept : SIZE(size) {}

    constexpr bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
    constexpr CSize operator-() const { return {-cx, -cy}; }
    constexpr CSize operator+(SIZE other) const { return {cx + other.cx, cy + other.cy}; }
    constexpr CSize operator-(SIZE other) const { return {cx - other.cx, cy - other.cy}; }
    constexpr CSize& operator+=(SIZE other) { return *this = *this + other; }
    constexpr CSize& operator-=(SIZE other) { return *this = *this - other; }
};

struct CPoint : POINT {
    constexpr CPoint() noexcept : POINT{} {}
    constexpr CPoint(int across, int down) noexcept : POINT{across, down} {}
    constexpr CPoint(POINT point) noexcept : POINT(point) {}

    /// From two signed 16-bit halves, as mouse messages carry them.
    static constexpr CPoint Unpack(LPARAM packed)
    {
        return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
    }

    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint operator+(SIZE by) const { return {x + by.cx, y + by.cy}; }
    constexpr CPoint operator-(SIZE by) const { return {x - by.cx, y - by.cy}; }
    constexpr CSize operator-(POINT other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint& operator+=(SIZE by) { return *this = *this + by; }
    constexpr CPoint& operator-=(SIZE by) { return *this = *this - by; }
    constexpr void Offset(int dx, int dy) { *this += CSize(dx, dy); }
};

struct CRect : RECT {
    constexpr CRect() noexcept : RECT{} {}
    constexpr CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) noexcept : RECT(rect) {}
    constexpr CRect(POINT from, POINT to) noexcept : RECT{from.x, from.y, to.x, to.y} {}
    constexpr CRect(POINT origin, SIZE size) noexcept : CRect(origin, CPoint(origin) + size) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    /// The right and bottom edges are outside.
    constexpr bool Contains(POINT point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    constexpr bool operator==(const CRect& other) const
    {
        return TopLeft() == other.TopLeft() && BottomRight() == other.BottomRight();
    }

    constexpr void Offset(int dx, int dy) { Offset(CSize(dx, dy)); }
    constexpr void Offset(SIZE by) { *this = CRect(TopLeft() + by, Size()); }

    /// All zero when the two do not overlap.
    CRect Intersection(const RECT& other) const
    {
        CRect result;
        ::IntersectRect(&result, this, &other);
        return result;
    }

    CRect Union(const RECT& other) const
    {
        CRect result;
        ::UnionRect(&result, this, &other);
        return result;
    }

    /// Swaps the edges that are in the wrong order.
    CVX_FRAMEWORK_API void NormalizeRect();

    /// Moves each edge outwards by its own amount.
    CVX_FRAMEWORK_API void InflateRect(const RECT& by);
    CVX_FRAMEWORK_API void InflateRect(int l, int t, int r, int b);
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }

    /// Moves each edge inwards by its own amount.
    CVX_FRAMEWORK_API void DeflateRect(const RECT& by);
    CVX_FRAMEWORK_API void DeflateRect(int l, int t, int r, int b);
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }

    /// Stores this rectangle, scaled, in the destination.
    CVX_FRAMEWORK_API void MulDiv(CRect& destination, int numerator, int denominator) const;
};

static_assert(sizeof(CSize) == sizeof(SIZE));
static_assert(sizeof(CPoint) == sizeof(POINT));
static_assert(sizeof(CRect) == sizeof(RECT));

} // namespace Cvx
