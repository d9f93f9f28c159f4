// Mini frames on systems that draw no small captions: the frame draws its own border, caption
// and close box, measures them, and tracks presses on the close box.

#include "mini_frame_caption.h"

#include <corvexwin/core/exception.h>
#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/docview/mini_frame.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/drawing.h>

#include <algorithm>
#include <array>

namespace Ryk {
namespace {

constexpr DWORD ThickStyles = WS_THICKFRAME | MINIFRAME_THICKFRAME | MINIFRAME_4THICKFRAME;
/// The palette-window style, whose frame a small caption has.
constexpr DWORD PaletteWindow = WS_EX_PALETTEWINDOW;
constexpr LONG NormalWeight = FW_NORMAL;
/// Left of this distance from the close box's right edge, a press is on the box.
constexpr int CloseBoxMargin = 2;
constexpr UINT CenteredText = TA_CENTER | TA_TOP;

/// The process's caption picture and font, freed when the process ends.
class CCaptionResources {
public:
    CCaptionResources() = default;
    CCaptionResources(const CCaptionResources&) = delete;
    CCaptionResources& operator=(const CCaptionResources&) = delete;
    ~CCaptionResources()
    {
        DeleteObject(m_hCloseBox);
        DeleteObject(m_hFont);
    }

    HBITMAP m_hCloseBox = nullptr;
    SIZE m_closeBoxSize = {};
    HFONT m_hFont = nullptr;
};

CCaptionResources captionResources;

HFONT MakeCaptionFont(int closeBoxHeight)
{
    LOGFONTW font{};
    font.lfHeight = 1 - closeBoxHeight;
    font.lfWeight = NormalWeight;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, GetSystemMetrics(SM_DBCSENABLED) ? L"Terminal" : L"Small Fonts",
              LF_FACESIZE);
    if (!YexLoadLogFontFromString(YEX_STR_MINI_FRAME_FONT, &font))
        font.lfPitchAndFamily = FF_SWISS;
    HFONT made = CreateFontIndirectW(&font);
    if (!made)
        return nullptr;

    // A font taller than the caption would spill out of it.
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, made);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    if (metrics.tmHeight - metrics.tmInternalLeading > closeBoxHeight) {
        DeleteObject(made);
        return nullptr;
    }
    return made;
}

/// The widths of the frame's borders, and of the thin line inside them.
struct CBorders {
    int cx;
    int cy;
    int cxThin;
    int cyThin;
};

CBorders BordersOf(DWORD style)
{
    const bool thick = style & ThickStyles;
    return {GetSystemMetrics(thick ? SM_CXFRAME : SM_CXBORDER),
            GetSystemMetrics(thick ? SM_CYFRAME : SM_CYBORDER), GetSystemMetrics(SM_CXBORDER),
            GetSystemMetrics(SM_CYBORDER)};
}

bool HasCaption(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION;
}

/// The lengths of the corner zones along the top and bottom, and along the sides.
SIZE CornerZone(const CBorders& borders)
{
    const SIZE box = MiniFrameCaption::CloseBoxSize();
    return {box.cx + borders.cx - 3 * borders.cxThin, box.cy + borders.cy - 2 * borders.cyThin};
}

/// Which of the three parts along an edge the position is in: 0 near the start, 2 near the end.
int ZoneAlong(LONG position, LONG start, LONG end, LONG zone)
{
    if (position < start + zone)
        return 0;
    return position >= end - zone ? 2 : 1;
}

void FillSolid(HDC dc, const RECT& rect, int colour)
{
    FillRect(dc, &rect, GetSysColorBrush(colour));
}

} // namespace

namespace MiniFrameCaption {

HBITMAP CloseBox()
{
    return captionResources.m_hCloseBox;
}

SIZE CloseBoxSize()
{
    return captionResources.m_closeBoxSize;
}

HFONT Font()
{
    return captionResources.m_hFont;
}

} // namespace MiniFrameCaption

void CMiniFrameWnd::Initialize()
{
    const CGlobalLockScope lock(GlobalLockId::MiniFrame);
    if (captionResources.m_hCloseBox)
        return;
    const wchar_t* name = MAKEINTRESOURCEW(YEX_BMP_MINI_FRAME_CLOSE);
    HINSTANCE module = YexFindResourceHandle(name, RT_BITMAP);
    HBITMAP closeBox = module ? LoadBitmapW(module, name) : nullptr;
    if (!closeBox)
        YexThrowResourceException();
    BITMAP picture{};
    GetObjectW(closeBox, sizeof(picture), &picture);
    captionResources.m_closeBoxSize = {picture.bmWidth, picture.bmHeight};
    captionResources.m_hFont = MakeCaptionFont(picture.bmHeight);
    captionResources.m_hCloseBox = closeBox;
}

void CMiniFrameWnd::CalcBorders(RECT* rect, DWORD style, DWORD /*exStyle*/)
{
    if (HasSystemSmallCaptions()) {
        AdjustWindowRectEx(rect, style, FALSE, PaletteWindow);
        return;
    }
    Initialize();
    const CBorders borders = BordersOf(style);
    InflateRect(rect, borders.cx, borders.cy);
    if (HasCaption(style))
        rect->top -= MiniFrameCaption::CloseBoxSize().cy;
}

void CMiniFrameWnd::CalcWindowRect(RECT* rect, UINT adjustType)
{
    if (HasSystemSmallCaptions()) {
        CFrameWnd::CalcWindowRect(rect, adjustType);
        return;
    }
    CalcBorders(rect, GetStyle());
}

void CMiniFrameWnd::OnNcCalcSize(BOOL /*validRects*/, NCCALCSIZE_PARAMS* sizes)
{
    if (HasSystemSmallCaptions()) {
        Default();
        return;
    }
    const DWORD style = GetStyle();
    const CBorders borders = BordersOf(style);
    RECT& client = sizes->rgrc[0];
    InflateRect(&client, -borders.cx, -borders.cy);
    if (HasCaption(style))
        client.top += MiniFrameCaption::CloseBoxSize().cy;
}

LRESULT CMiniFrameWnd::HitTestOwnFrame(Cvx::CPoint point)
{
    Cvx::CRect window;
    GetWindowRect(&window);
    if (!window.Contains(point))
        return HTNOWHERE;
    const DWORD style = GetStyle();
    const CBorders borders = BordersOf(style);
    Cvx::CRect inner = window;
    inner.DeflateRect(borders.cx, borders.cy);
    Cvx::CRect client = inner;
    if (HasCaption(style))
        client.top += MiniFrameCaption::CloseBoxSize().cy;
    if (client.Contains(point))
        return HTCLIENT;

    if (!inner.Contains(point)) {
        if (style & MINIFRAME_MOVEFRAME)
            return HTCAPTION;
        if (!(style & ThickStyles))
            return HTBORDER;
        const bool edgesOnly = style & MINIFRAME_4THICKFRAME;
        const SIZE zone = CornerZone(borders);
        const int across = edgesOnly ? 1 : ZoneAlong(point.x, window.left, window.right, zone.cx);
        const int down = edgesOnly ? 1 : ZoneAlong(point.y, window.top, window.bottom, zone.cy);
        if (point.y < inner.top)
            return std::array{HTTOPLEFT, HTTOP, HTTOPRIGHT}[across];
        if (point.y >= inner.bottom)
            return std::array{HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}[across];
        if (point.x < inner.left)
            return std::array{HTTOPLEFT, HTLEFT, HTBOTTOMLEFT}[down];
        return std::array{HTTOPRIGHT, HTRIGHT, HTBOTTOMRIGHT}[down];
    }

    const SIZE box = MiniFrameCaption::CloseBoxSize();
    if (point.y < inner.top + box.cy + borders.cyThin) {
        if ((style & WS_SYSMENU) && point.x < inner.left + box.cx - CloseBoxMargin)
            return HTSYSMENU;
        return HTCAPTION;
    }
    return HTERROR;
}

void CMiniFrameWnd::OnNcLButtonDown(UINT hitTest, Cvx::CPoint /*point*/)
{
    if (HasSystemSmallCaptions() || hitTest != HTSYSMENU) {
        Default();
        return;
    }
    m_bSysTracking = TRUE;
    m_bInSys = TRUE;
    ::SetCapture(m_hWnd);
    InvertSysMenu();
}

void CMiniFrameWnd::OnMouseMove(UINT /*keys*/, Cvx::CPoint point)
{
    if (!m_bSysTracking) {
        Default();
        return;
    }
    if (GetCapture() != m_hWnd) {
        m_bSysTracking = FALSE;
        SendMessage(WM_NCPAINT);
        return;
    }
    ClientToScreen(&point);
    const BOOL onBox = HitTestOwnFrame(point) == HTSYSMENU;
    if (onBox != m_bInSys) {
        m_bInSys = onBox;
        InvertSysMenu();
    }
}

void CMiniFrameWnd::OnLButtonUp(UINT /*keys*/, Cvx::CPoint point)
{
    if (!m_bSysTracking) {
        Default();
        return;
    }
    ReleaseCapture();
    m_bSysTracking = FALSE;
    ClientToScreen(&point);
    if (HitTestOwnFrame(point) == HTSYSMENU) {
        InvertSysMenu();
        SendMessage(WM_CLOSE);
    }
}

void CMiniFrameWnd::InvertSysMenu()
{
    const CBorders borders = BordersOf(GetStyle());
    const SIZE box = MiniFrameCaption::CloseBoxSize();
    Cvx::CRect rect(borders.cxThin, borders.cyThin, box.cx - borders.cxThin, box.cy);
    if (GetStyle() & ThickStyles)
        rect.Offset(borders.cx - borders.cxThin, borders.cy - borders.cyThin);
    CWindowDC dc(this);
    InvertRect(dc.GetSafeHdc(), &rect);
}

void CMiniFrameWnd::OnNcPaint()
{
    if (HasSystemSmallCaptions()) {
        Default();
        return;
    }
    CWindowDC dc(this);
    Cvx::CRect window;
    GetWindowRect(&window);
    window.Offset(-window.left, -window.top);
    PaintBorders(dc.GetSafeHdc(), window);
    if (HasCaption(GetStyle()))
        PaintCaption(dc.GetSafeHdc(), window);
}

void CMiniFrameWnd::PaintBorders(HDC dc, const RECT& window)
{
    FrameRect(dc, &window, GetSysColorBrush(COLOR_WINDOWFRAME));
    const DWORD style = GetStyle();
    if (!(style & ThickStyles))
        return;
    const CBorders borders = BordersOf(style);
    const int border = m_bActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER;
    const RECT outer = {window.left + borders.cxThin, window.top + borders.cyThin,
                        window.right - borders.cxThin, window.bottom - borders.cyThin};
    FillSolid(dc, {outer.left, outer.top, outer.right, window.top + borders.cy}, border);
    FillSolid(dc, {outer.left, window.bottom - borders.cy, outer.right, outer.bottom}, border);
    FillSolid(dc, {outer.left, outer.top, window.left + borders.cx, outer.bottom}, border);
    FillSolid(dc, {window.right - borders.cx, outer.top, outer.right, outer.bottom}, border);
    if (style & MINIFRAME_4THICKFRAME)
        return;

    // Ticks across the border mark where the corner zones end.
    const SIZE zone = CornerZone(borders);
    const LONG left = window.left + zone.cx;
    const LONG right = window.right - zone.cx - 1;
    const LONG top = window.top + zone.cy;
    const LONG bottom = window.bottom - zone.cy - 1;
    const RECT ticks[] = {
        {left, window.top, left + 1, window.top + borders.cy},
        {right, window.top, right + 1, window.top + borders.cy},
        {left, window.bottom - borders.cy, left + 1, window.bottom},
        {right, window.bottom - borders.cy, right + 1, window.bottom},
        {window.left, top, window.left + borders.cx, top + 1},
        {window.left, bottom, window.left + borders.cx, bottom + 1},
        {window.right - borders.cx, top, window.right, top + 1},
        {window.right - borders.cx, bottom, window.right, bottom + 1},
    };
    for (const RECT& tick : ticks)
        FillSolid(dc, tick, COLOR_WINDOWFRAME);
}

void CMiniFrameWnd::PaintCaption(HDC dc, const RECT& window)
{
    const DWORD style = GetStyle();
    const CBorders borders = BordersOf(style);
    const SIZE box = MiniFrameCaption::CloseBoxSize();
    const RECT strip = {
        window.left + borders.cx - borders.cxThin, window.top + borders.cy - borders.cyThin,
        window.right - borders.cx + borders.cxThin, window.top + borders.cy + box.cy};
    FrameRect(dc, &strip, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT inside = strip;
    InflateRect(&inside, -borders.cxThin, -borders.cyThin);
    FillSolid(dc, inside, m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);

    const bool closeBox = style & WS_SYSMENU;
    if (HFONT font = MiniFrameCaption::Font()) {
        CString text;
        GetWindowText(text);
        HGDIOBJ previousFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(m_bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
        const int y = inside.top + (inside.bottom - inside.top - extent.cy) / 2;
        const int width = inside.right - inside.left;
        if (extent.cx <= width) {
            const UINT previousAlign = SetTextAlign(dc, CenteredText);
            ExtTextOutW(dc, inside.left + width / 2, y, ETO_CLIPPED, &inside, text,
                        static_cast<UINT>(text.GetLength()), nullptr);
            SetTextAlign(dc, previousAlign);
        } else {
            const int x = closeBox ? strip.left + box.cx : inside.left;
            ExtTextOutW(dc, x, y, ETO_CLIPPED, &inside, text, static_cast<UINT>(text.GetLength()),
                        nullptr);
        }
        SelectObject(dc, previousFont);
    }
    if (closeBox) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(memory, MiniFrameCaption::CloseBox());
        BitBlt(dc, strip.left, strip.top, box.cx, box.cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
}

} // namespace Ryk
