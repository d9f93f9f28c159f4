// The colour page's swatches: owner-drawn buttons that show one palette colour each.
#include <corvexwin/olectl/stock_pages.h>

#include "color_palette.h"

namespace Ryk {

YEX_DEFINE_CLASS(CColorButton)

namespace {

/// The margin that the border leaves around the swatch.
constexpr int SwatchInset = 2;
/// The sunken frames of the current swatch, one pixel each.
constexpr int CurrentFrames = 2;

// Draws a one-pixel frame and shrinks the caller's rectangle by one on each side, so repeated
// calls nest. The highlight is drawn last and takes the bottom-left and top-right corners.
void FrameSunken(HDC dc, RECT& area)
{
    const HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    const HBRUSH highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    RECT edge = area;
    edge.bottom = edge.top + 1;
    FillRect(dc, &edge, shadow);
    edge = area;
    edge.right = edge.left + 1;
    FillRect(dc, &edge, shadow);
    edge = area;
    edge.top = edge.bottom - 1;
    FillRect(dc, &edge, highlight);
    edge = area;
    edge.left = edge.right - 1;
    FillRect(dc, &edge, highlight);
    InflateRect(&area, -1, -1);
}

} // namespace

void CColorButton::SetCurrent(BOOL current)
{
    // The negations compare truth values, so 1 and 5 count as the same state and cause no repaint.
    if (!m_bCurrent == !current)
        return;
    m_bCurrent = current ? TRUE : FALSE;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CColorButton::DrawItem(DRAWITEMSTRUCT* item)
{
    const HDC dc = item->hDC;
    const HPALETTE previous = ColorPalette::SelectInto(dc);
    const BOOL focused = (item->itemState & ODS_FOCUS) != 0;
    if (item->itemAction & ODA_DRAWENTIRE) {
        DrawSwatch(dc, item->rcItem);
        DrawBorder(dc, item->rcItem, focused);
    } else if (item->itemAction & ODA_FOCUS) {
        DrawBorder(dc, item->rcItem, focused);
    }
    if (previous)
        SelectPalette(dc, previous, FALSE);
}

void CColorButton::DrawSwatch(HDC dc, RECT area) const
{
    // A plain swatch loses 2 pixels on each side; the current one loses 2 more to its frames.
    InflateRect(&area, -SwatchInset, -SwatchInset);
    if (m_bCurrent)
        for (int frame = 0; frame < CurrentFrames; ++frame)
            FrameSunken(dc, area);
    // PALETTEINDEX names an entry of the palette selected into the device context, so m_color is
    // an index and DrawItem must call SelectInto first.
    const HBRUSH swatch = CreateSolidBrush(PALETTEINDEX(m_color));
    FillRect(dc, &area, swatch);
    DeleteObject(swatch);
}

void CColorButton::DrawBorder(HDC dc, const RECT& area, BOOL focused) const
{
    // The two rings fill the 2-pixel margin left by DrawSwatch. Without focus the inner one takes
    // the button face colour, which wipes out an earlier focus ring.
    RECT ring = area;
    FrameRect(dc, &ring, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&ring, -1, -1);
    FrameRect(dc, &ring, GetSysColorBrush(focused ? COLOR_WINDOWFRAME : COLOR_BTNFACE));
}

} // namespace Ryk
