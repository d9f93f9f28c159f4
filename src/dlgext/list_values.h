// Combo and list boxes whose items carry data: one implementation over the two sets of messages.
#pragma once

#include <corvexwin/framework/wnd.h>

#include <corvex/unicode_string.h>

namespace ListValues {

/// The messages of one kind of box.
struct CBoxMessages {
    UINT count;
    UINT addString;
    UINT getItemData;
    UINT setItemData;
    UINT getCurSel;
    UINT setCurSel;
    UINT findStringExact;
    UINT getTextLength;
    UINT getText;
    int error;
};

inline constexpr CBoxMessages Combo = {
    CB_GETCOUNT,  CB_ADDSTRING,       CB_GETITEMDATA,  CB_SETITEMDATA, CB_GETCURSEL,
    CB_SETCURSEL, CB_FINDSTRINGEXACT, CB_GETLBTEXTLEN, CB_GETLBTEXT,   CB_ERR};
inline constexpr CBoxMessages List = {
    LB_GETCOUNT,  LB_ADDSTRING,       LB_GETITEMDATA, LB_SETITEMDATA, LB_GETCURSEL,
    LB_SETCURSEL, LB_FINDSTRINGEXACT, LB_GETTEXTLEN,  LB_GETTEXT,     LB_ERR};

/// The data that stands for no item.
inline constexpr DWORD NoData = static_cast<DWORD>(-1);

// Each of these expects a box that is not null.

void AddValue(const CBoxMessages& kind, Ryk::CWnd* box, DWORD data, const wchar_t* text);
BOOL SetValue(const CBoxMessages& kind, Ryk::CWnd* box, DWORD data);
/// NoData when nothing is selected.
DWORD GetValue(const CBoxMessages& kind, Ryk::CWnd* box);
/// The selected item's text; FALSE when nothing is selected.
BOOL GetSelectedText(const CBoxMessages& kind, Ryk::CWnd* box, Cvx::CUnicodeString& text);
/// Selects the item with exactly that text. FALSE when there is none.
BOOL SelectText(const CBoxMessages& kind, Ryk::CWnd* box, const Cvx::CUnicodeString& text);

/// Whether the combo box has the drop-down-list style.
bool IsDropDownList(const Ryk::CWnd* box);
/// The same, where a box of another style or null is an internal error.
bool IsListCombo(const Ryk::CWnd* box);

/// A drop-down list selects the item with the text, or none; other combo boxes take the text.
void SetComboText(Ryk::CWnd* box, const Cvx::CUnicodeString& text);
/// A drop-down list gives the selected item's text, and no selection is an internal error;
/// other combo boxes give their text.
Cvx::CUnicodeString GetComboText(Ryk::CWnd* box);

} // namespace ListValues
