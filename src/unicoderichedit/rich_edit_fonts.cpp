// The font of the default character format, and sizing the control to it.
#include <corvexwin/ext/unicode_rich_edit.h>

#include "src/message_table.h"

#include <corvexwin/core/errors.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>

#include <cwchar>

using namespace Ryk;

namespace {

constexpr UINT CharFormatBytes = sizeof(CHARFORMATW);
static_assert(CharFormatBytes == 92);
constexpr LONG TwipsPerPoint = 20;
constexpr LONG HalfPointInTwips = TwipsPerPoint / 2;
constexpr LONG TwipsPerInch = 1440;
constexpr LONG HalfInchInTwips = TwipsPerInch / 2;
constexpr int TextWidthMargin = 20;
constexpr LONG BoldWeight = FW_BOLD;
constexpr DWORD AnyStyleEffect = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
static_assert(AnyStyleEffect == 0xF);
constexpr int FormatTop = 1;
constexpr int ClientEdgeSpace = 2;
constexpr UINT WithScrollBars = 1;

/// A device context of the window, wrapped for the time of one operation.
class [[nodiscard]] CControlDC : CNonCopyable {
public:
    explicit CControlDC(HWND window) : m_hWindow(window)
    {
        if (!m_dc.Attach(::GetDC(window)))
            YexThrowResourceException();
    }
    ~CControlDC() { ::ReleaseDC(m_hWindow, m_dc.Detach()); }

    CDC& Get() noexcept { return m_dc; }

private:
    HWND m_hWindow;
    CDC m_dc;
};

LONG RoundedDivide(LONG value, LONG divisor)
{
    return (value >= 0 ? value + divisor / 2 : value - divisor / 2) / divisor;
}

} // namespace

CHARFORMATW CUnicodeRichEdit::DefaultFormat() const
{
    CHARFORMATW format = {};
    format.cbSize = CharFormatBytes;
    Send(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    return format;
}

void CUnicodeRichEdit::SetDefaultFormat(CHARFORMATW& format)
{
    format.cbSize = CharFormatBytes;
    Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

void CUnicodeRichEdit::SetUnicodeFont(const Cvx::CUnicodeString& faceName)
{
    CHARFORMATW format = DefaultFormat();
    format.dwMask |= CFM_FACE;
    std::wmemset(format.szFaceName, 0, LF_FACESIZE);
    wcsncpy(format.szFaceName, faceName, LF_FACESIZE - 1);
    SetDefaultFormat(format);
}

Cvx::CUnicodeString CUnicodeRichEdit::GetUnicodeFont() const
{
    const CHARFORMATW format = DefaultFormat();
    return Cvx::CUnicodeString(format.szFaceName);
}

int CUnicodeRichEdit::GetFontSize() const
{
    const LONG height = DefaultFormat().yHeight;
    return height > 0 ? (height + HalfPointInTwips) / TwipsPerPoint
                      : (height - HalfPointInTwips) / TwipsPerPoint;
}

void CUnicodeRichEdit::SetFontSize(int points)
{
    CHARFORMATW format = {};
    format.dwMask = CFM_SIZE;
    format.yHeight = points * TwipsPerPoint;
    SetDefaultFormat(format);
}

DWORD CUnicodeRichEdit::GetFontEffects() const
{
    return DefaultFormat().dwEffects;
}

void CUnicodeRichEdit::SetFontEffects(DWORD mask, DWORD effects)
{
    CHARFORMATW format = {};
    format.dwMask = mask;
    format.dwEffects = effects;
    SetDefaultFormat(format);
}

void CUnicodeRichEdit::GetFont(CFont* font) const
{
    if (!YEX_EXPECT(font) || !HasWindow())
        return;
    CControlDC dc(m_hWnd);
    const CHARFORMATW format = DefaultFormat();
    LOGFONTW description = {};
    description.lfCharSet = format.bCharSet;
    description.lfPitchAndFamily = format.bPitchAndFamily;
    wcsncpy(description.lfFaceName, format.szFaceName, LF_FACESIZE - 1);
    if (format.dwMask & AnyStyleEffect) {
        if (format.dwEffects & CFE_BOLD)
            description.lfWeight = BoldWeight;
        description.lfItalic = (format.dwEffects & CFE_ITALIC) != 0;
        description.lfUnderline = (format.dwEffects & CFE_UNDERLINE) != 0;
        description.lfStrikeOut = (format.dwEffects & CFE_STRIKEOUT) != 0;
    }
    const LONG pixelsPerInch = GetDeviceCaps(dc.Get().m_hAttributeDC, LOGPIXELSY);
    description.lfHeight = -RoundedDivide(pixelsPerInch * format.yHeight, TwipsPerInch);
    const HFONT made = CreateFontIndirectW(&description);
    if (!made)
        YexThrowResourceException();
    font->DeleteObject();
    font->Attach(made);
}

int CUnicodeRichEdit::GetTextWidth(const wchar_t* text) const
{
    if (!HasWindow())
        return 0;
    CFont font;
    GetFont(&font);
    CControlDC dc(m_hWnd);
    const HGDIOBJ old = ::SelectObject(dc.Get().m_hOutputDC, font.m_hGdiHandle);
    SIZE extent = {};
    GetTextExtentPoint32W(dc.Get().m_hOutputDC, text, static_cast<int>(std::wcslen(text)), &extent);
    ::SelectObject(dc.Get().m_hOutputDC, old);
    return extent.cx + TextWidthMargin;
}

void CUnicodeRichEdit::ResizeToFitFont(BOOL allLines)
{
    if (!HasWindow())
        return;
    TEXTMETRICW metrics = {};
    {
        CFont font;
        GetFont(&font);
        CControlDC dc(m_hWnd);
        const HGDIOBJ old = ::SelectObject(dc.Get().m_hOutputDC, font.m_hGdiHandle);
        GetTextMetricsW(dc.Get().m_hOutputDC, &metrics);
        ::SelectObject(dc.Get().m_hOutputDC, old);
    }
    Cvx::CRect format;
    GetRect(&format);
    format.top = FormatTop;
    Cvx::CRect client;
    GetClientRect(&client);

    const DWORD style = GetStyle();
    const DWORD exStyle = GetExStyle();
    if (style & ES_MULTILINE) {
        const int lines = allLines ? GetLineCount() : 1;
        if (const LONG bottom = lines * metrics.tmHeight + 1; bottom >= format.bottom)
            format.bottom = bottom;
        if (const LONG bottom = format.bottom + ClientEdgeSpace; bottom >= client.bottom)
            client.bottom = bottom;
    } else {
        format.bottom = format.top + metrics.tmHeight;
        client.bottom = format.bottom + ClientEdgeSpace;
    }
    if ((style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE))
        OffsetRect(&format, GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    if (exStyle & WS_EX_STATICEDGE)
        OffsetRect(&format, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));

    CalcWindowRect(&client, WithScrollBars);
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOMOVE);
    SetRect(&format);
}

void CUnicodeRichEdit::SetFontFromRegistry()
{
    SetUnicodeFont(URE_FontNameForControls.Get());
    if (const int size = URE_ControlFontSize.Get(); size != URE_NoControlFontSize)
        SetFontSize(size);
}
