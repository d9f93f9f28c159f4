// The preview DC's handles and the mirroring of the printer's state onto the screen.
#include <corvexwin/docview/preview_dc.h>

#include <corvexwin/docview/metafile_dc.h>
#include <corvexwin/framework/sys_data.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace Ryk {
namespace {

/// The save delta while no screen DC was there to save.
constexpr int NoScreenLevel = 0x7FFF;
// GDI reads -1 as the most recently saved state, whatever its number.
constexpr int LastSavedState = -1;
/// Extents are doubled while they stay below this, for precision at the same ratio.
constexpr int ExtentLimit = 0x4000;
// Two factors with 31 significant bits between them have a product below 2 to the 31st.
constexpr int SignificantBitsLimit = 31;
/// Of each round of giving up precision, the last turn takes a bit of the value.
constexpr int TurnsPerRound = 3;
constexpr int ValueTurn = TurnsPerRound - 1;
// The high four bits of lfPitchAndFamily hold the font family, the low ones the pitch.
constexpr BYTE FamilyBits = 0xF0;

// The stock fonts have adjoining indices, with the default palette in their midst, which has to be
// left out.
bool IsStockFont(int index)
{
    return index >= OEM_FIXED_FONT && index <= DEFAULT_GUI_FONT && index != DEFAULT_PALETTE;
}

int SignificantBits(std::int64_t value)
{
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(std::llabs(value))));
}

bool InDoublingRange(LONG extent)
{
    return extent > -ExtentLimit && extent < ExtentLimit;
}

/// Doubles both extents of one axis while they fit, keeping their ratio.
void Refine(LONG& window, LONG& viewport)
{
    // Doubling zero would never leave the range, so a pair of zeros would loop for ever.
    if (window == 0 && viewport == 0)
        return;
    // The range is tested before each doubling, so results stay below 0x8000: 1000 and 600 end as
    // 32000 and 19200.
    while (InDoublingRange(window) && InDoublingRange(viewport)) {
        window *= 2;
        viewport *= 2;
    }
}

/// The character height of the metrics, as a negative font height gives it.
LONG CharacterHeight(const TEXTMETRICW& metrics)
{
    // A negative lfHeight asks for the character height, which leaves out the internal leading: a
    // height of 40 with a leading of 8 gives -32.
    return metrics.tmHeight < 0 ? metrics.tmHeight : metrics.tmInternalLeading - metrics.tmHeight;
}

/// A height in logical units as screen pixels.
int OnScreen(HDC screen, LONG height)
{
    SIZE viewport{};
    SIZE window{};
    ::GetViewportExtEx(screen, &viewport);
    ::GetWindowExtEx(screen, &window);
    // Absolute values, since an axis that points upwards has an extent of the opposite sign.
    return ::MulDiv(std::abs(height), std::abs(viewport.cy), std::abs(window.cy));
}

} // namespace

YEX_DEFINE_CLASS(CPreviewDC)

int YexMulDivScaled(int m1, int value, int m2, int d1, int d2)
{
    // Computes value * m1 * m2 / (d1 * d2). With 1000, 800, 96, 2000 and 600, the product is
    // 76,800,000 and the denominator 1,200,000, which gives 64. These factors take 17 and 10 bits,
    // so nothing is shifted.
    std::int64_t numerator = static_cast<std::int64_t>(m1) * m2;
    std::int64_t denominator = static_cast<std::int64_t>(d1) * d2;
    std::int64_t scaled = value;
    int bits = SignificantBits(numerator) + SignificantBits(scaled);
    if (denominator < 0) {
        denominator = -denominator;
        numerator = -numerator;
    }
    // Precision is given up in turns: the product twice, then the value.
    for (int turn = 0; bits > SignificantBitsLimit; ++turn) {
        if (turn % TurnsPerRound == ValueTurn)
            scaled >>= 1;
        else
            numerator >>= 1;
        denominator >>= 1;
        --bits;
    }
    const std::int64_t product = scaled * numerator;
    // The shifts can bring a small denominator down to zero, so the result saturates by sign
    // instead of dividing.
    if (denominator == 0)
        return product < 0 ? INT_MIN : INT_MAX;
    // Half the denominator is added so that a positive quotient rounds to the nearest: 7 / 2 gives
    // 4.
    return static_cast<int>((product + denominator / 2) / denominator);
}

// Only the screen font is owned here. The printer font belongs to whoever selected it.
CPreviewDC::~CPreviewDC()
{
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

// The ratio enters the viewport extents, so they are worked out anew, and the font after them, as
// its check measures through the new mapping.
void CPreviewDC::SetScaleRatio(int numerator, int denominator)
{
    m_nScaleNum = numerator;
    m_nScaleDen = denominator;
    if (m_hAttributeDC) {
        MirrorMappingMode(TRUE);
        MirrorFont();
    }
}

// The offset is in screen pixels and is added after scaling, so moving the page needs no new
// extents.
void CPreviewDC::SetTopLeftOffset(SIZE offset)
{
    m_sizeTopLeft = offset;
    MirrorViewportOrg();
}

// Clips to the printable area, scaled to the screen. The clip is set in plain pixels with the
// origin at the page's corner, so the mapping is replaced for the moment.
void CPreviewDC::ClipToPage()
{
    if (!m_hAttributeDC || !m_hOutputDC)
        return;
    POINT page{::GetDeviceCaps(m_hAttributeDC, HORZRES), ::GetDeviceCaps(m_hAttributeDC, VERTRES)};
    PrinterDPtoScreenDP(&page);
    ::SetMapMode(m_hOutputDC, MM_TEXT);
    ::SetWindowOrgEx(m_hOutputDC, 0, 0, nullptr);
    ::SetViewportOrgEx(m_hOutputDC, m_sizeTopLeft.cx, m_sizeTopLeft.cy, nullptr);
    // One pixel more on each side, for the rounding of the scaled page.
    ::IntersectClipRect(m_hOutputDC, -1, -1, page.x + 2, page.y + 2);
    // Puts the page's mapping back from the stored extents, which have not changed.
    MirrorMappingMode(FALSE);
}

// Goes from printer pixels to logical units by the printer's own extents, then to screen pixels by
// the mirrored ones. Origins are left out, so callers add the page's offset themselves.
void CPreviewDC::PrinterDPtoScreenDP(POINT* point) const
{
    SIZE viewport{};
    SIZE window{};
    ::GetViewportExtEx(m_hAttributeDC, &viewport);
    ::GetWindowExtEx(m_hAttributeDC, &window);
    point->x = YexMulDivScaled(window.cx, point->x, m_sizeVpExt.cx, viewport.cx, m_sizeWinExt.cx);
    point->y = YexMulDivScaled(window.cy, point->y, m_sizeVpExt.cy, viewport.cy, m_sizeWinExt.cy);
}

void CPreviewDC::SetAttribDC(HDC handle)
{
    CDC::SetAttribDC(handle);
    if (!handle)
        return;
    // The mapping comes before the font, because MirrorFont compares heights through the screen's
    // extents.
    MirrorMappingMode(TRUE);
    MirrorFont();
    MirrorAttributes();
}

void CPreviewDC::SetOutputDC(HDC handle)
{
    // Saved before anything is selected, so that ReleaseOutputDC can give the DC back as it came.
    m_nSaveDCIndex = ::SaveDC(handle);
    CDC::SetOutputDC(handle);
    if (!m_hAttributeDC)
        return;
    // The extents already follow the printer from SetAttribDC, so they are only applied to the new
    // screen DC.
    MirrorMappingMode(FALSE);
    if (m_hFont)
        ::SelectObject(m_hOutputDC, m_hFont);
    else
        MirrorFont();
    MirrorAttributes();
}

void CPreviewDC::ReleaseOutputDC()
{
    // Also takes the screen font out of the DC. The font itself is kept in m_hFont for the next
    // SetOutputDC.
    if (m_hOutputDC)
        ::RestoreDC(m_hOutputDC, m_nSaveDCIndex);
    CDC::ReleaseOutputDC();
}

// Returns the printer's level, the number that callers know. The screen may be at another depth,
// so the difference is kept: printer level 3 and screen level 5 give a delta of 2, and
// RestoreDC(3) then restores the screen's level 5.
int CPreviewDC::SaveDC()
{
    const int saved = ::SaveDC(m_hAttributeDC);
    if (!m_hOutputDC) {
        m_nSaveDCDelta = NoScreenLevel;
        return saved;
    }
    // The saved state must not hold the screen font, which a later mirroring may delete.
    ::SelectObject(m_hOutputDC, ::GetStockObject(SYSTEM_FONT));
    m_nSaveDCDelta = ::SaveDC(m_hOutputDC) - saved;
    if (m_hFont)
        ::SelectObject(m_hOutputDC, m_hFont);
    return saved;
}

BOOL CPreviewDC::RestoreDC(int savedId)
{
    if (!::RestoreDC(m_hAttributeDC, savedId))
        return FALSE;
    // The printer's font is the restored one now, whatever was selected since.
    m_hPrinterFont = static_cast<HFONT>(::GetCurrentObject(m_hAttributeDC, OBJ_FONT));
    if (m_nSaveDCDelta == NoScreenLevel)
        return TRUE;
    // A relative -1 fits both DCs as it is; only an absolute level needs the delta.
    const int screenLevel = savedId == LastSavedState ? LastSavedState : savedId + m_nSaveDCDelta;
    const BOOL restored = ::RestoreDC(m_hOutputDC, screenLevel);
    // The restored screen state holds the system font that SaveDC put there, so the printer's font
    // must be mirrored again.
    MirrorFont();
    return restored;
}

CGdiObject* CPreviewDC::SelectStockObject(int index)
{
    const HGDIOBJ object = ::GetStockObject(index);
    // Pens, brushes and the palette go to both DCs as they are. A font goes to the printer only,
    // and the screen gets a copy made to match it.
    if (!IsStockFont(index)) {
        if (m_hOutputDC)
            ::SelectObject(m_hOutputDC, object);
        return CGdiObject::FromHandle(::SelectObject(m_hAttributeDC, object));
    }
    const HGDIOBJ previous = ::SelectObject(m_hAttributeDC, object);
    // Selecting the same font again skips the costly making of a new screen font.
    if (object != m_hPrinterFont) {
        m_hPrinterFont = static_cast<HFONT>(object);
        MirrorFont();
    }
    return CGdiObject::FromHandle(previous);
}

// As with the stock fonts, the object returned is the one that the printer DC held before.
CGdiObject* CPreviewDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    const HGDIOBJ handle = object->GetSafeHandle();
    if (::GetObjectType(handle) != OBJ_FONT)
        return CDC::SelectObject(object);
    const HGDIOBJ previous = ::SelectObject(m_hAttributeDC, handle);
    if (handle != m_hPrinterFont) {
        m_hPrinterFont = static_cast<HFONT>(handle);
        MirrorFont();
    }
    return CGdiObject::FromHandle(previous);
}

COLORREF CPreviewDC::SetBkColor(COLORREF colour)
{
    // The screen shows the nearest colour that the printer can make, while the printer DC gets the
    // colour that was asked for.
    if (m_hOutputDC)
        ::SetBkColor(m_hOutputDC, ::GetNearestColor(m_hAttributeDC, colour));
    return ::SetBkColor(m_hAttributeDC, colour);
}

COLORREF CPreviewDC::SetTextColor(COLORREF colour)
{
    if (m_hOutputDC)
        ::SetTextColor(m_hOutputDC, ::GetNearestColor(m_hAttributeDC, colour));
    return ::SetTextColor(m_hAttributeDC, colour);
}

// The printer DC is changed first and then read back, so the screen follows what GDI really set.
// The extent setters below work in the same way.
int CPreviewDC::SetMapMode(int mode)
{
    const int previous = ::SetMapMode(m_hAttributeDC, mode);
    MirrorMappingMode(TRUE);
    return previous;
}

Cvx::CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    POINT previous{};
    ::SetViewportOrgEx(m_hAttributeDC, x, y, &previous);
    // Moving the origin leaves the extents alone, so mirroring the origin is enough.
    MirrorViewportOrg();
    return previous;
}

Cvx::CPoint CPreviewDC::OffsetViewportOrg(int dx, int dy)
{
    POINT previous{};
    ::OffsetViewportOrgEx(m_hAttributeDC, dx, dy, &previous);
    MirrorViewportOrg();
    return previous;
}

Cvx::CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    SIZE previous{};
    ::SetViewportExtEx(m_hAttributeDC, cx, cy, &previous);
    MirrorMappingMode(TRUE);
    return previous;
}

Cvx::CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE previous{};
    ::ScaleViewportExtEx(m_hAttributeDC, xNum, xDenom, yNum, yDenom, &previous);
    MirrorMappingMode(TRUE);
    return previous;
}

Cvx::CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    SIZE previous{};
    ::SetWindowExtEx(m_hAttributeDC, cx, cy, &previous);
    MirrorMappingMode(TRUE);
    return previous;
}

Cvx::CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE previous{};
    ::ScaleWindowExtEx(m_hAttributeDC, xNum, xDenom, yNum, yDenom, &previous);
    MirrorMappingMode(TRUE);
    return previous;
}

// Escapes that do more than ask for information are answered with 0, GDI's reply for one that is
// not supported, and do not reach the printer.
int CPreviewDC::Escape(int escape, int inputSize, const char* input, void* output)
{
    if (!YexIsInformationEscape(escape))
        return 0;
    return ::Escape(m_hAttributeDC, escape, inputSize, input, output);
}

// With recompute the extents are read from the printer and scaled; without it the stored ones are
// applied to the screen again. Without a screen DC they are still stored, ready for SetOutputDC.
void CPreviewDC::MirrorMappingMode(BOOL recompute)
{
    if (recompute && m_hAttributeDC) {
        ::GetViewportExtEx(m_hAttributeDC, &m_sizeVpExt);
        ::GetWindowExtEx(m_hAttributeDC, &m_sizeWinExt);
        // Scaling 1:1 extents directly would lose them: at half size, from 600 to 96 pixels per
        // inch, 1 * 96 / 1200 rounds to 0. Refined to 16384, the viewport becomes 1311, and an
        // inch of 600 units shows as 48 pixels.
        Refine(m_sizeWinExt.cx, m_sizeVpExt.cx);
        Refine(m_sizeWinExt.cy, m_sizeVpExt.cy);
        m_sizeVpExt.cx =
            YexMulDivScaled(m_nScaleNum, m_sizeVpExt.cx, YexSystemData.m_nPixelsPerInchX,
                            m_nScaleDen, ::GetDeviceCaps(m_hAttributeDC, LOGPIXELSX));
        m_sizeVpExt.cy =
            YexMulDivScaled(m_nScaleNum, m_sizeVpExt.cy, YexSystemData.m_nPixelsPerInchY,
                            m_nScaleDen, ::GetDeviceCaps(m_hAttributeDC, LOGPIXELSY));
    }
    if (!m_hOutputDC)
        return;
    ::SetMapMode(m_hOutputDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hOutputDC, m_sizeWinExt.cx, m_sizeWinExt.cy, nullptr);
    ::SetViewportExtEx(m_hOutputDC, m_sizeVpExt.cx, m_sizeVpExt.cy, nullptr);
    // Comes last, since the origin is converted with the new extents.
    MirrorViewportOrg();
}

void CPreviewDC::MirrorViewportOrg()
{
    if (!m_hAttributeDC || !m_hOutputDC)
        return;
    POINT origin{};
    ::GetViewportOrgEx(m_hAttributeDC, &origin);
    PrinterDPtoScreenDP(&origin);
    ::SetViewportOrgEx(m_hOutputDC, origin.x + m_sizeTopLeft.cx, origin.y + m_sizeTopLeft.cy,
                       nullptr);
    // The window origin is in logical units, which both DCs share, so it is copied unscaled.
    POINT window{};
    ::GetWindowOrgEx(m_hAttributeDC, &window);
    ::SetWindowOrgEx(m_hOutputDC, window.x, window.y, nullptr);
}

void CPreviewDC::MirrorFont()
{
    if (!m_hAttributeDC)
        return;
    // SelectStockObject sets m_hPrinterFont and calls back here, so the second call goes past this
    // test.
    if (!m_hPrinterFont) {
        // Selecting it mirrors it.
        SelectStockObject(DEVICE_DEFAULT_FONT);
        return;
    }
    if (!m_hOutputDC)
        return;
    LOGFONTW font{};
    ::GetObjectW(m_hPrinterFont, sizeof(font), &font);
    ::GetTextFaceW(m_hAttributeDC, LF_FACESIZE, font.lfFaceName);
    TEXTMETRICW printer{};
    ::GetTextMetricsW(m_hAttributeDC, &printer);
    // The size and style come from the metrics of the font that the printer really uses, not from
    // what was asked for. They are logical units, which the screen's mapping scales down.
    font.lfHeight = CharacterHeight(printer);
    font.lfWidth = printer.tmAveCharWidth;
    font.lfWeight = printer.tmWeight;
    font.lfItalic = printer.tmItalic;
    font.lfUnderline = printer.tmUnderlined;
    font.lfStrikeOut = printer.tmStruckOut;
    font.lfCharSet = printer.tmCharSet;
    font.lfPitchAndFamily = printer.tmPitchAndFamily;
    HFONT screenFont = ::CreateFontIndirectW(&font);
    ::SelectObject(m_hOutputDC, screenFont);

    TEXTMETRICW screen{};
    ::GetTextMetricsW(m_hOutputDC, &screen);
    const LONG produced =
        screen.tmHeight < 0 ? screen.tmHeight : screen.tmHeight - screen.tmInternalLeading;
    // A screen that can only render the face larger gets a face-less font of the same family.
    if (OnScreen(m_hOutputDC, font.lfHeight) < OnScreen(m_hOutputDC, produced)) {
        font.lfFaceName[0] = L'\0';
        // Read before the field is overwritten. Only the decorative family is kept; the pitch and
        // the other families are dropped to leave the font mapper free.
        const bool decorative = (font.lfPitchAndFamily & FamilyBits) == FF_DECORATIVE;
        font.lfPitchAndFamily = decorative ? FF_DECORATIVE : 0;
        const HFONT fallback = ::CreateFontIndirectW(&font);
        ::SelectObject(m_hOutputDC, fallback);
        ::DeleteObject(screenFont);
        screenFont = fallback;
    }
    // The old font is deleted only now, when the new one has taken its place in the screen DC.
    if (m_hFont)
        ::DeleteObject(m_hFont);
    m_hFont = screenFont;
}

void CPreviewDC::MirrorAttributes()
{
    if (!m_hAttributeDC || !m_hOutputDC)
        return;
    ::SelectObject(m_hOutputDC, ::GetStockObject(BLACK_PEN));
    ::SelectObject(m_hOutputDC, ::GetStockObject(BLACK_BRUSH));
    ::SetROP2(m_hOutputDC, ::GetROP2(m_hAttributeDC));
    ::SetBkMode(m_hOutputDC, ::GetBkMode(m_hAttributeDC));
    ::SetTextAlign(m_hOutputDC, ::GetTextAlign(m_hAttributeDC));
    ::SetPolyFillMode(m_hOutputDC, ::GetPolyFillMode(m_hAttributeDC));
    ::SetStretchBltMode(m_hOutputDC, ::GetStretchBltMode(m_hAttributeDC));
    // These are the class's own setters, so both DCs are set, and the printer's colours also
    // become the nearest ones it can make.
    SetTextColor(::GetNearestColor(m_hAttributeDC, ::GetTextColor(m_hAttributeDC)));
    SetBkColor(::GetNearestColor(m_hAttributeDC, ::GetBkColor(m_hAttributeDC)));
}

} // namespace Ryk
