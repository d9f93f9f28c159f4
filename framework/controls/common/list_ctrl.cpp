// The list-view control.
#include <corvexwin/framework/common_controls.h>
#include <corvexwin/framework/controls.h>
#include <corvexwin/framework/image_list.h>
#include <corvexwin/framework/window_messages.h>

#include "framework/controls/common/control_helpers.h"

namespace Ryk {
namespace {

using StateImage::CheckedImage;
using StateImage::StateImageShift;
using StateImage::UncheckedImage;

constexpr int listImageTypes[] = {LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE};

} // namespace

YEX_DEFINE_CLASS(CListCtrl)

YEX_MESSAGE_MAP(CListCtrl, On::NcDestroy<&CListCtrl::OnNcDestroy>())

CListCtrl::~CListCtrl()
{
    DestroyWindow();
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::ListView, WC_LISTVIEWW, style, rect, parent, id);
}

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, const wchar_t* text, int image,
                        UINT state, UINT stateMask, LPARAM parameter)
{
    LVITEMW record = {};
    record.mask = mask;
    record.iItem = item;
    record.iSubItem = subItem;
    record.state = state;
    record.stateMask = stateMask;
    record.pszText = const_cast<wchar_t*>(text);
    record.iImage = image;
    record.lParam = parameter;
    return SetItem(&record);
}

int CListCtrl::InsertItem(UINT mask, int item, const wchar_t* text, UINT state, UINT stateMask,
                          int image, LPARAM parameter)
{
    LVITEMW record = {};
    record.mask = mask;
    record.iItem = item;
    record.state = state;
    record.stateMask = stateMask;
    record.pszText = const_cast<wchar_t*>(text);
    record.iImage = image;
    record.lParam = parameter;
    return InsertItem(&record);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMW record = {};
    record.state = state;
    record.stateMask = mask;
    return SetItemState(item, &record);
}

BOOL CListCtrl::SetItemText(int item, int subItem, const wchar_t* text)
{
    LVITEMW record = {};
    record.iSubItem = subItem;
    record.pszText = const_cast<wchar_t*>(text);
    return Ask(LVM_SETITEMTEXTW, item, Pointer(&record));
}

int CListCtrl::GetItemText(int item, int subItem, wchar_t* buffer, int capacity) const
{
    LVITEMW record = {};
    record.iSubItem = subItem;
    record.pszText = buffer;
    record.cchTextMax = capacity;
    return Ask(LVM_GETITEMTEXTW, item, Pointer(&record));
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    return YexReadGrowingText([&](wchar_t* buffer, int capacity) {
        return GetItemText(item, subItem, buffer, capacity) + 1 == capacity;
    });
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEMW record = {};
    record.mask = LVIF_PARAM;
    record.iItem = item;
    GetItem(&record);
    return static_cast<DWORD_PTR>(record.lParam);
}

BOOL CListCtrl::GetCheck(int item) const
{
    const UINT state = GetItemState(item, LVIS_STATEIMAGEMASK);
    return static_cast<BOOL>(state >> StateImageShift) - 1;
}

BOOL CListCtrl::SetCheck(int item, BOOL checked)
{
    return SetItemState(item, checked ? CheckedImage : UncheckedImage, LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetItemRect(int item, RECT* rect, UINT code) const
{
    rect->left = static_cast<LONG>(code);
    return Ask(LVM_GETITEMRECT, item, Pointer(rect));
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, RECT* rect) const
{
    RECT asked = {};
    asked.top = subItem;
    asked.left = area;
    const BOOL done = Ask(LVM_GETSUBITEMRECT, item, Pointer(&asked));
    if (done)
        *rect = asked;
    return done;
}

int CListCtrl::HitTest(Cvx::CPoint point, UINT* flags) const
{
    LVHITTESTINFO test = {};
    test.pt = point;
    const int item = HitTest(&test);
    if (flags)
        *flags = test.flags;
    return item;
}

Cvx::CSize CListCtrl::SetIconSpacing(int cx, int cy)
{
    const auto previous =
        static_cast<DWORD>(SendMessage(LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy)));
    return {static_cast<short>(LOWORD(previous)), static_cast<short>(HIWORD(previous))};
}

CEdit* CListCtrl::EditLabel(int item)
{
    return static_cast<CEdit*>(
        FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, item))));
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL))));
}

int CListCtrl::InsertColumn(int column, const wchar_t* heading, int format, int width, int subItem)
{
    LVCOLUMNW record = {};
    record.mask = LVCF_FMT | LVCF_TEXT;
    record.fmt = format;
    record.pszText = const_cast<wchar_t*>(heading);
    if (width != -1) {
        record.mask |= LVCF_WIDTH;
        record.cx = width;
    }
    if (subItem != -1) {
        record.mask |= LVCF_SUBITEM;
        record.iSubItem = subItem;
    }
    return InsertColumn(column, &record);
}

BOOL CListCtrl::SetColumnOrderArray(int count, const int* order)
{
    return Ask(LVM_SETCOLUMNORDERARRAY, count, Pointer(order));
}

BOOL CListCtrl::GetColumnOrderArray(int* order, int count)
{
    if (count == -1) {
        auto* header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
        if (!header)
            return FALSE;
        count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        if (count == -1)
            return FALSE;
    }
    return Ask(LVM_GETCOLUMNORDERARRAY, count, Pointer(order));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl()
{
    return static_cast<CHeaderCtrl*>(
        FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

BOOL CListCtrl::SetBkImage(HBITMAP bitmap, BOOL tile, int xPercent, int yPercent)
{
    LVBKIMAGEW image = {};
    image.ulFlags = LVBKIF_SOURCE_HBITMAP | (tile ? LVBKIF_STYLE_TILE : 0);
    image.hbm = bitmap;
    image.xOffsetPercent = xPercent;
    image.yOffsetPercent = yPercent;
    return SetBkImage(&image);
}

BOOL CListCtrl::SetBkImage(const wchar_t* url, BOOL tile, int xPercent, int yPercent)
{
    LVBKIMAGEW image = {};
    image.ulFlags = LVBKIF_SOURCE_URL | (tile ? LVBKIF_STYLE_TILE : 0);
    image.pszImage = const_cast<wchar_t*>(url);
    image.xOffsetPercent = xPercent;
    image.yOffsetPercent = yPercent;
    return SetBkImage(&image);
}

CImageList* CListCtrl::GetImageList(int type) const
{
    return YexImageListOf(SendMessage(LVM_GETIMAGELIST, type));
}

CImageList* CListCtrl::SetImageList(CImageList* list, int type)
{
    return YexImageListOf(
        SendMessage(LVM_SETIMAGELIST, type, reinterpret_cast<LPARAM>(list->GetSafeHandle())));
}

CImageList* CListCtrl::CreateDragImage(int item, POINT* upperLeft)
{
    return YexAdoptImageList(
        reinterpret_cast<HIMAGELIST>(SendMessage(LVM_CREATEDRAGIMAGE, item, Pointer(upperLeft))));
}

void CListCtrl::DrawItem(DRAWITEMSTRUCT* /*item*/) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}

void CListCtrl::OnNcDestroy()
{
    for (const int type : listImageTypes)
        YexReleaseOwnedImageList(*this, LVM_GETIMAGELIST, LVM_SETIMAGELIST, type);
    CWnd::OnNcDestroy();
}

} // namespace Ryk
