// Memory bitmaps to draw on and read back.
#pragma once

#include <support/testing.h>

#include <corvexwin/core/owned_handle.h>
#include <corvexwin/framework/dc.h>

namespace Test {

/// A memory DC with a white 32-bit bitmap of its own selected into it.
class Canvas : Ryk::CNonCopyable {
public:
    explicit Canvas(int width = 20, int height = 20)
        : m_hDC(CreateCompatibleDC(nullptr)), m_hBitmap(CreateBitmap(width, height, 1, 32, nullptr))
    {
        REQUIRE(m_hDC.Get());
        REQUIRE(m_hBitmap.Get());
        m_hPrevious = SelectObject(m_hDC.Get(), m_hBitmap.Get());
        const RECT all = {0, 0, width, height};
        FillRect(m_hDC.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() { SelectObject(m_hDC.Get(), m_hPrevious); }

    HDC Get() const { return m_hDC.Get(); }
    COLORREF Pixel(int x, int y) const { return GetPixel(m_hDC.Get(), x, y); }

private:
    Ryk::COwnedDC m_hDC;
    Ryk::COwnedGdiHandle<HBITMAP> m_hBitmap;
    HGDIOBJ m_hPrevious;
};

/// A CDC that draws on one canvas and takes its attributes from another, as a print preview does.
class DCPair : Ryk::CNonCopyable {
public:
    DCPair()
    {
        dc.SetOutputDC(output.Get());
        dc.SetAttribDC(attributes.Get());
    }
    ~DCPair()
    {
        dc.ReleaseOutputDC();
        dc.ReleaseAttribDC();
    }

    Canvas output;
    Canvas attributes;
    Ryk::CDC dc;
};

inline constexpr COLORREF Red = RGB(255, 0, 0);
inline constexpr COLORREF Blue = RGB(0, 0, 255);
inline constexpr COLORREF White = RGB(255, 255, 255);

} // namespace Test
