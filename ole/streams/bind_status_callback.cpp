// The notifications of an asynchronous download, passed on to its file.
#include "ole/streams/bind_status_callback.h"

#include <corvexwin/core/scopes.h>
#include <corvexwin/ole/ole_module.h>

namespace Ryk {
namespace {

/// The size of the oldest BINDINFO that the callback can fill.
constexpr ULONG SmallestBindInfo = 84;

} // namespace

YEX_INTERFACE_MAP(
    _YexBindStatusCallback,
    Answer::With<&_YexBindStatusCallback::m_xBindStatusCallback>(IID_IBindStatusCallback))

_YexBindStatusCallback::_YexBindStatusCallback(CAsyncMonikerFile* file, IUnknown* outer)
    : m_pFile(file)
{
    AllowAggregation();
    m_pAggregator = outer;
    // The module stays while a download runs.
    YexAddOleLock();
}

_YexBindStatusCallback::~_YexBindStatusCallback()
{
    const YEX_MODULE_STATE_GUARD guard(GetModuleState());
    YexRemoveOleLock();
}

IUnknown* _YexBindStatusCallback::GetInterfaceOverride(REFIID iid)
{
    return iid == IID_IUnknown ? GetInnerUnknown() : nullptr;
}

HRESULT _YexBindStatusCallback::StartBinding(CAsyncMonikerFile& file, IBinding* binding)
{
    if (!binding)
        return E_POINTER;
    file.SetBinding(binding);
    file.OnStartBinding();
    return S_OK;
}

HRESULT _YexBindStatusCallback::GetBindInfo(CAsyncMonikerFile& file, DWORD* flags, BINDINFO* info)
{
    if (!flags || !info)
        return E_POINTER;
    if (info->cbSize < SmallestBindInfo)
        return E_INVALIDARG;
    info->szExtraInfo = nullptr;
    *flags = file.GetBindFlags();
    return S_OK;
}

HRESULT _YexBindStatusCallback::DataAvailable(CAsyncMonikerFile& file, DWORD flags, DWORD size,
                                              FORMATETC* format, STGMEDIUM* medium)
{
    file.SetFormatEtc(format);
    const CScopeExit forgetFormat([&] { file.SetFormatEtc(nullptr); });
    if (flags & BSCF_FIRSTDATANOTIFICATION) {
        if (!medium || !format)
            return E_POINTER;
        if (medium->tymed != TYMED_ISTREAM || !medium->pstm)
            return E_UNEXPECTED;
        if (file.GetStream() != medium->pstm) {
            if (IStream* old = file.Detach())
                old->Release();
            medium->pstm->AddRef();
            file.COleStreamFile::Attach(medium->pstm);
        }
    }
    file.OnDataAvailable(size, flags);
    return S_OK;
}

HRESULT _YexBindStatusCallback::StopBinding(CAsyncMonikerFile& file, HRESULT result,
                                            LPCWSTR errorText)
{
    file.m_bStopBindingReceived = TRUE;
    file.OnStopBinding(result, errorText);
    // The file's handler may have closed it, which lets go of this callback already.
    if (m_pFile)
        m_pFile->ReleaseBindCallback();
    return S_OK;
}

template <class Body>
HRESULT _YexBindStatusCallback::XBindStatusCallback::WithFile(Body&& body)
{
    if (!Owner().m_pFile)
        return E_FAIL;
    return ComMethodMapped(
        [&](_YexBindStatusCallback& callback) { return body(callback, *callback.m_pFile); });
}

STDMETHODIMP _YexBindStatusCallback::XBindStatusCallback::OnStartBinding(DWORD /*reserved*/,
                                                                         IBinding* binding)
{
    return WithFile([&](_YexBindStatusCallback& callback, CAsyncMonikerFile& file) {
        return callback.StartBinding(file, binding);
    });
}

STDMETHODIMP _YexBindStatusCallback::XBindStatusCallback::GetPriority(LONG* priority)
{
    return WithFile([&](_YexBindStatusCallback&, CAsyncMonikerFile& file) {
        if (!priority)
            return E_POINTER;
        *priority = file.GetPriority();
        return S_OK;
    });
}

STDMETHODIMP _YexBindStatusCallback::XBindStatusCallback::OnLowResource(DWORD /*reserved*/)
{
    return WithFile([&](_YexBindStatusCallback&, CAsyncMonikerFile& file) {
        file.OnLowResource();
        return S_OK;
    });
}

STDMETHODIMP _YexBindStatusCallback::XBindStatusCallback::OnProgress(ULONG progress,
                                                                     ULONG progressMax,
                                                                     ULONG statusCode,
                                                                     LPCWSTR statusText)
{
    return WithFile([&](_YexBindStatusCallback&, CAsyncMonikerFile& file) {
        file.OnProgress(progress, progressMax, statusCode, statusText);
        return S_OK;
    });
}

STDMETHODIMP _YexBindStatusCallback::XBindStatusCallback::OnStopBinding(HRESULT result,
                                                                        LPCWSTR errorText)
{
    return WithFile([&](_YexBindStatusCallback& callback, CAsyncMonikerFile& file) {
        return callback.StopBinding(file, result, errorText);
    });
}

STDMETHODIMP _YexBindStatusCallback::XBindStatusCallback::GetBindInfo(DWORD* flags, BINDINFO* info)
{
    return WithFile([&](_YexBindStatusCallback& callback, CAsyncMonikerFile& file) {
        return callback.GetBindInfo(file, flags, info);
    });
}

STDMETHODIMP _YexBindStatusCallback::XBindStatusCallback::OnDataAvailable(DWORD flags, DWORD size,
                                                                          FORMATETC* format,
                                                                          STGMEDIUM* medium)
{
    return WithFile([&](_YexBindStatusCallback& callback, CAsyncMonikerFile& file) {
        return callback.DataAvailable(file, flags, size, format, medium);
    });
}

STDMETHODIMP _YexBindStatusCallback::XBindStatusCallback::OnObjectAvailable(REFIID /*iid*/,
                                                                            IUnknown* /*object*/)
{
    return WithFile([](_YexBindStatusCallback&, CAsyncMonikerFile&) { return E_UNEXPECTED; });
}

} // namespace Ryk
