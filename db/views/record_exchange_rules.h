// The rules that the data exchange of record views follows for both families of record sets:
// how a null field or a closed set shows in a control, and how a control stores null.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/data_exchange.h>

namespace Ryk::RecordRules {

/// The check state that a three-state button shows for null.
inline constexpr int IndeterminateState = BST_INDETERMINATE;
/// One character and the terminator: enough to tell an empty control.
inline constexpr int ProbeLength = 2;

template <class Recordset>
BOOL IsShowingField(Recordset* recordset, void* field)
{
    return recordset->IsOpen() && !recordset->IsFieldNull(field);
}

/// After a list or combo box gave its text: empty stores null where the field allows it.
template <class Recordset>
void SetNullFromText(const CString& value, Recordset* recordset)
{
    void* field = const_cast<CString*>(&value);
    if (!value.IsEmpty())
        recordset->SetFieldNull(field, FALSE);
    else if (recordset->IsFieldNullable(field))
        recordset->SetFieldNull(field, TRUE);
}

using StringExchange = void (*)(CDataExchange*, int, CString&);
using NumberExchange = void (*)(CDataExchange*, int, int&);

/// What a list or combo box shows for null or a closed set: no selection.
inline constexpr int NoSelection = -1;

/// Shows the field in a list or combo box through the ordinary exchange, or no selection, which
/// the message `clearSelection` makes, for null or a closed set.
template <class Recordset>
void ShowString(CDataExchange* exchange, int id, CString& value, Recordset* recordset,
                StringExchange ordinary, UINT clearSelection)
{
    HWND control = exchange->PrepareCtrl(id);
    if (IsShowingField(recordset, &value))
        ordinary(exchange, id, value);
    else
        ::SendMessageW(control, clearSelection, static_cast<WPARAM>(NoSelection), 0);
}

/// A list or combo box: its text is saved whole, as long as it is, and empty text stores null
/// where the field allows it; loading shows the field, or no selection.
template <class Recordset>
void ExchangeString(CDataExchange* exchange, int id, CString& value, Recordset* recordset,
                    StringExchange ordinary, UINT clearSelection)
{
    if (exchange->m_bSaveAndValidate) {
        ordinary(exchange, id, value);
        SetNullFromText(value, recordset);
        return;
    }
    ShowString(exchange, id, value, recordset, ordinary, clearSelection);
}

/// A control that holds a number, through the ordinary exchange; it shows `none` for null or a
/// closed set.
template <class Recordset>
void ExchangeNumber(CDataExchange* exchange, int id, int& value, Recordset* recordset,
                    NumberExchange ordinary, int none)
{
    if (exchange->m_bSaveAndValidate || IsShowingField(recordset, &value)) {
        ordinary(exchange, id, value);
        return;
    }
    ordinary(exchange, id, none);
}

inline BOOL IsThreeState(HWND button)
{
    const auto kind = static_cast<UINT>(::GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK;
    return kind == BS_3STATE || kind == BS_AUTO3STATE;
}

/// A three-state button shows null as indeterminate; saving that makes a nullable field null
/// and stores 0 in one that is not.
template <class Recordset>
void ExchangeCheck(CDataExchange* exchange, int id, int& state, Recordset* recordset)
{
    HWND button = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        const auto checked = static_cast<int>(::SendMessageW(button, BM_GETCHECK, 0, 0));
        if (checked != IndeterminateState) {
            recordset->SetFieldNull(&state, FALSE);
            state = checked;
        } else if (recordset->IsFieldNullable(&state)) {
            recordset->SetFieldNull(&state, TRUE);
        } else {
            state = BST_UNCHECKED;
        }
        return;
    }
    int shown = state;
    if (!IsShowingField(recordset, &state))
        shown = IsThreeState(button) ? IndeterminateState : BST_UNCHECKED;
    if (shown < BST_UNCHECKED || shown > IndeterminateState)
        shown = BST_UNCHECKED;
    ::SendMessageW(button, BM_SETCHECK, static_cast<WPARAM>(shown), 0);
}

/// No choice (-1) stores null; in a field that is not nullable it fails the exchange.
template <class Recordset>
void ExchangeRadio(CDataExchange* exchange, int id, int& index, Recordset* recordset)
{
    if (!exchange->m_bSaveAndValidate) {
        int shown = IsShowingField(recordset, &index) ? index : -1;
        DDX_Radio(exchange, id, shown);
        return;
    }
    DDX_Radio(exchange, id, index);
    if (index == -1 && !recordset->IsFieldNullable(&index))
        YexFailRadioButton(exchange);
    recordset->SetFieldNull(&index, index == -1);
}

} // namespace Ryk::RecordRules
