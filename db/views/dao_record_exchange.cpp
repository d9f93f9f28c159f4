// The data exchange of a DAO record view's controls with its record set's fields.
#include <corvexwin/db/dao_record_view.h>

#include <corvexwin/db/dao_recordset.h>
#include <corvexwin/ole/value_exchange.h>

#include <commctrl.h>

#include "record_exchange_rules.h"

namespace Ryk {

namespace {

using namespace RecordRules;

/// What a scroll bar or slider shows for null or a closed set.
constexpr int StartPosition = 0;

/// Does the exchange itself, and returns TRUE, where null is involved: an empty control, a null
/// field or a closed set. Otherwise the ordinary conversion follows.
BOOL ExchangeNullText(CDataExchange* exchange, int id, void* field, CDaoRecordset* recordset)
{
    // The field is known to the record set by its address, so `field` must be the set's own member
    // and not a copy of it.
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        // Only whether the control holds any text matters here, so a short piece is enough and its
        // content is not used.
        wchar_t probe[ProbeLength] = {};
        const BOOL wasNull = recordset->IsFieldNull(field);
        if (::GetWindowTextW(control, probe, ProbeLength) > 0) {
            // Going from null to a value is a change in itself, whatever value the member still
            // holds, so the field is marked here.
            if (wasNull)
                recordset->SetFieldDirty(field, TRUE);
            // The field stops being null before the conversion that the caller runs after FALSE.
            recordset->SetFieldNull(field, FALSE);
            return FALSE;
        }
        // An emptied control makes the field null. One that was null already has not changed and
        // is not marked dirty.
        if (!wasNull)
            recordset->SetFieldDirty(field, TRUE);
        // With no fields in the set there is nothing to make null.
        if (recordset->m_nFields > 0)
            recordset->SetFieldNull(field, TRUE);
        // The caller skips the conversion, so the member keeps its old value behind the null flag
        // and empty text is not parsed as a number or a date.
        return TRUE;
    }
    if (IsShowingField(recordset, field))
        return FALSE;
    ::SetWindowTextW(control, L"");
    // The control is already blank, and converting the member would show a value that the field
    // does not have.
    return TRUE;
}

// One body serves the overloads below, and the type of `value` picks the DDX_Text that converts
// it. `value` is both the place converted to or from and, by its address, the key to the field.
template <class T>
void ExchangeRecordText(CDataExchange* exchange, int id, T& value, CDaoRecordset* recordset)
{
    if (!ExchangeNullText(exchange, id, &value, recordset))
        DDX_Text(exchange, id, value);
}

} // namespace

// This overload and its siblings differ only in the member's type; the handling of null is the
// same for all of them.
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

// Stands apart from the template because the conversion needs the buffer's capacity, and because
// the field's address is the buffer itself, not that of the pointer.
void DDX_RecordText(CDataExchange* exchange, int id, wchar_t* buffer, int capacity,
                    CDaoRecordset* recordset)
{
    if (!ExchangeNullText(exchange, id, buffer, recordset))
        DDX_Text(exchange, id, buffer, capacity);
}

// The message goes along with the conversion because list boxes and combo boxes set their
// selection by different messages; the combo box versions pass CB_SETCURSEL.
void DDX_RecordLBString(CDataExchange* exchange, int id, CString& value, CDaoRecordset* recordset)
{
    ExchangeString(exchange, id, value, recordset, DDX_LBString, LB_SETCURSEL);
}

// Differs from DDX_RecordLBString only in the conversion passed on.
void DDX_RecordLBStringExact(CDataExchange* exchange, int id, CString& value,
                             CDaoRecordset* recordset)
{
    ExchangeString(exchange, id, value, recordset, DDX_LBStringExact, LB_SETCURSEL);
}

void DDX_RecordCBString(CDataExchange* exchange, int id, CString& value, CDaoRecordset* recordset)
{
    ExchangeString(exchange, id, value, recordset, DDX_CBString, CB_SETCURSEL);
}

void DDX_RecordCBStringExact(CDataExchange* exchange, int id, CString& value,
                             CDaoRecordset* recordset)
{
    ExchangeString(exchange, id, value, recordset, DDX_CBStringExact, CB_SETCURSEL);
}

// The last argument is the index that stands for null, so a null field is told apart from one that
// holds the first item, index 0.
void DDX_RecordLBIndex(CDataExchange* exchange, int id, int& index, CDaoRecordset* recordset)
{
    ExchangeNumber(exchange, id, index, recordset, DDX_LBIndex, NoSelection);
}

void DDX_RecordCBIndex(CDataExchange* exchange, int id, int& index, CDaoRecordset* recordset)
{
    ExchangeNumber(exchange, id, index, recordset, DDX_CBIndex, NoSelection);
}

// A scroll bar cannot look empty, so a null field shows the same position as a field that holds 0.
void DDX_RecordScroll(CDataExchange* exchange, int id, int& position, CDaoRecordset* recordset)
{
    ExchangeNumber(exchange, id, position, recordset, DDX_ScrollPos, StartPosition);
}

void DDX_RecordSlider(CDataExchange* exchange, int id, int& position, CDaoRecordset* recordset)
{
    ExchangeNumber(exchange, id, position, recordset, DDX_Slider, StartPosition);
}

void DDX_RecordCheck(CDataExchange* exchange, int id, int& state, CDaoRecordset* recordset)
{
    ExchangeCheck(exchange, id, state, recordset);
}

void DDX_RecordRadio(CDataExchange* exchange, int id, int& index, CDaoRecordset* recordset)
{
    ExchangeRadio(exchange, id, index, recordset);
}

} // namespace Ryk
