// The data exchange of a DAO record view's controls with its record set's fields.
#include <corvexwin/db/dao_record_view.h>

#include <corvexwin/db/dao_recordset.h>
#include <corvexwin/ole/value_exchange.h>

#include <commctrl.h>

namespace Ryk {

namespace {

/// The check state that a three-state button shows for null.
constexpr int IndeterminateState = BST_INDETERMINATE;
/// One character and the terminator: enough to tell an empty control.
constexpr int ProbeLength = 2;

BOOL IsShowingField(CDaoRecordset* recordset, void* field)
{
    return recordset->IsOpen() && !recordset->IsFieldNull(field);
}

/// Does the exchange itself, and returns TRUE, where null is involved: an empty control, a null
/// field or a closed set. Otherwise the ordinary conversion follows.
BOOL ExchangeNullText(CDataExchange* exchange, int id, void* field, CDaoRecordset* recordset)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        wchar_t probe[ProbeLength] = {};
        const BOOL wasNull = recordset->IsFieldNull(field);
        if (::GetWindowTextW(control, probe, ProbeLength) > 0) {
            if (wasNull)
                recordset->SetFieldDirty(field, TRUE);
            recordset->SetFieldNull(field, FALSE);
            return FALSE;
        }
        if (!wasNull)
            recordset->SetFieldDirty(field, TRUE);
        if (recordset->m_nFields > 0)
            recordset->SetFieldNull(field, TRUE);
        return TRUE;
    }
    if (IsShowingField(recordset, field))
        return FALSE;
    ::SetWindowTextW(control, L"");
    return TRUE;
}

template <class T>
void ExchangeRecordText(CDataExchange* exchange, int id, T& value, CDaoRecordset* recordset)
{
    if (!ExchangeNullText(exchange, id, &value, recordset))
        DDX_Text(exchange, id, value);
}

/// The characters that the string has room for now.
int CapacityOf(const CString& text)
{
    const auto* block =
        reinterpret_cast<const YEX_STRING_BLOCK*>(static_cast<const wchar_t*>(text)) - 1;
    return block->m_nCapacity;
}

/// After a list or combo box gave its text: empty stores null where the field allows it.
void SetNullFromText(const CString& value, CDaoRecordset* recordset)
{
    void* field = const_cast<CString*>(&value);
    if (!value.IsEmpty())
        recordset->SetFieldNull(field, FALSE);
    else if (recordset->IsFieldNullable(field))
        recordset->SetFieldNull(field, TRUE);
}

using StringExchange = void (*)(CDataExchange*, int, CString&);

void ExchangeRecordString(CDataExchange* exchange, int id, CString& value, CDaoRecordset* recordset,
                          StringExchange ordinary, UINT clearSelection)
{
    if (exchange->m_bSaveAndValidate) {
        const int capacity = CapacityOf(value);
        ordinary(exchange, id, value);
        if (value.GetLength() > capacity)
            YexFailMaxChars(exchange, capacity);
        SetNullFromText(value, recordset);
        return;
    }
    HWND control = exchange->PrepareCtrl(id);
    if (IsShowingField(recordset, &value))
        ordinary(exchange, id, value);
    else
        ::SendMessageW(control, clearSelection, static_cast<WPARAM>(-1), 0);
}

using IndexExchange = void (*)(CDataExchange*, int, int&);

void ExchangeRecordIndex(CDataExchange* exchange, int id, int& index, CDaoRecordset* recordset,
                         IndexExchange ordinary)
{
    if (exchange->m_bSaveAndValidate || IsShowingField(recordset, &index)) {
        ordinary(exchange, id, index);
        return;
    }
    int none = -1;
    ordinary(exchange, id, none);
}

/// A position control shows 0 for null or a closed set.
void ExchangeRecordPosition(CDataExchange* exchange, int id, int& position,
                            CDaoRecordset* recordset, IndexExchange ordinary)
{
    if (exchange->m_bSaveAndValidate || IsShowingField(recordset, &position)) {
        ordinary(exchange, id, position);
        return;
    }
    int none = 0;
    ordinary(exchange, id, none);
}

BOOL IsThreeState(HWND button)
{
    const auto kind = static_cast<UINT>(::GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK;
    return kind == BS_3STATE || kind == BS_AUTO3STATE;
}

} // namespace

void DDX_RecordText(CDataExchange* exchange, int id, int& value, CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, BYTE& value, CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, short& value, CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, long& value, CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, DWORD& value, CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, COleCurrencyValue& value,
                    CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, float& value, CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, double& value, CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, COleDateValue& value, CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, CString& value, CDaoRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, wchar_t* buffer, int capacity,
                    CDaoRecordset* recordset)
{
    if (!ExchangeNullText(exchange, id, buffer, recordset))
        DDX_Text(exchange, id, buffer, capacity);
}

void DDX_RecordLBString(CDataExchange* exchange, int id, CString& value, CDaoRecordset* recordset)
{
    ExchangeRecordString(exchange, id, value, recordset, DDX_LBString, LB_SETCURSEL);
}

void DDX_RecordLBStringExact(CDataExchange* exchange, int id, CString& value,
                             CDaoRecordset* recordset)
{
    ExchangeRecordString(exchange, id, value, recordset, DDX_LBStringExact, LB_SETCURSEL);
}

void DDX_RecordCBString(CDataExchange* exchange, int id, CString& value, CDaoRecordset* recordset)
{
    ExchangeRecordString(exchange, id, value, recordset, DDX_CBString, CB_SETCURSEL);
}

void DDX_RecordCBStringExact(CDataExchange* exchange, int id, CString& value,
                             CDaoRecordset* recordset)
{
    ExchangeRecordString(exchange, id, value, recordset, DDX_CBStringExact, CB_SETCURSEL);
}

void DDX_RecordLBIndex(CDataExchange* exchange, int id, int& index, CDaoRecordset* recordset)
{
    ExchangeRecordIndex(exchange, id, index, recordset, DDX_LBIndex);
}

void DDX_RecordCBIndex(CDataExchange* exchange, int id, int& index, CDaoRecordset* recordset)
{
    ExchangeRecordIndex(exchange, id, index, recordset, DDX_CBIndex);
}

void DDX_RecordScroll(CDataExchange* exchange, int id, int& position, CDaoRecordset* recordset)
{
    ExchangeRecordPosition(exchange, id, position, recordset, DDX_ScrollPos);
}

void DDX_RecordSlider(CDataExchange* exchange, int id, int& position, CDaoRecordset* recordset)
{
    ExchangeRecordPosition(exchange, id, position, recordset, DDX_Slider);
}

void DDX_RecordCheck(CDataExchange* exchange, int id, int& state, CDaoRecordset* recordset)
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

void DDX_RecordRadio(CDataExchange* exchange, int id, int& index, CDaoRecordset* recordset)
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

} // namespace Ryk
