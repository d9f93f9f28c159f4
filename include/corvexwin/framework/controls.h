// Window objects for the system's standard controls: static texts and pictures, buttons, list
// boxes, combo boxes, edit fields and scroll bars. Each member sends its control one message and
// returns the answer, unless its comment says more. Owner-drawn buttons, list boxes and combo
// boxes get their parent's drawing notifications back as virtual calls.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>

namespace Ryk {

class YEX_API CStatic : public CWnd {
    YEX_EXPORTED_CLASS(CStatic, CWnd)

public:
    CStatic();
    ~CStatic() override;

    /// A control of class "STATIC" that shows `text`.
    virtual BOOL Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id = 0xFFFF);

    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
    HBITMAP SetBitmap(HBITMAP bitmap) { return SetImage<HBITMAP>(IMAGE_BITMAP, bitmap); }
    HBITMAP GetBitmap() const { return GetImage<HBITMAP>(IMAGE_BITMAP); }
    HCURSOR SetCursor(HCURSOR cursor) { return SetImage<HCURSOR>(IMAGE_CURSOR, cursor); }
    HCURSOR GetCursor() const { return GetImage<HCURSOR>(IMAGE_CURSOR); }
    HENHMETAFILE SetEnhMetaFile(HENHMETAFILE picture)
    {
        return SetImage<HENHMETAFILE>(IMAGE_ENHMETAFILE, picture);
    }
    HENHMETAFILE GetEnhMetaFile() const { return GetImage<HENHMETAFILE>(IMAGE_ENHMETAFILE); }

private:
    template <class Handle>
    Handle SetImage(UINT type, Handle image)
    {
        return reinterpret_cast<Handle>(
            SendMessage(STM_SETIMAGE, type, reinterpret_cast<LPARAM>(image)));
    }
    template <class Handle>
    Handle GetImage(UINT type) const
    {
        return reinterpret_cast<Handle>(SendMessage(STM_GETIMAGE, type));
    }
};

class YEX_API CButton : public CWnd {
    YEX_EXPORTED_CLASS(CButton, CWnd)

public:
    CButton() = default;
    ~CButton() override;

    /// A control of class "BUTTON" with `text` as its caption.
    virtual BOOL Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    /// Shows the button pressed, or not.
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight); }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, check); }
    UINT GetButtonStyle() const { return static_cast<UINT>(GetWindowLongW(m_hWnd, GWL_STYLE)); }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    void Click() { SendMessage(BM_CLICK); }
    HICON SetIcon(HICON icon) { return SetImage<HICON>(IMAGE_ICON, icon); }
    HICON GetIcon() const { return GetImage<HICON>(IMAGE_ICON); }
    HBITMAP SetBitmap(HBITMAP bitmap) { return SetImage<HBITMAP>(IMAGE_BITMAP, bitmap); }
    HBITMAP GetBitmap() const { return GetImage<HBITMAP>(IMAGE_BITMAP); }

    /// An owner-drawn button draws itself here. The base draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    template <class Handle>
    Handle SetImage(UINT type, Handle image)
    {
        return reinterpret_cast<Handle>(
            SendMessage(BM_SETIMAGE, type, reinterpret_cast<LPARAM>(image)));
    }
    template <class Handle>
    Handle GetImage(UINT type) const
    {
        return reinterpret_cast<Handle>(SendMessage(BM_GETIMAGE, type));
    }
};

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

class YEX_API CEdit : public CWnd {
    YEX_EXPORTED_CLASS(CEdit, CWnd)

public:
    CEdit() = default;
    ~CEdit() override;

    /// A control of class "EDIT".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Text.

    int GetLineCount() const { return Ask(EM_GETLINECOUNT); }
    /// The buffer's first word must hold its capacity; the line is not ended with a null.
    int GetLine(int line, wchar_t* buffer) const { return Ask(EM_GETLINE, line, Text(buffer)); }
    /// Sets the capacity itself; the line is not ended with a null.
    int GetLine(int line, wchar_t* buffer, int capacity) const
    {
        *reinterpret_cast<WORD*>(buffer) = static_cast<WORD>(capacity);
        return GetLine(line, buffer);
    }
    int LineIndex(int line = -1) const { return Ask(EM_LINEINDEX, line); }
    int LineFromChar(int index = -1) const { return Ask(EM_LINEFROMCHAR, index); }
    int LineLength(int index = -1) const { return Ask(EM_LINELENGTH, index); }
    int GetFirstVisibleLine() const { return Ask(EM_GETFIRSTVISIBLELINE); }
    void ReplaceSel(const wchar_t* text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, canUndo, Text(text));
    }
    void LimitText(int length = 0) { SendMessage(EM_LIMITTEXT, length); }
    void SetLimitText(UINT length) { SendMessage(EM_SETLIMITTEXT, length); }
    UINT GetLimitText() const { return static_cast<UINT>(Ask(EM_GETLIMITTEXT)); }
    BOOL FmtLines(BOOL addSoftBreaks) { return Ask(EM_FMTLINES, addSoftBreaks); }
    HLOCAL GetHandle() const { return reinterpret_cast<HLOCAL>(SendMessage(EM_GETHANDLE)); }
    void SetHandle(HLOCAL buffer) { SendMessage(EM_SETHANDLE, reinterpret_cast<WPARAM>(buffer)); }

    // Selection and editing.

    /// The start in the low word, the end in the high word.
    DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
    void GetSel(int& start, int& end) const
    {
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    }
    /// The start in the low word, the end in the high word.
    void SetSel(DWORD range, BOOL noScroll = FALSE)
    {
        SetSel(LOWORD(range), HIWORD(range), noScroll);
    }
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        SendMessage(EM_SETSEL, start, end);
        if (!noScroll)
            SendMessage(EM_SCROLLCARET);
    }
    BOOL CanUndo() const { return Ask(EM_CANUNDO); }
    BOOL Undo() { return Ask(EM_UNDO); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    BOOL GetModify() const { return Ask(EM_GETMODIFY); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return Ask(EM_SETREADONLY, readOnly); }
    wchar_t GetPasswordChar() const { return static_cast<wchar_t>(Ask(EM_GETPASSWORDCHAR)); }
    void SetPasswordChar(wchar_t character) { SendMessage(EM_SETPASSWORDCHAR, character); }

    // Layout.

    void LineScroll(int lines, int characters = 0)
    {
        SendMessage(EM_LINESCROLL, characters, lines);
    }
    void GetRect(RECT* rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    void SetRect(const RECT* rect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    /// Without repainting.
    void SetRectNP(const RECT* rect)
    {
        SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(rect));
    }
    void SetMargins(UINT left, UINT right)
    {
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(left, right));
    }
    /// The left margin in the low word, the right one in the high word.
    DWORD GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }
    void SetTabStops() { SendMessage(EM_SETTABSTOPS); }
    BOOL SetTabStops(const int& distance) { return SetTabStops(1, &distance); }
    BOOL SetTabStops(int count, const int* stops)
    {
        return Ask(EM_SETTABSTOPS, count, reinterpret_cast<LPARAM>(stops));
    }
    /// The client position of a character.
    Cvx::CPoint PosFromChar(UINT index) const
    {
        return Cvx::CPoint::Unpack(SendMessage(EM_POSFROMCHAR, index));
    }
    /// The character in the low word, its line in the high word.
    int CharFromPos(Cvx::CPoint point) const
    {
        return Ask(EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y));
    }

protected:
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
    static LPARAM Text(const wchar_t* text) { return reinterpret_cast<LPARAM>(text); }
};

class YEX_API CScrollBar : public CWnd {
    YEX_EXPORTED_CLASS(CScrollBar, CWnd)

public:
    CScrollBar() = default;
    ~CScrollBar() override;

    /// A control of class "SCROLLBAR".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetScrollPos() const { return static_cast<int>(SendMessage(SBM_GETPOS)); }
    /// Returns the previous position.
    int SetScrollPos(int position, BOOL redraw = TRUE)
    {
        return static_cast<int>(SendMessage(SBM_SETPOS, position, redraw));
    }
    void GetScrollRange(int* minimum, int* maximum) const
    {
        SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum),
                    reinterpret_cast<LPARAM>(maximum));
    }
    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE)
    {
        SendMessage(redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, minimum, maximum);
    }
    void ShowScrollBar(BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, show); }
    /// ESB_ flags.
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH)
    {
        return static_cast<BOOL>(SendMessage(SBM_ENABLE_ARROWS, arrows));
    }
    BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE)
    {
        info->cbSize = sizeof(SCROLLINFO);
        SendMessage(SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info));
        return TRUE;
    }
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL)
    {
        info->cbSize = sizeof(SCROLLINFO);
        info->fMask = mask;
        return static_cast<BOOL>(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    }
    /// The highest position that the thumb can reach.
    int GetScrollLimit()
    {
        SCROLLINFO info = {};
        if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
            return 0;
        const int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
        return info.nMax - page;
    }
};

} // namespace Ryk
