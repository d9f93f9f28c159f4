/*
 * Draws a GDI bitmap onto a target device context and lets a caller paint into the bitmap itself.
 * Each drawing call selects the bitmap into a temporary memory DC, transfers the pixels and
 * selects it out again before that DC goes. BeginPaint and EndPaint bracket a longer session that
 * keeps the bitmap selected in a member DC. GDI allows a bitmap in only one DC at a time, so
 * drawing is refused while such a session is open.
 */
#include <corvexwin/ext/bitmap_ext.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/owned_handle.h>
#include <corvexwin/core/scopes.h>

using namespace Ryk;

namespace {

// GetObjectW returns the number of bytes it stored, and GetInfo compares that with this count. 24
// holds where bmBits is a 4-byte pointer: 16 + 4 + 4.
constexpr int BitmapRecordBytes = sizeof(BITMAP);
static_assert(BitmapRecordBytes == 24);

/// A memory DC compatible with the target's output DC, held for one drawing.
void MakeCompatible(CDC& memory, HDC target)
{
    // There is no return value for failure: callers look at the DC afterwards, which then holds no
    // handle.
    if (!memory.Attach(::CreateCompatibleDC(target)))
        Cvx::GenerateCheck(Cvx::ERR_NO_GDI_RESOURCE);
}

/// Runs a drawing from a memory DC like the target's, with the bitmap selected into it.
template <typename Draw>
void DrawFromMemory(CBitmap& bitmap, const CDC& target, Draw draw)
{
    CDC memory;
    MakeCompatible(memory, target.m_hOutputDC);
    if (!memory.m_hOutputDC)
        return;
    CGdiObject* replaced = memory.SelectObject(&bitmap);
    // Declared after `memory`, so it runs first on the way out: the bitmap leaves the DC before
    // the DC is destroyed, also when `draw` throws.
    const CScopeExit selectBack([&] {
        if (replaced)
            memory.SelectObject(replaced);
    });
    draw(memory.m_hOutputDC);
}

} // namespace

YEX_DEFINE_CLASS(CBitmapExt)

CBitmapExt::~CBitmapExt() = default;

void CBitmapExt::GetInfo(BITMAP* info) const
{
    if (!YEX_EXPECT(info && m_hGdiHandle))
        return;
    YEX_EXPECT(::GetObjectW(m_hGdiHandle, BitmapRecordBytes, info) == BitmapRecordBytes);
}

Cvx::CSize CBitmapExt::GetSize() const
{
    // Zeroed because GetInfo returns early without a handle; the size is then 0 by 0.
    BITMAP info = {};
    GetInfo(&info);
    return {info.bmWidth, info.bmHeight};
}

bool CBitmapExt::CanDraw() const
{
    return YEX_EXPECT(m_hGdiHandle) && YEX_EXPECT(!IsPainting());
}

bool CBitmapExt::SourceFits(Cvx::CPoint source, Cvx::CSize size) const
{
    const Cvx::CSize bitmap = GetSize();
    // The far edges are exclusive: in a bitmap 100 wide, source.x 60 with a width of 40 reaches
    // 100 and fits, while a width of 41 does not.
    return YEX_EXPECT(source.x >= 0 && source.y >= 0) &&
           YEX_EXPECT(source.x + size.cx <= bitmap.cx && source.y + size.cy <= bitmap.cy);
}

void CBitmapExt::StretchBlt(CDC* target, const Cvx::CRect& destination, const Cvx::CRect& source,
                            DWORD rasterOperation, int stretchMode)
{
    if (!YEX_EXPECT(target) || !CanDraw())
        return;
    DrawFromMemory(*this, *target, [&](HDC memory) {
        // The stretch mode belongs to the target DC, so the caller's mode is put back after the
        // transfer.
        const int keptMode = target->SetStretchBltMode(stretchMode);
        ::StretchBlt(target->m_hOutputDC, destination.left, destination.top, destination.Width(),
                     destination.Height(), memory, source.left, source.top, source.Width(),
                     source.Height(), rasterOperation);
        target->SetStretchBltMode(keptMode);
    });
}

void CBitmapExt::StretchBlt(CDC* target, const Cvx::CRect& destination, DWORD rasterOperation,
                            int stretchMode)
{
    const Cvx::CSize size = GetSize();
    StretchBlt(target, destination, Cvx::CRect{0, 0, size.cx, size.cy}, rasterOperation,
               stretchMode);
}

void CBitmapExt::BitBlt(CDC* target, Cvx::CPoint destination, Cvx::CPoint source, Cvx::CSize size,
                        DWORD rasterOperation)
{
    // The tests run from left to right, so SourceFits asks for the size only once CanDraw has
    // found a handle and no open session.
    if (!YEX_EXPECT(target) || !CanDraw() || !SourceFits(source, size))
        return;
    DrawFromMemory(*this, *target, [&](HDC memory) {
        ::BitBlt(target->m_hOutputDC, destination.x, destination.y, size.cx, size.cy, memory,
                 source.x, source.y, rasterOperation);
    });
}

void CBitmapExt::BitBlt(CDC* target, Cvx::CPoint destination, DWORD rasterOperation)
{
    BitBlt(target, destination, Cvx::CPoint{0, 0}, GetSize(), rasterOperation);
}

// The returned DC belongs to this object and is valid until EndPaint. A null return leaves no
// session open.
CDC* CBitmapExt::BeginPaint()
{
    if (!YEX_EXPECT(!IsPainting()) || !YEX_EXPECT(m_hGdiHandle))
        return nullptr;
    // Only a model for the memory DC, which takes the screen's format from it; it is not needed
    // after that.
    const COwnedDC display(::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
    if (!display) {
        Cvx::GenerateCheck(Cvx::ERR_NO_GDI_RESOURCE);
        return nullptr;
    }
    MakeCompatible(m_paintingDC, display.Get());
    if (!IsPainting())
        return nullptr;
    m_hOldObject = ::SelectObject(m_paintingDC.m_hOutputDC, m_hGdiHandle);
    if (!m_hOldObject) {
        // Without this IsPainting would stay true, and later drawing and BeginPaint calls would be
        // refused.
        m_paintingDC.DeleteDC();
        Cvx::GenerateCheck(Cvx::ERR_NO_GDI_RESOURCE);
        return nullptr;
    }
    return &m_paintingDC;
}

// The old object goes back in before the DC is deleted, which frees the bitmap for selection into
// another DC.
void CBitmapExt::EndPaint()
{
    if (!YEX_EXPECT(IsPainting()))
        return;
    ::SelectObject(m_paintingDC.m_hOutputDC, m_hOldObject);
    m_hOldObject = nullptr;
    m_paintingDC.DeleteDC();
}
