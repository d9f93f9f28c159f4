#include <corvexwin/ole/server_item.h>

#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>
#include <corvexwin/ole/server_doc.h>

#include "ole/server/server_steps.h"

namespace Ryk {

YEX_DEFINE_CLASS(COleServerItem)

namespace {

/// The positive verbs that every server knows besides the primary one.
constexpr LONG OpenVerb = 1;
constexpr LONG HideVerb = 2;

} // namespace

YEX_INTERFACE_MAP(COleServerItem, Answer::With<&COleServerItem::m_xOleObject>(IID_IOleObject),
                  Answer::With<&COleServerItem::m_xDataObject>(IID_IDataObject))

COleServerItem::COleServerItem(COleServerDoc* document, BOOL autoDelete) : m_bAutoDelete(autoDelete)
{
    // The item is disconnected until a container asks for one of its interfaces.
    m_nReferences = 0;
    FORMATETC picture{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    m_dataSource.DelayRenderData(CF_METAFILEPICT, &picture);
    if (document)
        document->AddItem(this);
    YexAddOleLock();
}

COleServerItem::~COleServerItem()
{
    if (IOleAdviseHolder* holder = std::exchange(m_lpOleAdviseHolder, nullptr))
        holder->Release();
    if (IDataAdviseHolder* holder = std::exchange(m_lpDataAdviseHolder, nullptr))
        holder->Release();
    DisconnectClients();
    if (COleServerDoc* document = GetDocument()) {
        ReleaseDocumentLock();
        if (document->m_pEmbeddedItem == this)
            document->m_pEmbeddedItem = nullptr;
        document->RemoveItem(this);
    }
    YexRemoveOleLock();
}

COleServerDoc* COleServerItem::GetDocument() const noexcept
{
    return static_cast<COleServerDoc*>(m_pDocument);
}

void COleServerItem::SetItemName(const wchar_t* name)
{
    m_strItemName = name;
}

void COleServerItem::ReleaseDocumentLock() noexcept
{
    if (!m_bNeedUnlock)
        return;
    m_bNeedUnlock = FALSE;
    if (COleServerDoc* document = GetDocument())
        CoLockObjectExternal(document->GetOuterUnknown(), FALSE, TRUE);
}

void COleServerItem::OnLastRelease()
{
    COleServerDoc* document = GetDocument();
    if (!document) {
        if (m_bAutoDelete)
            delete this;
        return;
    }
    // Releasing the lock or deleting the item may release the document's last reference, which
    // closes it: the document is held until the item is done with it.
    const CSelfReference hold(*document);
    ReleaseDocumentLock();
    if (m_bAutoDelete)
        delete this;
}

BOOL COleServerItem::IsBlank() const
{
    return TRUE;
}

BOOL COleServerItem::IsConnected() const
{
    return m_nReferences != 0 || IsEmbeddedItem();
}

BOOL COleServerItem::IsEmbeddedItem() const
{
    const COleServerDoc* document = GetDocument();
    return document && document->m_pEmbeddedItem == this && document->IsEmbedded();
}

IMoniker* COleServerItem::GetMoniker(OLEGETMONIKER assign)
{
    IMoniker* moniker = nullptr;
    if (FAILED(m_xOleObject.GetMoniker(assign, OLEWHICHMK_OBJFULL, &moniker)))
        return nullptr;
    return moniker;
}

void COleServerItem::NotifyClient(UINT notification, DWORD_PTR parameter)
{
    if (notification == ServerNotify::Changed) {
        if (m_lpDataAdviseHolder)
            m_lpDataAdviseHolder->SendOnDataChange(&m_xDataObject, static_cast<DWORD>(parameter),
                                                   0);
        return;
    }
    if (!m_lpOleAdviseHolder)
        return;
    switch (notification) {
    case ServerNotify::Saved:
        m_lpOleAdviseHolder->SendOnSave();
        break;
    case ServerNotify::Closed:
        m_lpOleAdviseHolder->SendOnClose();
        break;
    case ServerNotify::Renamed:
        m_lpOleAdviseHolder->SendOnRename(reinterpret_cast<IMoniker*>(parameter));
        break;
    default:
        break;
    }
}

void COleServerItem::NotifyChanged(DVASPECT aspect)
{
    NotifyClient(ServerNotify::Changed, aspect);
}

void COleServerItem::OnUpdate(COleServerItem* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/,
                              DVASPECT aspect)
{
    if (m_lpDataAdviseHolder)
        m_lpDataAdviseHolder->SendOnDataChange(&m_xDataObject, aspect, 0);
}

void COleServerItem::OnDoVerb(LONG verb)
{
    switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
        OnShow();
        return;
    case OLEIVERB_OPEN:
    case OpenVerb:
        OnOpen();
        return;
    case OLEIVERB_HIDE:
    case HideVerb:
        OnHide();
        return;
    default:
        break;
    }
    if (verb < 0)
        YexThrowOleException(E_NOTIMPL);
    OnDoVerb(OLEIVERB_PRIMARY);
    YexThrowOleException(OLEOBJ_S_INVALIDVERB);
}

void COleServerItem::OnShow()
{
    if (COleServerDoc* document = GetDocument(); document && !document->ActivateInPlace())
        OnOpen();
}

void COleServerItem::OnOpen()
{
    if (COleServerDoc* document = GetDocument())
        document->OnShowDocument(TRUE);
}

void COleServerItem::OnHide()
{
    if (COleServerDoc* document = GetDocument())
        document->OnShowDocument(FALSE);
}

BOOL COleServerItem::OnDrawEx(CDC* dc, DVASPECT aspect, SIZE& size)
{
    return aspect == DVASPECT_CONTENT && OnDraw(dc, size);
}

BOOL COleServerItem::OnSetExtent(DVASPECT aspect, const SIZE& size)
{
    if (aspect != DVASPECT_CONTENT)
        return FALSE;
    m_sizeExtent = size;
    return TRUE;
}

BOOL COleServerItem::OnGetExtent(DVASPECT /*aspect*/, SIZE& size)
{
    size = {};
    return FALSE;
}

BOOL COleServerItem::OnSetColorScheme(const LOGPALETTE* /*palette*/)
{
    return FALSE;
}

BOOL COleServerItem::OnInitFromData(COleDataReader* /*data*/, BOOL /*creation*/)
{
    YexThrowOleException(E_NOTIMPL);
}

BOOL COleServerItem::OnRenderGlobalData(FORMATETC* /*request*/, HGLOBAL* /*memory*/)
{
    return FALSE;
}

BOOL COleServerItem::OnRenderFileData(FORMATETC* /*request*/, CFile* /*file*/)
{
    return FALSE;
}

BOOL COleServerItem::OnRenderData(FORMATETC* request, STGMEDIUM* medium)
{
    if (request->cfFormat == CF_METAFILEPICT && request->lindex == -1)
        return GetMetafileData(request, medium);
    return FALSE;
}

BOOL COleServerItem::OnSetData(FORMATETC* /*request*/, STGMEDIUM* /*medium*/, BOOL /*release*/)
{
    return FALSE;
}

BOOL COleServerItem::OnQueryUpdateItems()
{
    COleServerDoc* document = GetDocument();
    if (!document)
        return FALSE;
    YEX_POSITION position = document->GetStartPosition();
    while (COleClientItem* item = document->GetNextClientItem(position)) {
        if (item->m_lpObject && item->m_lpObject->IsUpToDate() != S_OK)
            return TRUE;
    }
    return FALSE;
}

void COleServerItem::OnUpdateItems()
{
    COleServerDoc* document = GetDocument();
    if (!document)
        return;
    YEX_POSITION position = document->GetStartPosition();
    while (COleClientItem* item = document->GetNextClientItem(position)) {
        if (item->m_lpObject && item->m_lpObject->IsUpToDate() != S_OK)
            item->m_lpObject->Update();
    }
}

void COleServerItem::OnSaveEmbedding(IStorage* storage)
{
    COleServerDoc* document = GetDocument();
    IStorage* const own = std::exchange(document->m_lpRootStg, storage);
    try {
        document->SaveToStorage(this);
    } catch (...) {
        document->m_lpRootStg = own;
        throw;
    }
    document->m_lpRootStg = own;
}

// The data source that renders through its item.

void COleServerItem::CItemDataSource::OnLastRelease() {}

BOOL COleServerItem::CItemDataSource::OnRenderToGlobal(FORMATETC* request, HGLOBAL* memory)
{
    return m_pItem->OnRenderGlobalData(request, memory);
}

BOOL COleServerItem::CItemDataSource::OnRenderToFile(FORMATETC* request, CFile* file)
{
    return m_pItem->OnRenderFileData(request, file);
}

BOOL COleServerItem::CItemDataSource::OnRenderToMedium(FORMATETC* request, STGMEDIUM* medium)
{
    return m_pItem->OnRenderData(request, medium) ||
           COleDataSource::OnRenderToMedium(request, medium);
}

BOOL COleServerItem::CItemDataSource::OnAcceptData(FORMATETC* request, STGMEDIUM* medium,
                                                   BOOL release)
{
    return m_pItem->OnSetData(request, medium, release);
}

} // namespace Ryk
