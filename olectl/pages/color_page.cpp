// The stock colour page: sixteen swatches and the system colours, for the objects' colour
// properties.
#include <corvexwin/core/errors.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/ole/dispatch_client.h>
#include <corvexwin/olectl/stock_pages.h>
#include <corvexwin/resource_ids.h>

#include <corvex/exceptions.h>
#include <corvex/message_box.h>

#include "color_palette.h"
#include "page_members.h"
#include "stock_page_registration.h"

namespace Ryk {

// {0BE35201-8F91-11CE-9DE3-00AA004BB851}
const CLSID CLSID_YexColorPropPage = {
    0x0BE35201, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

YEX_DEFINE_CREATABLE_CLASS(CColorPropPage)

namespace {

/// The colour type of automation, OLE_COLOR.
constexpr GUID ColorType = {
    0x66504301, 0xBE0F, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
/// Marks a system colour, whose index is the low byte.
constexpr DWORD SystemColorFlag = 0x80000000;
constexpr DWORD SystemColorIndexMask = 0xFF;

// nameId is a string resource; index is a Win32 system colour number and becomes the list item's
// data.
struct SystemColor {
    UINT nameId;
    int index;
};

constexpr SystemColor SystemColors[] = {
    {YEX_STR_COLOR_DESKTOP, COLOR_DESKTOP},
    {YEX_STR_COLOR_APP_WORKSPACE, COLOR_APPWORKSPACE},
    {YEX_STR_COLOR_WINDOW, COLOR_WINDOW},
    {YEX_STR_COLOR_WINDOW_TEXT, COLOR_WINDOWTEXT},
    {YEX_STR_COLOR_MENU, COLOR_MENU},
    {YEX_STR_COLOR_MENU_TEXT, COLOR_MENUTEXT},
    {YEX_STR_COLOR_ACTIVE_CAPTION, COLOR_ACTIVECAPTION},
    {YEX_STR_COLOR_INACTIVE_CAPTION, COLOR_INACTIVECAPTION},
    {YEX_STR_COLOR_CAPTION_TEXT, COLOR_CAPTIONTEXT},
    {YEX_STR_COLOR_INACTIVE_CAPTION_TEXT, COLOR_INACTIVECAPTIONTEXT},
    {YEX_STR_COLOR_ACTIVE_BORDER, COLOR_ACTIVEBORDER},
    {YEX_STR_COLOR_INACTIVE_BORDER, COLOR_INACTIVEBORDER},
    {YEX_STR_COLOR_WINDOW_FRAME, COLOR_WINDOWFRAME},
    {YEX_STR_COLOR_SCROLLBAR, COLOR_SCROLLBAR},
    {YEX_STR_COLOR_BUTTON_FACE, COLOR_BTNFACE},
    {YEX_STR_COLOR_BUTTON_SHADOW, COLOR_BTNSHADOW},
    {YEX_STR_COLOR_BUTTON_TEXT, COLOR_BTNTEXT},
    {YEX_STR_COLOR_BUTTON_HIGHLIGHT, COLOR_BTNHIGHLIGHT},
    {YEX_STR_COLOR_GRAY_TEXT, COLOR_GRAYTEXT},
    {YEX_STR_COLOR_HIGHLIGHT, COLOR_HIGHLIGHT},
    {YEX_STR_COLOR_HIGHLIGHT_TEXT, COLOR_HIGHLIGHTTEXT},
};

/// A failed read counts as black.
LONG ReadColor(IDispatch* object, DISPID member)
{
    LONG color = 0;
    if (!PageMembers::ReadQuietly(object, member, VT_I4, &color))
        color = 0;
    return color;
}

/// Refusals are shown; other failures are dropped.
void WriteColorTo(IDispatch* object, DISPID member, LONG color)
{
    // Both handlers end here, so a failure at one object does not throw into the loop over the
    // others.
    try {
        COleDispatchClient(object, FALSE).SetProperty(member, VT_I4, color);
    } catch (Cvx::CException* exception) {
        const CCaught<Cvx::CException> caught(exception);
        if (dynamic_cast<Cvx::CCOMException*>(exception) ||
            YexIsCheckException(exception, ERR_RYK_OLE_DISPATCH))
            Cvx::Warning(exception);
    } catch (CException* exception) {
        exception->Delete();
    }
}

} // namespace

CColorPropPage::CColorPropPage() : CStockPropPage(YEX_DLG_COLOR_PAGE, YEX_STR_COLOR_PAGE_CAPTION) {}

REFCLSID CColorPropPage::GetPageClassId() const
{
    return CLSID_YexColorPropPage;
}

BOOL CColorPropPage::OnInitDialog()
{
    m_properties.SubclassDlgItem(YEX_CTL_COLOR_PROPERTY, this);
    m_systemColors.SubclassDlgItem(YEX_CTL_COLOR_SYSTEM, this);
    // The swatches' control ids must run without a gap from YEX_CTL_COLOR_FIRST, because OnCommand
    // turns an id back into an index by subtraction. SetColor gets the palette index, not an RGB
    // value: the button paints with PALETTEINDEX.
    for (int index = 0; index < PaletteSize; ++index) {
        m_buttons[index].SubclassDlgItem(YEX_CTL_COLOR_FIRST + index, this);
        m_buttons[index].SetColor(static_cast<COLORREF>(index));
    }
    for (const SystemColor& color : SystemColors) {
        CString name;
        name.LoadString(color.nameId);
        // The index travels as item data, so the lookup in ShowColor does not depend on where
        // AddString put the name.
        m_systemColors.SetItemData(m_systemColors.AddString(name),
                                   static_cast<DWORD_PTR>(color.index));
    }
    m_systemColors.SetCurSel(-1);
    SkipChangeTracking(YEX_CTL_COLOR_PROPERTY);
    CStockPropPage::OnInitDialog();
    OnSelectionChanged();
    return FALSE;
}

void CColorPropPage::OnSelectionChanged()
{
    // OnInitDialog calls this again once the controls exist, so a selection that arrives before
    // the window can be ignored.
    if (!m_nObjects || !m_hWnd)
        return;
    FillPropertyList(ColorType, 0, m_properties);
    OnPropertySelected(m_properties);
    const BOOL any = m_properties.GetCount() > 0;
    m_systemColors.EnableWindow(any);
    for (CColorButton& button : m_buttons)
        button.EnableWindow(any);
}

BOOL CColorPropPage::OnEditRequest(DISPID member)
{
    return SelectPropertyById(member, m_properties);
}

void CColorPropPage::DoDataExchange(CDataExchange* exchange)
{
    if (m_strPropName.IsEmpty())
        return;
    ULONG count = 0;
    IDispatch** objects = GetSelectedObjects(&count);
    if (!exchange->m_bSaveAndValidate) {
        // Starts as black and ends as black when the objects differ: red (0x0000FF) followed by
        // green gives 0, and 0 then stays whatever follows. ShowColor marks the black swatch for
        // it.
        LONG shown = 0;
        bool first = true;
        const auto take = [&](IDispatch* object, DISPID member) {
            const LONG color = ReadColor(object, member);
            if (first)
                shown = color;
            else if (color != shown)
                shown = 0;
            first = false;
        };
        PageMembers::ForEachWith(objects, count, m_strPropName, take);
        ShowColor(shown);
        // Loading drops an earlier pick, so that a later save does not write a choice made before
        // these values were shown.
        m_bPicked = FALSE;
        return;
    }
    // Only a colour that the user chose is written: one that was merely shown stays as it is.
    const LONG picked = PickedColor();
    if (m_bPicked && picked != -1)
        WriteColor(picked);
}

void CColorPropPage::WriteColor(LONG color)
{
    ULONG count = 0;
    IDispatch** objects = GetSelectedObjects(&count);
    PageMembers::ForEachWith(
        objects, count, m_strPropName,
        [color](IDispatch* object, DISPID member) { WriteColorTo(object, member, color); });
}

// Shows a colour without counting it as a pick. 0x80000005 has the system flag and index 5, so the
// COLOR_WINDOW item is selected and no swatch is marked; 0x000000FF is plain red and marks swatch
// 2. A colour found in neither place leaves both empty.
void CColorPropPage::ShowColor(LONG color)
{
    const DWORD value = static_cast<DWORD>(color);
    m_systemColors.SetCurSel(-1);
    if (value & SystemColorFlag) {
        MarkButton(-1);
        for (int item = 0; item < m_systemColors.GetCount(); ++item)
            if (m_systemColors.GetItemData(item) == (value & SystemColorIndexMask))
                m_systemColors.SetCurSel(item);
        return;
    }
    int match = -1;
    // Only exact matches count; the sixteen colours differ from each other, so at most one index
    // fits.
    for (int index = 0; index < PaletteSize; ++index)
        if (ColorPalette::Colors[index] == value)
            match = index;
    MarkButton(match);
}

// Moves the mark, keeping at most one swatch current; -1 stands for none. The old mark is cleared
// before the new one is set, so marking the same swatch twice leaves it marked.
void CColorPropPage::MarkButton(int index)
{
    if (m_nCurrent >= 0)
        m_buttons[m_nCurrent].SetCurrent(FALSE);
    m_nCurrent = index;
    if (m_nCurrent >= 0)
        m_buttons[m_nCurrent].SetCurrent(TRUE);
}

// The swatch is asked first, which gives no conflict because the code that marks one clears the
// list selection and the reverse. A system colour is negative as a LONG (0x80000005), so callers
// must compare with -1 and not test the sign. No real result equals -1: swatch colours fit in 24
// bits and list items hold small indexes.
LONG CColorPropPage::PickedColor() const
{
    if (m_nCurrent >= 0)
        return static_cast<LONG>(ColorPalette::Colors[m_nCurrent]);
    const int item = m_systemColors.GetCurSel();
    if (item >= 0)
        return static_cast<LONG>(SystemColorFlag | m_systemColors.GetItemData(item));
    return -1;
}

BOOL CColorPropPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CStockPropPage::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The distance from the first id is the palette index: the third swatch gives 2.
    if (id >= YEX_CTL_COLOR_FIRST && id <= YEX_CTL_COLOR_LAST && code == BN_CLICKED) {
        MarkButton(static_cast<int>(id - YEX_CTL_COLOR_FIRST));
        // SetCurSel sends no CBN_SELCHANGE, so clearing the list does not come back here and
        // unmark the swatch.
        m_systemColors.SetCurSel(-1);
        m_bPicked = TRUE;
    } else if (id == YEX_CTL_COLOR_SYSTEM && code == CBN_SELCHANGE) {
        MarkButton(-1);
        m_bPicked = TRUE;
    } else if (id == YEX_CTL_COLOR_PROPERTY && code == CBN_SELCHANGE) {
        OnPropertySelected(m_properties);
    }
    return handled;
}

CColorPropPage::CColorPropPageFactory::CColorPropPageFactory()
    : COleObjectFactory(CLSID_YexColorPropPage, CColorPropPage::GetThisClass(), FALSE,
                        L"OCxx.CColorPropPage")
{}

BOOL CColorPropPage::CColorPropPageFactory::UpdateRegistration(BOOL registering)
{
    return YexUpdateStockPageRegistration(m_clsid, registering, YEX_STR_COLOR_PAGE_NAME);
}

namespace {

// Constructed when the module is initialised, which hands the class id, the class and the program
// id to COleObjectFactory.
CColorPropPage::CColorPropPageFactory colorPageFactory;

} // namespace

} // namespace Ryk
