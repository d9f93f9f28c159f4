// What a server document answers to its container: IPersistStorage, IOleObject and IDataObject.
// Most object calls are carried out by the embedded item.
#include <corvexwin/ole/server_doc.h>

#include <corvexwin/core/exception.h>
#include <corvexwin/ole/client_item.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/server_item.h>

#include "ole/server/server_steps.h"

#include <cstdlib>

namespace Ryk {
namespace {

/// The embedded item; a document that gives none fails the call as out of memory.
COleServerItem& EmbeddedItem(COleServerDoc& document)
{
    COleServerItem* item = document.GetEmbeddedItem();
    if (!item)
        YexThrowMemoryException();
    return *item;
}

/// A call forwarded to one of the embedded item's interfaces; a document that cannot make the
/// item answers it as out of memory.
template <class Interface, class Call>
HRESULT ForwardToItem(COleServerDoc& document, Interface* (COleServerItem::*get)(), Call call)
{
    Interface* item = nullptr;
    try {
        item = (EmbeddedItem(document).*get)();
    } catch (...) {
        YexConsumeCurrentException();
        return E_OUTOFMEMORY;
    }
    return call(*item);
}

template <class Call>
HRESULT ForwardToItemData(COleServerDoc& document, Call call)
{
    return ForwardToItem(document, &COleServerItem::GetDataObject, call);
}

} // namespace

// IPersistStorage.

STDMETHODIMP COleServerDoc::XPersistStorage::GetClassID(CLSID* classId)
{
    return ComMethod(
        [&](COleServerDoc& document) { return document.m_xPersistFile.GetClassID(classId); });
}

STDMETHODIMP COleServerDoc::XPersistStorage::IsDirty()
{
    return ComMethod([](COleServerDoc& document) { return document.m_xPersistFile.IsDirty(); });
}

STDMETHODIMP COleServerDoc::XPersistStorage::InitNew(IStorage* storage)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        if (!storage)
            return E_INVALIDARG;
        document.OnNewEmbedding(storage);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XPersistStorage::Load(IStorage* storage)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        if (!storage)
            return E_INVALIDARG;
        document.DeferErrors();
        HRESULT result = S_OK;
        try {
            document.OnOpenEmbedding(storage);
        } catch (...) {
            result = YexConsumeCurrentException();
        }
        return document.EndDeferredErrors(result);
    });
}

STDMETHODIMP COleServerDoc::XPersistStorage::Save(IStorage* storage, BOOL sameAsLoad)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        if (sameAsLoad && !document.IsModified())
            return S_OK;
        if (!storage)
            return E_INVALIDARG;
        document.DeferErrors();
        document.m_bRemember = FALSE;
        document.m_bSameAsLoad = sameAsLoad;
        HRESULT result = S_OK;
        try {
            document.OnSaveEmbedding(storage);
            if (sameAsLoad) {
                document.SetModified(FALSE);
                document.NotifyAllItems(ServerNotify::Saved, 0);
            }
        } catch (...) {
            result = YexConsumeCurrentException();
        }
        result = document.EndDeferredErrors(result);
        document.m_bRemember = TRUE;
        return result;
    });
}

STDMETHODIMP COleServerDoc::XPersistStorage::SaveCompleted(IStorage* storage)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        document.CommitItems(storage != nullptr);
        if (!storage)
            return S_OK;
        storage->AddRef();
        if (IStorage* old = std::exchange(document.m_lpRootStg, storage))
            old->Release();
        document.m_strPathName.Empty();
        document.m_bEmbedded = TRUE;
        document.SetModified(FALSE);
        document.NotifyAllItems(ServerNotify::Saved, 0);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XPersistStorage::HandsOffStorage()
{
    return ComMethodMapped([](COleServerDoc& document) {
        if (!document.m_lpRootStg)
            return S_OK;
        YEX_POSITION position = document.GetStartPosition();
        while (COleClientItem* item = document.GetNextClientItem(position)) {
            CInterfacePtr<IPersistStorage> persist;
            persist.QueryFrom(item->m_lpObject);
            if (persist)
                persist->HandsOffStorage();
        }
        std::exchange(document.m_lpRootStg, nullptr)->Release();
        return S_OK;
    });
}

// IOleObject. SetClientSite is with the active-document support.

STDMETHODIMP COleServerDoc::XOleObject::GetClientSite(IOleClientSite** site)
{
    return ComMethod([&](COleServerDoc& document) {
        if (!site)
            return E_POINTER;
        *site = document.m_lpClientSite;
        if (!*site)
            return E_FAIL;
        (*site)->AddRef();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::SetHostNames(LPCOLESTR application, LPCOLESTR object)
{
    return ComMethod([&](COleServerDoc& document) {
        try {
            document.OnSetHostNames(application, object);
        } catch (...) {
            YexConsumeCurrentException();
        }
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::Close(DWORD option)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        const CSelfReference hold(document);
        document.OnClose(static_cast<OLECLOSE>(option));
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::SetMoniker(DWORD /*which*/, IMoniker* /*moniker*/)
{
    return ComMethodMapped([](COleServerDoc& document) {
        if (!document.m_lpClientSite)
            return E_FAIL;
        CInterfacePtr<IMoniker> full;
        document.m_lpClientSite->GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_OBJFULL,
                                            full.Receive());
        YEX_POSITION position = document.GetStartPosition();
        while (COleClientItem* item = document.GetNextClientItem(position)) {
            if (item->m_bMoniker && item->m_lpObject)
                item->m_lpObject->SetMoniker(OLEWHICHMK_CONTAINER, full.Get());
        }
        document.NotifyAllItems(ServerNotify::Renamed, reinterpret_cast<DWORD_PTR>(full.Get()));
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::GetMoniker(DWORD assign, DWORD /*which*/,
                                                   IMoniker** moniker)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        if (!moniker)
            return E_POINTER;
        *moniker = document.GetMoniker(static_cast<OLEGETMONIKER>(assign));
        return *moniker ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::InitFromData(IDataObject* data, BOOL creation,
                                                     DWORD /*reserved*/)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        COleDataReader reader;
        reader.Attach(data, FALSE);
        return EmbeddedItem(document).OnInitFromData(&reader, creation) ? S_OK : S_FALSE;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::GetClipboardData(DWORD /*reserved*/, IDataObject** data)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        if (!data)
            return E_POINTER;
        *data = nullptr;
        COleDataSource* source = EmbeddedItem(document).CreateDataSource(TRUE);
        *data = &source->m_xDataObject;
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::DoVerb(LONG verb, LPMSG /*message*/,
                                               IOleClientSite* /*site*/, LONG /*index*/,
                                               HWND /*parent*/, LPCRECT /*position*/)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        const CSelfReference hold(document);
        EmbeddedItem(document).OnDoVerb(verb);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::EnumVerbs(IEnumOLEVERB** verbs)
{
    CLSID classId{};
    if (const HRESULT result = GetUserClassID(&classId); FAILED(result))
        return result;
    return OleRegEnumVerbs(classId, verbs);
}

STDMETHODIMP COleServerDoc::XOleObject::Update()
{
    return ComMethodMapped([](COleServerDoc& document) {
        EmbeddedItem(document).OnUpdateItems();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::IsUpToDate()
{
    return ComMethodMapped([](COleServerDoc& document) {
        return EmbeddedItem(document).OnQueryUpdateItems() ? S_FALSE : S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::GetUserClassID(CLSID* classId)
{
    return ComMethod(
        [&](COleServerDoc& document) { return document.m_xPersistFile.GetClassID(classId); });
}

STDMETHODIMP COleServerDoc::XOleObject::GetUserType(DWORD form, LPOLESTR* type)
{
    CLSID classId{};
    if (const HRESULT result = GetUserClassID(&classId); FAILED(result))
        return result;
    return OleRegGetUserType(classId, form, type);
}

STDMETHODIMP COleServerDoc::XOleObject::SetExtent(DWORD aspect, SIZEL* size)
{
    return ComMethodOr(E_FAIL, [&](COleServerDoc& document) {
        if (!size)
            return E_POINTER;
        const SIZE extent{size->cx, size->cy};
        return EmbeddedItem(document).OnSetExtent(static_cast<DVASPECT>(aspect), extent) ? S_OK
                                                                                         : E_FAIL;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::GetExtent(DWORD aspect, SIZEL* size)
{
    return ComMethodMapped([&](COleServerDoc& document) {
        if (!size)
            return E_POINTER;
        SIZE extent{};
        if (!EmbeddedItem(document).OnGetExtent(static_cast<DVASPECT>(aspect), extent))
            return E_INVALIDARG;
        *size = {extent.cx, std::abs(extent.cy)};
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::XOleObject::Advise(IAdviseSink* sink, DWORD* connection)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItem(document, &COleServerItem::GetOleObject,
                             [&](IOleObject& item) { return item.Advise(sink, connection); });
    });
}

STDMETHODIMP COleServerDoc::XOleObject::Unadvise(DWORD connection)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItem(document, &COleServerItem::GetOleObject,
                             [&](IOleObject& item) { return item.Unadvise(connection); });
    });
}

STDMETHODIMP COleServerDoc::XOleObject::EnumAdvise(IEnumSTATDATA** advises)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItem(document, &COleServerItem::GetOleObject,
                             [&](IOleObject& item) { return item.EnumAdvise(advises); });
    });
}

STDMETHODIMP COleServerDoc::XOleObject::GetMiscStatus(DWORD aspect, DWORD* status)
{
    CLSID classId{};
    if (const HRESULT result = GetUserClassID(&classId); FAILED(result))
        return result;
    return OleRegGetMiscStatus(classId, aspect, status);
}

STDMETHODIMP COleServerDoc::XOleObject::SetColorScheme(LOGPALETTE* palette)
{
    return ComMethodOr(E_NOTIMPL, [&](COleServerDoc& document) {
        return EmbeddedItem(document).OnSetColorScheme(palette) ? S_OK : E_NOTIMPL;
    });
}

// IDataObject: the embedded item's.

STDMETHODIMP COleServerDoc::XDataObject::GetData(FORMATETC* request, STGMEDIUM* medium)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItemData(document,
                                 [&](IDataObject& item) { return item.GetData(request, medium); });
    });
}

STDMETHODIMP COleServerDoc::XDataObject::GetDataHere(FORMATETC* request, STGMEDIUM* medium)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItemData(
            document, [&](IDataObject& item) { return item.GetDataHere(request, medium); });
    });
}

STDMETHODIMP COleServerDoc::XDataObject::QueryGetData(FORMATETC* request)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItemData(document,
                                 [&](IDataObject& item) { return item.QueryGetData(request); });
    });
}

STDMETHODIMP COleServerDoc::XDataObject::GetCanonicalFormatEtc(FORMATETC* request,
                                                               FORMATETC* canonical)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItemData(document, [&](IDataObject& item) {
            return item.GetCanonicalFormatEtc(request, canonical);
        });
    });
}

STDMETHODIMP COleServerDoc::XDataObject::SetData(FORMATETC* request, STGMEDIUM* medium,
                                                 BOOL release)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItemData(
            document, [&](IDataObject& item) { return item.SetData(request, medium, release); });
    });
}

STDMETHODIMP COleServerDoc::XDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItemData(
            document, [&](IDataObject& item) { return item.EnumFormatEtc(direction, enumerator); });
    });
}

STDMETHODIMP COleServerDoc::XDataObject::DAdvise(FORMATETC* request, DWORD flags, IAdviseSink* sink,
                                                 DWORD* connection)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItemData(document, [&](IDataObject& item) {
            return item.DAdvise(request, flags, sink, connection);
        });
    });
}

STDMETHODIMP COleServerDoc::XDataObject::DUnadvise(DWORD connection)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItemData(document,
                                 [&](IDataObject& item) { return item.DUnadvise(connection); });
    });
}

STDMETHODIMP COleServerDoc::XDataObject::EnumDAdvise(IEnumSTATDATA** enumerator)
{
    return ComMethod([&](COleServerDoc& document) {
        return ForwardToItemData(document,
                                 [&](IDataObject& item) { return item.EnumDAdvise(enumerator); });
    });
}

} // namespace Ryk
