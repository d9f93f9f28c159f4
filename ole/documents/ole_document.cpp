/*
 * Keeps the items of an OLE document in one list and walks that list to save, load, rename, empty
 * and search the document. Walks of the items go through GetStartPosition and GetNextItem, with
 * the filtered variants built on top, and the position moves on before an item is handed out.
 * AddItem and RemoveItem change the list and the item's back pointer together. Items still listed
 * when the document is destroyed are deleted with it.
 */
#include <corvexwin/ole/ole_document.h>

#include <corvexwin/core/archive.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/server_item.h>

namespace Ryk {

YEX_DEFINE_CLASS(COleDocument)

namespace {

/// An item that a save writes: one with something to store. A client item whose creation
/// failed holds no object and is passed over.
bool IsStored(CDocItem* item)
{
    if (item->IsBlank())
        return false;
    const auto* clientItem = dynamic_cast<COleClientItem*>(item);
    // An item that is not a client item gets a null cast and counts as stored; the object pointer
    // matters for client items alone.
    return !clientItem || clientItem->m_lpObject;
}

} // namespace

COleDocument::COleDocument()
{
    // Balanced at the end of the destructor, so the lock covers the teardown of the items too.
    YexAddOleLock();
}

COleDocument::~COleDocument()
{
    YEX_POSITION position = COleDocument::GetStartPosition();
    while (position) {
        // A client item leaves the list while it is destroyed, so the walk moves on first.
        CDocItem* item = COleDocument::GetNextItem(position);
        delete item;
    }
    // Released only after the items are gone, so an item's destructor still finds the root storage
    // in place.
    ReleaseRootStorage();
    CoTaskMemFree(m_ptd);
    YexRemoveOleLock();
}

void COleDocument::ReleaseRootStorage() noexcept
{
    // The member is cleared before the release, so a second call finds null and does nothing.
    if (IStorage* storage = std::exchange(m_lpRootStg, nullptr))
        storage->Release();
}

YEX_POSITION COleDocument::GetStartPosition() const
{
    return m_docItemList.GetHeadPosition();
}

CDocItem* COleDocument::GetNextItem(YEX_POSITION& position) const
{
    if (!position)
        return nullptr;
    return static_cast<CDocItem*>(m_docItemList.GetNext(position));
}

void COleDocument::AddItem(CDocItem* item)
{
    // The document owns the item from here on. The list is not searched first, so callers add an
    // item once.
    m_docItemList.AddTail(item);
    item->m_pDocument = this;
}

void COleDocument::RemoveItem(CDocItem* item)
{
    // An item that is not listed is tolerated. Nothing is deleted here: ownership passes back to
    // the caller.
    if (YEX_POSITION position = m_docItemList.Find(item))
        m_docItemList.RemoveAt(position);
    item->m_pDocument = nullptr;
}

CDocItem* COleDocument::GetNextItemOfKind(YEX_POSITION& position, CRuntimeClass* itemClass) const
{
    // When the match is the last entry, the item comes back with a position that is already null.
    // Callers therefore test the returned item, not the position.
    while (position) {
        CDocItem* item = GetNextItem(position);
        if (item && item->IsKindOf(itemClass))
            return item;
    }
    return nullptr;
}

COleClientItem* COleDocument::GetNextClientItem(YEX_POSITION& position) const
{
    return static_cast<COleClientItem*>(
        GetNextItemOfKind(position, COleClientItem::GetThisClass()));
}

COleServerItem* COleDocument::GetNextServerItem(YEX_POSITION& position) const
{
    return static_cast<COleServerItem*>(
        GetNextItemOfKind(position, COleServerItem::GetThisClass()));
}

BOOL COleDocument::HasBlankItems() const
{
    YEX_POSITION position = GetStartPosition();
    while (position) {
        if (GetNextItem(position)->IsBlank())
            return TRUE;
    }
    return FALSE;
}

void COleDocument::CommitItems(BOOL success)
{
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position))
        item->CommitItem(success);
}

void COleDocument::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // The count goes first because loading reads exactly that many objects. Both passes use
        // IsStored, so they agree: of three items with one client item lacking its object, 2 is
        // written, then two objects.
        DWORD count = 0;
        YEX_POSITION position = GetStartPosition();
        while (position)
            count += IsStored(GetNextItem(position)) ? 1 : 0;
        archive << count;
        position = GetStartPosition();
        while (position) {
            CDocItem* item = GetNextItem(position);
            if (IsStored(item))
                archive.WriteObject(item);
        }
        return;
    }
    DWORD count = 0;
    archive >> count;
    // Each item joins the document while it is read.
    for (DWORD index = 0; index < count; ++index)
        archive.ReadObject(CDocItem::GetThisClass());
}

void COleDocument::SetPathName(const wchar_t* path, BOOL addToRecentList)
{
    CDocument::SetPathName(path, addToRecentList);
    // Title and path are read after the base call, so the objects hear the title which that call
    // leaves.
    const wchar_t* application = YexGetModuleState()->m_pszApplicationName;
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position)) {
        if (item->m_lpObject)
            item->m_lpObject->SetHostNames(application ? application : L"", m_strTitle);
    }
}

void COleDocument::DeleteContents()
{
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position)) {
        // Client items without an object, and server items, stay listed until the destructor.
        if (!item->m_lpObject)
            continue;
        item->ReleaseObject(OLECLOSE_NOSAVE);
        // Taken off the list before the reference is dropped, since that may destroy the item. The
        // position already lies beyond it, so the walk goes on.
        RemoveItem(item);
        item->ReleaseSelf();
    }
}

void COleDocument::UpdateModifiedFlag()
{
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position)) {
        // One modified object is enough. The flag is only raised here, never cleared.
        if (item->m_lpObject && item->IsModified()) {
            SetModified(TRUE);
            return;
        }
    }
}

COleClientItem* COleDocument::GetPrimarySelectedItem(CView* view)
{
    COleClientItem* selected = nullptr;
    YEX_POSITION position = GetStartPosition();
    while (COleClientItem* item = GetNextClientItem(position)) {
        if (!view->IsSelected(item))
            continue;
        // A second selected item makes the answer null, the same as no selection at all.
        if (selected)
            return nullptr;
        selected = item;
    }
    return selected;
}

void COleDocument::OnShowViews(BOOL /*visible*/) {}

IMoniker* COleDocument::GetMoniker(OLEGETMONIKER /*assign*/)
{
    // A document that was never saved has no path to build a file moniker from.
    if (m_strPathName.IsEmpty())
        return nullptr;
    // Stays null if the creation fails. Otherwise the caller receives the reference and has to
    // release it.
    IMoniker* moniker = nullptr;
    CreateFileMoniker(m_strPathName, &moniker);
    return moniker;
}

IOleItemContainer* COleDocument::GetContainer()
{
    return nullptr;
}

CFrameWnd* COleDocument::GetFirstFrame()
{
    YEX_POSITION position = GetFirstViewPosition();
    CView* view = GetNextView(position);
    return view ? view->GetParentFrame() : nullptr;
}

} // namespace Ryk
