// A client item's life: joining its document, numbering, releasing and closing its object, and
// the checks and reports of its OLE calls.

#include <corvexwin/core/scopes.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/stream_file.h>

#include "item_internals.h"

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/message_boxes.h>
#include <corvexwin/ole/frame_hook.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/resource_ids.h>

#include <cwchar>

namespace Ryk {

// Manages a client item from joining a document to letting go of its embedded object. The
// constructor adds the item to its document and takes an OLE lock, which the destructor gives
// back. Close ends the object's session and steps the item down to Loaded but keeps the pointers,
// ReleaseObject drops object and storage too, and Delete also removes the stored data. Results of
// OLE calls collect in m_scLast, where CheckStatus turns failures into exceptions. Storage,
// reading and writing split by whether the document is a compound file.
YEX_DEFINE_CLASS(COleClientItem)

YEX_INTERFACE_MAP(COleClientItem,
                  Answer::With<&COleClientItem::m_xOleClientSite>(IID_IOleClientSite),
                  Answer::With<&COleClientItem::m_xAdviseSink>(IID_IAdviseSink),
                  Answer::With<&COleClientItem::m_xOleIPSite>(IID_IOleWindow),
                  Answer::With<&COleClientItem::m_xOleIPSite>(IID_IOleInPlaceSite))

COleClientItem::COleClientItem(COleDocument* document)
{
    if (document)
        document->AddItem(this);
    YexAddOleLock();
}

COleClientItem::~COleClientItem()
{
    // The explicit class name states what holds in a destructor anyway: overrides in derived
    // classes no longer run.
    COleClientItem::ReleaseObject(OLECLOSE_NOSAVE);
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
    // Outside clients that still hold the item must not reach it any more.
    if (m_nReferences != 0)
        DisconnectClients();
    YexRemoveOleLock();
}

void COleClientItem::Delete(BOOL autoDelete)
{
    // The object and its storage are released first, so that the item itself no longer holds open
    // the element destroyed below.
    ReleaseObject(OLECLOSE_NOSAVE);
    if (m_pDocument && m_pDocument->m_bCompoundFile && m_pDocument->m_lpRootStg) {
        wchar_t name[ItemNameLength];
        GetItemName(name);
        m_pDocument->m_lpRootStg->DestroyElement(name);
    }
    // Without autoDelete the object and its stored data are gone, but the item stays in its
    // document.
    if (!autoDelete)
        return;
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
    // This may destroy the item, so no member may be used after it.
    ReleaseSelf();
}

DWORD COleClientItem::GetNewItemNumber()
{
    // The item must have joined a document. The search starts at the document's next number and
    // restarts over the whole list for each candidate: with 3 as next number and items 3 and 4
    // present, it answers 5 and stores 6.
    COleDocument* document = m_pDocument;
    DWORD number = document->m_dwNextItemNumber;
    for (;;) {
        bool taken = false;
        YEX_POSITION position = document->GetStartPosition();
        while (COleClientItem* item = document->GetNextClientItem(position)) {
            if (item->m_dwItemNumber == number) {
                taken = true;
                break;
            }
        }
        if (!taken)
            break;
        ++number;
    }
    document->m_dwNextItemNumber = number + 1;
    return number;
}

void COleClientItem::GetItemName(wchar_t* name) const
{
    // Number 7 gives "Embedding 7". Delete finds the storage element by this name, so two items of
    // a document must not share a number. The caller supplies the buffer, as Delete does with
    // ItemNameLength characters.
    wsprintfW(name, L"Embedding %lu", m_dwItemNumber);
}

void COleClientItem::CheckStatus(HRESULT result) const
{
    // Three outcomes: S_OK clears the last status, another success code such as S_FALSE is kept
    // without an exception, and a failure is kept and thrown.
    m_scLast = S_OK;
    if (result == S_OK)
        return;
    m_scLast = result;
    if (FAILED(result))
        YexThrowOleException(result);
}

BOOL COleClientItem::ReportError(SCODE code) const
{
    UINT message = 0;
    switch (code) {
    case E_NOTIMPL:
    case E_NOINTERFACE:
    case E_FAIL:
        message = YEX_STR_FAILED_TO_CONNECT;
        break;
    case OLE_E_STATIC:
        message = YEX_STR_STATIC_OBJECT;
        break;
    case E_OUTOFMEMORY:
        message = YEX_STR_OUT_OF_MEMORY_OPERATION;
        break;
    default:
        // FALSE tells the caller that no message was shown for this code.
        return FALSE;
    }
    YexMessageBoxById(message, MB_OK, message);
    return TRUE;
}

IOleClientSite* COleClientItem::GetClientSite()
{
    return &m_xOleClientSite;
}

void COleClientItem::DropViewObject() noexcept
{
    if (!m_lpViewObject)
        return;
    // A null sink ends the view notifications. This needs the interface, so it comes before the
    // release.
    m_lpViewObject->SetAdvise(ItemInternals::ViewAdviseAspects(m_lpViewObject), 0, nullptr);
    YexReleaseAndNull(m_lpViewObject);
}

void COleClientItem::DropObject() noexcept
{
    // Unlike ReleaseObject, this neither closes the object nor touches the storage.
    DropViewObject();
    if (m_lpObject && m_dwConnection != 0)
        m_lpObject->Unadvise(std::exchange(m_dwConnection, 0));
    YexReleaseAndNull(m_lpObject);
}

void COleClientItem::ReleaseObject(DWORD closeOption)
{
    m_scLast = S_OK;
    DropViewObject();
    if (m_lpObject) {
        // The connection ends before Close, so closing does not send notifications to the item.
        // The exchange zeroes the cookie before Unadvise runs, so it cannot be used twice.
        if (m_dwConnection != 0)
            m_lpObject->Unadvise(std::exchange(m_dwConnection, 0));
        m_scLast = m_lpObject->Close(closeOption);
        YexReleaseAndNull(m_lpObject);
    }
    // The storage goes after the object, which may still write to it while closing.
    YexReleaseAndNull(m_lpStorage);
    YexReleaseAndNull(m_lpLockBytes);
    ReleaseFrameHooks();
}

void COleClientItem::ReleaseFrameHooks()
{
    if (!m_pInPlaceFrame)
        return;
    // Both fields are cleared before the hooks are released, so code that runs during the release
    // finds no hooks on the item.
    COleFrameHook* frameHook = std::exchange(m_pInPlaceFrame, nullptr);
    COleFrameHook* documentHook = std::exchange(m_pInPlaceDoc, nullptr);
    frameHook->ReleaseSelf();
    if (documentHook)
        documentHook->ReleaseSelf();
}

void COleClientItem::Close(OLECLOSE option)
{
    // Closing can call back into the item; a nested call returns at once.
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    const auto endClosing = CScopeExit([&] { m_bClosing = FALSE; });
    if (m_lpObject)
        m_scLast = m_lpObject->Close(option);
    if (m_bLocked) {
        OleLockRunning(m_lpObject, FALSE, TRUE);
        m_bLocked = FALSE;
    }
    if (m_nItemState == ClientItemState::Loaded)
        return;
    // The state is read again after each step, because the handlers may lower it themselves. An
    // item in ActiveUI can thus pass through Active to Loaded.
    if (m_nItemState == ClientItemState::ActiveUI)
        OnDeactivateUI(FALSE);
    if (m_nItemState == ClientItemState::Active)
        OnDeactivate();
    if (m_nItemState != ClientItemState::Loaded) {
        // The notification goes out before the field changes: a handler gets the new state as
        // parameter and still finds the old one in m_nItemState.
        OnChange(ItemChange::State, ClientItemState::Loaded);
        m_nItemState = ClientItemState::Loaded;
    }
}

void COleClientItem::OnChange(UINT notification, DWORD /*parameter*/)
{
    // State notifications, such as the one from Close, leave the document unmodified.
    if ((notification == ItemChange::Changed || notification == ItemChange::Saved) && m_pDocument)
        m_pDocument->SetModified(TRUE);
}

void COleClientItem::OnGetItemPosition(RECT& /*position*/) {}

void COleClientItem::OnDataChange(FORMATETC* /*format*/, STGMEDIUM* /*medium*/) {}

void COleClientItem::GetItemStorage()
{
    // An item without a document takes the flat way. ReadItem and WriteItem make the same choice,
    // so data is read back in the form in which it was written.
    if (m_pDocument && m_pDocument->m_bCompoundFile)
        GetItemStorageCompound();
    else
        GetItemStorageFlat();
}

void COleClientItem::ReadItem(CArchive& archive)
{
    if (m_pDocument && m_pDocument->m_bCompoundFile)
        ReadItemCompound(archive);
    else
        ReadItemFlat(archive);
}

void COleClientItem::WriteItem(CArchive& archive)
{
    if (m_pDocument && m_pDocument->m_bCompoundFile)
        WriteItemCompound(archive);
    else
        WriteItemFlat(archive);
}

} // namespace Ryk
