// The list-view control.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>

#include <commctrl.h>

namespace Ryk {

class CEdit;
class CHeaderCtrl;
class CImageList;

class YEX_API CListCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CListCtrl, CWnd)
    YEX_HANDLES_MESSAGES

public:
    CListCtrl() = default;
    ~CListCtrl() override;

    /// A control of class "SysListView32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Items.

    int GetItemCount() const { return Ask(LVM_GETITEMCOUNT); }
    BOOL GetItem(LVITEMW* item) const { return Ask(LVM_GETITEMW, 0, Pointer(item)); }
    BOOL SetItem(const LVITEMW* item) { return Ask(LVM_SETITEMW, 0, Pointer(item)); }
    BOOL SetItem(int item, int subItem, UINT mask, const wchar_t* text, int image, UINT state,
                 UINT stateMask, LPARAM parameter);
    int InsertItem(const LVITEMW* item) { return Ask(LVM_INSERTITEMW, 0, Pointer(item)); }
    int InsertItem(int item, const wchar_t* text)
    {
        return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0);
    }
    int InsertItem(int item, const wchar_t* text, int image)
    {
        return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
    }
    int InsertItem(UINT mask, int item, const wchar_t* text, UINT state, UINT stateMask, int image,
                   LPARAM parameter);
    BOOL DeleteItem(int item) { return Ask(LVM_DELETEITEM, item); }
    BOOL DeleteAllItems() { return Ask(LVM_DELETEALLITEMS); }
    /// Sets the number of items of a list that holds no data of its own (LVSICF_ flags).
    void SetItemCount(int count) { SendMessage(LVM_SETITEMCOUNT, count); }
    void SetItemCountEx(int count, DWORD flags = LVSICF_NOINVALIDATEALL)
    {
        SendMessage(LVM_SETITEMCOUNT, count, flags);
    }

    UINT GetItemState(int item, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, item, mask));
    }
    BOOL SetItemState(int item, const LVITEMW* state)
    {
        return Ask(LVM_SETITEMSTATE, item, Pointer(state));
    }
    BOOL SetItemState(int item, UINT state, UINT mask);
    BOOL SetItemText(int item, int subItem, const wchar_t* text);
    /// Returns the length.
    int GetItemText(int item, int subItem, wchar_t* buffer, int capacity) const;
    /// The whole text, however long.
    CString GetItemText(int item, int subItem) const;
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemData(int item, DWORD_PTR data)
    {
        return SetItem(item, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
    }
    /// 1 for a checked item, 0 for an unchecked one, -1 for one without a check box.
    BOOL GetCheck(int item) const;
    BOOL SetCheck(int item, BOOL checked = TRUE);
    /// LVNI_ flags; -1 starts at the first item.
    int GetNextItem(int item, int flags) const { return Ask(LVM_GETNEXTITEM, item, flags); }
    UINT GetSelectedCount() const { return static_cast<UINT>(Ask(LVM_GETSELECTEDCOUNT)); }
    int GetSelectionMark() const { return Ask(LVM_GETSELECTIONMARK); }
    int SetSelectionMark(int item) { return Ask(LVM_SETSELECTIONMARK, 0, item); }
    int GetHotItem() const { return Ask(LVM_GETHOTITEM); }
    int SetHotItem(int item) { return Ask(LVM_SETHOTITEM, item); }
    UINT GetCallbackMask() const { return static_cast<UINT>(Ask(LVM_GETCALLBACKMASK)); }
    BOOL SetCallbackMask(UINT mask) { return Ask(LVM_SETCALLBACKMASK, mask); }
    int FindItem(LVFINDINFOW* find, int after = -1) const
    {
        return Ask(LVM_FINDITEMW, after, Pointer(find));
    }
    /// Sorts with a comparison of two items' parameters.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
    {
        return Ask(LVM_SORTITEMS, data, reinterpret_cast<LPARAM>(compare));
    }

    // Places.

    /// `code` is LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL or LVIR_SELECTBOUNDS.
    BOOL GetItemRect(int item, RECT* rect, UINT code) const;
    BOOL GetSubItemRect(int item, int subItem, int area, RECT* rect) const;
    BOOL GetItemPosition(int item, POINT* point) const
    {
        return Ask(LVM_GETITEMPOSITION, item, Pointer(point));
    }
    BOOL SetItemPosition(int item, POINT point)
    {
        return Ask(LVM_SETITEMPOSITION32, item, Pointer(&point));
    }
    int HitTest(LVHITTESTINFO* test) const { return Ask(LVM_HITTEST, 0, Pointer(test)); }
    /// `flags` may be null.
    int HitTest(Cvx::CPoint point, UINT* flags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* test) { return Ask(LVM_SUBITEMHITTEST, 0, Pointer(test)); }
    BOOL GetViewRect(RECT* rect) const { return Ask(LVM_GETVIEWRECT, 0, Pointer(rect)); }
    BOOL GetOrigin(POINT* point) const { return Ask(LVM_GETORIGIN, 0, Pointer(point)); }
    int GetTopIndex() const { return Ask(LVM_GETTOPINDEX); }
    int GetCountPerPage() const { return Ask(LVM_GETCOUNTPERPAGE); }
    int GetStringWidth(const wchar_t* text) const
    {
        return Ask(LVM_GETSTRINGWIDTHW, 0, Pointer(text));
    }
    /// Returns the previous spacing.
    Cvx::CSize SetIconSpacing(int cx, int cy);
    Cvx::CSize SetIconSpacing(SIZE size) { return SetIconSpacing(size.cx, size.cy); }
    BOOL EnsureVisible(int item, BOOL partialOk) { return Ask(LVM_ENSUREVISIBLE, item, partialOk); }
    BOOL Scroll(SIZE by) { return Ask(LVM_SCROLL, by.cx, by.cy); }
    BOOL RedrawItems(int first, int last) { return Ask(LVM_REDRAWITEMS, first, last); }
    BOOL Update(int item) { return Ask(LVM_UPDATE, item); }
    /// LVA_ codes.
    BOOL Arrange(UINT code) { return Ask(LVM_ARRANGE, code); }
    /// The edit control of the label being edited; temporary.
    CEdit* EditLabel(int item);
    /// Null while no label is being edited; temporary.
    CEdit* GetEditControl() const;

    // Columns.

    BOOL GetColumn(int column, LVCOLUMNW* record) const
    {
        return Ask(LVM_GETCOLUMNW, column, Pointer(record));
    }
    BOOL SetColumn(int column, const LVCOLUMNW* record)
    {
        return Ask(LVM_SETCOLUMNW, column, Pointer(record));
    }
    int InsertColumn(int column, const LVCOLUMNW* record)
    {
        return Ask(LVM_INSERTCOLUMNW, column, Pointer(record));
    }
    /// A width or subitem of -1 is left out.
    int InsertColumn(int column, const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    BOOL DeleteColumn(int column) { return Ask(LVM_DELETECOLUMN, column); }
    int GetColumnWidth(int column) const { return Ask(LVM_GETCOLUMNWIDTH, column); }
    BOOL SetColumnWidth(int column, int width)
    {
        return Ask(LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0));
    }
    BOOL SetColumnOrderArray(int count, const int* order);
    /// A count of -1 takes the header's number of columns.
    BOOL GetColumnOrderArray(int* order, int count = -1);
    /// Temporary; null when the list has no header.
    CHeaderCtrl* GetHeaderCtrl();

    // Appearance.

    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
    BOOL SetBkColor(COLORREF colour) { return Ask(LVM_SETBKCOLOR, 0, colour); }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
    BOOL SetTextColor(COLORREF colour) { return Ask(LVM_SETTEXTCOLOR, 0, colour); }
    COLORREF GetTextBkColor() const
    {
        return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR));
    }
    BOOL SetTextBkColor(COLORREF colour) { return Ask(LVM_SETTEXTBKCOLOR, 0, colour); }
    DWORD GetExtendedStyle() const
    {
        return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
    }
    /// Returns the previous extended style.
    DWORD SetExtendedStyle(DWORD style)
    {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
    }
    HCURSOR GetHotCursor() const
    {
        return reinterpret_cast<HCURSOR>(SendMessage(LVM_GETHOTCURSOR));
    }
    HCURSOR SetHotCursor(HCURSOR cursor)
    {
        return reinterpret_cast<HCURSOR>(SendMessage(LVM_SETHOTCURSOR, 0, Pointer(cursor)));
    }
    void SetWorkAreas(int count, const RECT* areas)
    {
        SendMessage(LVM_SETWORKAREAS, count, Pointer(areas));
    }
    void GetWorkAreas(int count, RECT* areas) const
    {
        SendMessage(LVM_GETWORKAREAS, count, Pointer(areas));
    }
    /// The size that `count` items would need; -1 means all of them.
    Cvx::CSize ApproximateViewRect(SIZE size = {-1, -1}, int count = -1) const
    {
        const auto answer = static_cast<DWORD>(
            SendMessage(LVM_APPROXIMATEVIEWRECT, count, MAKELPARAM(size.cx, size.cy)));
        return {LOWORD(answer), HIWORD(answer)};
    }
    BOOL GetBkImage(LVBKIMAGEW* image) const { return Ask(LVM_GETBKIMAGEW, 0, Pointer(image)); }
    BOOL SetBkImage(const LVBKIMAGEW* image) { return Ask(LVM_SETBKIMAGEW, 0, Pointer(image)); }
    BOOL SetBkImage(HBITMAP bitmap, BOOL tile = TRUE, int xPercent = 0, int yPercent = 0);
    BOOL SetBkImage(const wchar_t* url, BOOL tile = TRUE, int xPercent = 0, int yPercent = 0);

    // Image lists.

    /// `type` is LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE. The list stays its owner's; a list
    /// that no object owns comes back as a temporary object.
    CImageList* GetImageList(int type) const;
    /// Returns the previous list.
    CImageList* SetImageList(CImageList* list, int type);
    /// A new object that the caller owns, or null.
    CImageList* CreateDragImage(int item, POINT* upperLeft);

    /// An owner-drawn list draws its items here. The base draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    /// Keeps the control from destroying image lists that objects still own.
    void OnNcDestroy();

private:
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
    template <class Record>
    static LPARAM Pointer(Record* record)
    {
        return reinterpret_cast<LPARAM>(record);
    }
};

} // namespace Ryk
