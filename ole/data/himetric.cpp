// Sizes in HIMETRIC units (0.01 mm), which OLE uses, and in screen pixels.
#include <corvexwin/ole/data_helpers.h>

namespace Ryk {
namespace {

constexpr int HimetricPerInch = 2540;

struct CScreenResolution {
    int m_nPixelsPerInchX;
    int m_nPixelsPerInchY;
};

// TODO(framework): the pixels per inch that the library records for the screen at start-up.
CScreenResolution ScreenResolution() noexcept
{
    static const CScreenResolution resolution = [] {
        HDC screen = GetDC(nullptr);
        const CScreenResolution read{GetDeviceCaps(screen, LOGPIXELSX),
                                     GetDeviceCaps(screen, LOGPIXELSY)};
        ReleaseDC(nullptr, screen);
        return read;
    }();
    return resolution;
}

} // namespace

void YexPixelsToHimetric(SIZEL* himetric, const SIZEL* pixels) noexcept
{
    const CScreenResolution screen = ScreenResolution();
    himetric->cx = MulDiv(pixels->cx, HimetricPerInch, screen.m_nPixelsPerInchX);
    himetric->cy = MulDiv(pixels->cy, HimetricPerInch, screen.m_nPixelsPerInchY);
}

void YexHimetricToPixels(SIZEL* pixels, const SIZEL* himetric) noexcept
{
    const CScreenResolution screen = ScreenResolution();
    pixels->cx = MulDiv(himetric->cx, screen.m_nPixelsPerInchX, HimetricPerInch);
    pixels->cy = MulDiv(himetric->cy, screen.m_nPixelsPerInchY, HimetricPerInch);
}

} // namespace Ryk
