// Window objects for the system's static texts and pictures, buttons, edit fields and scroll bars.
// List boxes and combo boxes are in list_box.h. Each member sends its control one message and
// returns the answer, unless its comment says more. Owner-drawn buttons, list boxes and combo
// boxes get their parent's drawing notifications back as virtual calls.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/list_box.h>
#include <corvexwin/framework/wnd.h>

namespace Ryk {

/// The id of a control that no code asks for, as the static texts of dialog templates have.
inline constexpr UINT UnnamedControlId = 0xFFFF;

class YEX_API CStatic : public CWnd {
    YEX_EXPORTED_CLASS(CStatic, CWnd)

public:
    CStatic();
    ~CStatic() override;

    /// A control of class "STATIC" that shows `text`.
    virtual BOOL Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id = UnnamedControlId);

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
