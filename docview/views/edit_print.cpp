// Printing an edit view: its own page layout with word wrap, and laying out pages ahead.
#include <corvexwin/docview/edit_view.h>

#include <corvexwin/core/scopes.h>
#include <corvexwin/docview/print_job_info.h>
#include <corvexwin/docview/printing.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>

#include <algorithm>
#include <cwctype>

namespace Ryk {
namespace {

/// m_nTabStops is in dialog units, of which a character is four; a tab of 32 is eight.
constexpr int TabStopUnit = 32;
constexpr wchar_t Tab = L'\t';

/// How the printer's font sets the text: the line pitch, the tab stop and the widths of the
/// characters that have one of their own.
struct CPrinterText {
    int lineHeight;
    int tabWidth;
    int widths[LatinCharacters];
};

/// `tabStops` in dialog units, as m_nTabStops.
CPrinterText MeasurePrinterText(HDC printer, int tabStops)
{
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(printer, &metrics);
    CPrinterText printed{};
    printed.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    const DWORD tabExtent = ::GetTabbedTextExtentW(printer, &Tab, 1, 0, nullptr);
    printed.tabWidth = static_cast<short>(LOWORD(tabExtent)) * tabStops / TabStopUnit;
    ::GetCharWidthW(printer, 0, LatinCharacters - 1, printed.widths);
    return printed;
}

bool IsSystemFont(HFONT font)
{
    LOGFONTW given{};
    LOGFONTW system{};
    ::GetObjectW(font, sizeof(given), &given);
    ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(system), &system);
    return ::lstrcmpiW(given.lfFaceName, system.lfFaceName) == 0;
}

/// The width of a piece of text on the printer, with the one tab stop.
int TabbedWidth(HDC dc, const wchar_t* text, UINT count, int tabWidth)
{
    const DWORD extent = ::GetTabbedTextExtentW(dc, text, static_cast<int>(count), 1, &tabWidth);
    return LOWORD(extent);
}

/// Where the paragraph that starts at the index ends: at its carriage return or the text's end.
UINT ParagraphEnd(const wchar_t* text, UINT index, UINT length)
{
    while (index < length && text[index] != L'\r')
        ++index;
    return index;
}

/// Where a wrapped line of the paragraph ends, given where its width ends: after the last word
/// that fits, or where the width ends for a word longer than the line, and never before the
/// line's first character, however narrow the page.
UINT WrapPoint(const wchar_t* text, UINT index, UINT clipped, UINT paragraphEnd)
{
    UINT breakAt = clipped;
    if (clipped < paragraphEnd) {
        for (UINT space = clipped; space > index; --space) {
            if (std::iswspace(text[space])) {
                breakAt = space;
                break;
            }
        }
    }
    return std::max(breakAt, index + 1);
}

UINT SkipSpaces(const wchar_t* text, UINT index, UINT end)
{
    while (index < end && std::iswspace(text[index]))
        ++index;
    return index;
}

/// Steps over the break after a paragraph; a soft line break ends in two carriage returns and
/// a line feed.
UINT SkipLineBreak(const wchar_t* text, UINT index, UINT length)
{
    while (index < length && text[index] == L'\r')
        ++index;
    if (index < length && text[index] == L'\n')
        ++index;
    return index;
}

} // namespace

BOOL CEditView::OnPreparePrinting(CPrintJobInfo* job)
{
    return DoPreparePrinting(job);
}

void CEditView::OnBeginPrinting(CDC* dc, CPrintJobInfo* /*job*/)
{
    m_aPageStart.Add(0);
    if (m_hPrinterFont)
        return;
    auto* screen = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // The printer's own font stands in for the system font.
    if (!screen || IsSystemFont(screen))
        return;
    LOGFONTW font{};
    ::GetObjectW(screen, sizeof(font), &font);
    font.lfHeight = ::MulDiv(font.lfHeight, ::GetDeviceCaps(dc->m_hAttributeDC, LOGPIXELSY),
                             YexSystemData.m_nPixelsPerInchY);
    font.lfWidth = ::MulDiv(font.lfWidth, ::GetDeviceCaps(dc->m_hAttributeDC, LOGPIXELSX),
                            YexSystemData.m_nPixelsPerInchX);
    m_hMirrorFont = ::CreateFontIndirectW(&font);
    m_hPrinterFont = m_hMirrorFont;
}

void CEditView::OnPrepareDC(CDC* dc, CPrintJobInfo* job)
{
    if (!job)
        return;
    // The base rule would end after the first page: this view finds its own end.
    if (static_cast<UINT>(m_aPageStart.GetSize()) < job->m_nCurPage && !PaginateTo(dc, job))
        job->m_bContinuePrinting = FALSE;
}

BOOL CEditView::PaginateTo(CDC* dc, CPrintJobInfo* job)
{
    const UINT wanted = job->m_nCurPage;
    const Cvx::CRect savedRect = job->m_rectDraw;
    const int savedDC = dc->SaveDC();
    // Laid out, not drawn.
    dc->IntersectClipRect(0, 0, 0, 0);
    for (auto page = static_cast<UINT>(m_aPageStart.GetSize()); page < wanted; ++page) {
        const INT_PTR pagesBefore = m_aPageStart.GetSize();
        job->m_nCurPage = page;
        OnPrepareDC(dc, job);
        Cvx::CRect area(0, 0, ::GetDeviceCaps(dc->m_hAttributeDC, HORZRES),
                        ::GetDeviceCaps(dc->m_hAttributeDC, VERTRES));
        ::DPtoLP(dc->m_hAttributeDC, reinterpret_cast<POINT*>(&area), 2);
        job->m_rectDraw = area;
        OnPrint(dc, job);
        if (m_aPageStart.GetSize() == pagesBefore)
            break;
    }
    dc->RestoreDC(savedDC);
    job->m_rectDraw = savedRect;
    job->m_nCurPage = wanted;
    return static_cast<UINT>(m_aPageStart.GetSize()) >= wanted;
}

void CEditView::OnPrint(CDC* dc, CPrintJobInfo* job)
{
    const UINT page = job->m_nCurPage;
    if (page == 0 || page > static_cast<UINT>(m_aPageStart.GetSize()))
        return;
    CGdiObject* oldFont = nullptr;
    if (m_hPrinterFont)
        oldFont = dc->SelectObject(CGdiObject::FromHandle(m_hPrinterFont));
    dc->SetBkMode(TRANSPARENT);
    const UINT length = GetBufferLength();
    RECT area = job->m_rectDraw;
    const UINT next =
        PrintInsideRect(dc, area, m_aPageStart.GetAt(static_cast<int>(page - 1)), length);
    if (oldFont)
        dc->SelectObject(oldFont);
    if (page == static_cast<UINT>(m_aPageStart.GetSize()) && next < length)
        m_aPageStart.Add(next);
}

void CEditView::OnEndPrinting(CDC* /*dc*/, CPrintJobInfo* /*job*/)
{
    m_aPageStart.RemoveAll();
    if (m_hMirrorFont && m_hMirrorFont == m_hPrinterFont)
        ::DeleteObject(m_hMirrorFont);
    m_hPrinterFont = nullptr;
    m_hMirrorFont = nullptr;
}

UINT CEditView::PrintInsideRect(CDC* dc, RECT& rect, UINT start, UINT stop)
{
    const bool wordWrap = (GetStyle() & ES_AUTOHSCROLL) == 0;
    const wchar_t* text = LockBuffer();
    const CScopeExit unlock([&] { UnlockBuffer(); });
    const auto length = static_cast<UINT>(std::wcslen(text));
    if (start >= length)
        return length;
    stop = std::min(stop, length);

    const CPrinterText printed = MeasurePrinterText(dc->m_hAttributeDC, m_nTabStops);

    const int savedDC = dc->SaveDC();
    dc->IntersectClipRect(rect);
    Cvx::CRect clip;
    const bool layoutOnly = dc->GetClipBox(&clip) == NULLREGION;
    const int width = rect.right - rect.left;

    const auto draw = [&](int y, UINT from, UINT to) {
        const Cvx::CRect line(rect.left, y, rect.right, y + printed.lineHeight);
        if (layoutOnly || to <= from || !dc->RectVisible(&line))
            return;
        int stops = printed.tabWidth;
        dc->TabbedTextOut(rect.left, y, text + from, static_cast<int>(to - from), 1, &stops,
                          rect.left);
    };
    const auto fits = [&](int y) { return rect.bottom >= y + printed.lineHeight; };

    int y = rect.top;
    UINT index = start;
    while (index < stop && fits(y)) {
        const UINT lineEnd = ParagraphEnd(text, index, length);
        if (lineEnd == index) {
            y += printed.lineHeight;
        } else if (wordWrap) {
            do {
                const UINT clipped =
                    ClipLine(dc, printed.widths, width, printed.tabWidth, text, index, lineEnd);
                const UINT breakAt = WrapPoint(text, index, clipped, lineEnd);
                draw(y, index, breakAt);
                y += printed.lineHeight;
                index = SkipSpaces(text, breakAt, lineEnd);
            } while (index < lineEnd && fits(y));
        } else {
            const UINT clipped =
                ClipLine(dc, printed.widths, width, printed.tabWidth, text, index, lineEnd);
            // The DC clips the character that straddles the edge.
            draw(y, index, std::min(clipped + 1, lineEnd));
            y += printed.lineHeight;
            index = lineEnd;
        }
        if (index < lineEnd)
            break;
        index = SkipLineBreak(text, index, length);
    }
    dc->RestoreDC(savedDC);
    rect.bottom = y;
    return index;
}

UINT CEditView::ClipLine(CDC* dc, const int widths[LatinCharacters], int width, int tabWidth,
                         const wchar_t* text, UINT start, UINT end)
{
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc->m_hOutputDC, &metrics);
    const int tab = std::max(tabWidth, 1);
    int extent = 0;
    UINT index = start;
    for (; index < end; ++index) {
        const wchar_t character = text[index];
        if (character == Tab)
            extent = (extent / tab + 1) * tab;
        else if (character < LatinCharacters)
            extent += widths[character];
        else
            extent += metrics.tmAveCharWidth;
        if (extent > width)
            break;
    }
    HDC printer = dc->m_hAttributeDC;
    const auto measured = [&](UINT to) {
        return TabbedWidth(printer, text + start, to - start, tab);
    };
    if (index > start && measured(index) > width) {
        while (index > start && measured(index) > width)
            --index;
    } else {
        while (index < end && measured(index + 1) <= width)
            ++index;
    }
    return index;
}

} // namespace Ryk
