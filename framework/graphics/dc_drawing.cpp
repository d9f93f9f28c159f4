// Drawing helpers of device contexts: solid and three-dimensional rectangles, drag frames, the
// half-tone brush, and conversions to and from HIMETRIC units.
#include <corvexwin/framework/dc.h>

#include <corvexwin/core/global_locks.h>
#include <corvexwin/framework/sys_data.h>

namespace Ryk {
namespace {

constexpr int HimetricPerInch = 2540;
constexpr int PatternSide = 8;
/// Alternating pixels: eight rows, each padded to 16 bits.
constexpr WORD HalftoneRows[PatternSide] = {0x5555, 0xAAAA, 0x5555, 0xAAAA,
                                            0x5555, 0xAAAA, 0x5555, 0xAAAA};

/// Made on first use and shared by all threads; deleted when the library unloads.
class CHalftoneBrush : CNonCopyable {
public:
    constexpr CHalftoneBrush() noexcept = default;
    ~CHalftoneBrush()
    {
        if (m_hBrush)
            DeleteObject(m_hBrush);
    }

    HBRUSH Get()
    {
        const CGlobalLockScope lock(GlobalLockId::HalftoneBrush);
        if (!m_hBrush)
            m_hBrush = Make();
        return m_hBrush;
    }

private:
    static HBRUSH Make()
    {
        const HBITMAP pattern = CreateBitmap(PatternSide, PatternSide, 1, 1, HalftoneRows);
        if (!pattern)
            return nullptr;
        const HBRUSH brush = CreatePatternBrush(pattern);
        DeleteObject(pattern);
        return brush;
    }

    HBRUSH m_hBrush = nullptr;
};

constinit CHalftoneBrush halftoneBrush;

/// The frame of thickness `size` just inside the rectangle.
void MakeFrame(CRgn& frame, const RECT& rect, SIZE size)
{
    Cvx::CRect inside = rect;
    inside.InflateRect(-size.cx, -size.cy);
    inside = inside.Intersection(rect);
    CRgn hole;
    frame.Attach(CreateRectRgnIndirect(&rect));
    hole.Attach(CreateRectRgnIndirect(&inside));
    CombineRgn(static_cast<HRGN>(frame.GetSafeHandle()), static_cast<HRGN>(frame.GetSafeHandle()),
               static_cast<HRGN>(hole.GetSafeHandle()), RGN_XOR);
}

/// Inverts what the region covers with the brush.
void InvertRegion(CDC& dc, CRgn& region, CBrush* brush)
{
    dc.SelectClipRgn(&region);
    Cvx::CRect box;
    dc.GetClipBox(&box);
    CBrush* previous = dc.SelectObject(brush);
    PatBlt(dc.m_hOutputDC, box.left, box.top, box.Width(), box.Height(), PATINVERT);
    dc.SelectObject(previous);
}

bool IsFixedScale(int mapMode)
{
    return mapMode >= MM_LOMETRIC && mapMode <= MM_TWIPS;
}

/// Between device units and HIMETRIC units, in either direction. A null DC is the screen.
void ConvertHimetric(CDC* dc, SIZE* size, bool toHimetric)
{
    int perInchX = YexSystemData.m_nPixelsPerInchX;
    int perInchY = YexSystemData.m_nPixelsPerInchY;
    if (dc) {
        const int mode = GetMapMode(dc->m_hAttributeDC);
        if (IsFixedScale(mode)) {
            dc->SetMapMode(MM_HIMETRIC);
            toHimetric ? dc->DPtoLP(size) : dc->LPtoDP(size);
            dc->SetMapMode(mode);
            return;
        }
        perInchX = GetDeviceCaps(dc->m_hAttributeDC, LOGPIXELSX);
        perInchY = GetDeviceCaps(dc->m_hAttributeDC, LOGPIXELSY);
    }
    if (toHimetric) {
        size->cx = MulDiv(size->cx, HimetricPerInch, perInchX);
        size->cy = MulDiv(size->cy, HimetricPerInch, perInchY);
    } else {
        size->cx = MulDiv(size->cx, perInchX, HimetricPerInch);
        size->cy = MulDiv(size->cy, perInchY, HimetricPerInch);
    }
}

} // namespace

CBrush* CDC::GetHalftoneBrush()
{
    // A temporary wrapper of a plain graphic object: only a static cast fits it.
    return static_cast<CBrush*>(CGdiObject::FromHandle(halftoneBrush.Get()));
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
    ::SetBkColor(m_hOutputDC, colour);
    ::ExtTextOutW(m_hOutputDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
    FillSolidRect(Cvx::CRect(Cvx::CPoint(x, y), Cvx::CSize(width, height)), colour);
}

void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    const Cvx::CRect frame = rect;
    Draw3dRect(frame.left, frame.top, frame.Width(), frame.Height(), topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width, y, -1, height, bottomRight);
    FillSolidRect(x, y + height, width, -1, bottomRight);
}

void CDC::DrawDragRect(const RECT& rect, SIZE size, const RECT* lastRect, SIZE lastSize,
                       CBrush* brush, CBrush* lastBrush)
{
    CRgn frame;
    MakeFrame(frame, rect, size);
    brush = brush ? brush : GetHalftoneBrush();
    lastBrush = lastBrush ? lastBrush : brush;

    CRgn lastFrame;
    CRgn change;
    if (lastRect) {
        MakeFrame(lastFrame, *lastRect, lastSize);
        if (brush->GetSafeHandle() == lastBrush->GetSafeHandle()) {
            change.Attach(CreateRectRgn(0, 0, 0, 0));
            CombineRgn(static_cast<HRGN>(change.GetSafeHandle()),
                       static_cast<HRGN>(lastFrame.GetSafeHandle()),
                       static_cast<HRGN>(frame.GetSafeHandle()), RGN_XOR);
        } else {
            InvertRegion(*this, lastFrame, lastBrush);
        }
    }
    InvertRegion(*this, change.GetSafeHandle() ? change : frame, brush);
    SelectClipRgn(nullptr);
}

void CDC::DPtoHIMETRIC(SIZE* size)
{
    ConvertHimetric(this, size, true);
}

void CDC::HIMETRICtoDP(SIZE* size)
{
    ConvertHimetric(this, size, false);
}

void CDC::LPtoHIMETRIC(SIZE* size)
{
    // The screen, for which null stands, has logical units that are pixels.
    if (this != nullptr)
        LPtoDP(size);
    DPtoHIMETRIC(size);
}

void CDC::HIMETRICtoLP(SIZE* size)
{
    HIMETRICtoDP(size);
    if (this != nullptr)
        DPtoLP(size);
}

} // namespace Ryk
