// Record views: form views that show the current row of a record set, and the data exchange of
// their controls with its fields.
#pragma once

#include <corvexwin/docview/form_view.h>
#include <corvexwin/framework/data_exchange.h>

namespace Ryk {

class CCmdUI;
class CRecordset;

/// A form view whose controls show the current row of an ODBC record set. The record commands
/// write the edited row back, then move.
class YEX_API CRecordView : public CFormView {
    YEX_EXPORTED_CLASS(CRecordView, CFormView)
    YEX_HANDLES_MESSAGES

public:
    explicit CRecordView(const wchar_t* templateName);
    explicit CRecordView(UINT templateId);

    /// Opens the record set when it is not open, then loads the controls.
    void OnInitialUpdate() override;
    /// The record set shown. Not owned by the view.
    virtual CRecordset* OnGetRecordset() = 0;
    /// Writes the row back, unless the controls fail validation, and moves as the record
    /// command says. Always TRUE: a failed validation keeps the row and the edit.
    virtual BOOL OnMove(UINT id);

    BOOL IsOnFirstRecord();
    BOOL IsOnLastRecord();

    void OnUpdateRecordFirst(CCmdUI* item);
    void OnUpdateRecordPrev(CCmdUI* item);
    void OnUpdateRecordNext(CCmdUI* item);
    void OnUpdateRecordLast(CCmdUI* item);

private:
    void MoveAsCommanded(CRecordset& recordset, UINT id);
};

// The record view and data exchange of DAO record sets are in dao_record_view.h.

// The data exchange of controls with a record set's fields: an empty control stores null in a
// nullable field, and a null field or a closed set shows an empty control. `recordset` is the
// set whose member `value` is.

YEX_API void DDX_RecordText(CDataExchange* exchange, int id, int& value, CRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, BYTE& value, CRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, UINT& value, CRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, long& value, CRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, DWORD& value, CRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, float& value, CRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, double& value, CRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, CString& value, CRecordset* recordset);
/// A deleted row shows "<Deleted>".
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, wchar_t* buffer, int capacity,
                            CRecordset* recordset);
/// Saving takes the selected item's text; an empty one makes a nullable field null.
YEX_API void DDX_RecordLBString(CDataExchange* exchange, int id, CString& value,
                                CRecordset* recordset);
YEX_API void DDX_RecordLBStringExact(CDataExchange* exchange, int id, CString& value,
                                     CRecordset* recordset);
/// Saving takes the edit part's text.
YEX_API void DDX_RecordCBString(CDataExchange* exchange, int id, CString& value,
                                CRecordset* recordset);
YEX_API void DDX_RecordCBStringExact(CDataExchange* exchange, int id, CString& value,
                                     CRecordset* recordset);
YEX_API void DDX_RecordLBIndex(CDataExchange* exchange, int id, int& index, CRecordset* recordset);
YEX_API void DDX_RecordCBIndex(CDataExchange* exchange, int id, int& index, CRecordset* recordset);
YEX_API void DDX_RecordScroll(CDataExchange* exchange, int id, int& position,
                              CRecordset* recordset);
/// A three-state button shows null as indeterminate; saving that makes a nullable field null
/// and stores 0 in one that is not.
YEX_API void DDX_RecordCheck(CDataExchange* exchange, int id, int& state, CRecordset* recordset);
/// No choice (-1) stores null; in a field that is not nullable it fails the exchange.
YEX_API void DDX_RecordRadio(CDataExchange* exchange, int id, int& index, CRecordset* recordset);

} // namespace Ryk
