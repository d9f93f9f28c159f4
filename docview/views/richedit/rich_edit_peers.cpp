// The rich edit view's calls into its rich-text document and the document's client items.
#include "rich_edit_peers.h"

#include <corvexwin/core/exception.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/rich_edit_doc.h>

#include <utility>

namespace Ryk::Detail {

// Each call finds the view's document afresh, and most have a fallback when it is not a rich-text
// document: text counts as rich, nothing is marked, and no item is returned. Only starting an
// insertion raises. An item under insertion carries m_bKept from its creation, and discarding
// clears that flag before the delete.
CRichEditDoc* DocumentOf(const CRichEditView& view)
{
    return YexDynamicDownCast<CRichEditDoc>(view.GetDocument());
}

BOOL StreamsRichText(const CRichEditView& view)
{
    const CRichEditDoc* document = DocumentOf(view);
    return document ? document->m_bRichText : TRUE;
}

void MarkItemsOutOfDate(CRichEditView& view)
{
    if (CRichEditDoc* document = DocumentOf(view))
        document->m_bUpdateObjectCache = TRUE;
}

CRichEditCntrItem* ItemForObject(const CRichEditView& view, REOBJECT& object)
{
    CRichEditDoc* document = DocumentOf(view);
    if (!document)
        return nullptr;
    if (CRichEditCntrItem* item = document->FindItemByObject(object.poleobj))
        return item;
    return document->CreateClientItem(&object);
}

IStorage* NewObjectStorage()
{
    // The item only makes the storage; the control keeps it.
    COleClientItem maker;
    maker.GetItemStorageFlat();
    // Taking the pointer out leaves null in the maker, so its destructor cannot release the
    // storage that the caller now holds.
    return std::exchange(maker.m_lpStorage, nullptr);
}

CRichEditCntrItem* NewInsertedItem(const CRichEditView& view)
{
    CRichEditDoc* document = DocumentOf(view);
    if (!document)
        YexThrowOleException(E_FAIL);
    CRichEditCntrItem* item = document->CreateClientItem(nullptr);
    if (!item)
        YexThrowMemoryException();
    item->m_bKept = TRUE;
    return item;
}

void DiscardInsertedItem(CRichEditCntrItem* item) noexcept
{
    if (!item)
        return;
    item->m_bKept = FALSE;
    // The function is noexcept, so an exception leaving the delete would end the program; the
    // guard turns it into a result that is ignored.
    YexComGuard(
        [item] {
            item->Delete(TRUE);
            return S_OK;
        },
        [](HRESULT failure) { return failure; });
}

} // namespace Ryk::Detail
