// A list-view control that speaks UTF-16 and takes its font from the settings.
#pragma once

#include <corvexwin/framework/list_ctrl.h>

#include <corvex/geometry.h>
#include <corvex/unicode_string.h>

namespace Ryk {
class CFont;
}

/// The control uses Unicode notifications and cannot edit labels. Its font's face is the setting
/// URE_FontNameForControls, in the character set of the user interface's font when the face has
/// it. Broken preconditions are internal errors, after which the call does nothing.
class YEX_API CUnicodeListCtrl : public Ryk::CListCtrl {
    YEX_EXPORTED_CLASS(CUnicodeListCtrl, Ryk::CListCtrl)

public:
    CUnicodeListCtrl() noexcept = default;
    /// Deletes the font that the object made; the window goes with the base class.
    ~CUnicodeListCtrl() override;

    /// The style must not have LVS_EDITLABELS. FALSE when the window cannot be made.
    BOOL Create(DWORD exStyle, DWORD style, const Cvx::CRect& rect, Ryk::CWnd* parent, UINT id);
    /// Takes over a dialog's list view, which must not have LVS_EDITLABELS.
    BOOL SubclassDlgItem(UINT id, Ryk::CWnd* parent);

    // Fonts.

    /// Null sets the system's font.
    void SetFont(Ryk::CFont* font, BOOL redraw = TRUE);
    /// The face, at most 31 characters, at the size in points; 0 keeps the height of the
    /// control's font. The control then owns the new font. Raises the framework's resource
    /// exception when the font cannot be made.
    void SetFont(const Cvx::CUnicodeString& faceName, int pointSize);
    /// The configured face at the current height.
    void SetFontFromRegistry();

    // List-box-like texts in the first column. These return what the control answers.

    int AddString(const Cvx::CUnicodeString& text);
    int InsertString(int index, const Cvx::CUnicodeString& text);
    /// The first item from after `start` (-1: from the beginning) with exactly that text; -1 when
    /// there is none.
    int FindString(int start, const Cvx::CUnicodeString& text) const;
    BOOL DeleteString(int index);
    BOOL ResetContent();

    // Items and columns.

    BOOL SetItemTextUnicode(int item, int subItem, const Cvx::CUnicodeString& text);
    /// Returns the length copied.
    int GetItemTextUnicode(int item, int subItem, wchar_t* buffer, int capacity) const;
    /// The whole text, however long.
    Cvx::CUnicodeString GetItemTextUnicode(int item, int subItem) const;
    int InsertColumnUnicodeString(int column, const Cvx::CUnicodeString& heading, int width);
    /// A width or subitem of -1 is left out.
    int InsertColumnUnicode(int column, const wchar_t* heading, int format = LVCFMT_LEFT,
                            int width = -1, int subItem = -1);
    int InsertColumnUnicode(int column, const LVCOLUMNW* record);
    BOOL GetColumnUnicode(int column, LVCOLUMNW* record) const;
    BOOL SetColumnUnicode(int column, const LVCOLUMNW* record);
    BOOL GetItemUnicode(LVITEMW* record) const;
    BOOL SetItemUnicode(const LVITEMW* record);
    int InsertItemUnicode(const LVITEMW* record);
    int InsertItemUnicode(UINT mask, int item, const wchar_t* text, UINT state, UINT stateMask,
                          int image, LPARAM parameter);
    /// Not for a list with LVS_OWNERDATA.
    BOOL SetItemUnicode(int item, int subItem, UINT mask, const wchar_t* text, int image,
                        UINT state, UINT stateMask, LPARAM parameter);
    int GetStringWidthUnicode(const wchar_t* text) const;
    int GetSelectionMark() const;

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, const void* record = nullptr) const;
    /// Switches the control to Unicode; false when it will not.
    bool MakeUnicode();
    /// The character set of the user interface's font when the face has it, else ANSI.
    BYTE CharacterSetFor(HDC dc, const wchar_t* faceName) const;

    Ryk::CFont* m_pFont = nullptr;
};
