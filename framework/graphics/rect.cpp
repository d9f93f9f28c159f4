// The rectangle operations that the base library's rectangle leaves to this library.
#include <corvex/geometry.h>

#include <utility>

namespace Cvx {

void CRect::NormalizeRect()
{
    // Each axis is put in order separately, so a left of 10 and a right of 4 become 4 and 10 while
    // top and bottom stay put.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

void CRect::InflateRect(const RECT& by)
{
    InflateRect(by.left, by.top, by.right, by.bottom);
}

void CRect::InflateRect(int l, int t, int r, int b)
{
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::DeflateRect(const RECT& by)
{
    DeflateRect(by.left, by.top, by.right, by.bottom);
}

void CRect::DeflateRect(int l, int t, int r, int b)
{
    // Negated amounts move the edges inward; nothing stops them from crossing when the rectangle
    // is too small.
    InflateRect(-l, -t, -r, -b);
}

void CRect::MulDiv(CRect& destination, int numerator, int denominator) const
{
    // The system's MulDiv rounds to nearest, so 7 times 1/2 gives 4, and it gives -1 for a zero
    // denominator.
    destination.left = ::MulDiv(left, numerator, denominator);
    destination.top = ::MulDiv(top, numerator, denominator);
    destination.right = ::MulDiv(right, numerator, denominator);
    destination.bottom = ::MulDiv(bottom, numerator, denominator);
}

} // namespace Cvx
