// IOleControl, the aggregated data cache behind IOleCache, class information and property pages.
#include "olectl/control/control_internal.h"

namespace Ryk {

void COleControl::OnGetControlInfo(CONTROLINFO* info)
{
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
}

void COleControl::OnMnemonic(MSG* /*message*/) {}

void COleControl::OnAmbientPropertyChange(DISPID /*id*/) {}

void COleControl::OnFreezeEvents(BOOL /*freeze*/) {}

void COleControl::OnEventAdvise(BOOL /*advised*/) {}

STDMETHODIMP COleControl::XOleControl::GetControlInfo(CONTROLINFO* info)
{
    return ComMethod([&](COleControl& control) {
        control.OnGetControlInfo(info);
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleControl::OnMnemonic(MSG* message)
{
    return ComMethod([&](COleControl& control) {
        control.OnMnemonic(message);
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleControl::OnAmbientPropertyChange(DISPID id)
{
    return ComMethod([&](COleControl& control) {
        if (id == DISPID_AMBIENT_UIDEAD || id == DISPID_UNKNOWN)
            control.ReadAmbientFlag(DISPID_AMBIENT_UIDEAD, ControlState::UIDead);
        control.OnAmbientPropertyChange(id);
        return S_OK;
    });
}

STDMETHODIMP COleControl::XOleControl::FreezeEvents(BOOL freeze)
{
    return ComMethod([&](COleControl& control) {
        const int count = freeze ? ++control.m_nFreezeEvents : --control.m_nFreezeEvents;
        if ((freeze && count == 1) || (!freeze && count == 0))
            control.OnFreezeEvents(freeze);
        return S_OK;
    });
}

// The data cache.

HRESULT COleControl::CreateCacheInterface(REFIID iid, void** cached)
{
    if (*cached)
        return S_OK;
    if (!m_pDataCache) {
        CLSID classId{};
        GetClassID(&classId);
        const HRESULT created =
            CreateDataCache(GetOuterUnknown(), classId, IID_IUnknown, m_pDataCache.ReceiveVoid());
        if (FAILED(created))
            return created;
    }
    const HRESULT asked = m_pDataCache->QueryInterface(iid, cached);
    // The aggregated interface holds its reference on the controlling unknown.
    if (SUCCEEDED(asked))
        ReleaseOuter();
    return asked;
}

IOleCache* COleControl::GetCacheOleCache()
{
    CreateCacheInterface(IID_IOleCache, reinterpret_cast<void**>(&m_pCacheOleCache));
    return m_pCacheOleCache;
}

IViewObject* COleControl::GetCacheViewObject()
{
    CreateCacheInterface(IID_IViewObject, reinterpret_cast<void**>(&m_pCacheViewObject));
    return m_pCacheViewObject;
}

IPersistStorage* COleControl::GetCachePersistStorage()
{
    CreateCacheInterface(IID_IPersistStorage, reinterpret_cast<void**>(&m_pCachePersistStorage));
    return m_pCachePersistStorage;
}

STDMETHODIMP COleControl::XOleCache::Cache(FORMATETC* format, DWORD flags, DWORD* connection)
{
    return ComMethod([&](COleControl& control) {
        IOleCache* cache = control.GetCacheOleCache();
        return cache ? cache->Cache(format, flags, connection) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XOleCache::Uncache(DWORD connection)
{
    return ComMethod([&](COleControl& control) {
        IOleCache* cache = control.GetCacheOleCache();
        return cache ? cache->Uncache(connection) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XOleCache::EnumCache(IEnumSTATDATA** entries)
{
    return ComMethod([&](COleControl& control) {
        IOleCache* cache = control.GetCacheOleCache();
        if (!cache)
            *entries = nullptr;
        return cache ? cache->EnumCache(entries) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XOleCache::InitCache(IDataObject* data)
{
    return ComMethod([&](COleControl& control) {
        IOleCache* cache = control.GetCacheOleCache();
        return cache ? cache->InitCache(data) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleControl::XOleCache::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    return ComMethod([&](COleControl& control) {
        IOleCache* cache = control.GetCacheOleCache();
        return cache ? cache->SetData(format, medium, release) : E_OUTOFMEMORY;
    });
}

// Class information and property pages.

STDMETHODIMP COleControl::XProvideClassInfo::GetClassInfo(ITypeInfo** info)
{
    return ComMethod([&](COleControl& control) {
        *info = nullptr;
        CLSID classId{};
        control.GetClassID(&classId);
        return control.GetCachedTypeInfo(GetUserDefaultLCID(), classId, info);
    });
}

STDMETHODIMP COleControl::XProvideClassInfo::GetGUID(DWORD kind, GUID* guid)
{
    return ComMethod([&](COleControl& control) {
        if (kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID && control.m_piidEvents) {
            *guid = *control.m_piidEvents;
            return S_OK;
        }
        *guid = GUID_NULL;
        return E_INVALIDARG;
    });
}

STDMETHODIMP COleControl::XSpecifyPropertyPages::GetPages(CAUUID* pages)
{
    return ComMethod([&](COleControl& control) {
        if (!pages)
            return E_POINTER;
        pages->cElems = 0;
        pages->pElems = nullptr;
        ULONG count = 0;
        const CLSID* ids = control.GetPropPageIDs(&count);
        if (count == 0)
            return S_OK;
        auto* copy = static_cast<CLSID*>(CoTaskMemAlloc(count * sizeof(CLSID)));
        if (!copy)
            return E_OUTOFMEMORY;
        for (ULONG index = 0; index < count; ++index)
            copy[index] = ids[index];
        pages->cElems = count;
        pages->pElems = copy;
        return S_OK;
    });
}

// The control's own property frame, when the site shows none.

BOOL COleControl::OnProperties(MSG* /*message*/, HWND parent, const RECT* /*rect*/)
{
    if (m_pOleControlSite && SUCCEEDED(m_pOleControlSite->ShowPropertyFrame()))
        return TRUE;
    IUnknown* dispatch = GetIDispatch(FALSE);
    CWnd* owner = CWnd::GetSafeOwner(CWnd::FromHandle(parent));
    const HWND ownerWindow = owner ? owner->m_hWnd : nullptr;
    const LCID locale = AmbientLocaleID();
    ULONG count = 0;
    const CLSID* pages = GetPropPageIDs(&count);
    RECT parentRect{};
    RECT ownerRect{};
    if (parent)
        ::GetWindowRect(parent, &parentRect);
    if (ownerWindow)
        ::GetWindowRect(ownerWindow, &ownerRect);
    const CString caption = UserTypeName();

    PreModalDialog(ownerWindow);
    const HRESULT shown = OleCreatePropertyFrame(
        ownerWindow, parentRect.left - ownerRect.left, parentRect.top - ownerRect.top, caption, 1,
        &dispatch, count, const_cast<CLSID*>(pages), locale, 0, nullptr);
    PostModalDialog(ownerWindow);
    return SUCCEEDED(shown);
}

} // namespace Ryk
