#include "link_object.h"

#include <cstring>

namespace Test {
namespace {

wchar_t* TaskCopy(const std::wstring& text)
{
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    std::memcpy(copy, text.c_str(), bytes);
    return copy;
}

} // namespace

LinkObject::~LinkObject()
{
    if (source)
        source->Release();
}

STDMETHODIMP LinkObject::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IOleObject)
        *object = static_cast<IOleObject*>(this);
    else if (iid == IID_IOleLink)
        *object = static_cast<IOleLink*>(this);
    else if (iid == IID_IOleCache && hasCache)
        *object = static_cast<IOleCache*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) LinkObject::AddRef()
{
    return ++references;
}

// The test owns the object; the count only tells what the item still holds.
STDMETHODIMP_(ULONG) LinkObject::Release()
{
    return --references;
}

STDMETHODIMP LinkObject::SetClientSite(IOleClientSite*)
{
    return S_OK;
}
STDMETHODIMP LinkObject::GetClientSite(IOleClientSite** site)
{
    *site = nullptr;
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::SetHostNames(LPCOLESTR, LPCOLESTR)
{
    return S_OK;
}
STDMETHODIMP LinkObject::Close(DWORD)
{
    return S_OK;
}
STDMETHODIMP LinkObject::SetMoniker(DWORD, IMoniker*)
{
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::GetMoniker(DWORD, DWORD, IMoniker** moniker)
{
    *moniker = nullptr;
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::InitFromData(IDataObject*, BOOL, DWORD)
{
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::GetClipboardData(DWORD, IDataObject** data)
{
    *data = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP LinkObject::DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT)
{
    return verbResult;
}

STDMETHODIMP LinkObject::EnumVerbs(IEnumOLEVERB** verbs)
{
    *verbs = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP LinkObject::Update()
{
    ++updates;
    return updateResult;
}

STDMETHODIMP LinkObject::IsUpToDate()
{
    return upToDate;
}

STDMETHODIMP LinkObject::GetUserClassID(CLSID* classId)
{
    *classId = userClass;
    return S_OK;
}

STDMETHODIMP LinkObject::GetUserType(DWORD form, LPOLESTR* type)
{
    *type = TaskCopy(form == USERCLASSTYPE_SHORT ? shortType : fullType);
    return S_OK;
}

STDMETHODIMP LinkObject::SetExtent(DWORD, SIZEL*)
{
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::GetExtent(DWORD, SIZEL*)
{
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::Advise(IAdviseSink*, DWORD* connection)
{
    *connection = 0;
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::Unadvise(DWORD)
{
    return S_OK;
}
STDMETHODIMP LinkObject::EnumAdvise(IEnumSTATDATA** advises)
{
    *advises = nullptr;
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::GetMiscStatus(DWORD, DWORD* status)
{
    *status = 0;
    return S_OK;
}
STDMETHODIMP LinkObject::SetColorScheme(LOGPALETTE*)
{
    return E_NOTIMPL;
}

STDMETHODIMP LinkObject::SetUpdateOptions(DWORD options)
{
    updateOptions = options;
    return S_OK;
}

STDMETHODIMP LinkObject::GetUpdateOptions(DWORD* options)
{
    *options = updateOptions;
    return S_OK;
}

STDMETHODIMP LinkObject::SetSourceMoniker(IMoniker* moniker, REFCLSID classId)
{
    if (moniker)
        moniker->AddRef();
    if (source)
        source->Release();
    source = moniker;
    sourceClass = classId;
    return S_OK;
}

STDMETHODIMP LinkObject::GetSourceMoniker(IMoniker** moniker)
{
    *moniker = source;
    if (!source)
        return E_FAIL;
    source->AddRef();
    return S_OK;
}

STDMETHODIMP LinkObject::SetSourceDisplayName(LPCOLESTR)
{
    return E_NOTIMPL;
}

STDMETHODIMP LinkObject::GetSourceDisplayName(LPOLESTR* name)
{
    *name = nullptr;
    if (!source)
        return E_FAIL;
    const std::wstring text = SourceName();
    *name = TaskCopy(text);
    return S_OK;
}

STDMETHODIMP LinkObject::BindToSource(DWORD, IBindCtx*)
{
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::BindIfRunning()
{
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::GetBoundSource(IUnknown** bound)
{
    *bound = nullptr;
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::UnbindSource()
{
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::Update(IBindCtx*)
{
    return Update();
}

STDMETHODIMP LinkObject::Cache(FORMATETC*, DWORD, DWORD* connection)
{
    *connection = 1;
    return S_OK;
}

STDMETHODIMP LinkObject::Uncache(DWORD)
{
    return S_OK;
}
STDMETHODIMP LinkObject::EnumCache(IEnumSTATDATA** entries)
{
    *entries = nullptr;
    return E_NOTIMPL;
}
STDMETHODIMP LinkObject::InitCache(IDataObject*)
{
    return E_NOTIMPL;
}

STDMETHODIMP LinkObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL)
{
    if (format->cfFormat != CF_METAFILEPICT || medium->tymed != TYMED_MFPICT)
        return DV_E_FORMATETC;
    ++picturesCached;
    return S_OK;
}

std::wstring LinkObject::SourceName() const
{
    if (!source)
        return {};
    IBindCtx* context = nullptr;
    CreateBindCtx(0, &context);
    wchar_t* name = nullptr;
    std::wstring text;
    if (SUCCEEDED(source->GetDisplayName(context, nullptr, &name)) && name)
        text = name;
    CoTaskMemFree(name);
    context->Release();
    return text;
}

} // namespace Test
