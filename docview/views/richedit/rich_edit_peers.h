// What the rich edit view needs of its rich-text document and the document's client items.
#pragma once

#include <corvexwin/docview/rich_edit_view.h>

namespace Ryk::Detail {

/// The view's window as a rich edit control, for one of the control wrapper's own operations.
/// It lives on the stack and never destroys the window.
class CViewControl : public CRichEditCtrl {
public:
    explicit CViewControl(const CWnd& view) { m_hWnd = view.m_hWnd; }
    ~CViewControl() override { m_hWnd = nullptr; }
};

/// The view's document when it is a rich-text document, else null.
CRichEditDoc* DocumentOf(const CRichEditView& view);
/// Whether the view's document keeps its text as rich text; TRUE without a rich-text document.
BOOL StreamsRichText(const CRichEditView& view);
/// Tells the view's document that its items may no longer match the control's objects.
void MarkItemsOutOfDate(CRichEditView& view);
/// The document's item for the object of the control's record, made when it has none; null
/// without a rich-text document.
CRichEditCntrItem* ItemForObject(const CRichEditView& view, REOBJECT& object);
/// New flat storage for an object that the control makes, with a reference. Raises the OLE
/// exception when none can be had.
IStorage* NewObjectStorage();
/// A new empty item of the view's document, kept while it is being inserted. Raises without a
/// rich-text document, or when the document makes none.
CRichEditCntrItem* NewInsertedItem(const CRichEditView& view);
/// Deletes an item whose insertion failed, taking it out of its document; null is ignored.
void DiscardInsertedItem(CRichEditCntrItem* item) noexcept;

} // namespace Ryk::Detail
