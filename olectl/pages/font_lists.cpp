// The font page's lists: the faces of the screen, with a mark for TrueType faces, and the sizes
// of the chosen face.
#include <corvexwin/olectl/stock_pages.h>
#include <corvexwin/resource_ids.h>

#include <cwchar>
#include <memory>

#include "olectl/holders/font_description.h"

namespace Ryk {

YEX_DEFINE_CLASS(CFontComboBox)
YEX_DEFINE_CLASS(CSizeComboBox)

namespace {

constexpr int GlyphWidth = 20;
constexpr int GlyphHeight = 12;
/// The space between the mark, or where it would be, and the face's name.
constexpr int GlyphMargin = 2;
constexpr int PointsPerInch = 72;
using FontDescriptions::CurrencyPerPoint;
/// The sizes offered for faces that scale.
constexpr int ScalableSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};

// Runs for each enumerated face, with the combo box passed through the LPARAM. A name already
// listed is skipped, so the first description of it stays; returning TRUE keeps the enumeration
// going.
int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM list)
{
    auto& faces = *reinterpret_cast<CFontComboBox*>(list);
    if (faces.FindStringExact(-1, font->lfFaceName) != CB_ERR)
        return TRUE;
    // The unique_ptr owns the record until the list has accepted the pointer; if either call
    // fails, it is freed here. DeleteItem frees the accepted ones.
    auto item =
        std::make_unique<CFontComboBox::YEX_FONTITEM>(CFontComboBox::YEX_FONTITEM{*font, type});
    const int index = faces.AddString(font->lfFaceName);
    if (index >= 0 && faces.SetItemDataPtr(index, item.get()) != CB_ERR)
        item.release(); // NOLINT(bugprone-unused-return-value): the list owns it now
    return TRUE;
}

int ScreenPixelsPerInch()
{
    const HDC screen = GetDC(nullptr);
    const int pixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixels;
}

/// Adds "points" with its height as data, in the order of the heights, each once.
void AddSize(CComboBox& list, int points, int pixelsPerInch)
{
    // A negative height asks GDI for the character height without internal leading: 12 points at
    // 96 pixels per inch give -16.
    const int height = -MulDiv(points, pixelsPerInch, PointsPerInch);
    // The list runs from small sizes to large, so its heights fall. With -11 and -16 held, 10
    // points (-13) pass -11, stop at -16 and go in at index 1.
    int index = 0;
    for (; index < list.GetCount(); ++index) {
        const int held = static_cast<int>(list.GetItemData(index));
        if (held == height)
            return;
        if (held < height)
            break;
    }
    wchar_t text[16];
    _snwprintf(text, std::size(text), L"%d", points);
    const int added = list.InsertString(index, text);
    list.SetItemData(added, static_cast<DWORD_PTR>(height));
}

struct RasterSizes {
    CComboBox* list;
    int pixelsPerInch;
};

int CALLBACK AddRasterSize(const LOGFONTW*, const TEXTMETRICW* metrics, DWORD, LPARAM sizes)
{
    auto& raster = *reinterpret_cast<RasterSizes*>(sizes);
    // The height without internal leading is what a point size measures: 16 pixels less 3 at 96
    // pixels per inch are 9.75, rounded to 10 points.
    const int points =
        MulDiv(metrics->tmHeight - metrics->tmInternalLeading, PointsPerInch, raster.pixelsPerInch);
    AddSize(*raster.list, points, raster.pixelsPerInch);
    return TRUE;
}

} // namespace

CFontComboBox::~CFontComboBox() = default;

int CFontComboBox::FillFaces()
{
    // Clearing an owner-drawn list sends a delete request for each row, so the old records are
    // freed before the new ones are added.
    ResetContent();
    LoadGlyph();
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesW(screen, nullptr, AddFace, reinterpret_cast<LPARAM>(this));
    ReleaseDC(nullptr, screen);
    return GetCount();
}

const CFontComboBox::YEX_FONTITEM* CFontComboBox::GetSelectedItem() const
{
    const int selected = GetCurSel();
    if (selected < 0)
        return nullptr;
    const DWORD_PTR data = GetItemData(selected);
    return data == static_cast<DWORD_PTR>(CB_ERR) ? nullptr
                                                  : reinterpret_cast<const YEX_FONTITEM*>(data);
}

void CFontComboBox::LoadGlyph()
{
    // The bitmaps are built once and kept; without the resource, DrawItem leaves out the mark.
    if (m_glyph.GetSafeHandle() || !m_glyph.LoadBitmap(YEX_BMP_TRUETYPE))
        return;
    // The glyph's white is transparent: the mask keeps the background there, and the glyph is
    // made black there so that it can be added on top.
    const HDC screen = GetDC(nullptr);
    const HDC glyphDc = CreateCompatibleDC(screen);
    const HDC maskDc = CreateCompatibleDC(screen);
    m_mask.Attach(CreateBitmap(GlyphWidth, GlyphHeight, 1, 1, nullptr));
    const HGDIOBJ oldGlyph = SelectObject(glyphDc, m_glyph.GetSafeHandle());
    const HGDIOBJ oldMask = SelectObject(maskDc, m_mask.GetSafeHandle());
    // A copy from colour to monochrome sets the pixels that equal the source's background colour,
    // so white turns into 1 and all else into 0.
    SetBkColor(glyphDc, RGB(255, 255, 255));
    BitBlt(maskDc, 0, 0, GlyphWidth, GlyphHeight, glyphDc, 0, 0, SRCCOPY);
    // From monochrome to colour, 1 takes the background colour and 0 the text colour. With these
    // two set, AND blackens the transparent part and leaves the glyph's own pixels.
    SetBkColor(glyphDc, RGB(0, 0, 0));
    SetTextColor(glyphDc, RGB(255, 255, 255));
    BitBlt(glyphDc, 0, 0, GlyphWidth, GlyphHeight, maskDc, 0, 0, SRCAND);
    SelectObject(maskDc, oldMask);
    SelectObject(glyphDc, oldGlyph);
    DeleteDC(maskDc);
    DeleteDC(glyphDc);
    ReleaseDC(nullptr, screen);
}

void CFontComboBox::DrawItem(DRAWITEMSTRUCT* item)
{
    // An empty list asks for drawing with item -1, which has neither text nor data.
    if (item->itemID == static_cast<UINT>(-1))
        return;
    const HDC dc = item->hDC;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    FillRect(dc, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const auto* face = reinterpret_cast<const YEX_FONTITEM*>(item->itemData);
    const int top = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - GlyphHeight) / 2;
    if (face && (face->m_dwFontType & TRUETYPE_FONTTYPE) && m_glyph.GetSafeHandle()) {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, m_mask.GetSafeHandle());
        // AND with white keeps the row's background and with black clears the glyph's shape; the
        // OR below then fills that shape in.
        const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
        const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        BitBlt(dc, item->rcItem.left, top, GlyphWidth, GlyphHeight, source, 0, 0, SRCAND);
        SelectObject(source, m_glyph.GetSafeHandle());
        BitBlt(dc, item->rcItem.left, top, GlyphWidth, GlyphHeight, source, 0, 0, SRCPAINT);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
        SelectObject(source, old);
        DeleteDC(source);
    }
    CString name;
    GetLBText(static_cast<int>(item->itemID), name);
    RECT text = item->rcItem;
    // Names start 22 pixels in with or without a mark, so that they line up.
    text.left += GlyphWidth + GlyphMargin;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor =
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(dc, name, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    if (item->itemState & ODS_FOCUS)
        DrawFocusRect(dc, &item->rcItem);
}

void CFontComboBox::DeleteItem(DELETEITEMSTRUCT* item)
{
    delete reinterpret_cast<YEX_FONTITEM*>(item->itemData);
}

CSizeComboBox::~CSizeComboBox() = default;

void CSizeComboBox::FillSizes(const CFontComboBox::YEX_FONTITEM& face)
{
    // ResetContent also empties the edit field, so its text is kept and put back at the end.
    CString shown;
    GetWindowText(shown);
    ResetContent();
    const int pixelsPerInch = ScreenPixelsPerInch();
    // Raster faces come in fixed sizes, so the real ones are enumerated; TrueType and vector faces
    // get the fixed list.
    if ((face.m_dwFontType & RASTER_FONTTYPE) && !(face.m_dwFontType & TRUETYPE_FONTTYPE)) {
        RasterSizes sizes{this, pixelsPerInch};
        const HDC screen = GetDC(nullptr);
        EnumFontFamiliesW(screen, face.m_logFont.lfFaceName, AddRasterSize,
                          reinterpret_cast<LPARAM>(&sizes));
        ReleaseDC(nullptr, screen);
    } else {
        for (const int points : ScalableSizes)
            AddSize(*this, points, pixelsPerInch);
    }
    SetWindowText(shown);
}

BOOL CSizeComboBox::GetSize(CY& size) const
{
    CString text;
    GetWindowText(text);
    CY typed{};
    // Parses with the user's locale and sets size only on success; empty or unreadable text gives
    // FALSE.
    if (text.IsEmpty() ||
        FAILED(VarCyFromStr(const_cast<LPOLESTR>(static_cast<const wchar_t*>(text)),
                            LOCALE_USER_DEFAULT, 0, &typed)))
        return FALSE;
    // Whole points only.
    const LONGLONG points = (typed.int64 + CurrencyPerPoint / 2) / CurrencyPerPoint;
    // Half a point was added before the division, so 10.5 becomes 11 and 10.4 becomes 10.
    size.int64 = points * CurrencyPerPoint;
    return TRUE;
}

void CSizeComboBox::ShowSize(const CY& size)
{
    const LONGLONG points = (size.int64 + CurrencyPerPoint / 2) / CurrencyPerPoint;
    wchar_t text[16];
    _snwprintf(text, std::size(text), L"%d", static_cast<int>(points));
    const int found = FindStringExact(-1, text);
    // A size that is not listed, such as 13, gives -1: no row is selected and the number is shown
    // as plain text.
    SetCurSel(found);
    if (found < 0)
        SetWindowText(text);
}

} // namespace Ryk
