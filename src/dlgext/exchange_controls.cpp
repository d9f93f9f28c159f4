// The DDXX_ exchanges of buttons, radio groups, list and combo boxes and track bars.
#include <corvexwin/ext/data_exchange_ext.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/framework/wnd.h>

#include "src/dlgext/exchange_steps.h"
#include "src/dlgext/list_values.h"

#include <commctrl.h>

using namespace Ryk;
using ExchangeSteps::IsKnownPass;

namespace {

constexpr WPARAM FromStart = static_cast<WPARAM>(-1);

/// The prepared control of a pass, or null when there is nothing to do.
CWnd* Prepare(CDataExchangeExt* exchange, int id)
{
    // The null test must come first, since IsKnownPass reads the status through the pointer.
    if (!YEX_EXPECT(exchange) || !IsKnownPass(exchange))
        return nullptr;
    // FALSE says that the control is not an edit control, so a later Fail sets the focus without
    // selecting text.
    return exchange->PrepareCtrl(id, FALSE);
}

int Ask(CWnd* control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(control->SendMessage(message, wParam, lParam));
}

/// A check box standing for a truth: checked when `checked` holds.
template <class Truth>
void ExchangeCheck(CDataExchangeExt* exchange, int id, Truth& value, bool checkedMeans)
{
    if (!Prepare(exchange, id))
        return;
    CWnd* window = exchange->Window();
    // Comparing with `checkedMeans` negates the state when that is false: a checked box then saves
    // false, and a true value loads as unchecked. Validation changes nothing.
    if (exchange->Status() == UDS_Save)
        value = (window->IsDlgButtonChecked(id) != 0) == checkedMeans;
    else if (exchange->Status() == UDS_Load)
        window->CheckDlgButton(id, (value != 0) == checkedMeans ? BST_CHECKED : BST_UNCHECKED);
}

void ExchangeFlag(CDataExchangeExt* exchange, int id, DWORD& flags, DWORD mask, bool checkedSets)
{
    if (!Prepare(exchange, id))
        return;
    CWnd* window = exchange->Window();
    if (exchange->Status() == UDS_Save) {
        const bool set = (window->IsDlgButtonChecked(id) != 0) == checkedSets;
        // Bits outside the mask are kept. With flags 0x05, mask 0x04 and `checkedSets` false, a
        // checked box gives 0x01.
        flags = set ? flags | mask : flags & ~mask;
    } else if (exchange->Status() == UDS_Load) {
        // One bit of the mask is enough to count as set, while saving writes all of them. With
        // mask 0x06, flags 0x02 load as set and are saved as 0x06.
        const bool anySet = (flags & mask) != 0;
        window->CheckDlgButton(id, anySet == checkedSets ? BST_CHECKED : BST_UNCHECKED);
    }
}

template <class Truth>
void ExchangeRadioBool(CDataExchangeExt* exchange, Truth& value, int idTrue, int idFalse)
{
    // No control is prepared here, as this exchange has no validation that could fail and need one
    // to focus.
    if (!YEX_EXPECT(exchange) || !IsKnownPass(exchange) || !exchange->Window())
        return;
    CWnd* window = exchange->Window();
    if (exchange->Status() == UDS_Save) {
        // Only the first button is read, so a pair with neither button checked saves false.
        value = window->IsDlgButtonChecked(idTrue) != 0;
    } else if (exchange->Status() == UDS_Load) {
        // The other button is cleared first, so the two are never checked together.
        window->CheckDlgButton(value ? idFalse : idTrue, BST_UNCHECKED);
        window->CheckDlgButton(value ? idTrue : idFalse, BST_CHECKED);
    }
}

/// Nothing selected fails validation; saving after it is an internal error.
bool HasSelection(CDataExchangeExt* exchange, bool selected)
{
    if (exchange->Status() == UDS_Validate && !selected)
        exchange->Fail();
    // Validation also returns true here, because Fail has already thrown when nothing is selected.
    // That is why callers test for the save pass before they write.
    return exchange->Status() != UDS_Save || YEX_EXPECT(selected);
}

} // namespace

void DDXX_Check(CDataExchangeExt* exchange, int id, BOOL& value)
{
    ExchangeCheck(exchange, id, value, true);
}

void DDXX_Check(CDataExchangeExt* exchange, int id, bool& value)
{
    ExchangeCheck(exchange, id, value, true);
}

void DDXX_NotCheck(CDataExchangeExt* exchange, int id, BOOL& value)
{
    ExchangeCheck(exchange, id, value, false);
}

void DDXX_NotCheck(CDataExchangeExt* exchange, int id, bool& value)
{
    ExchangeCheck(exchange, id, value, false);
}

void DDXX_Flag(CDataExchangeExt* exchange, int id, DWORD& flags, DWORD mask)
{
    ExchangeFlag(exchange, id, flags, mask, true);
}

void DDXX_NotFlag(CDataExchangeExt* exchange, int id, DWORD& flags, DWORD mask)
{
    ExchangeFlag(exchange, id, flags, mask, false);
}

void DDXX_Radio(CDataExchangeExt* exchange, const CRadioButtonData* group, int& value)
{
    if (!YEX_EXPECT(exchange) || !IsKnownPass(exchange))
        return;
    if (exchange->Status() == UDS_Save) {
        const int checked = GetRadioValue(exchange->Window(), group);
        // With no button checked the old value is kept; GetRadioValue has already reported the
        // case.
        if (checked != -1)
            value = checked;
    } else if (exchange->Status() == UDS_Load) {
        YEX_EXPECT(SetRadioValueSafe(exchange->Window(), value, group));
    }
}

// Here an empty group is a normal state: saving stores -1, and loading a value that is not in the
// group clears the buttons without a report.
void DDXX_RadioSafe(CDataExchangeExt* exchange, const CRadioButtonData* group, int& value)
{
    if (!YEX_EXPECT(exchange) || !IsKnownPass(exchange))
        return;
    if (exchange->Status() == UDS_Save)
        value = GetRadioValueSafe(exchange->Window(), group);
    else if (exchange->Status() == UDS_Load)
        SetRadioValueSafe(exchange->Window(), value, group);
}

void DDXX_RadioBool(CDataExchangeExt* exchange, BOOL& value, int idTrue, int idFalse)
{
    ExchangeRadioBool(exchange, value, idTrue, idFalse);
}

void DDXX_RadioBool(CDataExchangeExt* exchange, bool& value, int idTrue, int idFalse)
{
    ExchangeRadioBool(exchange, value, idTrue, idFalse);
}

void DDXX_LBString(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value)
{
    CWnd* box = Prepare(exchange, id);
    if (!box)
        return;
    if (exchange->Status() == UDS_Load) {
        // A text that is not in the list leaves the selection as it is.
        ListValues::SelectText(ListValues::List, box, value);
        return;
    }
    Cvx::CUnicodeString text;
    // Read for validation as well as saving; validation uses only whether there is a selection.
    const bool selected = ListValues::GetSelectedText(ListValues::List, box, text);
    if (HasSelection(exchange, selected) && exchange->Status() == UDS_Save)
        value = text;
}

void DDXX_LBIndex(CDataExchangeExt* exchange, int id, int& index)
{
    CWnd* box = Prepare(exchange, id);
    if (!box)
        return;
    if (exchange->Status() == UDS_Load) {
        // An index of -1 clears the selection.
        Ask(box, LB_SETCURSEL, static_cast<WPARAM>(index));
        return;
    }
    const int selected = Ask(box, LB_GETCURSEL);
    // Single-selection list boxes answer LB_ERR, which is -1, when nothing is selected. Unlike
    // DDXX_CBIndex, a save pass here stores that -1 without a report.
    if (exchange->Status() == UDS_Validate && selected < 0)
        exchange->Fail();
    if (exchange->Status() == UDS_Save)
        index = selected;
}

void DDXX_LBData(CDataExchangeExt* exchange, int id, DWORD& data)
{
    CWnd* box = Prepare(exchange, id);
    if (!box)
        return;
    if (exchange->Status() == UDS_Load) {
        ListValues::SetValue(ListValues::List, box, data);
        return;
    }
    const DWORD selected = ListValues::GetValue(ListValues::List, box);
    // NoData doubles as the sign for no selection, so an item carrying that very value would be
    // refused as unselected.
    if (HasSelection(exchange, selected != ListValues::NoData) && exchange->Status() == UDS_Save)
        data = selected;
}

void DDXX_CBString(CDataExchangeExt* exchange, int id, Cvx::CUnicodeString& value,
                   TTextValidator validator)
{
    CWnd* box = Prepare(exchange, id);
    if (!box)
        return;
    switch (exchange->Status()) {
    case UDS_Save:
        value = ListValues::GetComboText(box);
        break;
    case UDS_Validate:
        // A null validator accepts any text; ValidateNotEmptyString, for example, refuses an empty
        // one.
        if (validator && !validator(ListValues::GetComboText(box)))
            exchange->Fail();
        break;
    case UDS_Load:
        ListValues::SetComboText(box, value);
        break;
    }
}

void DDXX_CBIndex(CDataExchangeExt* exchange, int id, int& index)
{
    CWnd* box = Prepare(exchange, id);
    if (!box)
        return;
    if (exchange->Status() == UDS_Load) {
        Ask(box, CB_SETCURSEL, static_cast<WPARAM>(index));
        return;
    }
    // CB_GETCURSEL gives -1 when no item is selected. Validation then fails, and a save keeps the
    // old index.
    const int selected = Ask(box, CB_GETCURSEL);
    if (HasSelection(exchange, selected >= 0) && exchange->Status() == UDS_Save)
        index = selected;
}

void DDXX_CBData(CDataExchangeExt* exchange, int id, DWORD& data)
{
    CWnd* box = Prepare(exchange, id);
    // A box that IsListCombo refuses is left out of all passes: the data stays unchanged and
    // validation does not fail.
    if (!box || !ListValues::IsListCombo(box))
        return;
    if (exchange->Status() == UDS_Load) {
        ListValues::SetValue(ListValues::Combo, box, data);
        return;
    }
    const DWORD selected = ListValues::GetValue(ListValues::Combo, box);
    if (HasSelection(exchange, selected != ListValues::NoData) && exchange->Status() == UDS_Save)
        data = selected;
}

void DDXX_CBInt(CDataExchangeExt* exchange, int id, int& value)
{
    CWnd* box = Prepare(exchange, id);
    if (!box)
        return;
    if (exchange->Status() == UDS_Load) {
        ListValues::SetComboText(box, Cvx::UnicodeStr(value));
        return;
    }
    int parsed = 0;
    // `parsed` is used only after a successful conversion. "12" is stored as 12, while "abc" ends
    // the validation pass and leaves the caller's value alone.
    const bool isNumber = ListValues::GetComboText(box).Value(parsed);
    // Typed text that is not a number fails here, before the save pass meets it.
    if (exchange->Status() == UDS_Validate && !isNumber)
        exchange->Fail();
    if (exchange->Status() == UDS_Save && YEX_EXPECT(isNumber))
        value = parsed;
}

void DDXX_Slider(CDataExchangeExt* exchange, int id, int& position)
{
    CWnd* slider = Prepare(exchange, id);
    if (!slider)
        return;
    // Validation has nothing to check, because a track bar keeps its position within its range.
    // Loading 150 into a range of 0 to 100 sets 100, which a later save then stores.
    if (exchange->Status() == UDS_Save)
        position = Ask(slider, TBM_GETPOS);
    else if (exchange->Status() == UDS_Load)
        Ask(slider, TBM_SETPOS, TRUE, position);
}
