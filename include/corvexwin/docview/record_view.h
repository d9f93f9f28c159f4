// Record views: form views that move through the rows of an OLE DB rowset.
#pragma once

#include <corvexwin/docview/form_view.h>

namespace Ryk {

class CCmdUI;
class COleDBRowset;

/// A form view that shows one row of a rowset and moves with the record commands.
class YEX_API COleDBRecordView : public CFormView {
    YEX_EXPORTED_CLASS(COleDBRecordView, CFormView)
    YEX_HANDLES_MESSAGES

public:
    explicit COleDBRecordView(const wchar_t* templateName);
    explicit COleDBRecordView(UINT templateId);

    /// The rowset that the view shows. Not owned by the caller.
    virtual COleDBRowset* OnGetRowset() = 0;
    /// Saves the controls into the row and moves as the record command says. FALSE when the move
    /// failed, which passes the command on; a row that could not be saved is kept and reported.
    virtual BOOL OnMove(UINT id);

    void OnUpdateRecordFirst(CCmdUI* item);
    void OnUpdateRecordPrev(CCmdUI* item);
    void OnUpdateRecordNext(CCmdUI* item);
    void OnUpdateRecordLast(CCmdUI* item);

protected:
    /// First and previous are disabled.
    BOOL m_bOnFirstRecord = FALSE;
    /// Next and last are disabled.
    BOOL m_bOnLastRecord = FALSE;
};

} // namespace Ryk
