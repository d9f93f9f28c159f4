// A bitmap that draws itself onto device contexts and can be drawn on.
#pragma once

#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>

#include <corvex/geometry.h>

/// Between BeginPaint and EndPaint the bitmap is selected into a memory DC of its own, and may not
/// be drawn elsewhere. Broken preconditions are internal errors, after which the call does
/// nothing; a lack of device contexts raises Cvx::CCheckException with
/// Cvx::ERR_NO_GDI_RESOURCE.
class YEX_API CBitmapExt : public Ryk::CBitmap {
    YEX_EXPORTED_CLASS(CBitmapExt, CBitmap)

public:
    CBitmapExt() noexcept = default;
    /// Deletes the painting DC, if painting was never ended, and the bitmap.
    ~CBitmapExt() override;

    /// `info` must not be null, and the object must hold a bitmap.
    void GetInfo(BITMAP* info) const;
    /// Zero when the information cannot be had.
    Cvx::CSize GetSize() const;

    void StretchBlt(Ryk::CDC* target, const Cvx::CRect& destination, const Cvx::CRect& source,
                    DWORD rasterOperation, int stretchMode);
    /// From the whole bitmap.
    void StretchBlt(Ryk::CDC* target, const Cvx::CRect& destination, DWORD rasterOperation,
                    int stretchMode);
    /// The source rectangle must lie within the bitmap.
    void BitBlt(Ryk::CDC* target, Cvx::CPoint destination, Cvx::CPoint source, Cvx::CSize size,
                DWORD rasterOperation);
    /// The whole bitmap.
    void BitBlt(Ryk::CDC* target, Cvx::CPoint destination, DWORD rasterOperation);

    /// A memory DC with the bitmap selected, owned by the object until EndPaint. Null when a
    /// precondition fails.
    Ryk::CDC* BeginPaint();
    void EndPaint();

private:
    bool IsPainting() const noexcept { return m_paintingDC.m_hOutputDC != nullptr; }
    /// Checks that drawing onto another DC is allowed now.
    bool CanDraw() const;
    bool SourceFits(Cvx::CPoint source, Cvx::CSize size) const;

    Ryk::CDC m_paintingDC;
    HGDIOBJ m_hOldObject = nullptr;
};
