// The rich edit view's calls into its rich-text document and the document's client items.
#include "rich_edit_peers.h"

namespace Ryk::Detail {

BOOL StreamsRichText(const CRichEditView& /*view*/)
{
    // TODO(ole): the rich-text flag of the view's CRichEditDoc.
    return TRUE;
}

void MarkItemsOutOfDate(CRichEditView& /*view*/)
{
    // TODO(ole): set the items-out-of-date flag of the view's CRichEditDoc.
}

CRichEditCntrItem* ItemForObject(const CRichEditView& /*view*/, REOBJECT& /*object*/)
{
    // TODO(ole): CRichEditDoc::FindItemByObject, else CRichEditDoc::CreateClientItem.
    return nullptr;
}

IStorage* NewObjectStorage()
{
    // TODO(ole): the flat storage of a temporary COleClientItem without a document, taken out
    // of the item (COleClientItem::GetItemStorageFlat).
    return nullptr;
}

} // namespace Ryk::Detail
