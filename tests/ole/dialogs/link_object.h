// A linked object of the tests' own: it answers what the link dialogs ask, and what it is
// told to.
#pragma once

#include <corvexwin/ole/interface_methods.h>

#include <oleidl.h>

#include <string>

namespace Test {

class LinkObject : public IOleObject, public IOleLink, public IOleCache {
public:
    LinkObject() = default;
    virtual ~LinkObject();

    /// Answers of the scripted calls.
    HRESULT upToDate = S_OK;
    HRESULT updateResult = S_OK;
    HRESULT verbResult = S_OK;
    CLSID userClass = CLSID_NULL;
    std::wstring fullType = L"Test Sheet";
    std::wstring shortType = L"Sheet";

    /// What it was told.
    IMoniker* source = nullptr;
    CLSID sourceClass = CLSID_NULL;
    DWORD updateOptions = OLEUPDATE_ALWAYS;
    int updates = 0;
    ULONG references = 1;
    /// With a cache the object takes icon pictures.
    bool hasCache = false;
    int picturesCached = 0;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleObject
    YEX_OLE_OBJECT_METHODS

    // IOleLink
    STDMETHODIMP SetUpdateOptions(DWORD options) override;
    STDMETHODIMP GetUpdateOptions(DWORD* options) override;
    STDMETHODIMP SetSourceMoniker(IMoniker* moniker, REFCLSID classId) override;
    STDMETHODIMP GetSourceMoniker(IMoniker** moniker) override;
    STDMETHODIMP SetSourceDisplayName(LPCOLESTR name) override;
    STDMETHODIMP GetSourceDisplayName(LPOLESTR* name) override;
    STDMETHODIMP BindToSource(DWORD flags, IBindCtx* context) override;
    STDMETHODIMP BindIfRunning() override;
    STDMETHODIMP GetBoundSource(IUnknown** source) override;
    STDMETHODIMP UnbindSource() override;
    STDMETHODIMP Update(IBindCtx* context) override;

    // IOleCache
    STDMETHODIMP Cache(FORMATETC* format, DWORD advise, DWORD* connection) override;
    STDMETHODIMP Uncache(DWORD connection) override;
    STDMETHODIMP EnumCache(IEnumSTATDATA** entries) override;
    STDMETHODIMP InitCache(IDataObject* data) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;

    /// The source's display name, or empty.
    std::wstring SourceName() const;
};

} // namespace Test
