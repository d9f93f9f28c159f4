// The tree-view control.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>

#include <commctrl.h>

namespace Ryk {

// These classes appear here only as pointers, so a forward declaration is enough; code that uses a
// returned object needs the full class.
class CEdit;
class CImageList;
class CToolTipCtrl;

// The class declares no data of its own: the items, selection and colours live in the control's
// window, and the inline methods send a message for each call. An HTREEITEM is the control's
// handle, valid only until its item is deleted.
class YEX_API CTreeCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CTreeCtrl, CWnd)
    YEX_HANDLES_MESSAGES

public:
    CTreeCtrl() = default;
    ~CTreeCtrl() override;

    /// A control of class "SysTreeView32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Walking the tree.

    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
    UINT GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }
    /// TVGN_ codes.
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
    {
        // Cast straight from the message result, because going through Ask would cut a 64-bit
        // handle down to an int.
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, Pointer(item)));
    }
    // Null when the tree is empty. Start here and follow GetNextSiblingItem to reach the other
    // top-level items.
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    // Null for an item without children. To visit the children, start here and call
    // GetNextSiblingItem until it gives null; fetch the next sibling before deleting the current
    // one.
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const
    {
        return GetNextItem(item, TVGN_NEXTVISIBLE);
    }
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const
    {
        return GetNextItem(item, TVGN_PREVIOUSVISIBLE);
    }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }

    // Items.

    BOOL GetItem(TVITEMW* item) const { return Ask(TVM_GETITEMW, 0, Pointer(item)); }
    // The record's mask says which of its members the control applies, and its hItem says to which
    // item.
    BOOL SetItem(const TVITEMW* item) { return Ask(TVM_SETITEMW, 0, Pointer(item)); }
    // Only values that the mask names take effect, which is why the single-property setters below
    // pass 0 or null for the others.
    BOOL SetItem(HTREEITEM item, UINT mask, const wchar_t* text, int image, int selectedImage,
                 UINT state, UINT stateMask, LPARAM parameter);
    /// The whole text, however long.
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, const wchar_t* text)
    {
        return SetItem(item, TVIF_TEXT, text, 0, 0, 0, 0, 0);
    }
    /// The outs are set only when the item exists.
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    // Both indexes are written together; to change just one, read the other first with
    // GetItemImage.
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage)
    {
        return SetItem(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, image, selectedImage, 0, 0,
                       0);
    }
    /// 0 when the item does not exist.
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    // Only the bits in the mask change. With a mask of TVIS_BOLD, a state of TVIS_BOLD makes the
    // item bold and a state of 0 makes it plain, while its expanded and selected bits stay as they
    // were.
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask)
    {
        return SetItem(item, TVIF_STATE, nullptr, 0, 0, state, mask, 0);
    }
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data)
    {
        // LPARAM is as wide as DWORD_PTR, so a pointer stored here keeps all its bits.
        return SetItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data));
    }
    BOOL ItemHasChildren(HTREEITEM item) const;
    /// 1 for a checked item, 0 for an unchecked one, -1 for one without a check box.
    BOOL GetCheck(HTREEITEM item) const;
    BOOL SetCheck(HTREEITEM item, BOOL checked = TRUE);

    HTREEITEM InsertItem(const TVINSERTSTRUCTW* insert)
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, Pointer(insert)));
    }
    HTREEITEM InsertItem(UINT mask, const wchar_t* text, int image, int selectedImage, UINT state,
                         UINT stateMask, LPARAM parameter, HTREEITEM parent, HTREEITEM after);
    HTREEITEM InsertItem(const wchar_t* text, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
    }
    // A call such as InsertItem(text, 0, 0) picks this overload, because a literal 0 is an int
    // before it is a null handle.
    HTREEITEM InsertItem(const wchar_t* text, int image, int selectedImage,
                         HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage,
                          0, 0, 0, parent, after);
    }
    // The item's descendants go with it, so handles kept to them become invalid too.
    BOOL DeleteItem(HTREEITEM item) { return Ask(TVM_DELETEITEM, 0, Pointer(item)); }
    BOOL DeleteAllItems() { return Ask(TVM_DELETEITEM, 0, Pointer(TVI_ROOT)); }

    // Showing and choosing items.

    /// TVE_ codes.
    BOOL Expand(HTREEITEM item, UINT code) { return Ask(TVM_EXPAND, code, Pointer(item)); }
    /// TVGN_ codes.
    BOOL Select(HTREEITEM item, UINT code) { return Ask(TVM_SELECTITEM, code, Pointer(item)); }
    // Null leaves the tree with no selected item.
    BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
    // The drop highlight is separate from the selection; pass null to remove it when a drag ends.
    BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }
    // FALSE does not mean failure: the control also returns it when it had to expand a parent or
    // when nothing needed scrolling.
    BOOL EnsureVisible(HTREEITEM item) { return Ask(TVM_ENSUREVISIBLE, 0, Pointer(item)); }
    // The zero wParam limits the sort to the direct children; deeper levels keep their order.
    BOOL SortChildren(HTREEITEM item) { return Ask(TVM_SORTCHILDREN, 0, Pointer(item)); }
    // The callback receives the two items' data values, not their handles, so the items need data
    // set that identifies them.
    BOOL SortChildrenCB(const TVSORTCB* sort) { return Ask(TVM_SORTCHILDRENCB, 0, Pointer(sort)); }
    /// The edit control of the label being edited; temporary.
    CEdit* EditLabel(HTREEITEM item);
    /// Null while no label is being edited; temporary.
    CEdit* GetEditControl() const;

    // Places.

    BOOL GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const;
    // The caller fills in the point, in client coordinates, and the control fills in the flags and
    // the item. A point beside an item's label can still return that item, so check the flags when
    // only the label or icon should count.
    HTREEITEM HitTest(TVHITTESTINFO* test) const
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, Pointer(test)));
    }
    /// `flags` may be null.
    HTREEITEM HitTest(Cvx::CPoint point, UINT* flags = nullptr) const;

    // Appearance.

    UINT GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
    void SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }
    int GetItemHeight() const { return Ask(TVM_GETITEMHEIGHT); }
    // Returns the previous height. Without the TVS_NONEVENHEIGHT style an odd height is rounded
    // down, so 17 gives 16.
    int SetItemHeight(int height) { return Ask(TVM_SETITEMHEIGHT, height); }
    // A result of 0xFFFFFFFF, the control's -1 as a COLORREF, means that it uses the system's
    // window colour.
    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR)); }
    COLORREF SetBkColor(COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, colour));
    }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETTEXTCOLOR)); }
    COLORREF SetTextColor(COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, colour));
    }
    COLORREF GetInsertMarkColor() const
    {
        return static_cast<COLORREF>(SendMessage(TVM_GETINSERTMARKCOLOR));
    }
    COLORREF SetInsertMarkColor(COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(TVM_SETINSERTMARKCOLOR, 0, colour));
    }
    // A null item removes the mark.
    BOOL SetInsertMark(HTREEITEM item, BOOL after = TRUE)
    {
        return Ask(TVM_SETINSERTMARK, after, Pointer(item));
    }
    /// Temporary.
    CToolTipCtrl* GetToolTips() const;
    /// Returns the previous control, temporary.
    CToolTipCtrl* SetToolTips(CToolTipCtrl* toolTips);

    // Image lists.

    /// `type` is TVSIL_NORMAL or TVSIL_STATE; see CListCtrl::GetImageList.
    CImageList* GetImageList(UINT type) const;
    /// The list that it replaces; temporary.
    CImageList* SetImageList(CImageList* list, int type);
    /// A new object that the caller owns, or null.
    CImageList* CreateDragImage(HTREEITEM item);

protected:
    /// Keeps the control from destroying image lists that objects still own.
    void OnDestroy();

private:
    // Narrows the result to an int, which suits counts, heights and BOOLs but not handles.
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
    // Takes records, const or not, and also HTREEITEM, itself a pointer type, whose value is
    // passed on unchanged.
    template <class Record>
    static LPARAM Pointer(Record* record)
    {
        return reinterpret_cast<LPARAM>(record);
    }
};

} // namespace Ryk
