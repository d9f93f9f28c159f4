// The check list box's pictures, and how it draws, measures, compares and deletes its items.
#include <corvexwin/framework/ctl3d.h>
#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/gdi_objects.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/resource_ids.h>

#include "framework/controls/check_list/check_record.h"

#include <algorithm>

namespace Ryk {
namespace {

using CheckList::CheckMargin;
using CheckList::IsRecord;

// Paints the check column and the label of an item and answers the owner-draw messages that arrive
// through OnChildNotify. Each Forward method copies the system's structure and replaces the
// record's address with the caller's value before it calls DrawItem, MeasureItem, DeleteItem or
// CompareItem, so those methods do not see a record. The check pictures and their size come from
// one shared state, which also sets the width of the check column and the least height of an item.
// CalcMinimumItemHeight stores the text height that DrawItem uses to centre the label.
constexpr int ImagesInBitmap = 3;
constexpr COLORREF DisabledText = RGB(128, 128, 128);
constexpr UINT DrawnParts = ODA_DRAWENTIRE | ODA_SELECT;

// Constant initialisation makes this object ready before any dynamic static initialiser runs.
constinit CPerProcess<_YEX_CHECKLIST_STATE> checkListState;

bool IsValidItem(const DRAWITEMSTRUCT* item)
{
    // The item number is -1 when a message concerns no item, as when an empty list gets the focus.
    return static_cast<int>(item->itemID) >= 0;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

/// Selects a bitmap into a memory DC for its lifetime.
class CBitmapSource : CNonCopyable {
public:
    CBitmapSource(HDC compatible, HBITMAP bitmap)
        : m_hDC(CreateCompatibleDC(compatible)), m_hPrevious(SelectObject(m_hDC, bitmap))
    {}
    ~CBitmapSource()
    {
        // The bitmap is shared between draws and can be selected into only one DC at a time, so it
        // is taken out before the DC is deleted.
        SelectObject(m_hDC, m_hPrevious);
        DeleteDC(m_hDC);
    }
    HDC Get() const { return m_hDC; }

private:
    // This member must stay declared before m_hPrevious, because members are initialised in this
    // order and the second initialiser uses this DC.
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
};

} // namespace

_YEX_CHECKLIST_STATE::_YEX_CHECKLIST_STATE()
{
    // The flat pictures are used with the new shell or when a Ctl3d library is loaded.
    const bool flat = YexSystemData.m_bNewShell || YexGetCtl3dState()->m_hLibrary;
    CBitmap bitmap;
    bitmap.LoadBitmap(flat ? YEX_BMP_FLAT_CHECK_BOXES : YEX_BMP_CHECK_BOXES);
    // The state outlives the thread's table, so it keeps the handle itself.
    m_hBitmapCheck = static_cast<HBITMAP>(bitmap.Detach());
    BITMAP info = {};
    // The pictures lie side by side at equal width, so a bitmap 39 wide and 13 high gives a check
    // size of 13 by 13.
    if (m_hBitmapCheck && GetObjectW(m_hBitmapCheck, sizeof(info), &info))
        m_sizeCheck = Cvx::CSize(info.bmWidth / ImagesInBitmap, info.bmHeight);
}

_YEX_CHECKLIST_STATE::~_YEX_CHECKLIST_STATE()
{
    // After the Detach in the constructor no CBitmap owns the handle, so it is deleted here.
    if (m_hBitmapCheck)
        DeleteObject(m_hBitmapCheck);
}

_YEX_CHECKLIST_STATE* YexGetCheckListState()
{
    return checkListState.Get();
}

Cvx::CRect CCheckListBox::GetCheckBoxRect(const RECT& /*item*/, const RECT& defaultCheck)
{
    // An override may move the check box within the column. DrawCheck takes only the left and top
    // of the answer; the size stays that of the picture.
    return defaultCheck;
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_DRAWITEM:
        ForwardDraw(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        ForwardMeasure(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        ForwardDelete(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMPAREITEM: {
        const LRESULT order = ForwardCompare(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        // The caller may pass no place for the result. Of the messages handled here, only the
        // comparison has an answer to store.
        if (result)
            *result = order;
        return TRUE;
    }
    default:
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    }
}

void CCheckListBox::ForwardDraw(DRAWITEMSTRUCT* item)
{
    const bool isRecord = IsRecord(static_cast<LRESULT>(item->itemData));
    const auto* record = isRecord ? reinterpret_cast<const CItemRecord*>(item->itemData) : nullptr;
    // A pure focus change skips the check box, because the focus frame is drawn by DrawItem around
    // the rest of the item.
    if (IsValidItem(item) && (item->itemAction & DrawnParts)) {
        DrawCheck(item, record ? record->m_nCheck : CheckState::Unchecked,
                  record ? record->m_bEnabled : true);
    }
    DRAWITEMSTRUCT copy = *item;
    if (record)
        copy.itemData = record->m_dwUserData;
    // The label starts after the check column, so with a picture 13 wide the left edge moves by
    // 15. Only the copy is changed.
    copy.rcItem.left += YexGetCheckListState()->m_sizeCheck.cx + CheckMargin;
    DrawItem(&copy);
}

void CCheckListBox::DrawCheck(DRAWITEMSTRUCT* item, int state, bool enabled)
{
    const _YEX_CHECKLIST_STATE& pictures = *YexGetCheckListState();
    const Cvx::CSize size = pictures.m_sizeCheck;
    const RECT& rect = item->rcItem;
    // A disabled item or list shows no highlight even when selected, in agreement with the colours
    // that DrawItem chooses.
    const bool highlighted = (item->itemState & ODS_SELECTED) && IsWindowEnabled() && enabled;
    const COLORREF background = GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW);

    // The saved state brings back the DC's background colour, so DrawItem finds the DC as the
    // system handed it over.
    const int saved = ::SaveDC(item->hDC);
    ::SetBkColor(item->hDC, background);
    // In an item 20 high with top 0, a picture 13 high goes to 0 + 1 + 7 / 2 = 4. When the item is
    // lower than the picture, the maximum keeps the offset from going negative and the box from
    // rising above the item.
    const int top = rect.top + 1 + std::max(0, (Height(rect) - static_cast<int>(size.cy)) / 2);
    const RECT defaultCheck = {rect.left + 1, top, rect.left + 1 + size.cx, top + size.cy};
    RECT column = rect;
    column.right = column.left + size.cx + CheckMargin;
    const Cvx::CRect place = GetCheckBoxRect(column, defaultCheck);

    ::ExtTextOutW(item->hDC, 0, 0, ETO_OPAQUE, &column, nullptr, 0, nullptr);
    // The state selects the picture by its horizontal offset: state 2 with pictures 13 wide copies
    // from x = 26.
    const CBitmapSource source(item->hDC, pictures.m_hBitmapCheck);
    ::BitBlt(item->hDC, place.left, place.top, size.cx, size.cy, source.Get(), state * size.cx, 0,
             SRCCOPY);
    ::RestoreDC(item->hDC, saved);
}

void CCheckListBox::DrawItem(DRAWITEMSTRUCT* item)
{
    if (IsValidItem(item) && (item->itemAction & DrawnParts)) {
        // The enabled flag is looked up by index, because itemData already holds the caller's
        // value here and no longer leads to the record.
        const bool enabled = IsWindowEnabled() && IsEnabled(static_cast<int>(item->itemID));
        COLORREF text = enabled ? GetSysColor(COLOR_WINDOWTEXT) : DisabledText;
        COLORREF background = GetSysColor(COLOR_WINDOW);
        if (enabled && (item->itemState & ODS_SELECTED)) {
            text = GetSysColor(COLOR_HIGHLIGHTTEXT);
            background = GetSysColor(COLOR_HIGHLIGHT);
        }
        // The call is made for its side effect on m_cyText, and its answer is not needed.
        if (m_cyText == 0)
            CalcMinimumItemHeight();

        const COLORREF oldText = ::SetTextColor(item->hDC, text);
        const COLORREF oldBackground = ::SetBkColor(item->hDC, background);
        CString label;
        // A list without strings has no text of its own: its items are the caller's values.
        if (GetStyle() & LBS_HASSTRINGS)
            GetText(static_cast<int>(item->itemID), label);
        const RECT& rect = item->rcItem;
        // The label is centred by the text height: an item 20 high with text 16 high starts it 2
        // below the top. Text higher than the item starts at the top edge.
        const int y = static_cast<int>(rect.top) + std::max(0, (Height(rect) - m_cyText) / 2);
        ::ExtTextOutW(item->hDC, rect.left, y, ETO_OPAQUE, &rect, label, label.GetLength(),
                      nullptr);
        ::SetTextColor(item->hDC, oldText);
        ::SetBkColor(item->hDC, oldBackground);
    }
    // This stands outside the test above because a focus change may come alone. DrawFocusRect
    // inverts pixels, so a second call over the same frame removes it.
    if (item->itemAction & ODA_FOCUS)
        ::DrawFocusRect(item->hDC, &item->rcItem);
}

void CCheckListBox::ForwardMeasure(MEASUREITEMSTRUCT* item)
{
    const int minimum = CalcMinimumItemHeight();
    MEASUREITEMSTRUCT copy = *item;
    copy.itemHeight = static_cast<UINT>(minimum);
    copy.itemWidth = static_cast<UINT>(-1);
    // Only a list with variable heights measures each item, so only there does an item number lead
    // to a record. An item without one reports 0.
    if (GetStyle() & LBS_OWNERDRAWVARIABLE) {
        const CItemRecord* record = ReadRecord(static_cast<int>(item->itemID));
        copy.itemData = record ? record->m_dwUserData : 0;
    }
    MeasureItem(&copy);
    // MeasureItem can raise the height but not lower it below the minimum: with a minimum of 16,
    // an answer of 10 becomes 16.
    item->itemHeight = std::max(copy.itemHeight, static_cast<UINT>(minimum));
    item->itemWidth = copy.itemWidth;
}

void CCheckListBox::ForwardDelete(DELETEITEMSTRUCT* item)
{
    DELETEITEMSTRUCT copy = *item;
    // When the message carries no data, the list is asked for it, so that a record it still holds
    // is freed. An item that has no record yields 0 again and nothing is freed.
    if (copy.itemData == 0) {
        const LRESULT data = DefWindowProc(LB_GETITEMDATA, item->itemID, 0);
        if (data != LB_ERR)
            copy.itemData = static_cast<ULONG_PTR>(data);
    }
    if (IsRecord(static_cast<LRESULT>(copy.itemData))) {
        auto* record = reinterpret_cast<CItemRecord*>(copy.itemData);
        // The caller's value must be read before the record is freed, and DeleteItem then receives
        // that value instead of a dangling address.
        copy.itemData = record->m_dwUserData;
        FreeRecord(record);
    }
    DeleteItem(&copy);
}

LRESULT CCheckListBox::ForwardCompare(COMPAREITEMSTRUCT* item)
{
    COMPAREITEMSTRUCT copy = *item;
    // Either side may be a record: those of stored items, or the probe that OnLBFindStringExact
    // passes.
    for (ULONG_PTR* data : {&copy.itemData1, &copy.itemData2}) {
        if (IsRecord(static_cast<LRESULT>(*data)))
            *data = reinterpret_cast<const CItemRecord*>(*data)->m_dwUserData;
    }
    return CompareItem(&copy);
}

int CCheckListBox::CalcMinimumItemHeight()
{
    // The extra pixel makes room for the gap that DrawCheck leaves above the picture.
    const int checkHeight = YexGetCheckListState()->m_sizeCheck.cy + 1;
    // Both styles must be present. Otherwise the font is not measured and m_cyText keeps its
    // value.
    if ((GetStyle() & CheckList::MeasuredStyles) != CheckList::MeasuredStyles)
        return checkHeight;

    auto* font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HDC dc = ::GetDC(m_hWnd);
    // When the list has no font of its own, the one already in the DC is measured.
    const HGDIOBJ previous = font ? ::SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    if (previous)
        ::SelectObject(dc, previous);
    ::ReleaseDC(m_hWnd, dc);
    m_cyText = metrics.tmHeight;
    // The larger of the two wins: a picture 13 high needs 14, but a font 16 high makes it 16.
    return std::max(checkHeight, m_cyText);
}

} // namespace Ryk
