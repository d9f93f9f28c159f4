// Record views: a form that shows one row of an OLE DB rowset and moves with the record commands.
#include <corvexwin/docview/record_view.h>

#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/olectl/data_source_control.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {
namespace {

/// Moves the rowset as the command says: S_OK, or the failing or end-of-rowset result.
HRESULT MoveRowset(COleDBRowset* rowset, UINT id)
{
    // From the row after the current one, two back is the row before it.
    constexpr DBROWOFFSET BackOne = -2;
    switch (id) {
    case YEX_CMD_RECORD_FIRST:
        return rowset->MoveFirst();
    case YEX_CMD_RECORD_LAST:
        return rowset->MoveLast();
    case YEX_CMD_RECORD_NEXT:
        return rowset->MoveNext(0);
    case YEX_CMD_RECORD_PREV:
        return rowset->MoveNext(BackOne);
    default:
        return E_INVALIDARG;
    }
}

/// Writes the controls' data back into the held row. S_FALSE when the rowset cannot be changed
/// or holds no row, so that there is nothing to write.
HRESULT WriteRowBack(COleDBRowset* rowset)
{
    const YEX_OLEDB_COLUMNS* columns = rowset->m_pColumns;
    if (!rowset->m_pRowsetChange || rowset->m_hRow == DB_NULL_HROW || !columns ||
        columns->m_nAccessors == 0)
        return S_FALSE;
    return rowset->m_pRowsetChange->SetData(rowset->m_hRow, columns->m_pAccessors[0].m_hAccessor,
                                            columns->m_pRowBuffer);
}

void ReportWriteFailure(HRESULT result)
{
    COleException failure(result);
    failure.ReportError(MB_ICONEXCLAMATION, YEX_STR_COMMAND_FAILED);
}

} // namespace

YEX_DEFINE_CLASS(COleDBRecordView)

YEX_MESSAGE_MAP(COleDBRecordView,
                On::Update<&COleDBRecordView::OnUpdateRecordFirst>(YEX_CMD_RECORD_FIRST),
                On::Command<&COleDBRecordView::OnMove>(YEX_CMD_RECORD_FIRST),
                On::Update<&COleDBRecordView::OnUpdateRecordLast>(YEX_CMD_RECORD_LAST),
                On::Command<&COleDBRecordView::OnMove>(YEX_CMD_RECORD_LAST),
                On::Update<&COleDBRecordView::OnUpdateRecordNext>(YEX_CMD_RECORD_NEXT),
                On::Command<&COleDBRecordView::OnMove>(YEX_CMD_RECORD_NEXT),
                On::Update<&COleDBRecordView::OnUpdateRecordPrev>(YEX_CMD_RECORD_PREV),
                On::Command<&COleDBRecordView::OnMove>(YEX_CMD_RECORD_PREV))

COleDBRecordView::COleDBRecordView(const wchar_t* templateName) : CFormView(templateName) {}

COleDBRecordView::COleDBRecordView(UINT templateId) : CFormView(templateId) {}

BOOL COleDBRecordView::OnMove(UINT id)
{
    COleDBRowset* rowset = OnGetRowset();
    // A failed validation keeps the row and the controls as they are.
    if (!UpdateData(TRUE))
        return TRUE;
    // Moving on would lose the user's edits: the view stays on the row.
    const HRESULT written = WriteRowBack(rowset);
    if (FAILED(written)) {
        ReportWriteFailure(written);
        return TRUE;
    }

    const BOOL moved = MoveRowset(rowset, id) == S_OK;
    switch (id) {
    case YEX_CMD_RECORD_FIRST:
        if (!moved)
            return FALSE;
        m_bOnFirstRecord = TRUE;
        m_bOnLastRecord = FALSE;
        break;
    case YEX_CMD_RECORD_LAST:
        if (!moved)
            return FALSE;
        m_bOnFirstRecord = FALSE;
        m_bOnLastRecord = TRUE;
        break;
    case YEX_CMD_RECORD_NEXT:
        if (!moved) {
            m_bOnLastRecord = TRUE;
            return FALSE;
        }
        m_bOnFirstRecord = FALSE;
        break;
    case YEX_CMD_RECORD_PREV:
        if (!moved) {
            m_bOnFirstRecord = TRUE;
            return FALSE;
        }
        m_bOnLastRecord = FALSE;
        break;
    default:
        return FALSE;
    }
    UpdateData(FALSE);
    return TRUE;
}

void COleDBRecordView::OnUpdateRecordFirst(CCmdUI* item)
{
    item->Enable(!m_bOnFirstRecord);
}

void COleDBRecordView::OnUpdateRecordPrev(CCmdUI* item)
{
    item->Enable(!m_bOnFirstRecord);
}

void COleDBRecordView::OnUpdateRecordNext(CCmdUI* item)
{
    item->Enable(!m_bOnLastRecord);
}

void COleDBRecordView::OnUpdateRecordLast(CCmdUI* item)
{
    item->Enable(!m_bOnLastRecord);
}

} // namespace Ryk
