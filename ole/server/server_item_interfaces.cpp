// What a server item answers to its containers: IOleObject and IDataObject.
#include <corvexwin/ole/server_item.h>

#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/ole/server_doc.h>

#include "ole/server/server_steps.h"

namespace Ryk {
namespace {

/// The format that DAdvise takes for "any format, any medium".
bool IsWildcard(const FORMATETC& format)
{
    constexpr DWORD Any = static_cast<DWORD>(-1);
    return format.cfFormat == 0 && !format.ptd && format.dwAspect == Any && format.lindex == -1 &&
           format.tymed == Any;
}

HRESULT PersistClassId(COleServerDoc* document, CLSID* classId)
{
    if (!document)
        return E_FAIL;
    return document->m_xPersistFile.GetClassID(classId);
}

} // namespace

STDMETHODIMP COleServerItem::XOleObject::SetClientSite(IOleClientSite* /*site*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleServerItem::XOleObject::GetClientSite(IOleClientSite** site)
{
    if (site)
        *site = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleServerItem::XOleObject::SetHostNames(LPCOLESTR /*application*/,
                                                      LPCOLESTR /*object*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleServerItem::XOleObject::Close(DWORD /*option*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleServerItem::XOleObject::SetMoniker(DWORD /*which*/, IMoniker* /*moniker*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleServerItem::XOleObject::GetMoniker(DWORD assign, DWORD which, IMoniker** moniker)
{
    return ComMethod([&](COleServerItem& item) {
        if (!moniker)
            return E_POINTER;
        *moniker = nullptr;
        COleServerDoc* document = item.GetDocument();
        const auto assignment = static_cast<OLEGETMONIKER>(assign);
        switch (which) {
        case OLEWHICHMK_CONTAINER:
            *moniker = document ? document->GetMoniker(assignment) : nullptr;
            break;
        case OLEWHICHMK_OBJREL: {
            const bool names = assign == OLEGETMONIKER_ONLYIFTHERE ||
                               assign == OLEGETMONIKER_FORCEASSIGN ||
                               assign == OLEGETMONIKER_TEMPFORUSER;
            if (!document || item.m_strItemName.IsEmpty() || !names)
                break;
            CInterfacePtr<IMoniker> container;
            container.Attach(document->GetMoniker(assignment));
            if (container)
                CreateItemMoniker(L"\\", item.m_strItemName, moniker);
            break;
        }
        case OLEWHICHMK_OBJFULL: {
            CInterfacePtr<IMoniker> container;
            CInterfacePtr<IMoniker> relative;
            GetMoniker(assign, OLEWHICHMK_CONTAINER, container.Receive());
            GetMoniker(assign, OLEWHICHMK_OBJREL, relative.Receive());
            if (container && relative)
                CreateGenericComposite(container.Get(), relative.Get(), moniker);
            else if (container)
                *moniker = container.Detach();
            break;
        }
        default:
            break;
        }
        return *moniker ? S_OK : E_FAIL;
    });
}

STDMETHODIMP COleServerItem::XOleObject::InitFromData(IDataObject* /*data*/, BOOL /*creation*/,
                                                      DWORD /*reserved*/)
{
    return E_NOTIMPL;
}

STDMETHODIMP COleServerItem::XOleObject::GetClipboardData(DWORD /*reserved*/, IDataObject** data)
{
    return ComMethodMapped([&](COleServerItem& item) {
        if (!data)
            return E_POINTER;
        *data = nullptr;
        COleDataSource* source = item.CreateDataSource(TRUE);
        // The source's own reference becomes the caller's.
        *data = &source->m_xDataObject;
        return S_OK;
    });
}

STDMETHODIMP COleServerItem::XOleObject::DoVerb(LONG verb, LPMSG /*message*/,
                                                IOleClientSite* /*site*/, LONG /*index*/,
                                                HWND /*parent*/, LPCRECT /*position*/)
{
    return ComMethodMapped([&](COleServerItem& item) {
        const CSelfReference hold(item);
        item.OnDoVerb(verb);
        return S_OK;
    });
}

STDMETHODIMP COleServerItem::XOleObject::EnumVerbs(IEnumOLEVERB** verbs)
{
    CLSID classId{};
    if (const HRESULT result = GetUserClassID(&classId); FAILED(result))
        return result;
    return OleRegEnumVerbs(classId, verbs);
}

STDMETHODIMP COleServerItem::XOleObject::Update()
{
    return ComMethodMapped([](COleServerItem& item) {
        item.OnUpdateItems();
        return S_OK;
    });
}

STDMETHODIMP COleServerItem::XOleObject::IsUpToDate()
{
    return ComMethodMapped(
        [](COleServerItem& item) { return item.OnQueryUpdateItems() ? S_FALSE : S_OK; });
}

STDMETHODIMP COleServerItem::XOleObject::GetUserClassID(CLSID* classId)
{
    return ComMethod(
        [&](COleServerItem& item) { return PersistClassId(item.GetDocument(), classId); });
}

STDMETHODIMP COleServerItem::XOleObject::GetUserType(DWORD form, LPOLESTR* type)
{
    CLSID classId{};
    if (const HRESULT result = GetUserClassID(&classId); FAILED(result))
        return result;
    return OleRegGetUserType(classId, form, type);
}

STDMETHODIMP COleServerItem::XOleObject::SetExtent(DWORD /*aspect*/, SIZEL* /*size*/)
{
    return E_FAIL;
}

STDMETHODIMP COleServerItem::XOleObject::GetExtent(DWORD aspect, SIZEL* size)
{
    return ComMethod([&](COleServerItem& item) {
        if (!size)
            return E_POINTER;
        SIZE extent{};
        if (!item.OnGetExtent(static_cast<DVASPECT>(aspect), extent))
            return E_INVALIDARG;
        *size = {extent.cx, std::abs(extent.cy)};
        return S_OK;
    });
}

STDMETHODIMP COleServerItem::XOleObject::Advise(IAdviseSink* sink, DWORD* connection)
{
    return ComMethod([&](COleServerItem& item) {
        if (!item.m_lpOleAdviseHolder && FAILED(CreateOleAdviseHolder(&item.m_lpOleAdviseHolder)))
            return E_OUTOFMEMORY;
        return item.m_lpOleAdviseHolder->Advise(sink, connection);
    });
}

STDMETHODIMP COleServerItem::XOleObject::Unadvise(DWORD connection)
{
    return ComMethod([&](COleServerItem& item) {
        return item.m_lpOleAdviseHolder ? item.m_lpOleAdviseHolder->Unadvise(connection) : E_FAIL;
    });
}

STDMETHODIMP COleServerItem::XOleObject::EnumAdvise(IEnumSTATDATA** advises)
{
    return ComMethod([&](COleServerItem& item) {
        if (advises)
            *advises = nullptr;
        return item.m_lpOleAdviseHolder ? item.m_lpOleAdviseHolder->EnumAdvise(advises) : E_FAIL;
    });
}

STDMETHODIMP COleServerItem::XOleObject::GetMiscStatus(DWORD aspect, DWORD* status)
{
    CLSID classId{};
    if (const HRESULT result = GetUserClassID(&classId); FAILED(result))
        return result;
    return OleRegGetMiscStatus(classId, aspect, status);
}

STDMETHODIMP COleServerItem::XOleObject::SetColorScheme(LOGPALETTE* palette)
{
    return ComMethodOr(E_NOTIMPL, [&](COleServerItem& item) {
        return item.OnSetColorScheme(palette) ? S_OK : E_NOTIMPL;
    });
}

// IDataObject: the item's data source renders through the item.

IDataObject* COleServerItem::SourceData() noexcept
{
    return &m_dataSource.m_xDataObject;
}

STDMETHODIMP COleServerItem::XDataObject::GetData(FORMATETC* request, STGMEDIUM* medium)
{
    return ComMethod(
        [&](COleServerItem& item) { return item.SourceData()->GetData(request, medium); });
}

STDMETHODIMP COleServerItem::XDataObject::GetDataHere(FORMATETC* request, STGMEDIUM* medium)
{
    return ComMethod(
        [&](COleServerItem& item) { return item.SourceData()->GetDataHere(request, medium); });
}

STDMETHODIMP COleServerItem::XDataObject::QueryGetData(FORMATETC* request)
{
    return ComMethod(
        [&](COleServerItem& item) { return item.SourceData()->QueryGetData(request); });
}

STDMETHODIMP COleServerItem::XDataObject::GetCanonicalFormatEtc(FORMATETC* /*request*/,
                                                                FORMATETC* canonical)
{
    if (canonical)
        canonical->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleServerItem::XDataObject::SetData(FORMATETC* request, STGMEDIUM* medium,
                                                  BOOL release)
{
    return ComMethod(
        [&](COleServerItem& item) { return item.SourceData()->SetData(request, medium, release); });
}

STDMETHODIMP COleServerItem::XDataObject::EnumFormatEtc(DWORD direction,
                                                        IEnumFORMATETC** enumerator)
{
    return ComMethod([&](COleServerItem& item) {
        return item.SourceData()->EnumFormatEtc(direction, enumerator);
    });
}

STDMETHODIMP COleServerItem::XDataObject::DAdvise(FORMATETC* request, DWORD flags,
                                                  IAdviseSink* sink, DWORD* connection)
{
    return ComMethod([&](COleServerItem& item) {
        if (!request)
            return E_POINTER;
        if (!IsWildcard(*request)) {
            // A picture for the icon aspect is drawn as the content is.
            FORMATETC asked = *request;
            if (asked.cfFormat == CF_METAFILEPICT && asked.dwAspect == DVASPECT_ICON)
                asked.dwAspect = DVASPECT_CONTENT;
            if (item.m_xDataObject.QueryGetData(&asked) != S_OK)
                return DV_E_FORMATETC;
        }
        if (!item.m_lpDataAdviseHolder &&
            FAILED(CreateDataAdviseHolder(&item.m_lpDataAdviseHolder)))
            return E_OUTOFMEMORY;
        return item.m_lpDataAdviseHolder->Advise(&item.m_xDataObject, request, flags, sink,
                                                 connection);
    });
}

STDMETHODIMP COleServerItem::XDataObject::DUnadvise(DWORD connection)
{
    return ComMethod([&](COleServerItem& item) {
        return item.m_lpDataAdviseHolder ? item.m_lpDataAdviseHolder->Unadvise(connection) : E_FAIL;
    });
}

STDMETHODIMP COleServerItem::XDataObject::EnumDAdvise(IEnumSTATDATA** enumerator)
{
    return ComMethod([&](COleServerItem& item) {
        if (enumerator)
            *enumerator = nullptr;
        return item.m_lpDataAdviseHolder ? item.m_lpDataAdviseHolder->EnumAdvise(enumerator)
                                         : E_FAIL;
    });
}

} // namespace Ryk
