// Record views over ODBC record sets: the record commands and their enabling.
#include <corvexwin/db/record_view.h>

#include <corvexwin/db/db_exception.h>
#include <corvexwin/db/recordset.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

namespace {

BOOL IsEmpty(const CRecordset& recordset) noexcept
{
    return recordset.IsBOF() && recordset.IsEOF();
}

} // namespace

YEX_DEFINE_CLASS(CRecordView)

YEX_MESSAGE_MAP(CRecordView, On::Update<&CRecordView::OnUpdateRecordFirst>(YEX_CMD_RECORD_FIRST),
                On::Command<&CRecordView::OnMove>(YEX_CMD_RECORD_FIRST),
                On::Update<&CRecordView::OnUpdateRecordLast>(YEX_CMD_RECORD_LAST),
                On::Command<&CRecordView::OnMove>(YEX_CMD_RECORD_LAST),
                On::Update<&CRecordView::OnUpdateRecordNext>(YEX_CMD_RECORD_NEXT),
                On::Command<&CRecordView::OnMove>(YEX_CMD_RECORD_NEXT),
                On::Update<&CRecordView::OnUpdateRecordPrev>(YEX_CMD_RECORD_PREV),
                On::Command<&CRecordView::OnMove>(YEX_CMD_RECORD_PREV))

CRecordView::CRecordView(const wchar_t* templateName) : CFormView(templateName) {}

CRecordView::CRecordView(UINT templateId) : CFormView(templateId) {}

void CRecordView::OnInitialUpdate()
{
    CRecordset* recordset = OnGetRecordset();
    if (!recordset->IsOpen()) {
        const CWaitCursorScope waiting;
        try {
            recordset->Open(CRecordset::useDefaultType, nullptr, none);
        } catch (Cvx::CException*) {
            // A first row that arrived incomplete leaves the set open on it, which the form
            // shows.
            if (recordset->IsRowIncomplete())
                CFormView::OnInitialUpdate();
            throw;
        }
    }
    CFormView::OnInitialUpdate();
}

BOOL CRecordView::OnMove(UINT id)
{
    CRecordset* recordset = OnGetRecordset();
    // Without a current row there is nothing to write back.
    const BOOL onRow = !recordset->IsBOF() && !recordset->IsEOF();
    if (recordset->CanUpdate() && !recordset->IsDeleted() && onRow) {
        recordset->Edit();
        if (!UpdateData(TRUE))
            return TRUE;
        StoreEdit(*recordset);
    }
    MoveShowingRow(*recordset, id);
    UpdateData(FALSE);
    return TRUE;
}

// A row that did not arrive whole cannot be written back without cutting it: a change to it is
// given up with a word to the user, and the view moves on.
void CRecordView::StoreEdit(CRecordset& recordset)
{
    if (!recordset.IsRowIncomplete()) {
        recordset.Update();
        return;
    }
    if (recordset.IsFieldDirty(nullptr))
        YexMessageBoxById(YEX_STR_DB_CODE_BASE + YEX_SQL_ERROR_UPDATE_DELETE_FAILED, MB_ICONSTOP);
    recordset.CancelUpdate();
}

// The form shows the row that the set stands on also when it arrived incomplete, so that what
// the user sees and edits is that row.
void CRecordView::MoveShowingRow(CRecordset& recordset, UINT id)
{
    try {
        MoveAsCommanded(recordset, id);
    } catch (Cvx::CException*) {
        if (recordset.IsRowIncomplete())
            UpdateData(FALSE);
        throw;
    }
}

void CRecordView::MoveAsCommanded(CRecordset& recordset, UINT id)
{
    switch (id) {
    case YEX_CMD_RECORD_NEXT:
        recordset.MoveNext();
        if (!recordset.IsEOF())
            break;
        if (!recordset.CanScroll()) {
            recordset.SetFieldNull(nullptr, TRUE);
            break;
        }
        recordset.MoveLast();
        break;
    case YEX_CMD_RECORD_LAST:
        recordset.MoveLast();
        break;
    case YEX_CMD_RECORD_PREV:
        recordset.MovePrev();
        if (recordset.IsBOF())
            recordset.MoveFirst();
        break;
    case YEX_CMD_RECORD_FIRST:
        recordset.MoveFirst();
        break;
    default:
        break;
    }
}

BOOL CRecordView::IsOnFirstRecord()
{
    return OnGetRecordset()->GetAbsolutePosition() == 0;
}

BOOL CRecordView::IsOnLastRecord()
{
    const CRecordset& recordset = *OnGetRecordset();
    return recordset.m_bEOFSeen &&
           recordset.GetAbsolutePosition() + 1 == recordset.GetRecordCount();
}

void CRecordView::OnUpdateRecordFirst(CCmdUI* item)
{
    CRecordset& recordset = *OnGetRecordset();
    item->Enable(recordset.IsOpen() && recordset.CanScroll() && !IsEmpty(recordset) &&
                 !IsOnFirstRecord());
}

void CRecordView::OnUpdateRecordPrev(CCmdUI* item)
{
    OnUpdateRecordFirst(item);
}

void CRecordView::OnUpdateRecordNext(CCmdUI* item)
{
    CRecordset& recordset = *OnGetRecordset();
    item->Enable(recordset.IsOpen() && !IsEmpty(recordset) && !IsOnLastRecord());
}

void CRecordView::OnUpdateRecordLast(CCmdUI* item)
{
    CRecordset& recordset = *OnGetRecordset();
    item->Enable(recordset.IsOpen() && recordset.CanScroll() && !IsEmpty(recordset) &&
                 !IsOnLastRecord());
}

} // namespace Ryk
