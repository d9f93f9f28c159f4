// The data exchange of a record view's controls with its record set's fields.
#include <corvexwin/db/record_view.h>

#include <corvexwin/db/recordset.h>
#include <corvexwin/resource_ids.h>

#include "record_exchange_rules.h"

namespace Ryk {

namespace {

using namespace RecordRules;

void ShowText(HWND control, const wchar_t* text)
{
    ::SetWindowTextW(control, text);
}

void ShowDeleted(HWND control)
{
    CString text;
    text.LoadString(YEX_STR_DB_RECORD_DELETED);
    ShowText(control, text);
}

/// Does the exchange itself, and returns TRUE, where null is involved: an empty control on a
/// nullable field, a null field, a closed set or a deleted row. Otherwise the ordinary
/// conversion follows.
BOOL ExchangeNullText(CDataExchange* exchange, int id, void* field, CRecordset* recordset)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        // Only emptiness matters here: for the text "1250" the call copies "1" and returns 1, for
        // an empty control it returns 0. DDX_Text reads the whole text afterwards.
        wchar_t probe[ProbeLength] = {};
        if (::GetWindowTextW(control, probe, ProbeLength) > 0) {
            // The set knows a field by the address of its member. The null flag is cleared first,
            // and the FALSE result then lets the conversion store the value.
            recordset->SetFieldNull(field, FALSE);
            return FALSE;
        }
        // A field that cannot be null lets the conversion judge the empty text.
        if (!recordset->IsFieldNullable(field))
            return FALSE;
        // The member keeps its old value and only the flag changes. TRUE makes the caller skip
        // DDX_Text, which would otherwise have to convert an empty text.
        recordset->SetFieldNull(field, TRUE);
        return TRUE;
    }
    // A closed set fails this test, so it is never asked whether its row is deleted.
    if (IsShowingField(recordset, field)) {
        if (!recordset->IsDeleted())
            return FALSE;
        ShowDeleted(control);
        return TRUE;
    }
    // Null and a closed set both show as an empty control. Saving that control untouched stores
    // null again in a nullable field, so null survives the round trip.
    ShowText(control, L"");
    return TRUE;
}

// `value` must be the very member that the set holds as its field, because its address is what the
// null calls receive. A local copy would have another address.
template <class T>
void ExchangeRecordText(CDataExchange* exchange, int id, T& value, CRecordset* recordset)
{
    if (!ExchangeNullText(exchange, id, &value, recordset))
        DDX_Text(exchange, id, value);
}

} // namespace

// In this and the following overloads the type of `value` selects the DDX_Text conversion; the
// handling of null is the same for each.
void DDX_RecordText(CDataExchange* exchange, int id, int& value, CRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, BYTE& value, CRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, UINT& value, CRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, long& value, CRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, DWORD& value, CRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, float& value, CRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

void DDX_RecordText(CDataExchange* exchange, int id, double& value, CRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

// On a nullable field an empty control is stored as null, not as an empty string. Where null is
// not allowed, DDX_Text takes the empty text.
void DDX_RecordText(CDataExchange* exchange, int id, CString& value, CRecordset* recordset)
{
    ExchangeRecordText(exchange, id, value, recordset);
}

// Here the buffer's own address stands for the field, and the capacity is handed to DDX_Text in
// both directions.
void DDX_RecordText(CDataExchange* exchange, int id, wchar_t* buffer, int capacity,
                    CRecordset* recordset)
{
    if (exchange->m_bSaveAndValidate) {
        if (!ExchangeNullText(exchange, id, buffer, recordset))
            DDX_Text(exchange, id, buffer, capacity);
        return;
    }
    // IsOpen comes first, so that a closed set is not asked about its current row.
    if (recordset->IsOpen() && recordset->IsDeleted()) {
        ShowDeleted(exchange->PrepareEditCtrl(id));
        return;
    }
    DDX_Text(exchange, id, buffer, capacity);
}

// When saving, DDX_LBString fills `value` first, and null is decided afterwards from whether it is
// empty. When loading null, LB_SETCURSEL with -1 removes the selection.
void DDX_RecordLBString(CDataExchange* exchange, int id, CString& value, CRecordset* recordset)
{
    ExchangeString(exchange, id, value, recordset, DDX_LBString, LB_SETCURSEL);
}

void DDX_RecordLBStringExact(CDataExchange* exchange, int id, CString& value, CRecordset* recordset)
{
    ExchangeString(exchange, id, value, recordset, DDX_LBStringExact, LB_SETCURSEL);
}

// The clearing message has to match the kind of control: CB_SETCURSEL with -1 also empties the
// edit part of a combo box.
void DDX_RecordCBString(CDataExchange* exchange, int id, CString& value, CRecordset* recordset)
{
    ExchangeString(exchange, id, value, recordset, DDX_CBString, CB_SETCURSEL);
}

void DDX_RecordCBStringExact(CDataExchange* exchange, int id, CString& value, CRecordset* recordset)
{
    ExchangeString(exchange, id, value, recordset, DDX_CBStringExact, CB_SETCURSEL);
}

// For null or a closed set the control is given -1 from a separate variable, so loading does not
// overwrite `index`.
void DDX_RecordLBIndex(CDataExchange* exchange, int id, int& index, CRecordset* recordset)
{
    ExchangeNumber(exchange, id, index, recordset, DDX_LBIndex, NoSelection);
}

void DDX_RecordCBIndex(CDataExchange* exchange, int id, int& index, CRecordset* recordset)
{
    ExchangeNumber(exchange, id, index, recordset, DDX_CBIndex, NoSelection);
}

void DDX_RecordScroll(CDataExchange* exchange, int id, int& position, CRecordset* recordset)
{
    HWND bar = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        // SB_CTL says that the window is itself a scroll bar control, not a window with a standard
        // scroll bar.
        position = ::GetScrollPos(bar, SB_CTL);
        return;
    }
    ::SetScrollPos(bar, SB_CTL, IsShowingField(recordset, &position) ? position : 0, TRUE);
}

// Null survives a round trip only on a three-state button. A two-state button shows null as
// unchecked, and saving that clears the null flag and stores 0.
void DDX_RecordCheck(CDataExchange* exchange, int id, int& state, CRecordset* recordset)
{
    ExchangeCheck(exchange, id, state, recordset);
}

// The index counts within the radio group: saving 2 clears the null flag, saving -1 sets it.
// Loading works on a copy, so a null field's member stays as it was.
void DDX_RecordRadio(CDataExchange* exchange, int id, int& index, CRecordset* recordset)
{
    ExchangeRadio(exchange, id, index, recordset);
}

} // namespace Ryk
