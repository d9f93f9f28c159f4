// Record views over ODBC record sets: the record commands and their enabling.
#include <corvexwin/db/record_view.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/db/recordset.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/resource_ids.h>

#include <corvex/message_box.h>

namespace Ryk {

namespace {

BOOL IsEmpty(const CRecordset& recordset) noexcept
{
    return recordset.IsBOF() && recordset.IsEOF();
}

/// Runs a step that can raise on a row that arrived incomplete. The set stands on that row all
/// the same, so the form shows it before the error goes on, and what the user edits is that row.
template <class Step>
void ShowingIncompleteRow(CRecordView& view, const CRecordset& recordset, const Step& step)
{
    try {
        step();
    } catch (Cvx::CException*) {
        if (recordset.IsRowIncomplete())
            view.UpdateData(FALSE);
        throw;
    }
}

/// Writes the edited row back. The set refuses to write a row that arrived incomplete, which
/// would cut what did not arrive: the user is told, and the edit is given up, so that the view
/// can still move on.
void StoreEdit(CRecordset& recordset)
{
    try {
        recordset.Update();
    } catch (Cvx::CException* raised) {
        if (!recordset.IsRowIncomplete())
            throw;
        const CCaught<Cvx::CException> refusal(raised);
        Cvx::Warning(raised);
        recordset.CancelUpdate();
    }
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
        ShowingIncompleteRow(*this, *recordset,
                             [&] { recordset->Open(CRecordset::useDefaultType, nullptr, none); });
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
    ShowingIncompleteRow(*this, *recordset, [&] { MoveAsCommanded(*recordset, id); });
    UpdateData(FALSE);
    return TRUE;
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
