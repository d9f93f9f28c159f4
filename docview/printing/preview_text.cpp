// Text on the preview DC, laid out character by character with the printer's widths.
#include <corvexwin/docview/preview_dc.h>

#include <algorithm>
#include <memory>
#include <new>

namespace Ryk {
namespace {

constexpr UINT HorizontalAlignment = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr wchar_t Tab = L'\t';

/// The buffers of one layout; null when there was no memory for them.
struct LayoutBuffers {
    explicit LayoutBuffers(UINT count)
        : text(new (std::nothrow) wchar_t[count]), widths(new (std::nothrow) int[count])
    {}

    explicit operator bool() const { return text && widths; }

    std::unique_ptr<wchar_t[]> text;
    std::unique_ptr<int[]> widths;
};

int CharWidth(HDC dc, wchar_t character, int fallback)
{
    int width = 0;
    return ::GetCharWidth32W(dc, character, character, &width) ? width : fallback;
}

int PrinterExtent(HDC printer, const wchar_t* text, int count)
{
    SIZE size{};
    ::GetTextExtentPoint32W(printer, text, count, &size);
    return size.cx;
}

/// The next tab position past x: the first stop beyond it, else the next multiple of the width.
int NextTab(int x, int origin, UINT tabCount, const int* tabStops, int tabWidth)
{
    const int relative = x - origin;
    if (tabCount > 1) {
        const int* const end = tabStops + tabCount;
        const int* const stop = std::find_if(tabStops, end, [&](int at) { return at > relative; });
        if (stop != end)
            return origin + *stop;
    }
    if (tabWidth == 0)
        return x;
    return origin + tabWidth * (relative / tabWidth + 1);
}

/// The width that tabs advance by: a single stop gives it, else the printer's tab.
int TabWidth(HDC printer, BOOL tabbed, UINT tabCount, const int* tabStops)
{
    if (!tabbed)
        return 0;
    // A single stop of 0 would divide by zero: it stands for a width of 1.
    if (tabCount == 1)
        return std::max(tabStops[0], 1);
    return LOWORD(::GetTabbedTextExtentW(printer, L"\t", 1, 0, nullptr));
}

/// The characters laid out so far, each with the printer's width; the room before the first one
/// is the leading.
struct CDeltaRun {
    wchar_t* text;
    int* widths;
    UINT written = 0;
    int leading = 0;
    int position = 0;

    /// Widens the last character, or the leading, so that the next one starts at `to`.
    void MoveTo(int to)
    {
        const int delta = to - position;
        if (written > 0)
            widths[written - 1] += delta;
        else
            leading += delta;
        position = to;
    }

    /// Appends a character in the printer's cell, with the screen glyph centred in it.
    void Add(wchar_t character, int onPrinter, int onScreen)
    {
        widths[written] = onPrinter;
        if (written > 0) {
            const int half = (onPrinter - onScreen) / 2;
            widths[written - 1] += half;
            widths[written] -= half;
        }
        text[written] = character;
        ++written;
        position += onPrinter;
    }
};

/// Moves the start by the leading as the alignment wants; right-aligned text is moved after it
/// is drawn, by the returned fix-up.
int PlaceLeading(UINT alignment, int leading, int& x)
{
    switch (alignment & HorizontalAlignment) {
    case TA_CENTER:
        x += leading / 2;
        return 0;
    case TA_RIGHT:
        return leading;
    default:
        x += leading;
        return 0;
    }
}

} // namespace

Cvx::CSize CPreviewDC::ComputeDeltas(int& x, const wchar_t* text, UINT& count, BOOL tabbed,
                                     UINT tabCount, const int* tabStops, int tabOrigin,
                                     wchar_t* outText, int* widths, int& rightFixup)
{
    TEXTMETRICW printer{};
    TEXTMETRICW screen{};
    ::GetTextMetricsW(m_hAttributeDC, &printer);
    ::GetTextMetricsW(m_hOutputDC, &screen);
    SIZE letter{};
    ::GetTextExtentPoint32W(m_hAttributeDC, L"A", 1, &letter);
    const UINT alignment = ::GetTextAlign(m_hAttributeDC);
    POINT current{};
    if (alignment & TA_UPDATECP) {
        ::GetCurrentPositionEx(m_hOutputDC, &current);
        x = current.x;
    }
    const int tabWidth = TabWidth(m_hAttributeDC, tabbed, tabCount, tabStops);

    CDeltaRun run{outText, widths};
    UINT segmentStart = 0;
    int segmentPosition = 0;
    for (UINT index = 0; index < count; ++index) {
        const wchar_t character = text[index];
        const bool isTab = tabbed && character == Tab;
        if (isTab || character == printer.tmBreakChar) {
            const int extent = PrinterExtent(m_hAttributeDC, text + segmentStart,
                                             static_cast<int>(index - segmentStart + 1));
            int position = extent + segmentPosition - printer.tmOverhang;
            if (isTab)
                position = NextTab(x + position, tabOrigin, tabCount, tabStops, tabWidth) - x;
            run.MoveTo(position);
            segmentStart = index + 1;
            segmentPosition = position;
            continue;
        }
        run.Add(character,
                CharWidth(m_hAttributeDC, character, printer.tmAveCharWidth) - printer.tmOverhang,
                CharWidth(m_hOutputDC, character, screen.tmAveCharWidth) - screen.tmOverhang);
    }
    count = run.written;

    rightFixup = PlaceLeading(alignment, run.leading, x);
    if (alignment & TA_UPDATECP)
        ::MoveToEx(m_hOutputDC, x, current.y, nullptr);
    return {run.position, letter.cy};
}

void CPreviewDC::FixRightAlignment(int rightFixup)
{
    if (rightFixup == 0 || !(::GetTextAlign(m_hAttributeDC) & TA_UPDATECP))
        return;
    POINT position{};
    ::GetCurrentPositionEx(m_hOutputDC, &position);
    MoveTo(position.x - rightFixup, position.y);
}

BOOL CPreviewDC::TextOut(int x, int y, const wchar_t* text, int count)
{
    return ExtTextOut(x, y, 0, nullptr, text, static_cast<UINT>(std::max(count, 0)), nullptr);
}

BOOL CPreviewDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const wchar_t* text,
                            UINT count, const int* widths)
{
    if (widths)
        return ::ExtTextOutW(m_hOutputDC, x, y, options, rect, text, count, widths);
    if (count == 0)
        return TRUE;
    const LayoutBuffers buffers(count);
    if (!buffers)
        return FALSE;
    int rightFixup = 0;
    ComputeDeltas(x, text, count, FALSE, 0, nullptr, 0, buffers.text.get(), buffers.widths.get(),
                  rightFixup);
    const BOOL drawn = ::ExtTextOutW(m_hOutputDC, x, y, options, rect, buffers.text.get(), count,
                                     buffers.widths.get());
    FixRightAlignment(rightFixup);
    return drawn;
}

Cvx::CSize CPreviewDC::TabbedTextOut(int x, int y, const wchar_t* text, int count, int tabCount,
                                     const int* tabStops, int tabOrigin)
{
    if (count < 1)
        return {0, 0};
    UINT length = static_cast<UINT>(count);
    const LayoutBuffers buffers(length);
    if (!buffers)
        return {0, 0};
    int rightFixup = 0;
    const UINT stops = tabStops ? static_cast<UINT>(std::max(tabCount, 0)) : 0;
    const Cvx::CSize size = ComputeDeltas(x, text, length, TRUE, stops, tabStops, tabOrigin,
                                          buffers.text.get(), buffers.widths.get(), rightFixup);
    ExtTextOut(x, y, 0, nullptr, buffers.text.get(), length, buffers.widths.get());
    FixRightAlignment(rightFixup);
    return size;
}

int CPreviewDC::DrawText(const wchar_t* text, int count, RECT* rect, UINT format)
{
    const int height = ::DrawTextW(m_hOutputDC, text, count, rect, format);
    POINT position{};
    ::GetCurrentPositionEx(m_hOutputDC, &position);
    ::MoveToEx(m_hAttributeDC, position.x, position.y, nullptr);
    return height;
}

BOOL CPreviewDC::GrayString(CBrush* /*brush*/, GRAYSTRINGPROC /*output*/, LPARAM data, int count,
                            int x, int y, int /*width*/, int /*height*/)
{
    const auto* text = reinterpret_cast<const wchar_t*>(data);
    return TextOut(x, y, text, count == 0 ? ::lstrlenW(text) : count);
}

} // namespace Ryk
