// The tool-bar, status-bar and rebar controls.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/tool_tip_ctrl.h>
#include <corvexwin/framework/wnd.h>

#include <commctrl.h>

namespace Ryk {

class CBitmap;
class CImageList;

class YEX_API CToolBarCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CToolBarCtrl, CWnd)
    YEX_HANDLES_MESSAGES

public:
    CToolBarCtrl() = default;
    ~CToolBarCtrl() override;

    /// A control of class "ToolbarWindow32", told the size of its button records.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Buttons.

    BOOL AddButtons(int count, const TBBUTTON* buttons)
    {
        return Ask(TB_ADDBUTTONSW, count, Pointer(buttons));
    }
    BOOL InsertButton(int index, const TBBUTTON* button)
    {
        return Ask(TB_INSERTBUTTONW, index, Pointer(button));
    }
    BOOL DeleteButton(int index) { return Ask(TB_DELETEBUTTON, index); }
    BOOL GetButton(int index, TBBUTTON* button) const
    {
        return Ask(TB_GETBUTTON, index, Pointer(button));
    }
    int GetButtonCount() const { return Ask(TB_BUTTONCOUNT); }
    UINT CommandToIndex(UINT command) const
    {
        return static_cast<UINT>(Ask(TB_COMMANDTOINDEX, command));
    }
    BOOL MoveButton(UINT from, UINT to) { return Ask(TB_MOVEBUTTON, from, to); }
    BOOL GetButtonInfo(int command, TBBUTTONINFOW* info) const
    {
        return Ask(TB_GETBUTTONINFOW, command, Pointer(info));
    }
    BOOL SetButtonInfo(int command, const TBBUTTONINFOW* info)
    {
        return Ask(TB_SETBUTTONINFOW, command, Pointer(info));
    }
    BOOL GetItemRect(int index, RECT* rect) const
    {
        return Ask(TB_GETITEMRECT, index, Pointer(rect));
    }
    BOOL GetRect(int command, RECT* rect) const { return Ask(TB_GETRECT, command, Pointer(rect)); }
    int HitTest(POINT* point) const { return Ask(TB_HITTEST, 0, Pointer(point)); }

    // Button states.

    BOOL EnableButton(int command, BOOL enable = TRUE)
    {
        return Ask(TB_ENABLEBUTTON, command, MAKELPARAM(enable, 0));
    }
    BOOL CheckButton(int command, BOOL check = TRUE)
    {
        return Ask(TB_CHECKBUTTON, command, MAKELPARAM(check, 0));
    }
    BOOL PressButton(int command, BOOL press = TRUE)
    {
        return Ask(TB_PRESSBUTTON, command, MAKELPARAM(press, 0));
    }
    BOOL HideButton(int command, BOOL hide = TRUE)
    {
        return Ask(TB_HIDEBUTTON, command, MAKELPARAM(hide, 0));
    }
    BOOL Indeterminate(int command, BOOL indeterminate = TRUE)
    {
        return Ask(TB_INDETERMINATE, command, MAKELPARAM(indeterminate, 0));
    }
    BOOL IsButtonEnabled(int command) const { return Ask(TB_ISBUTTONENABLED, command); }
    BOOL IsButtonChecked(int command) const { return Ask(TB_ISBUTTONCHECKED, command); }
    BOOL IsButtonPressed(int command) const { return Ask(TB_ISBUTTONPRESSED, command); }
    BOOL IsButtonHidden(int command) const { return Ask(TB_ISBUTTONHIDDEN, command); }
    BOOL IsButtonIndeterminate(int command) const { return Ask(TB_ISBUTTONINDETERMINATE, command); }
    /// TBSTATE_ bits; -1 for a command that no button has.
    int GetState(int command) const { return Ask(TB_GETSTATE, command); }
    BOOL SetState(int command, UINT state)
    {
        return Ask(TB_SETSTATE, command, MAKELPARAM(state, 0));
    }

    // Pictures and texts.

    /// The bitmap stays the caller's; null adds none. Returns the index of the first image.
    int AddBitmap(int count, CBitmap* bitmap);
    int AddBitmap(int count, UINT bitmapId);
    /// Returns the index of the first string.
    int AddString(UINT stringId);
    /// A list of texts, each ended with a null, and the list with a second one.
    int AddStrings(const wchar_t* texts) { return Ask(TB_ADDSTRINGW, 0, Pointer(texts)); }
    BOOL ReplaceBitmap(TBREPLACEBITMAP* replace)
    {
        return Ask(TB_REPLACEBITMAP, 0, Pointer(replace));
    }
    BOOL SetBitmapSize(SIZE size) { return Ask(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
    BOOL SetButtonSize(SIZE size) { return Ask(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
    BOOL SetCmdID(int index, UINT command) { return Ask(TB_SETCMDID, index, command); }
    UINT GetBitmapFlags() const { return static_cast<UINT>(Ask(TB_GETBITMAPFLAGS)); }
    int GetBitmap(int command) const { return Ask(TB_GETBITMAP, command); }
    BOOL ChangeBitmap(int command, int image)
    {
        return Ask(TB_CHANGEBITMAP, command, MAKELPARAM(image, 0));
    }
    // Temporary wrappers; each Set gives the list that it replaces.
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* list);
    CImageList* GetHotImageList() const;
    CImageList* SetHotImageList(CImageList* list);
    CImageList* GetDisabledImageList() const;
    CImageList* SetDisabledImageList(CImageList* list);

    // The bar.

    void AutoSize() { SendMessage(TB_AUTOSIZE); }
    int GetRows() const { return Ask(TB_GETROWS); }
    void SetRows(int rows, BOOL larger, RECT* rect)
    {
        SendMessage(TB_SETROWS, MAKEWPARAM(rows, larger), Pointer(rect));
    }
    BOOL SetIndent(int indent) { return Ask(TB_SETINDENT, indent); }
    BOOL SetMaxTextRows(int rows) { return Ask(TB_SETMAXTEXTROWS, rows); }
    DWORD GetStyle() const { return static_cast<DWORD>(SendMessage(TB_GETSTYLE)); }
    void SetStyle(DWORD style) { SendMessage(TB_SETSTYLE, 0, style); }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(TB_GETEXTENDEDSTYLE)); }
    DWORD SetExtendedStyle(DWORD style)
    {
        return static_cast<DWORD>(SendMessage(TB_SETEXTENDEDSTYLE, 0, style));
    }
    int GetHotItem() const { return Ask(TB_GETHOTITEM); }
    int SetHotItem(int index) { return Ask(TB_SETHOTITEM, index); }
    void Customize() { SendMessage(TB_CUSTOMIZE); }
    /// Under HKEY `key`, subkey and value name.
    void SaveState(HKEY key, const wchar_t* subKey, const wchar_t* valueName);
    void RestoreState(HKEY key, const wchar_t* subKey, const wchar_t* valueName);
    /// The bar's drop target, or null; the caller releases it.
    HRESULT GetDropTarget(IDropTarget** target);
    /// Temporary.
    CToolTipCtrl* GetToolTips() const
    {
        return static_cast<CToolTipCtrl*>(
            FromHandle(reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS))));
    }
    void SetToolTips(CToolTipCtrl* tips)
    {
        SendMessage(TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(tips->GetSafeHwnd()));
    }
    void SetOwner(CWnd* owner)
    {
        SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(owner->GetSafeHwnd()));
    }

protected:
    int OnCreate(CREATESTRUCTW* create);

private:
    void SaveRestore(BOOL save, HKEY key, const wchar_t* subKey, const wchar_t* valueName);
    CImageList* ListOf(UINT message, HIMAGELIST list = nullptr) const;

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

class YEX_API CStatusBarCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CStatusBarCtrl, CWnd)

public:
    CStatusBarCtrl() = default;
    ~CStatusBarCtrl() override;

    /// A control of class "msctls_statusbar32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    /// SBT_ drawing types.
    BOOL SetText(const wchar_t* text, int pane, int type)
    {
        return static_cast<BOOL>(
            SendMessage(SB_SETTEXTW, pane | type, reinterpret_cast<LPARAM>(text)));
    }
    /// Each returns the length; `type` may be null.
    int GetText(wchar_t* buffer, int pane, int* type = nullptr) const;
    CString GetText(int pane, int* type = nullptr) const;
    int GetTextLength(int pane, int* type = nullptr) const;
    /// At most 255 characters.
    CString GetTipText(int pane) const;
    void SetTipText(int pane, const wchar_t* text)
    {
        SendMessage(SB_SETTIPTEXTW, pane, reinterpret_cast<LPARAM>(text));
    }
    /// The right edge of each pane; -1 reaches the bar's end.
    BOOL SetParts(int count, const int* rightEdges)
    {
        return static_cast<BOOL>(
            SendMessage(SB_SETPARTS, count, reinterpret_cast<LPARAM>(rightEdges)));
    }
    int GetParts(int count, int* rightEdges) const
    {
        return static_cast<int>(
            SendMessage(SB_GETPARTS, count, reinterpret_cast<LPARAM>(rightEdges)));
    }
    /// The outs are set only when the bar answers.
    BOOL GetBorders(int& horizontal, int& vertical, int& between) const;
    BOOL GetBorders(int* borders) const
    {
        return static_cast<BOOL>(SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)));
    }
    void SetMinHeight(int height) { SendMessage(SB_SETMINHEIGHT, height); }
    BOOL SetSimple(BOOL simple = TRUE) { return static_cast<BOOL>(SendMessage(SB_SIMPLE, simple)); }
    BOOL IsSimple() const { return static_cast<BOOL>(SendMessage(SB_ISSIMPLE)); }
    BOOL GetRect(int pane, RECT* rect) const
    {
        return static_cast<BOOL>(SendMessage(SB_GETRECT, pane, reinterpret_cast<LPARAM>(rect)));
    }
    BOOL SetIcon(int pane, HICON icon)
    {
        return static_cast<BOOL>(SendMessage(SB_SETICON, pane, reinterpret_cast<LPARAM>(icon)));
    }
    HICON GetIcon(int pane) const { return reinterpret_cast<HICON>(SendMessage(SB_GETICON, pane)); }
    COLORREF SetBkColor(COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(SB_SETBKCOLOR, 0, colour));
    }

    /// An owner-drawn pane draws itself here. The base draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class YEX_API CReBarCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CReBarCtrl, CWnd)

public:
    CReBarCtrl() = default;
    ~CReBarCtrl() override;

    /// A control of class "ReBarWindow32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    UINT GetBandCount() const { return static_cast<UINT>(SendMessage(RB_GETBANDCOUNT)); }
    BOOL InsertBand(UINT index, REBARBANDINFOW* band)
    {
        return static_cast<BOOL>(
            SendMessage(RB_INSERTBANDW, index, reinterpret_cast<LPARAM>(band)));
    }
    BOOL DeleteBand(UINT index) { return static_cast<BOOL>(SendMessage(RB_DELETEBAND, index)); }
    BOOL GetBandInfo(UINT index, REBARBANDINFOW* band) const
    {
        return static_cast<BOOL>(
            SendMessage(RB_GETBANDINFOW, index, reinterpret_cast<LPARAM>(band)));
    }
    BOOL SetBandInfo(UINT index, REBARBANDINFOW* band)
    {
        return static_cast<BOOL>(
            SendMessage(RB_SETBANDINFOW, index, reinterpret_cast<LPARAM>(band)));
    }
    BOOL GetBarInfo(REBARINFO* info) const
    {
        return static_cast<BOOL>(SendMessage(RB_GETBARINFO, 0, reinterpret_cast<LPARAM>(info)));
    }
    BOOL SetBarInfo(REBARINFO* info)
    {
        return static_cast<BOOL>(SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(info)));
    }
    UINT GetBarHeight() const { return static_cast<UINT>(SendMessage(RB_GETBARHEIGHT)); }
    UINT GetRowCount() const { return static_cast<UINT>(SendMessage(RB_GETROWCOUNT)); }
    UINT GetRowHeight(UINT row) const
    {
        return static_cast<UINT>(SendMessage(RB_GETROWHEIGHT, row));
    }
    void GetBandBorders(UINT index, RECT* rect) const
    {
        SendMessage(RB_GETBANDBORDERS, index, reinterpret_cast<LPARAM>(rect));
    }
    BOOL GetRect(UINT index, RECT* rect) const
    {
        return static_cast<BOOL>(SendMessage(RB_GETRECT, index, reinterpret_cast<LPARAM>(rect)));
    }
    int IDToIndex(UINT id) const { return static_cast<int>(SendMessage(RB_IDTOINDEX, id)); }
    int HitTest(RBHITTESTINFO* test)
    {
        return static_cast<int>(SendMessage(RB_HITTEST, 0, reinterpret_cast<LPARAM>(test)));
    }
    void MaximizeBand(UINT index) { SendMessage(RB_MAXIMIZEBAND, index, FALSE); }
    void MinimizeBand(UINT index) { SendMessage(RB_MINIMIZEBAND, index); }
    BOOL ShowBand(UINT index, BOOL show = TRUE)
    {
        return static_cast<BOOL>(SendMessage(RB_SHOWBAND, index, show));
    }
    BOOL MoveBand(UINT from, UINT to)
    {
        return static_cast<BOOL>(SendMessage(RB_MOVEBAND, from, to));
    }
    BOOL SizeToRect(RECT* rect)
    {
        return static_cast<BOOL>(SendMessage(RB_SIZETORECT, 0, reinterpret_cast<LPARAM>(rect)));
    }
    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(RB_GETBKCOLOR)); }
    COLORREF SetBkColor(COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(RB_SETBKCOLOR, 0, colour));
    }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(RB_GETTEXTCOLOR)); }
    COLORREF SetTextColor(COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(RB_SETTEXTCOLOR, 0, colour));
    }
    /// Temporary.
    CToolTipCtrl* GetToolTips() const
    {
        return static_cast<CToolTipCtrl*>(
            FromHandle(reinterpret_cast<HWND>(SendMessage(RB_GETTOOLTIPS))));
    }
    void SetToolTips(CToolTipCtrl* tips)
    {
        SendMessage(RB_SETTOOLTIPS, reinterpret_cast<WPARAM>(tips->GetSafeHwnd()));
    }
    /// Null when the bar has none; temporary when no object owns it.
    CImageList* GetImageList() const;
    /// Null takes the list away.
    BOOL SetImageList(CImageList* list);
    BOOL GetColorScheme(COLORSCHEME* scheme);
    void SetColorScheme(COLORSCHEME* scheme);
};

} // namespace Ryk
