// The stock font page: face, style, size and effects of the objects' font properties, with a
// sample.
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/ole/dispatch_client.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/olectl/stock_pages.h>
#include <corvexwin/resource_ids.h>

#include <corvex/exceptions.h>

#include <optional>

#include "olectl/holders/font_description.h"
#include "page_members.h"
#include "stock_page_registration.h"

namespace Ryk {

// {0BE35200-8F91-11CE-9DE3-00AA004BB851}
const CLSID CLSID_YexFontPropPage = {
    0x0BE35200, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

YEX_DEFINE_CREATABLE_CLASS(CFontPropPage)

YEX_MESSAGE_MAP(CFontPropPage, On::DrawItem<&CFontPropPage::OnDrawItem>())

namespace {

/// The font type of automation, IFontDisp.
constexpr GUID FontType = {
    0xBEF6E003, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

/// The styles, with the flags of the metrics that say a TrueType face has them.
struct Style {
    UINT nameId;
    DWORD flags;
    BOOL bold;
    BOOL italic;
};

// A row's position is stored as the item data of the style list, so code that has a list item must
// go through GetItemData and not use the list position. Bold italic needs both flags.
constexpr Style Styles[] = {
    {YEX_STR_FONT_REGULAR, NTM_REGULAR, FALSE, FALSE},
    {YEX_STR_FONT_BOLD, NTM_BOLD, TRUE, FALSE},
    {YEX_STR_FONT_ITALIC, NTM_ITALIC, FALSE, TRUE},
    {YEX_STR_FONT_BOLD_ITALIC, NTM_BOLD | NTM_ITALIC, TRUE, TRUE},
};

constexpr SHORT RegularWeight = FW_NORMAL;
constexpr SHORT BoldWeight = FW_BOLD;
using FontDescriptions::CurrencyPerPoint;
constexpr int PointsPerInch = 72;

/// One attribute as the objects have it: empty when they disagree.
template <class Value>
struct Agreed {
    // Values are compared with the first one only, and a difference is final: 12, 10, 12 is not
    // known. The caller says which value is the first, since skipped objects leave gaps.
    void Take(const Value& value, bool first)
    {
        if (first)
            held = value;
        else if (held && !(*held == value))
            disagree = true;
    }
    bool Known() const { return held && !disagree; }

    std::optional<Value> held;
    bool disagree = false;
};

/// The object's font property, or empty.
CInterfacePtr<IFont> ReadFont(IDispatch* object, const wchar_t* name)
{
    CInterfacePtr<IFont> font;
    DISPID member = DISPID_UNKNOWN;
    // Looked up by name for each object, since the same property may have another DISPID in
    // another class.
    if (!PageMembers::Find(object, name, member))
        return font;
    IDispatch* dispatch = nullptr;
    if (!PageMembers::ReadQuietly(object, member, VT_DISPATCH, &dispatch))
        dispatch = nullptr;
    font.QueryFrom(dispatch, IID_IFont);
    // The read left one reference here, which is given back now that font holds its own.
    if (dispatch)
        dispatch->Release();
    return font;
}

struct StyleFlags {
    DWORD flags = 0;
};

// Runs for each font of one family and gathers the styles of all of them, so a bold font plus an
// italic font also make bold italic available in FillStyles.
int CALLBACK CollectStyles(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type,
                           LPARAM collected)
{
    auto& styles = *reinterpret_cast<StyleFlags*>(collected);
    // For TrueType fonts the metrics are really a NEWTEXTMETRIC, which has ntmFlags; for others
    // that field must not be read.
    if (type & TRUETYPE_FONTTYPE) {
        const auto* truetype = reinterpret_cast<const NEWTEXTMETRICW*>(metrics);
        styles.flags |= truetype->ntmFlags & (NTM_REGULAR | NTM_BOLD | NTM_ITALIC);
    }
    // Other faces tell their styles by weight and slant.
    const bool bold = font->lfWeight >= FW_BOLD;
    const bool italic = font->lfItalic != 0;
    styles.flags |= (bold ? NTM_BOLD : 0) | (italic ? NTM_ITALIC : 0);
    if (!bold && !italic)
        styles.flags |= NTM_REGULAR;
    return TRUE;
}

} // namespace

CFontPropPage::CFontPropPage() : CStockPropPage(YEX_DLG_FONT_PAGE, YEX_STR_FONT_PAGE_CAPTION) {}

CFontPropPage::~CFontPropPage()
{
    if (m_hSampleFont)
        DeleteObject(m_hSampleFont);
}

REFCLSID CFontPropPage::GetPageClassId() const
{
    return CLSID_YexFontPropPage;
}

BOOL CFontPropPage::OnInitDialog()
{
    m_properties.SubclassDlgItem(YEX_CTL_FONT_PROPERTY, this);
    m_faces.SubclassDlgItem(YEX_CTL_FONT_FACE, this);
    m_styles.SubclassDlgItem(YEX_CTL_FONT_STYLE, this);
    m_sizes.SubclassDlgItem(YEX_CTL_FONT_SIZE, this);
    if (m_faces.FillFaces() == 0)
        EnableFontControls(FALSE);
    SkipChangeTracking(YEX_CTL_FONT_PROPERTY);
    CStockPropPage::OnInitDialog();
    OnSelectionChanged();
    return FALSE;
}

void CFontPropPage::EnableFontControls(BOOL enable)
{
    for (const int id : {YEX_CTL_FONT_FACE, YEX_CTL_FONT_STYLE, YEX_CTL_FONT_SIZE,
                         YEX_CTL_FONT_STRIKEOUT, YEX_CTL_FONT_UNDERLINE})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CFontPropPage::OnSelectionChanged()
{
    if (!m_nObjects || !m_hWnd)
        return;
    FillPropertyList(FontType, 1, m_properties);
    OnPropertySelected(m_properties);
    EnableFontControls(m_properties.GetCount() > 0 && m_faces.GetCount() > 0);
}

BOOL CFontPropPage::OnEditRequest(DISPID member)
{
    return SelectPropertyById(member, m_properties);
}

void CFontPropPage::DoDataExchange(CDataExchange* exchange)
{
    if (m_strPropName.IsEmpty())
        return;
    if (exchange->m_bSaveAndValidate)
        SaveToObjects();
    else
        FillFromObjects();
}

// Gathers each attribute over the selected objects, then fills the controls: a shared value is
// shown, a disputed one leaves its control empty or indeterminate.
void CFontPropPage::FillFromObjects()
{
    Agreed<CString> face;
    Agreed<LONGLONG> size;
    Agreed<BOOL> bold;
    Agreed<BOOL> italic;
    Agreed<BOOL> underline;
    Agreed<BOOL> strikethrough;
    ULONG count = 0;
    IDispatch** objects = GetSelectedObjects(&count);
    bool first = true;
    for (ULONG index = 0; index < count; ++index) {
        const CInterfacePtr<IFont> font = ReadFont(objects[index], m_strPropName);
        // An object without a readable font leaves first set, so the next font supplies the value
        // to compare with.
        if (!font)
            continue;
        BSTR name = nullptr;
        font->get_Name(&name);
        face.Take(CString(name), first);
        // get_Name hands over a string that the caller must free; CString has its own copy by now.
        SysFreeString(name);
        CY points{};
        font->get_Size(&points);
        size.Take(points.int64, first);
        BOOL flag = FALSE;
        font->get_Bold(&flag);
        // Comparing with FALSE turns any non-zero flag into 1, so two objects that say true in
        // different ways agree.
        bold.Take(flag != FALSE, first);
        font->get_Italic(&flag);
        italic.Take(flag != FALSE, first);
        font->get_Underline(&flag);
        underline.Take(flag != FALSE, first);
        font->get_Strikethrough(&flag);
        strikethrough.Take(flag != FALSE, first);
        first = false;
    }
    const int faceItem = face.Known() ? m_faces.FindStringExact(-1, *face.held) : CB_ERR;
    m_faces.SetCurSel(faceItem);
    // A shared face that is not installed has no row but is still shown by its name.
    if (faceItem < 0)
        m_faces.SetWindowText(face.Known() ? static_cast<const wchar_t*>(*face.held) : L"");
    // Must come before the size and the style are shown, because it rebuilds the lists from which
    // those are chosen.
    OnFaceChanged();
    if (size.Known()) {
        CY points{};
        points.int64 = *size.held;
        m_sizes.ShowSize(points);
    } else {
        m_sizes.SetCurSel(-1);
        m_sizes.SetWindowText(L"");
    }
    // Stays without a selection if the objects disagree or the face lacks the style.
    m_styles.SetCurSel(-1);
    if (bold.Known() && italic.Known())
        for (int item = 0; item < m_styles.GetCount(); ++item) {
            const Style& style = Styles[m_styles.GetItemData(item)];
            if (style.bold == *bold.held && style.italic == *italic.held)
                m_styles.SetCurSel(item);
        }
    // An indeterminate box shows disagreement, and SaveToObjects does not write it.
    const auto checkState = [](const Agreed<BOOL>& flag) {
        return flag.Known() ? (*flag.held ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE;
    };
    CheckDlgButton(YEX_CTL_FONT_UNDERLINE, checkState(underline));
    CheckDlgButton(YEX_CTL_FONT_STRIKEOUT, checkState(strikethrough));
    UpdateSample();
}

// Only the attributes whose controls the user changed are written, into each object's own font.
void CFontPropPage::SaveToObjects()
{
    CString faceName;
    m_faces.GetWindowText(faceName);
    if (faceName.IsEmpty())
        return;
    CY size{};
    // Text that GetSize can't read counts as unchanged, so the objects keep their sizes.
    const bool sizeChanged = IsControlChanged(YEX_CTL_FONT_SIZE) && m_sizes.GetSize(size);
    const int styleItem = m_styles.GetCurSel();
    const bool styleChanged = IsControlChanged(YEX_CTL_FONT_STYLE) && styleItem >= 0;
    const UINT underline = IsDlgButtonChecked(YEX_CTL_FONT_UNDERLINE);
    const UINT strikeout = IsDlgButtonChecked(YEX_CTL_FONT_STRIKEOUT);
    ULONG count = 0;
    IDispatch** objects = GetSelectedObjects(&count);
    for (ULONG index = 0; index < count; ++index) {
        // Each font is fetched and changed in place, so the attributes left alone may go on
        // differing: making a 10-point and a 12-point font bold keeps both sizes.
        const CInterfacePtr<IFont> font = ReadFont(objects[index], m_strPropName);
        if (!font)
            continue;
        if (IsControlChanged(YEX_CTL_FONT_FACE)) {
            const CBstrHolder name(faceName.AllocBstr());
            font->put_Name(name.Get());
        }
        if (sizeChanged)
            font->put_Size(size);
        if (styleChanged) {
            const Style& style = Styles[m_styles.GetItemData(styleItem)];
            font->put_Bold(style.bold);
            font->put_Italic(style.italic);
            // The weight follows the bold flag as 700 or 400, which replaces any other weight.
            font->put_Weight(style.bold ? BoldWeight : RegularWeight);
        }
        if (IsControlChanged(YEX_CTL_FONT_UNDERLINE) && underline != BST_INDETERMINATE)
            font->put_Underline(underline == BST_CHECKED);
        if (IsControlChanged(YEX_CTL_FONT_STRIKEOUT) && strikeout != BST_INDETERMINATE)
            font->put_Strikethrough(strikeout == BST_CHECKED);
    }
}

void CFontPropPage::OnFaceChanged()
{
    // Without a selected row face is null: FillStyles then offers all the styles, and the size
    // list keeps the sizes it had before.
    const CFontComboBox::YEX_FONTITEM* face = m_faces.GetSelectedItem();
    FillStyles(face);
    if (face)
        m_sizes.FillSizes(*face);
}

void CFontPropPage::FillStyles(const CFontComboBox::YEX_FONTITEM* face)
{
    // The old choice is remembered as an index into Styles, since its list position can change
    // with the rebuild. If the new face lacks that style, nothing is selected.
    const int selected = m_styles.GetCurSel();
    const DWORD_PTR kept = selected >= 0 ? m_styles.GetItemData(selected) : 0;
    m_styles.ResetContent();
    StyleFlags styles;
    if (face) {
        const HDC screen = GetDC(nullptr);
        EnumFontFamiliesW(screen, face->m_logFont.lfFaceName, CollectStyles,
                          reinterpret_cast<LPARAM>(&styles));
        ReleaseDC(nullptr, screen);
    } else {
        styles.flags = NTM_REGULAR | NTM_BOLD | NTM_ITALIC;
    }
    for (size_t index = 0; index < std::size(Styles); ++index) {
        const Style& style = Styles[index];
        // All flags of a row must be present: NTM_BOLD alone offers bold but not bold italic.
        if ((styles.flags & style.flags) != style.flags)
            continue;
        CString name;
        name.LoadString(style.nameId);
        const int item = m_styles.AddString(name);
        m_styles.SetItemData(item, index);
        if (selected >= 0 && index == kept)
            m_styles.SetCurSel(item);
    }
}

// Builds the sample font from the controls and not from the objects, so it also shows choices that
// are not yet saved.
void CFontPropPage::UpdateSample()
{
    LOGFONTW font{};
    m_faces.GetWindowText(font.lfFaceName, LF_FACESIZE);
    CY size{};
    // Height 0 lets GDI choose a default height.
    if (!m_sizes.GetSize(size))
        size.int64 = 0;
    const HDC screen = GetDC(nullptr);
    // 12 points at 96 pixels per inch give -16, where the minus sign asks for the character
    // height.
    font.lfHeight = -MulDiv(static_cast<int>(size.int64 / CurrencyPerPoint),
                            GetDeviceCaps(screen, LOGPIXELSY), PointsPerInch);
    ReleaseDC(nullptr, screen);
    const int styleItem = m_styles.GetCurSel();
    // With no style chosen, the weight stays 0, which leaves it to GDI, and the sample is upright.
    if (styleItem >= 0) {
        const Style& style = Styles[m_styles.GetItemData(styleItem)];
        font.lfWeight = style.bold ? BoldWeight : RegularWeight;
        font.lfItalic = static_cast<BYTE>(style.italic);
    }
    font.lfUnderline = IsDlgButtonChecked(YEX_CTL_FONT_UNDERLINE) == BST_CHECKED;
    font.lfStrikeOut = IsDlgButtonChecked(YEX_CTL_FONT_STRIKEOUT) == BST_CHECKED;
    font.lfCharSet = DEFAULT_CHARSET;
    // The old font may be deleted because OnDrawSample selects it out again after each drawing.
    if (m_hSampleFont)
        DeleteObject(m_hSampleFont);
    m_hSampleFont = CreateFontIndirectW(&font);
    // No erasing is needed, as OnDrawSample fills the whole background itself.
    InvalidateRect(::GetDlgItem(m_hWnd, YEX_CTL_FONT_SAMPLE), nullptr, FALSE);
}

void CFontPropPage::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (id == YEX_CTL_FONT_SAMPLE)
        OnDrawSample(item);
    else
        CStockPropPage::OnDrawItem(id, item);
}

void CFontPropPage::OnDrawSample(DRAWITEMSTRUCT* item)
{
    const HDC dc = item->hDC;
    FillRect(dc, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    CString text;
    text.LoadString(YEX_STR_FONT_SAMPLE);
    // If no font could be made, the text appears in the font that the device context already has.
    const HGDIOBJ previous = m_hSampleFont ? SelectObject(dc, m_hSampleFont) : nullptr;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT area = item->rcItem;
    DrawTextW(dc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    if (previous)
        SelectObject(dc, previous);
}

BOOL CFontPropPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CStockPropPage::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == YEX_CTL_FONT_PROPERTY && code == CBN_SELCHANGE) {
        OnPropertySelected(m_properties);
    } else if (id == YEX_CTL_FONT_FACE && code == CBN_SELCHANGE) {
        // The edit field shows the new face only after the notification.
        const int item = m_faces.GetCurSel();
        if (item >= 0) {
            CString name;
            m_faces.GetLBText(item, name);
            m_faces.SetWindowText(name);
        }
        // The styles are rebuilt before the sample, because the new face may lose the chosen
        // style.
        OnFaceChanged();
        UpdateSample();
    } else if ((id == YEX_CTL_FONT_FACE && code == CBN_EDITCHANGE) ||
               ((id == YEX_CTL_FONT_STYLE || id == YEX_CTL_FONT_SIZE) &&
                (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) ||
               ((id == YEX_CTL_FONT_UNDERLINE || id == YEX_CTL_FONT_STRIKEOUT) &&
                code == BN_CLICKED)) {
        // The sample's size also comes from the edit text, so the chosen row is copied there
        // first. The style needs no such step: it is read by row.
        if (id == YEX_CTL_FONT_SIZE && code == CBN_SELCHANGE) {
            const int item = m_sizes.GetCurSel();
            CString points;
            if (item >= 0)
                m_sizes.GetLBText(item, points);
            m_sizes.SetWindowText(points);
        }
        // A typed face name gets here without OnFaceChanged, so the style and size lists stay as
        // they are.
        UpdateSample();
    }
    return handled;
}

CFontPropPage::CFontPropPageFactory::CFontPropPageFactory()
    : COleObjectFactory(CLSID_YexFontPropPage, CFontPropPage::GetThisClass(), FALSE,
                        L"OCxx.CFontPropPage")
{}

BOOL CFontPropPage::CFontPropPageFactory::UpdateRegistration(BOOL registering)
{
    return YexUpdateStockPageRegistration(m_clsid, registering, YEX_STR_FONT_PAGE_NAME);
}

namespace {

// Constructing this object passes the page's class id and program id to COleObjectFactory.
CFontPropPage::CFontPropPageFactory fontPageFactory;

} // namespace

} // namespace Ryk
