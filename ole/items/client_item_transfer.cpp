// A client item as data: the formats that it offers on the clipboard and in a drag, what the
// container can take in, and the printer pictures that its object caches.

#include <corvexwin/core/scopes.h>
#include <corvexwin/ole/client_item.h>

#include "item_internals.h"

#include <corvexwin/core/exception.h>
#include <corvexwin/ole/data_helpers.h>
#include <corvexwin/ole/data_reader.h>
#include <corvexwin/ole/data_source.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/ole_module.h>

#include <cstring>

namespace Ryk {
namespace {

using ItemInternals::AnyMedium;
using ItemInternals::MemoryStorageMode;
using ItemInternals::ThrowIfFailed;

CLIPFORMAT Format(OleClipboardFormat format)
{
    return YexGetOleClipboardFormat(format);
}

bool SameDevice(const DVTARGETDEVICE* first, const DVTARGETDEVICE* second)
{
    if (!first || !second)
        return first == second;
    return first->tdSize == second->tdSize && std::memcmp(first, second, first->tdSize) == 0;
}

/// Converts pixels to HIMETRIC; null counts as nothing.
SIZEL HimetricOf(LONG x, LONG y)
{
    const SIZEL pixels{x, y};
    SIZEL himetric{};
    YexPixelsToHimetric(&himetric, &pixels);
    return himetric;
}

/// Whether the reader's data can make an item: the clipboard's by the formats that it holds, a
/// data object by the system's answer, in which S_FALSE is the one success that says no.
BOOL CanCreateWith(COleDataReader* data, BOOL (*canPaste)(),
                   HRESULT(STDAPICALLTYPE* query)(IDataObject* dataObject))
{
    if (data->IsClipboardMode())
        return canPaste();
    IDataObject* dataObject = data->GetIDataObject(FALSE);
    if (!dataObject)
        return FALSE;
    const HRESULT result = query(dataObject);
    return SUCCEEDED(result) && result != S_FALSE;
}

} // namespace

COleDataSource* COleClientItem::CreateDataSource(BOOL includeLink, POINT* offset, SIZE* size)
{
    auto* source = new COleDataSource;
    try {
        GetClipboardData(source, includeLink, offset, size);
    } catch (...) {
        delete source;
        throw;
    }
    return source;
}

void COleClientItem::GetClipboardData(COleDataSource* source, BOOL includeLink, POINT* offset,
                                      SIZE* size)
{
    STGMEDIUM medium{};
    GetEmbeddedItemData(&medium);
    source->CacheData(Format(OleClipboardFormat::EmbeddedObject), &medium);
    GetObjectDescriptorData(offset, size, &medium);
    source->CacheData(Format(OleClipboardFormat::ObjectDescriptor), &medium);
    AddCachedData(source);
    if (!includeLink || !GetLinkSourceData(&medium))
        return;
    source->CacheData(Format(OleClipboardFormat::LinkSource), &medium);
    GetObjectDescriptorData(offset, size, &medium);
    source->CacheData(Format(OleClipboardFormat::LinkSourceDescriptor), &medium);
}

void COleClientItem::GetEmbeddedItemData(STGMEDIUM* medium)
{
    CInterfacePtr<ILockBytes> lockBytes;
    ThrowIfFailed(CreateILockBytesOnHGlobal(nullptr, TRUE, lockBytes.Receive()));
    CInterfacePtr<IStorage> storage;
    ThrowIfFailed(
        StgCreateDocfileOnILockBytes(lockBytes.Get(), MemoryStorageMode, 0, storage.Receive()));
    // The storage keeps the bytes alive.
    lockBytes.Reset();
    const auto persist = YexQuery<IPersistStorage>(m_lpObject);
    const HRESULT saved = persist ? OleSave(persist.Get(), storage.Get(), FALSE) : E_NOINTERFACE;
    if (persist)
        persist->SaveCompleted(nullptr);
    ThrowIfFailed(saved);
    *medium = {};
    medium->tymed = TYMED_ISTORAGE;
    medium->pstg = storage.Detach();
}

void COleClientItem::GetObjectDescriptorData(POINT* offset, SIZE* size, STGMEDIUM* medium)
{
    const SIZEL offsetHimetric = offset ? HimetricOf(offset->x, offset->y) : SIZEL{};
    const SIZEL extent = size ? HimetricOf(size->cx, size->cy) : SIZEL{};
    const POINTL position{offsetHimetric.cx, offsetHimetric.cy};
    const wchar_t* path =
        m_pDocument ? static_cast<const wchar_t*>(m_pDocument->m_strPathName) : L"";
    // The object may call back into the item while it describes itself.
    InterlockedIncrement(&m_nReferences);
    HGLOBAL descriptor = YexGetObjectDescriptor(m_lpObject, path, m_nDrawAspect, position, &extent);
    InterlockedDecrement(&m_nReferences);
    if (!descriptor)
        YexThrowMemoryException();
    *medium = {};
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = descriptor;
}

void COleClientItem::AddCachedData(COleDataSource* source)
{
    const auto cache = YexQuery<IOleCache>(m_lpObject);
    if (!cache)
        return;
    CInterfacePtr<IEnumSTATDATA> entries;
    if (FAILED(cache->EnumCache(entries.Receive())) || !entries)
        return;
    const auto data = YexQuery<IDataObject>(m_lpObject);
    STATDATA entry{};
    while (entries->Next(1, &entry, nullptr) == S_OK) {
        if (entry.pAdvSink)
            entry.pAdvSink->Release();
        STGMEDIUM medium{};
        if (!data || FAILED(data->GetData(&entry.formatetc, &medium))) {
            CoTaskMemFree(entry.formatetc.ptd);
            continue;
        }
        if (medium.pUnkForRelease) {
            ReleaseStgMedium(&medium);
            CoTaskMemFree(entry.formatetc.ptd);
            continue;
        }
        // The entry takes over the target device and the medium.
        source->GetCacheEntry(&entry.formatetc, DATADIR_GET)->m_medium = medium;
    }
}

BOOL COleClientItem::GetLinkSourceData(STGMEDIUM* medium)
{
    CInterfacePtr<IMoniker> moniker;
    if (m_nItemType == ClientItemType::Link) {
        if (const auto link = YexQuery<IOleLink>(m_lpObject))
            link->GetSourceMoniker(moniker.Receive());
    } else {
        GetClientSite()->GetMoniker(OLEGETMONIKER_TEMPFORUSER, OLEWHICHMK_OBJFULL,
                                    moniker.Receive());
    }
    if (!moniker)
        return FALSE;
    CInterfacePtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive())))
        YexThrowMemoryException();
    ThrowIfFailed(OleSaveToStream(moniker.Get(), stream.Get()));
    CLSID classId = CLSID_NULL;
    ThrowIfFailed(m_lpObject->GetUserClassID(&classId));
    ThrowIfFailed(WriteClassStm(stream.Get(), classId));
    *medium = {};
    medium->tymed = TYMED_ISTREAM;
    medium->pstm = stream.Detach();
    return TRUE;
}

void COleClientItem::CopyToClipboard(BOOL includeLink)
{
    COleDataSource* source = CreateDataSource(includeLink, nullptr, nullptr);
    try {
        const HRESULT result = OleSetClipboard(&source->m_xDataObject);
        if (result != S_OK)
            YexThrowOleException(result);
    } catch (...) {
        delete source;
        throw;
    }
    YexGetOleState()->m_pClipboardSource = source;
    source->ReleaseSelf();
}

DWORD COleClientItem::DoDragDrop(RECT* itemRect, POINT offset, BOOL includeLink, DWORD allowed,
                                 RECT* startRect)
{
    SIZE size{itemRect->right - itemRect->left, itemRect->bottom - itemRect->top};
    COleDataSource* source = CreateDataSource(includeLink, &offset, &size);
    const auto release = CScopeExit([&] { source->ReleaseSelf(); });
    FORMATETC linkSource{Format(OleClipboardFormat::LinkSource), nullptr, DVASPECT_CONTENT, -1,
                         AnyMedium};
    if (source->m_xDataObject.QueryGetData(&linkSource) == S_OK)
        allowed |= DROPEFFECT_LINK;
    RECT belowItem{itemRect->left, itemRect->bottom, itemRect->left, itemRect->bottom};
    return source->DoDragDrop(allowed, startRect ? startRect : &belowItem, nullptr);
}

BOOL COleClientItem::CanPaste()
{
    const CLIPFORMAT formats[] = {
        Format(OleClipboardFormat::EmbedSource),
        Format(OleClipboardFormat::EmbeddedObject),
        Format(OleClipboardFormat::FileName),
        Format(OleClipboardFormat::FileNameW),
        CF_METAFILEPICT,
        CF_DIB,
        CF_BITMAP,
    };
    for (const CLIPFORMAT format : formats) {
        if (IsClipboardFormatAvailable(format))
            return TRUE;
    }
    return IsClipboardFormatAvailable(Format(OleClipboardFormat::Native)) &&
           IsClipboardFormatAvailable(Format(OleClipboardFormat::OwnerLink));
}

BOOL COleClientItem::CanPasteLink()
{
    const CLIPFORMAT formats[] = {
        Format(OleClipboardFormat::LinkSource),
        Format(OleClipboardFormat::FileName),
        Format(OleClipboardFormat::FileNameW),
        Format(OleClipboardFormat::ObjectLink),
    };
    for (const CLIPFORMAT format : formats) {
        if (IsClipboardFormatAvailable(format))
            return TRUE;
    }
    return FALSE;
}

BOOL COleClientItem::CanCreateFromData(COleDataReader* data)
{
    return CanCreateWith(data, &CanPaste, &OleQueryCreateFromData);
}

BOOL COleClientItem::CanCreateLinkFromData(COleDataReader* data)
{
    return CanCreateWith(data, &CanPasteLink, &OleQueryLinkFromData);
}

void COleClientItem::AttachDataObject(COleDataReader& data) const
{
    // Release lets go of the enumerator and of an object that the reader owns.
    data.Release();
    data.Attach(YexQuery<IDataObject>(m_lpObject).Detach(), TRUE);
}

BOOL COleClientItem::GetPrintDeviceCache(IOleCache** cache, DVTARGETDEVICE** device,
                                         DWORD* connection)
{
    *cache = nullptr;
    *device = nullptr;
    *connection = 0;
    CInterfacePtr<IOleCache> objectCache = YexQuery<IOleCache>(m_lpObject);
    if (!objectCache)
        return FALSE;
    CInterfacePtr<IEnumSTATDATA> entries;
    if (SUCCEEDED(objectCache->EnumCache(entries.Receive())) && entries) {
        STATDATA entry{};
        while (entries->Next(1, &entry, nullptr) == S_OK) {
            if (entry.pAdvSink)
                entry.pAdvSink->Release();
            if (entry.formatetc.ptd && !*device) {
                *device = entry.formatetc.ptd;
                *connection = entry.dwConnection;
            } else {
                CoTaskMemFree(entry.formatetc.ptd);
            }
        }
    }
    *cache = objectCache.Detach();
    return TRUE;
}

BOOL COleClientItem::SetPrintDevice(const DVTARGETDEVICE* device)
{
    CInterfacePtr<IOleCache> cache;
    DVTARGETDEVICE* cachedDevice = nullptr;
    DWORD cachedConnection = 0;
    if (!GetPrintDeviceCache(cache.Receive(), &cachedDevice, &cachedConnection))
        return FALSE;
    const auto freeDevice = CScopeExit([&] { CoTaskMemFree(cachedDevice); });
    if (SameDevice(device, cachedDevice))
        return TRUE;
    if (device) {
        FORMATETC format{CF_METAFILEPICT, const_cast<DVTARGETDEVICE*>(device), DVASPECT_CONTENT, -1,
                         TYMED_MFPICT};
        DWORD connection = 0;
        if (cache->Cache(&format, ADVFCACHE_ONSAVE, &connection) != S_OK)
            return FALSE;
    }
    if (cachedDevice)
        cache->Uncache(cachedConnection);
    return TRUE;
}

BOOL COleClientItem::SetPrintDevice(const PRINTDLGW* printDialog)
{
    DVTARGETDEVICE* device = YexCreateTargetDeviceFromPrintDlg(printDialog);
    const BOOL set = SetPrintDevice(device);
    CoTaskMemFree(device);
    return set;
}

} // namespace Ryk
