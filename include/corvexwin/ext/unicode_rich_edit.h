// A plain-text editing control for UTF-16 text, on the system's rich edit of version 2. It is not
// a framework window object, so it works inside any parent.
#pragma once

#include <corvexwin/framework/menu.h>

#include <corvex/geometry.h>
#include <corvex/unicode_string.h>

#include <richedit.h>

namespace Ryk {
class CFont;
class CWnd;
} // namespace Ryk

/// The object is bound to its window from Create or SubclassDlgItem until the window has
/// processed WM_NCDESTROY, and must not be destroyed before that. The font's face and size come
/// from the settings of the section "Fonts". A right click shows the menu
/// "IDR_RICHEDIT_LOCAL_MENU", which the application supplies, with the standard edit commands.
/// Operations on a missing window are internal errors, after which they do nothing and return 0.
class YEX_API CUnicodeRichEdit {
public:
    /// Loads RichEd20.dll for the first object; raises Cvx::CCheckException with
    /// Cvx::ERR_CANT_LOAD_DLL when it cannot be loaded.
    CUnicodeRichEdit();
    /// Frees RichEd20.dll with the last object.
    ~CUnicodeRichEdit();
    CUnicodeRichEdit(const CUnicodeRichEdit&) = delete;
    CUnicodeRichEdit& operator=(const CUnicodeRichEdit&) = delete;

    BOOL Create(DWORD exStyle, DWORD style, const Cvx::CRect& rect, Ryk::CWnd* parent, UINT id);
    /// Replaces the dialog's item by a control with its id, place, styles and tab order.
    BOOL SubclassDlgItem(UINT id, Ryk::CWnd* parent);
    /// FALSE leaves right clicks to the control.
    void EnableContextMenu(BOOL enable) noexcept { m_bContextMenuEnabled = enable; }

    /// The object bound to the window, or null.
    static CUnicodeRichEdit* FromHandlePermanent(HWND window);

    // Text, with line ends as carriage return and line feed.

    Cvx::CUnicodeString GetUnicodeText() const;
    /// FALSE when the control did not take the whole text.
    BOOL SetUnicodeText(const Cvx::CUnicodeString& text);
    /// Replaces the selection and selects the new text.
    void ReplaceSel(const Cvx::CUnicodeString& text);
    int GetTextLength() const;

    // The font of the default character format.

    void SetUnicodeFont(const Cvx::CUnicodeString& faceName);
    Cvx::CUnicodeString GetUnicodeFont() const;
    /// In points, rounded to the nearest.
    int GetFontSize() const;
    void SetFontSize(int points);
    DWORD GetFontEffects() const;
    void SetFontEffects(DWORD mask, DWORD effects);
    /// Makes a font like the control's and gives it to `font`, which deletes one it held. Raises
    /// the framework's resource exception.
    void GetFont(Ryk::CFont* font) const;
    /// The width of the text in the control's font, and 20 pixels of margin.
    int GetTextWidth(const wchar_t* text) const;
    /// Sizes the window to the font's height: for all lines or for one.
    void ResizeToFitFont(BOOL allLines);
    /// The face URE_FontNameForControls and, when set, the size "ControlFontSize".
    void SetFontFromRegistry();

    // The control's own operations.

    /// Returns the previous mask.
    DWORD SetEventMask(DWORD mask);
    void GetWindowRect(RECT* rect) const;
    Cvx::CRect GetWindowRect() const;
    void GetClientRect(RECT* rect) const;
    /// The window that had the focus.
    HWND SetFocus();
    void SetSel(CHARRANGE& range);
    void SetSel(long start, long end);
    void GetSel(CHARRANGE& range) const;
    void GetSel(long& start, long& end) const;
    void LimitText(long characters);
    int GetLineCount() const;
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL Undo();
    BOOL CanUndo() const;
    /// Gives a read-only control the colour of buttons.
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void GetRect(RECT* rect) const;
    void SetRect(const RECT* rect);
    /// ECOOP_ operation and ECO_ options; returns the new options.
    UINT SetOptions(WORD operation, DWORD options);
    /// Returns the previous colour.
    COLORREF SetBackgroundColor(BOOL systemColour, COLORREF colour);
    LRESULT SendMessageW(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SetRedraw(BOOL redraw = TRUE);
    long LineFromChar(long character) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    /// `insertAfter` may be null or one of the framework's placement objects.
    BOOL SetWindowPos(const Ryk::CWnd* insertAfter, int x, int y, int width, int height,
                      UINT flags);
    int GetDlgCtrlID() const;
    void ClientToScreen(POINT* point) const;
    void ScreenToClient(POINT* point) const;
    /// Both corners; a right-to-left window gets left and right swapped.
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(RECT* rect) const;
    /// Adjust type 1 counts the scroll bars in; type 0 leaves out the client edge.
    void CalcWindowRect(RECT* rect, UINT adjustType = 0) const;
    /// May be called on null.
    HWND GetSafeHwnd() const noexcept;
    /// A temporary object that must not be kept.
    Ryk::CWnd* GetParent() const;
    void UpdateWindow();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// The procedure that the control had before.
    virtual LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam);
    /// TRUE asks for default processing; FALSE means handled, with `result` set.
    virtual BOOL CustomWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    /// After the window is gone; the object may delete itself here.
    virtual void PostNcDestroy();

    /// RichEd20.dll, while any object exists.
    static HINSTANCE dllHandle;
    static int referenceCountDLL;
    /// Whether the menu resource could be loaded; found at the first right click of the process.
    static BOOL showContextMenu;
    static BOOL initializedShowContextMenu;

protected:
    /// FALSE for null.
    BOOL Attach(HWND window);
    HWND Detach();
    /// Gives the window its old procedure back and unbinds the object.
    void ProcessNcDestroy();

private:
    friend LRESULT CALLBACK YexRichEditWndProc(HWND, UINT, WPARAM, LPARAM);

    bool HasWindow() const;
    /// 0 when there is no window.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetUpNewControl();
    void subclassWndProc();
    CHARFORMATW DefaultFormat() const;
    void SetDefaultFormat(CHARFORMATW& format);
    /// The text as the control counts it, with one character for each line end.
    Cvx::CUnicodeString GetTextInPositions() const;
    bool LoadLocalMenu();
    void createLocalMenu();
    void onContextMenu(LPARAM position);
    void enableMenuItems();
    void RunMenuCommand(UINT command);
    HMENU FirstPopup() const;

    HWND m_hWnd = nullptr;
    Ryk::CMenu m_localMenu;
    WNDPROC m_pfnOldWndProc = nullptr;
    BOOL m_bContextMenuEnabled = TRUE;
};
