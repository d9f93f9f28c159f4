// A DC that draws a printer's page on the screen: the printer answers, the screen shows.
#pragma once

#include <corvexwin/framework/dc.h>

namespace Ryk {

/// The attribute DC is the printer's, which answers every question of metrics, mapping and text
/// layout; the output DC is a screen DC. Each change of the printer's state is mirrored onto the
/// screen, scaled by the ratio of the resolutions and a zoom, and text is laid out with the
/// printer's widths, so that the screen shows the page as it will print.
class YEX_API CPreviewDC : public CDC {
    YEX_EXPORTED_CLASS(CPreviewDC, CDC)

public:
    // An enumerator, so that it needs no storage in the library.
    /// Where the page's printable origin lies on the screen until the preview places it.
    enum : int { DefaultPageOffset = 8 };

    CPreviewDC() noexcept = default;
    /// Deletes the screen font.
    ~CPreviewDC() override;

    /// The zoom: screen size = printer size × resolution ratio × numerator / denominator.
    void SetScaleRatio(int numerator, int denominator);
    /// Where the page's printable origin lies on the screen.
    void SetTopLeftOffset(SIZE offset);
    /// Clips the screen DC to the printer's printable page.
    void ClipToPage();
    /// From printer device units to screen device units, without the offset.
    void PrinterDPtoScreenDP(POINT* point) const;

    void SetAttribDC(HDC handle) override;
    /// Saves the screen DC's state, which ReleaseOutputDC gives back.
    void SetOutputDC(HDC handle) override;
    void ReleaseOutputDC() override;
    /// The printer DC's level.
    int SaveDC() override;
    BOOL RestoreDC(int savedId) override;
    /// Stock fonts go to the printer DC only, and are mirrored.
    CGdiObject* SelectStockObject(int index) override;
    using CDC::SelectObject;
    /// Fonts go to the printer DC only, and are mirrored.
    CGdiObject* SelectObject(CGdiObject* object) override;
    /// The screen gets the printer's nearest colour.
    COLORREF SetBkColor(COLORREF colour) override;
    COLORREF SetTextColor(COLORREF colour) override;
    int SetMapMode(int mode) override;
    Cvx::CPoint SetViewportOrg(int x, int y) override;
    Cvx::CPoint OffsetViewportOrg(int dx, int dy) override;
    Cvx::CSize SetViewportExt(int cx, int cy) override;
    Cvx::CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    Cvx::CSize SetWindowExt(int cx, int cy) override;
    Cvx::CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;
    BOOL TextOut(int x, int y, const wchar_t* text, int count) override;
    /// Without widths of the caller's, the printer's widths place each character. FALSE when
    /// there is no memory for the layout.
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const wchar_t* text, UINT count,
                    const int* widths) override;
    Cvx::CSize TabbedTextOut(int x, int y, const wchar_t* text, int count, int tabCount,
                             const int* tabStops, int tabOrigin) override;
    /// On the screen alone, with the screen's widths.
    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format) override;
    /// Writes the text, which `data` points to, without graying it.
    BOOL GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y,
                    int width, int height) override;
    /// Only information escapes reach the printer; any other answers 0.
    int Escape(int escape, int inputSize, const char* input, void* output) override;

protected:
    void MirrorMappingMode(BOOL recompute);
    void MirrorViewportOrg();
    void MirrorFont();
    void MirrorAttributes();
    /// Lays the text out with the printer's widths: fills `outText` and `widths` and sets `count`
    /// to the characters written, moves `x` by the alignment, and returns the text's size.
    Cvx::CSize ComputeDeltas(int& x, const wchar_t* text, UINT& count, BOOL tabbed, UINT tabCount,
                             const int* tabStops, int tabOrigin, wchar_t* outText, int* widths,
                             int& rightFixup);

    int m_nScaleNum = 1;
    int m_nScaleDen = 1;
    int m_nSaveDCIndex = 0;
    /// NoScreenLevel when the screen DC was missing at the save.
    int m_nSaveDCDelta = 0;
    Cvx::CSize m_sizeTopLeft{DefaultPageOffset, DefaultPageOffset};
    /// The screen's copy of the printer font. Owned.
    HFONT m_hFont = nullptr;
    HFONT m_hPrinterFont = nullptr;
    Cvx::CSize m_sizeWinExt;
    Cvx::CSize m_sizeVpExt;

private:
    void FixRightAlignment(int rightFixup);
};

/// value × m1 × m2 / (d1 × d2), rounded, with 64-bit products that give up precision to fit.
/// A zero divisor gives INT_MAX, or INT_MIN for a negative product.
YEX_API int YexMulDivScaled(int m1, int value, int m2, int d1, int d2);

} // namespace Ryk
