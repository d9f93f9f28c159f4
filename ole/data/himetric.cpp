// Sizes in HIMETRIC units (0.01 mm), which OLE uses, and in screen pixels.
#include <corvexwin/ole/data_helpers.h>

#include <corvexwin/framework/sys_data.h>

namespace Ryk {
namespace {

constexpr int HimetricPerInch = 2540;

} // namespace

void YexPixelsToHimetric(SIZEL* himetric, const SIZEL* pixels) noexcept
{
    himetric->cx = MulDiv(pixels->cx, HimetricPerInch, YexSystemData.m_nPixelsPerInchX);
    himetric->cy = MulDiv(pixels->cy, HimetricPerInch, YexSystemData.m_nPixelsPerInchY);
}

void YexHimetricToPixels(SIZEL* pixels, const SIZEL* himetric) noexcept
{
    pixels->cx = MulDiv(himetric->cx, YexSystemData.m_nPixelsPerInchX, HimetricPerInch);
    pixels->cy = MulDiv(himetric->cy, YexSystemData.m_nPixelsPerInchY, HimetricPerInch);
}

} // namespace Ryk
