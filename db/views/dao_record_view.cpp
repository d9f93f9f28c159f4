// Record views over DAO record sets: the record commands and their enabling.
#include <corvexwin/db/dao_record_view.h>

#include <corvexwin/db/dao_recordset.h>
#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

namespace {

// The current bookmark starts at 1 and the first and last at 0, so that they differ until a real
// bookmark is stored. MovePrevious relies on this for a set without bookmarks.
constexpr long BeforeAnyBookmark = 1;
constexpr long NoBookmark = 0;

} // namespace

YEX_DEFINE_CLASS(CDaoRecordView)

YEX_MESSAGE_MAP(CDaoRecordView,
                On::Update<&CDaoRecordView::OnUpdateRecordFirst>(YEX_CMD_RECORD_FIRST),
                On::Command<&CDaoRecordView::OnMove>(YEX_CMD_RECORD_FIRST),
                On::Update<&CDaoRecordView::OnUpdateRecordLast>(YEX_CMD_RECORD_LAST),
                On::Command<&CDaoRecordView::OnMove>(YEX_CMD_RECORD_LAST),
                On::Update<&CDaoRecordView::OnUpdateRecordNext>(YEX_CMD_RECORD_NEXT),
                On::Command<&CDaoRecordView::OnMove>(YEX_CMD_RECORD_NEXT),
                On::Update<&CDaoRecordView::OnUpdateRecordPrev>(YEX_CMD_RECORD_PREV),
                On::Command<&CDaoRecordView::OnMove>(YEX_CMD_RECORD_PREV))

CDaoRecordView::CDaoRecordView(const wchar_t* templateName)
    : CFormView(templateName),
      m_varBookmarkCurrent(BeforeAnyBookmark),
      m_varBookmarkFirst(NoBookmark),
      m_varBookmarkLast(NoBookmark)
{}

CDaoRecordView::CDaoRecordView(UINT templateId)
    : CFormView(templateId),
      m_varBookmarkCurrent(BeforeAnyBookmark),
      m_varBookmarkFirst(NoBookmark),
      m_varBookmarkLast(NoBookmark)
{}

CDaoRecordView::~CDaoRecordView() = default;

// Opens the set if need be and works out which commands start enabled, before the base class
// initializes the form. OnGetRecordset has to give a set here, since it is used at once.
void CDaoRecordView::OnInitialUpdate()
{
    CDaoRecordset* recordset = OnGetRecordset();
    if (!recordset->IsOpen()) {
        const CWaitCursorScope waiting;
        recordset->Open(CDaoRecordset::DefaultType);
    }
    if (!recordset->IsEOF()) {
        if (recordset->CanBookmark()) {
            // The row on which the set stands now counts as the first one, and MovePrevious
            // compares against it. The last bookmark stays 0 until MoveLast has run.
            m_varBookmarkCurrent = recordset->GetBookmark();
            m_varBookmarkFirst = m_varBookmarkCurrent;
        }
        m_nStatus |= NextEnabled;
        if (recordset->CanScroll())
            m_nStatus |= LastEnabled | FirstAndPreviousEnabled;
        else
            m_nStatus &= ~(LastEnabled | FirstAndPreviousEnabled);
    } else {
        m_nStatus = 0;
    }
    CFormView::OnInitialUpdate();
}

// Without a current row there is nothing to write back, and the engine would refuse the edit.
void CDaoRecordView::WriteBack(CDaoRecordset& recordset, bool& failed)
{
    // Having nothing to write back is no failure: the early return below leaves this FALSE state
    // in place, and OnMove goes on to move.
    failed = false;
    if (!recordset.CanUpdate() || recordset.IsBOF() || recordset.IsEOF())
        return;
    // The edit has to be open before UpdateData brings the controls' values into the fields, so
    // that the set can tell what changed.
    recordset.Edit();
    if (!UpdateData(TRUE)) {
        failed = true;
        return;
    }
    // A null argument asks about all fields at once. An unchanged row is not written, but the edit
    // begun above still has to be ended.
    if (recordset.IsFieldDirty(nullptr))
        recordset.Update();
    else
        recordset.CancelUpdate();
}

BOOL CDaoRecordView::OnMove(UINT id)
{
    CDaoRecordset& recordset = *OnGetRecordset();
    bool failed = false;
    WriteBack(recordset, failed);
    // A failed exchange drops the command before any move. The form is not reloaded either, so
    // what the user typed stays in the controls.
    if (failed)
        return TRUE;
    switch (id) {
    case YEX_CMD_RECORD_NEXT:
        MoveNext(recordset);
        break;
    case YEX_CMD_RECORD_LAST:
        MoveLast(recordset);
        break;
    case YEX_CMD_RECORD_PREV:
        MovePrevious(recordset);
        break;
    case YEX_CMD_RECORD_FIRST:
        MoveFirst(recordset);
        break;
    default:
        break;
    }
    UpdateData(FALSE);
    return TRUE;
}

// The end is noticed only by stepping past it. A set that scrolls is then brought back to its last
// row; a forward-only set has no row to return to, so all commands go off.
void CDaoRecordView::MoveNext(CDaoRecordset& recordset)
{
    recordset.MoveNext();
    if (recordset.IsEOF()) {
        if (!recordset.CanScroll()) {
            m_nStatus = 0;
            return;
        }
        MoveLast(recordset);
        return;
    }
    if (recordset.CanBookmark()) {
        m_varBookmarkCurrent = recordset.GetBookmark();
        // Until MoveLast has run, the last bookmark is 0 and this test fails even on the last row.
        // Next stays enabled there, and using it reaches EOF and so MoveLast, which turns it off.
        if (m_varBookmarkCurrent == m_varBookmarkLast)
            m_nStatus &= ~(NextEnabled | LastEnabled);
        else
            m_nStatus |= NextEnabled | LastEnabled;
    }
    // This has to follow the bookmark branch, which may just have set LastEnabled for a set that
    // cannot scroll.
    if (recordset.CanScroll())
        m_nStatus |= FirstAndPreviousEnabled;
    else
        m_nStatus &= ~(LastEnabled | FirstAndPreviousEnabled);
}

// Without bookmarks the last row is not remembered, but the rows before it can still be reached.
void CDaoRecordView::MoveLast(CDaoRecordset& recordset)
{
    recordset.MoveLast();
    m_nStatus &= ~(NextEnabled | LastEnabled);
    // BOF straight after a move to the last row means that the set is empty, so no command is left
    // enabled.
    if (recordset.IsBOF()) {
        m_nStatus &= ~FirstAndPreviousEnabled;
        return;
    }
    if (recordset.CanBookmark()) {
        m_varBookmarkCurrent = recordset.GetBookmark();
        m_varBookmarkLast = m_varBookmarkCurrent;
    }
    m_nStatus |= FirstAndPreviousEnabled;
}

void CDaoRecordView::MovePrevious(CDaoRecordset& recordset)
{
    recordset.MovePrev();
    if (recordset.IsBOF()) {
        MoveFirst(recordset);
        return;
    }
    if (recordset.CanBookmark())
        m_varBookmarkCurrent = recordset.GetBookmark();
    m_nStatus |= NextEnabled;
    if (!recordset.CanScroll()) {
        // An assignment, not an OR: whatever was enabled before, a forward-only set is left with
        // Next alone.
        m_nStatus = NextEnabled;
        return;
    }
    m_nStatus |= NextEnabled | LastEnabled;
    // Without bookmarks this compares the starting values 1 and 0, so First and Previous stay
    // enabled on the first row. Stepping back from there meets BOF, and MoveFirst turns them off.
    if (m_varBookmarkCurrent == m_varBookmarkFirst)
        m_nStatus &= ~FirstAndPreviousEnabled;
    else
        m_nStatus |= FirstAndPreviousEnabled;
}

// Also the way back for MovePrevious at BOF. The first bookmark is taken anew each time, so later
// comparisons use the row that is first now.
void CDaoRecordView::MoveFirst(CDaoRecordset& recordset)
{
    recordset.MoveFirst();
    m_nStatus &= ~FirstAndPreviousEnabled;
    if (recordset.IsEOF()) {
        m_nStatus &= ~(NextEnabled | LastEnabled);
        return;
    }
    if (recordset.CanBookmark()) {
        m_varBookmarkCurrent = recordset.GetBookmark();
        m_varBookmarkFirst = m_varBookmarkCurrent;
    }
    m_nStatus |= NextEnabled;
    if (recordset.CanScroll())
        m_nStatus |= LastEnabled;
    else
        m_nStatus &= ~LastEnabled;
}

// The update handlers only read m_nStatus, which OnInitialUpdate and the moves keep current. First
// and Previous share one bit, as neither leads anywhere from the first row.
void CDaoRecordView::OnUpdateRecordFirst(CCmdUI* item)
{
    item->Enable((m_nStatus & FirstAndPreviousEnabled) != 0);
}

void CDaoRecordView::OnUpdateRecordPrev(CCmdUI* item)
{
    item->Enable((m_nStatus & FirstAndPreviousEnabled) != 0);
}

void CDaoRecordView::OnUpdateRecordNext(CCmdUI* item)
{
    item->Enable((m_nStatus & NextEnabled) != 0);
}

void CDaoRecordView::OnUpdateRecordLast(CCmdUI* item)
{
    item->Enable((m_nStatus & LastEnabled) != 0);
}

} // namespace Ryk
