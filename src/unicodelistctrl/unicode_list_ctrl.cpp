#include <corvexwin/ext/unicode_list_ctrl.h>

#include "framework/controls/common/control_helpers.h"
#include "src/message_table.h"

#include <corvexwin/core/errors.h>
#include <corvexwin/core/exception.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>

#include <cwchar>
#include <memory>

using namespace Ryk;

namespace {

constexpr int FirstTextCapacity = 256;
constexpr int PointsPerInch = 72;
constexpr int HalfPoint = PointsPerInch / 2;
constexpr int KeepHeight = 0;
constexpr int StopEnumerating = 0;
constexpr int GoOnEnumerating = 1;

/// Pixels for a size in points, rounded to the nearest; negative: the characters' height.
LONG HeightForPoints(int points, int pixelsPerInch)
{
    const int product = points * pixelsPerInch;
    return product > 0 ? -(product + HalfPoint) / PointsPerInch
                       : (HalfPoint - product) / PointsPerInch;
}

struct CCharacterSetSearch {
    BYTE wanted;
    bool found;
};

int CALLBACK NoteCharacterSet(const LOGFONTW* font, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                              LPARAM data)
{
    auto* search = reinterpret_cast<CCharacterSetSearch*>(data);
    if (font->lfCharSet != search->wanted)
        return GoOnEnumerating;
    search->found = true;
    return StopEnumerating;
}

} // namespace

YEX_DEFINE_CLASS(CUnicodeListCtrl)

CUnicodeListCtrl::~CUnicodeListCtrl()
{
    delete m_pFont;
}

LRESULT CUnicodeListCtrl::Send(UINT message, WPARAM wParam, const void* record) const
{
    return ::SendMessageW(m_hWnd, message, wParam, reinterpret_cast<LPARAM>(record));
}

BOOL CUnicodeListCtrl::Create(DWORD exStyle, DWORD style, const Cvx::CRect& rect, CWnd* parent,
                              UINT id)
{
    if (!YEX_EXPECT(!(style & LVS_EDITLABELS)))
        return FALSE;
    YexEnsureWndClassesRegistered(WndClass::ListView);
    if (!CreateEx(exStyle, WC_LISTVIEWW, nullptr, style, rect.left, rect.top, rect.Width(),
                  rect.Height(), parent->GetSafeHwnd(),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    Send(CCM_SETUNICODEFORMAT, TRUE);
    SetFontFromRegistry();
    return TRUE;
}

BOOL CUnicodeListCtrl::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!CWnd::SubclassDlgItem(id, parent))
        return FALSE;
    if (!YEX_EXPECT(!(GetStyle() & LVS_EDITLABELS)) || !MakeUnicode())
        return FALSE;
    SetFontFromRegistry();
    return TRUE;
}

bool CUnicodeListCtrl::MakeUnicode()
{
    Send(CCM_SETUNICODEFORMAT, TRUE);
    return YEX_EXPECT(Send(CCM_GETUNICODEFORMAT));
}

void CUnicodeListCtrl::SetFont(CFont* font, BOOL redraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), redraw);
}

void CUnicodeListCtrl::SetFontFromRegistry()
{
    SetFont(URE_FontNameForControls.Get(), KeepHeight);
}

BYTE CUnicodeListCtrl::CharacterSetFor(HDC dc, const wchar_t* faceName) const
{
    LOGFONTW interfaceFont = {};
    const HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
    if (!YEX_EXPECT(stock) ||
        !YEX_EXPECT(GetObjectW(stock, sizeof(interfaceFont), &interfaceFont) != 0))
        return ANSI_CHARSET;

    LOGFONTW pattern = {};
    pattern.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(pattern.lfFaceName, faceName, LF_FACESIZE - 1);
    CCharacterSetSearch search{interfaceFont.lfCharSet, false};
    EnumFontFamiliesExW(dc, &pattern, &NoteCharacterSet, reinterpret_cast<LPARAM>(&search), 0);
    return search.found ? interfaceFont.lfCharSet : static_cast<BYTE>(ANSI_CHARSET);
}

void CUnicodeListCtrl::SetFont(const Cvx::CUnicodeString& faceName, int pointSize)
{
    CClientDC dc(this);
    LOGFONTW description = {};
    if (pointSize != KeepHeight) {
        description.lfHeight =
            HeightForPoints(pointSize, GetDeviceCaps(dc.m_hAttributeDC, LOGPIXELSY));
    } else {
        const auto current = reinterpret_cast<HGDIOBJ>(Send(WM_GETFONT));
        if (!YEX_EXPECT(current))
            return;
        LOGFONTW currentDescription = {};
        if (!GetObjectW(current, sizeof(currentDescription), &currentDescription))
            YexThrowResourceException();
        description.lfHeight = currentDescription.lfHeight;
    }
    wcsncpy(description.lfFaceName, faceName, LF_FACESIZE - 1);
    description.lfCharSet = CharacterSetFor(dc.m_hAttributeDC, description.lfFaceName);

    auto font = std::make_unique<CFont>();
    if (!font->Attach(CreateFontIndirectW(&description)))
        YexThrowResourceException();
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hGdiHandle), TRUE);
    delete std::exchange(m_pFont, font.release());
}

int CUnicodeListCtrl::AddString(const Cvx::CUnicodeString& text)
{
    return InsertString(static_cast<int>(Send(LVM_GETITEMCOUNT)), text);
}

int CUnicodeListCtrl::InsertString(int index, const Cvx::CUnicodeString& text)
{
    LVITEMW record = {};
    record.mask = LVIF_TEXT;
    record.iItem = index;
    record.pszText = const_cast<wchar_t*>(text.Ptr());
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, &record));
}

int CUnicodeListCtrl::FindString(int start, const Cvx::CUnicodeString& text) const
{
    LVFINDINFOW record = {};
    record.flags = LVFI_STRING;
    record.psz = text.Ptr();
    return static_cast<int>(Send(LVM_FINDITEMW, static_cast<WPARAM>(start), &record));
}

BOOL CUnicodeListCtrl::DeleteString(int index)
{
    return static_cast<BOOL>(Send(LVM_DELETEITEM, static_cast<WPARAM>(index)));
}

BOOL CUnicodeListCtrl::ResetContent()
{
    return static_cast<BOOL>(Send(LVM_DELETEALLITEMS));
}

BOOL CUnicodeListCtrl::SetItemTextUnicode(int item, int subItem, const Cvx::CUnicodeString& text)
{
    LVITEMW record = {};
    record.mask = LVIF_TEXT;
    record.iItem = item;
    record.iSubItem = subItem;
    record.pszText = const_cast<wchar_t*>(text.Ptr());
    return static_cast<BOOL>(Send(LVM_SETITEMW, 0, &record));
}

int CUnicodeListCtrl::GetItemTextUnicode(int item, int subItem, wchar_t* buffer, int capacity) const
{
    LVITEMW record = {};
    record.iSubItem = subItem;
    record.pszText = buffer;
    record.cchTextMax = capacity;
    return static_cast<int>(Send(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), &record));
}

Cvx::CUnicodeString CUnicodeListCtrl::GetItemTextUnicode(int item, int subItem) const
{
    Cvx::CUnicodeString text;
    int capacity = FirstTextCapacity;
    for (;;) {
        wchar_t* buffer = text.GetBufferSetLength(capacity);
        const int length = GetItemTextUnicode(item, subItem, buffer, capacity);
        // A text that fills the buffer may have been cut.
        if (length < capacity - 1) {
            text.ReleaseBuffer(length);
            return text;
        }
        text.ReleaseBuffer(0);
        capacity *= 2;
    }
}

int CUnicodeListCtrl::InsertColumnUnicodeString(int column, const Cvx::CUnicodeString& heading,
                                                int width)
{
    LVCOLUMNW record = {};
    record.mask = LVCF_WIDTH | LVCF_TEXT;
    record.cx = width;
    record.pszText = const_cast<wchar_t*>(heading.Ptr());
    return InsertColumnUnicode(column, &record);
}

int CUnicodeListCtrl::InsertColumnUnicode(int column, const wchar_t* heading, int format, int width,
                                          int subItem)
{
    constexpr int LeftOut = -1;
    LVCOLUMNW record = {};
    record.mask = LVCF_FMT | LVCF_TEXT;
    record.fmt = format;
    record.pszText = const_cast<wchar_t*>(heading);
    if (width != LeftOut) {
        record.mask |= LVCF_WIDTH;
        record.cx = width;
    }
    if (subItem != LeftOut) {
        record.mask |= LVCF_SUBITEM;
        record.iSubItem = subItem;
    }
    return InsertColumnUnicode(column, &record);
}

int CUnicodeListCtrl::InsertColumnUnicode(int column, const LVCOLUMNW* record)
{
    return static_cast<int>(Send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), record));
}

BOOL CUnicodeListCtrl::GetColumnUnicode(int column, LVCOLUMNW* record) const
{
    return static_cast<BOOL>(Send(LVM_GETCOLUMNW, static_cast<WPARAM>(column), record));
}

BOOL CUnicodeListCtrl::SetColumnUnicode(int column, const LVCOLUMNW* record)
{
    return static_cast<BOOL>(Send(LVM_SETCOLUMNW, static_cast<WPARAM>(column), record));
}

BOOL CUnicodeListCtrl::GetItemUnicode(LVITEMW* record) const
{
    return static_cast<BOOL>(Send(LVM_GETITEMW, 0, record));
}

BOOL CUnicodeListCtrl::SetItemUnicode(const LVITEMW* record)
{
    return static_cast<BOOL>(Send(LVM_SETITEMW, 0, record));
}

int CUnicodeListCtrl::InsertItemUnicode(const LVITEMW* record)
{
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, record));
}

int CUnicodeListCtrl::InsertItemUnicode(UINT mask, int item, const wchar_t* text, UINT state,
                                        UINT stateMask, int image, LPARAM parameter)
{
    LVITEMW record =
        YexListItemRecord(mask, item, ListItemItself, text, image, state, stateMask, parameter);
    return InsertItemUnicode(&record);
}

BOOL CUnicodeListCtrl::SetItemUnicode(int item, int subItem, UINT mask, const wchar_t* text,
                                      int image, UINT state, UINT stateMask, LPARAM parameter)
{
    if (!YEX_EXPECT(!(GetStyle() & LVS_OWNERDATA)))
        return FALSE;
    LVITEMW record =
        YexListItemRecord(mask, item, subItem, text, image, state, stateMask, parameter);
    return SetItemUnicode(&record);
}

int CUnicodeListCtrl::GetStringWidthUnicode(const wchar_t* text) const
{
    return static_cast<int>(Send(LVM_GETSTRINGWIDTHW, 0, text));
}

int CUnicodeListCtrl::GetSelectionMark() const
{
    return static_cast<int>(Send(LVM_GETSELECTIONMARK));
}
