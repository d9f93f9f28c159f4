#pragma once

#include <corvexwin/ole/moniker_file.h>

#include "ole/com/inner_unknown.h"

namespace Ryk {

/// Turns a download's notifications into calls on its file. The file and the moniker each hold
/// it; once the file lets go, the remaining notifications give E_FAIL. It may be aggregated.
class _YexBindStatusCallback : public CCmdTarget {
    YEX_RUNTIME_CLASS(_YexBindStatusCallback, CCmdTarget)
    YEX_HAS_INTERFACES

public:
    /// The unknown that owns the count, through which an outer object aggregates the callback:
    /// the one that every command target that allows aggregation has.
    using CInnerUnknown = Ryk::CInnerUnknown;

    /// The outer unknown may be null. Keeps the module alive until it is deleted.
    _YexBindStatusCallback(CAsyncMonikerFile* file, IUnknown* outer);
    ~_YexBindStatusCallback() override;

    void DetachFile() noexcept { m_pFile = nullptr; }

protected:
    /// Without an outer object the inner unknown is the callback's identity, also through its
    /// IBindStatusCallback.
    IUnknown* GetInterfaceOverride(REFIID iid) override;

private:
    struct XBindStatusCallback : CInterfacePart<_YexBindStatusCallback, IBindStatusCallback> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP OnStartBinding(DWORD reserved, IBinding* binding) override;
        STDMETHODIMP GetPriority(LONG* priority) override;
        STDMETHODIMP OnLowResource(DWORD reserved) override;
        STDMETHODIMP OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode,
                                LPCWSTR statusText) override;
        STDMETHODIMP OnStopBinding(HRESULT result, LPCWSTR errorText) override;
        STDMETHODIMP GetBindInfo(DWORD* flags, BINDINFO* info) override;
        STDMETHODIMP OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format,
                                     STGMEDIUM* medium) override;
        STDMETHODIMP OnObjectAvailable(REFIID iid, IUnknown* object) override;

    private:
        /// E_FAIL once the file has let go; otherwise the body's result, in the frame.
        template <class Body>
        HRESULT WithFile(Body&& body);
    } m_xBindStatusCallback{this};

    HRESULT StartBinding(CAsyncMonikerFile& file, IBinding* binding);
    HRESULT GetBindInfo(CAsyncMonikerFile& file, DWORD* flags, BINDINFO* info);
    HRESULT DataAvailable(CAsyncMonikerFile& file, DWORD flags, DWORD size, FORMATETC* format,
                          STGMEDIUM* medium);
    HRESULT StopBinding(CAsyncMonikerFile& file, HRESULT result, LPCWSTR errorText);

    CAsyncMonikerFile* m_pFile;
};

} // namespace Ryk
