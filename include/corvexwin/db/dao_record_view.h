// Record views over DAO record sets, and the data exchange of their controls with the set's
// fields.
#pragma once

#include <corvexwin/docview/form_view.h>
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/ole/variant_value.h>

namespace Ryk {

class CCmdUI;
class CDaoRecordset;
class COleCurrencyValue;
class COleDateValue;

/// A form view whose controls show the current row of a DAO record set. The record commands
/// write the edited row back, then move; where the set stands is kept in move-status bits.
class YEX_API CDaoRecordView : public CFormView {
    YEX_EXPORTED_CLASS(CDaoRecordView, CFormView)
    YEX_HANDLES_MESSAGES

public:
    /// Bits of m_nStatus: which record commands are enabled.
    enum MoveStatus : UINT {
        NextEnabled = 0x1,
        LastEnabled = 0x2,
        FirstAndPreviousEnabled = 0x4,
    };

    explicit CDaoRecordView(const wchar_t* templateName);
    explicit CDaoRecordView(UINT templateId);
    ~CDaoRecordView() override;

    /// Opens the record set when it is not open, then loads the controls.
    void OnInitialUpdate() override;
    /// The record set shown. Not owned by the view.
    virtual CDaoRecordset* OnGetRecordset() = 0;
    /// Writes the row back when a field changed, unless the controls fail validation, and moves
    /// as the record command says. Always TRUE: a failed validation keeps the row and the edit.
    virtual BOOL OnMove(UINT id);

    void OnUpdateRecordFirst(CCmdUI* item);
    void OnUpdateRecordPrev(CCmdUI* item);
    void OnUpdateRecordNext(CCmdUI* item);
    void OnUpdateRecordLast(CCmdUI* item);

    UINT m_nStatus = 0;
    COleVariantValue m_varBookmarkCurrent;
    COleVariantValue m_varBookmarkFirst;
    COleVariantValue m_varBookmarkLast;

private:
    void WriteBack(CDaoRecordset& recordset, bool& failed);
    void MoveNext(CDaoRecordset& recordset);
    void MoveLast(CDaoRecordset& recordset);
    void MovePrevious(CDaoRecordset& recordset);
    void MoveFirst(CDaoRecordset& recordset);
};

// The data exchange of controls with a DAO record set's fields: an empty control makes the field
// null, and a null field or a closed set shows an empty control. `recordset` is the set whose
// member `value` is.

YEX_API void DDX_RecordText(CDataExchange* exchange, int id, int& value, CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, BYTE& value, CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, short& value,
                            CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, long& value, CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, DWORD& value,
                            CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, COleCurrencyValue& value,
                            CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, float& value,
                            CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, double& value,
                            CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, COleDateValue& value,
                            CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, CString& value,
                            CDaoRecordset* recordset);
YEX_API void DDX_RecordText(CDataExchange* exchange, int id, wchar_t* buffer, int capacity,
                            CDaoRecordset* recordset);
/// Saving takes the selected item's text; an empty one makes a nullable field null. A text
/// longer than the string's room fails the exchange.
YEX_API void DDX_RecordLBString(CDataExchange* exchange, int id, CString& value,
                                CDaoRecordset* recordset);
YEX_API void DDX_RecordLBStringExact(CDataExchange* exchange, int id, CString& value,
                                     CDaoRecordset* recordset);
/// Saving takes the edit part's text.
YEX_API void DDX_RecordCBString(CDataExchange* exchange, int id, CString& value,
                                CDaoRecordset* recordset);
YEX_API void DDX_RecordCBStringExact(CDataExchange* exchange, int id, CString& value,
                                     CDaoRecordset* recordset);
YEX_API void DDX_RecordLBIndex(CDataExchange* exchange, int id, int& index,
                               CDaoRecordset* recordset);
YEX_API void DDX_RecordCBIndex(CDataExchange* exchange, int id, int& index,
                               CDaoRecordset* recordset);
YEX_API void DDX_RecordScroll(CDataExchange* exchange, int id, int& position,
                              CDaoRecordset* recordset);
YEX_API void DDX_RecordSlider(CDataExchange* exchange, int id, int& position,
                              CDaoRecordset* recordset);
/// A three-state button shows null as indeterminate; saving that makes a nullable field null
/// and stores 0 in one that is not.
YEX_API void DDX_RecordCheck(CDataExchange* exchange, int id, int& state, CDaoRecordset* recordset);
/// No choice (-1) stores null; in a field that is not nullable it fails the exchange.
YEX_API void DDX_RecordRadio(CDataExchange* exchange, int id, int& index, CDaoRecordset* recordset);

} // namespace Ryk
