// A DC that records a metafile and keeps the reference DC's current position in step.
#include <corvexwin/docview/metafile_dc.h>

#include <corvexwin/framework/handle_table.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace Ryk {
namespace {

constexpr UINT HorizontalAlignment = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr wchar_t Tab = L'\t';
constexpr UINT MeasureFormat = DT_CALCRECT | DT_SINGLELINE;

struct EscapeRange {
    int first;
    int last;
};

/// Escapes that ask about the device or set up the job, and draw nothing.
constexpr std::array InformationEscapes{
    EscapeRange{3, 8},       EscapeRange{12, 14},    EscapeRange{16, 18},   EscapeRange{20, 24},
    EscapeRange{26, 32},     EscapeRange{34, 35},    EscapeRange{256, 259}, EscapeRange{768, 772},
    EscapeRange{4103, 4103}, EscapeRange{4105, 4106}};

int TextWidth(HDC dc, const wchar_t* text, int count)
{
    SIZE size{};
    if (dc && count > 0)
        ::GetTextExtentPoint32W(dc, text, count, &size);
    return size.cx;
}

/// The next multiple of the width past x, counted from the origin; a width of 0 stays put.
int NextFixedStop(int x, int origin, int width)
{
    if (width == 0)
        return x;
    return origin + width * ((x - origin) / width + 1);
}

} // namespace

YEX_DEFINE_CLASS(CMetaFileDC)

BOOL YexIsInformationEscape(int escape)
{
    return std::any_of(
        InformationEscapes.begin(), InformationEscapes.end(),
        [escape](EscapeRange range) { return escape >= range.first && escape <= range.last; });
}

CMetaFileDC::~CMetaFileDC()
{
    if (m_hOutputDC)
        ::DeleteMetaFile(Close());
}

HMETAFILE CMetaFileDC::Close()
{
    const HDC metafile = m_hOutputDC;
    if (CHandleTable* table = YexGetDCHandleTable(FALSE); table && metafile)
        table->RemovePermanent(metafile);
    ReleaseAttribDC();
    m_hOutputDC = nullptr;
    return metafile ? ::CloseMetaFile(metafile) : nullptr;
}

void CMetaFileDC::AdjustCP(int distance)
{
    if (!m_hAttributeDC)
        return;
    const UINT alignment = ::GetTextAlign(m_hAttributeDC) & HorizontalAlignment;
    if (alignment == TA_CENTER)
        return;
    POINT position{};
    ::GetCurrentPositionEx(m_hAttributeDC, &position);
    const int moved = alignment == TA_RIGHT ? -distance : distance;
    ::MoveToEx(m_hAttributeDC, position.x + moved, position.y, nullptr);
}

void CMetaFileDC::SetAttribDC(HDC handle)
{
    if (handle != m_hOutputDC)
        CDC::SetAttribDC(handle);
    if (m_hAttributeDC == m_hOutputDC)
        ReleaseAttribDC();
}

void CMetaFileDC::SetOutputDC(HDC /*handle*/) {}

void CMetaFileDC::ReleaseOutputDC() {}

Cvx::CPoint CMetaFileDC::SetViewportOrg(int x, int y)
{
    POINT previous{};
    ::SetViewportOrgEx(m_hAttributeDC ? m_hAttributeDC : m_hOutputDC, x, y, &previous);
    return previous;
}

Cvx::CPoint CMetaFileDC::OffsetViewportOrg(int dx, int dy)
{
    POINT previous{};
    ::OffsetViewportOrgEx(m_hAttributeDC ? m_hAttributeDC : m_hOutputDC, dx, dy, &previous);
    return previous;
}

Cvx::CSize CMetaFileDC::SetViewportExt(int cx, int cy)
{
    SIZE previous{};
    ::SetViewportExtEx(m_hAttributeDC ? m_hAttributeDC : m_hOutputDC, cx, cy, &previous);
    return previous;
}

Cvx::CSize CMetaFileDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE previous{};
    ::ScaleViewportExtEx(m_hAttributeDC ? m_hAttributeDC : m_hOutputDC, xNum, xDenom, yNum, yDenom,
                         &previous);
    return previous;
}

int CMetaFileDC::GetClipBox(RECT* rect) const
{
    return ::GetClipBox(m_hAttributeDC, rect);
}

BOOL CMetaFileDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hAttributeDC, x, y);
}

BOOL CMetaFileDC::RectVisible(const RECT* /*rect*/) const
{
    return TRUE;
}

BOOL CMetaFileDC::UpdatesPosition() const
{
    return m_hAttributeDC && (::GetTextAlign(m_hAttributeDC) & TA_UPDATECP) != 0;
}

int CMetaFileDC::Overhang() const
{
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(m_hAttributeDC, &metrics);
    return metrics.tmOverhang;
}

BOOL CMetaFileDC::TextOut(int x, int y, const wchar_t* text, int count)
{
    const BOOL drawn = ::TextOutW(m_hOutputDC, x, y, text, count);
    if (drawn && UpdatesPosition())
        AdjustCP(TextWidth(m_hAttributeDC, text, count) - Overhang());
    return drawn;
}

BOOL CMetaFileDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const wchar_t* text,
                             UINT count, const int* widths)
{
    const BOOL drawn = ::ExtTextOutW(m_hOutputDC, x, y, options, rect, text, count, widths);
    if (!drawn || !UpdatesPosition())
        return drawn;
    // Without a spacing array the text moves by its own extent, as TextOut does.
    if (widths)
        AdjustCP(std::accumulate(widths, widths + count, 0));
    else
        AdjustCP(TextWidth(m_hAttributeDC, text, static_cast<int>(count)) - Overhang());
    return drawn;
}

Cvx::CSize CMetaFileDC::TabbedTextOut(int x, int y, const wchar_t* text, int count, int tabCount,
                                      const int* tabStops, int tabOrigin)
{
    const int defaultWidth =
        m_hAttributeDC ? LOWORD(::GetTabbedTextExtentA(m_hAttributeDC, "\t", 1, 0, nullptr)) : 0;
    int fixedWidth = 0;
    bool useStops = false;
    if (!tabStops || tabCount < 1)
        fixedWidth = defaultWidth;
    else if (tabCount == 1)
        fixedWidth = std::max(tabStops[0], 1);
    else
        useStops = true;

    const int start = x;
    const wchar_t* const end = text + std::max(count, 0);
    for (const wchar_t* piece = text; piece < end;) {
        const wchar_t* const tab = std::find(piece, end, Tab);
        const int length = static_cast<int>(tab - piece);
        if (length > 0) {
            ::TextOutW(m_hOutputDC, x, y, piece, length);
            x += TextWidth(m_hAttributeDC, piece, length);
        }
        if (tab == end || tab + 1 == end)
            break;
        const int* const stop = useStops
                                    ? std::find_if(tabStops, tabStops + tabCount,
                                                   [&](int value) { return tabOrigin + value > x; })
                                    : nullptr;
        if (useStops && stop != tabStops + tabCount) {
            x = tabOrigin + *stop;
        } else {
            if (useStops && defaultWidth != 0) {
                useStops = false;
                fixedWidth = defaultWidth;
            }
            x = NextFixedStop(x, tabOrigin, fixedWidth);
        }
        piece = tab + 1;
    }
    if (UpdatesPosition())
        AdjustCP(x - start - Overhang());
    return {x - start, 0};
}

int CMetaFileDC::DrawText(const wchar_t* text, int count, RECT* rect, UINT format)
{
    const int drawn = ::DrawTextW(m_hOutputDC, text, count, rect, format);
    if (!UpdatesPosition() || (format & DT_CALCRECT) != 0)
        return drawn;
    RECT measured = *rect;
    const int answer = ::DrawTextW(m_hAttributeDC, text, count, &measured, format | MeasureFormat);
    AdjustCP(measured.right - measured.left);
    return answer;
}

int CMetaFileDC::Escape(int escape, int inputSize, const char* input, void* output)
{
    const int recorded = ::Escape(m_hOutputDC, escape, inputSize, input, output);
    if (m_hAttributeDC && YexIsInformationEscape(escape))
        return ::Escape(m_hAttributeDC, escape, inputSize, input, output);
    return recorded;
}

} // namespace Ryk
