// Window objects for the system's list boxes and combo boxes. Each member sends its control one
// message and returns the answer, unless its comment says more. Owner-drawn ones get their
// parent's drawing notifications back as virtual calls.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>

namespace Ryk {

class YEX_API CListBox : public CWnd {
    YEX_EXPORTED_CLASS(CListBox, CWnd)

public:
    CListBox() = default;
    ~CListBox() override;

    /// A control of class "LISTBOX".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The list.

    int GetCount() const { return Ask(LB_GETCOUNT); }
    int AddString(const wchar_t* text) { return Ask(LB_ADDSTRING, 0, Text(text)); }
    int InsertString(int index, const wchar_t* text)
    {
        return Ask(LB_INSERTSTRING, index, Text(text));
    }
    int DeleteString(UINT index) { return Ask(LB_DELETESTRING, index); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    /// Adds the names of the files that match `pattern`.
    int Dir(UINT attributes, const wchar_t* pattern)
    {
        return Ask(LB_DIR, attributes, Text(pattern));
    }
    /// Reserves room for `count` items with `bytes` of text in all.
    int InitStorage(int count, UINT bytes) { return Ask(LB_INITSTORAGE, count, bytes); }

    int GetTextLen(int index) const { return Ask(LB_GETTEXTLEN, index); }
    /// The buffer must hold GetTextLen + 1 characters.
    int GetText(int index, wchar_t* buffer) const { return Ask(LB_GETTEXT, index, Text(buffer)); }
    /// Returns the length; LB_ERR, with the string emptied, for an index that holds no item.
    int GetText(int index, CString& text) const;

    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, index));
    }
    int SetItemData(int index, DWORD_PTR data) { return Ask(LB_SETITEMDATA, index, data); }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data)
    {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }

    // Finding items. A search starts after `after`; -1 searches the whole list.

    int FindString(int after, const wchar_t* prefix) const
    {
        return Ask(LB_FINDSTRING, after, Text(prefix));
    }
    int FindStringExact(int after, const wchar_t* text) const
    {
        return Ask(LB_FINDSTRINGEXACT, after, Text(text));
    }
    /// Selects the first item that starts with `prefix`; single selection only.
    int SelectString(int after, const wchar_t* prefix)
    {
        return Ask(LB_SELECTSTRING, after, Text(prefix));
    }
    /// The item nearest to the point; `outside` tells whether the point lies outside every item.
    UINT ItemFromPoint(Cvx::CPoint point, BOOL& outside) const;

    // Selection.

    /// Single selection only: the selected item, or LB_ERR.
    int GetCurSel() const;
    int SetCurSel(int index) { return Ask(LB_SETCURSEL, index); }
    /// Multiple selection only.
    int GetSel(int index) const { return Ask(LB_GETSEL, index); }
    int SetSel(int index, BOOL select = TRUE) { return Ask(LB_SETSEL, select, index); }
    int GetSelCount() const { return Ask(LB_GETSELCOUNT); }
    int GetSelItems(int capacity, int* indexes) const
    {
        return Ask(LB_GETSELITEMS, capacity, reinterpret_cast<LPARAM>(indexes));
    }
    int SelItemRange(BOOL select, int first, int last)
    {
        return Ask(LB_SELITEMRANGEEX, select ? first : last, select ? last : first);
    }
    int GetCaretIndex() const { return Ask(LB_GETCARETINDEX); }
    int SetCaretIndex(int index, BOOL scroll = TRUE)
    {
        return Ask(LB_SETCARETINDEX, index, scroll);
    }
    int GetAnchorIndex() const { return Ask(LB_GETANCHORINDEX); }
    void SetAnchorIndex(int index) { SendMessage(LB_SETANCHORINDEX, index); }

    // Appearance.

    int GetTopIndex() const { return Ask(LB_GETTOPINDEX); }
    int SetTopIndex(int index) { return Ask(LB_SETTOPINDEX, index); }
    int GetHorizontalExtent() const { return Ask(LB_GETHORIZONTALEXTENT); }
    void SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, extent); }
    int GetItemRect(int index, RECT* rect) const
    {
        return Ask(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(rect));
    }
    int GetItemHeight(int index) const { return Ask(LB_GETITEMHEIGHT, index); }
    int SetItemHeight(int index, UINT height) { return Ask(LB_SETITEMHEIGHT, index, height); }
    void SetColumnWidth(int width) { SendMessage(LB_SETCOLUMNWIDTH, width); }
    /// Tab stops every two dialog units, every `distance` units, or at the stops given.
    void SetTabStops() { SendMessage(LB_SETTABSTOPS); }
    BOOL SetTabStops(const int& distance) { return SetTabStops(1, &distance); }
    BOOL SetTabStops(int count, const int* stops)
    {
        return Ask(LB_SETTABSTOPS, count, reinterpret_cast<LPARAM>(stops));
    }
    LCID GetLocale() const { return static_cast<LCID>(SendMessage(LB_GETLOCALE)); }
    LCID SetLocale(LCID locale) { return static_cast<LCID>(SendMessage(LB_SETLOCALE, locale)); }

    // Owner-drawn list boxes.

    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);
    /// Negative, 0 or positive, as the first item sorts before, with or after the second. The
    /// base calls every pair equal.
    virtual int CompareItem(COMPAREITEMSTRUCT* item);
    virtual void DeleteItem(DELETEITEMSTRUCT* item);
    /// The item to go to for a key, -1 for the default action, -2 for none. The base gives the
    /// default procedure's answer.
    virtual int VKeyToItem(UINT key, UINT caret);
    virtual int CharToItem(UINT character, UINT caret);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
    static LPARAM Text(const wchar_t* text) { return reinterpret_cast<LPARAM>(text); }
};

class YEX_API CComboBox : public CWnd {
    YEX_EXPORTED_CLASS(CComboBox, CWnd)

public:
    CComboBox() = default;
    ~CComboBox() override;

    /// A control of class "COMBOBOX".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The list.

    int GetCount() const { return Ask(CB_GETCOUNT); }
    int AddString(const wchar_t* text) { return Ask(CB_ADDSTRING, 0, Text(text)); }
    int InsertString(int index, const wchar_t* text)
    {
        return Ask(CB_INSERTSTRING, index, Text(text));
    }
    int DeleteString(UINT index) { return Ask(CB_DELETESTRING, index); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int Dir(UINT attributes, const wchar_t* pattern)
    {
        return Ask(CB_DIR, attributes, Text(pattern));
    }
    int InitStorage(int count, UINT bytes) { return Ask(CB_INITSTORAGE, count, bytes); }

    int GetLBTextLen(int index) const { return Ask(CB_GETLBTEXTLEN, index); }
    /// The buffer must hold GetLBTextLen + 1 characters.
    int GetLBText(int index, wchar_t* buffer) const
    {
        return Ask(CB_GETLBTEXT, index, Text(buffer));
    }
    /// Returns the length; CB_ERR, with the string emptied, for an index that holds no item.
    int GetLBText(int index, CString& text) const;

    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, index));
    }
    int SetItemData(int index, DWORD_PTR data) { return Ask(CB_SETITEMDATA, index, data); }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data)
    {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }

    int FindString(int after, const wchar_t* prefix) const
    {
        return Ask(CB_FINDSTRING, after, Text(prefix));
    }
    int FindStringExact(int after, const wchar_t* text) const
    {
        return Ask(CB_FINDSTRINGEXACT, after, Text(text));
    }
    int SelectString(int after, const wchar_t* prefix)
    {
        return Ask(CB_SELECTSTRING, after, Text(prefix));
    }

    // Selection and the edit field.

    int GetCurSel() const { return Ask(CB_GETCURSEL); }
    int SetCurSel(int index) { return Ask(CB_SETCURSEL, index); }
    /// The start in the low word, the end in the high word.
    DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
    BOOL SetEditSel(int start, int end) { return Ask(CB_SETEDITSEL, 0, MAKELPARAM(start, end)); }
    BOOL LimitText(int length) { return Ask(CB_LIMITTEXT, length); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }

    // The drop-down list and appearance.

    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return Ask(CB_GETDROPPEDSTATE); }
    void GetDroppedControlRect(RECT* rect) const
    {
        SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect));
    }
    int GetDroppedWidth() const { return Ask(CB_GETDROPPEDWIDTH); }
    int SetDroppedWidth(UINT width) { return Ask(CB_SETDROPPEDWIDTH, width); }
    int SetExtendedUI(BOOL extended = TRUE) { return Ask(CB_SETEXTENDEDUI, extended); }
    BOOL GetExtendedUI() const { return Ask(CB_GETEXTENDEDUI); }
    /// Index -1 is the edit field.
    int GetItemHeight(int index) const { return Ask(CB_GETITEMHEIGHT, index); }
    int SetItemHeight(int index, UINT height) { return Ask(CB_SETITEMHEIGHT, index, height); }
    int GetTopIndex() const { return Ask(CB_GETTOPINDEX); }
    int SetTopIndex(int index) { return Ask(CB_SETTOPINDEX, index); }
    UINT GetHorizontalExtent() const { return static_cast<UINT>(Ask(CB_GETHORIZONTALEXTENT)); }
    void SetHorizontalExtent(UINT extent) { SendMessage(CB_SETHORIZONTALEXTENT, extent); }
    LCID GetLocale() const { return static_cast<LCID>(SendMessage(CB_GETLOCALE)); }
    LCID SetLocale(LCID locale) { return static_cast<LCID>(SendMessage(CB_SETLOCALE, locale)); }

    // Owner-drawn combo boxes.

    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);
    /// The base calls every pair equal.
    virtual int CompareItem(COMPAREITEMSTRUCT* item);
    virtual void DeleteItem(DELETEITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
    static LPARAM Text(const wchar_t* text) { return reinterpret_cast<LPARAM>(text); }
};

} // namespace Ryk
