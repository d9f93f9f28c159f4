/*
 * Fills, searches and reads combo and list boxes by sending window messages whose numbers come
 * from a CBoxMessages table, so the same code serves both kinds of box. Items are identified by
 * their DWORD data or by their text, and the NoData value is reserved for "nothing selected".
 * AddValue keeps the data unique, which lets SetValue stop at the first match. The combo text
 * functions build on SelectText and GetSelectedText for drop-down lists and use the window text
 * for other styles.
 */
#include "src/dlgext/list_values.h"

#include <corvexwin/core/errors.h>
#include <corvexwin/ext/dialog_ext.h>

namespace ListValues {
namespace {

// The combo styles are values of a two-bit field, not separate flags: CBS_DROPDOWNLIST is 3 and
// shares a bit with CBS_DROPDOWN, so the whole field must be compared.
constexpr DWORD ComboTypeMask = 0x3;
/// From the start of the list.
constexpr WPARAM FromStart = static_cast<WPARAM>(-1);

int Ask(Ryk::CWnd* box, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(box->SendMessage(message, wParam, lParam));
}

} // namespace

void AddValue(const CBoxMessages& kind, Ryk::CWnd* box, DWORD data, const wchar_t* text)
{
    if (!YEX_EXPECT(data != NoData))
        return;
    const int count = Ask(box, kind.count);
    for (int index = 0; index < count; ++index) {
        if (!YEX_EXPECT(static_cast<DWORD>(Ask(box, kind.getItemData, index)) != data))
            return;
    }
    const int added = Ask(box, kind.addString, 0, reinterpret_cast<LPARAM>(text));
    // The data goes to the index that the box returned, since a sorted box may insert the item
    // anywhere.
    if (YEX_EXPECT(added >= 0))
        Ask(box, kind.setItemData, added, static_cast<LPARAM>(data));
}

BOOL SetValue(const CBoxMessages& kind, Ryk::CWnd* box, DWORD data)
{
    if (data != NoData) {
        const int count = Ask(box, kind.count);
        for (int index = 0; index < count; ++index) {
            if (static_cast<DWORD>(Ask(box, kind.getItemData, index)) == data) {
                Ask(box, kind.setCurSel, index);
                return TRUE;
            }
        }
    }
    // Reached for NoData and for data that no item has. Both clear the selection, but just the
    // first counts as success.
    Ask(box, kind.setCurSel, static_cast<WPARAM>(-1));
    return data == NoData;
}

DWORD GetValue(const CBoxMessages& kind, Ryk::CWnd* box)
{
    const int selected = Ask(box, kind.getCurSel);
    return selected < 0 ? NoData : static_cast<DWORD>(Ask(box, kind.getItemData, selected));
}

BOOL GetSelectedText(const CBoxMessages& kind, Ryk::CWnd* box, Cvx::CUnicodeString& text)
{
    const int selected = Ask(box, kind.getCurSel);
    // Without a selection the negative error code stands in for the length, so one test covers
    // both failures and leaves the caller's text alone.
    const int length = selected < 0 ? kind.error : Ask(box, kind.getTextLength, selected);
    if (length < 0)
        return FALSE;
    Cvx::CUnicodeString read;
    wchar_t* buffer = read.GetBufferSetLength(length);
    const int copied = Ask(box, kind.getText, selected, reinterpret_cast<LPARAM>(buffer));
    read.ReleaseBuffer(copied < 0 ? 0 : copied);
    text = std::move(read);
    return TRUE;
}

BOOL SelectText(const CBoxMessages& kind, Ryk::CWnd* box, const Cvx::CUnicodeString& text)
{
    // The message matches the whole item but ignores case, so "abc" also selects "ABC".
    const int found =
        Ask(box, kind.findStringExact, FromStart, reinterpret_cast<LPARAM>(text.Ptr()));
    if (found < 0)
        return FALSE;
    Ask(box, kind.setCurSel, found);
    return TRUE;
}

bool IsDropDownList(const Ryk::CWnd* box)
{
    return (box->GetStyle() & ComboTypeMask) == CBS_DROPDOWNLIST;
}

bool IsListCombo(const Ryk::CWnd* box)
{
    return YEX_EXPECT(box) && YEX_EXPECT(IsDropDownList(box));
}

void SetComboText(Ryk::CWnd* box, const Cvx::CUnicodeString& text)
{
    if (!YEX_EXPECT(box))
        return;
    if (!IsDropDownList(box))
        box->SetWindowText(text);
    else if (!SelectText(Combo, box, text))
        box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
}

Cvx::CUnicodeString GetComboText(Ryk::CWnd* box)
{
    Cvx::CUnicodeString text;
    if (!YEX_EXPECT(box))
        return text;
    if (!IsDropDownList(box))
        return ::GetWindowTextW(box);
    YEX_EXPECT(GetSelectedText(Combo, box, text));
    return text;
}

} // namespace ListValues
