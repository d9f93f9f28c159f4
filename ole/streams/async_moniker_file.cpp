// Opening a moniker for an asynchronous download.
#include <corvexwin/ole/moniker_file.h>

#include <corvexwin/core/bridge.h>

#include "ole/streams/bind_status_callback.h"

namespace Ryk {
namespace {

constexpr DWORD AsynchronousBinding = BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE;

/// The library's own host, held for one open.
CInterfacePtr<IBindHost> DefaultHost()
{
    CInterfacePtr<IBindHost> host;
    host.Attach(YexCreateDefaultBindHost());
    return host;
}

} // namespace

YEX_DEFINE_CLASS(CAsyncMonikerFile)

CAsyncMonikerFile::CAsyncMonikerFile() = default;

CAsyncMonikerFile::~CAsyncMonikerFile()
{
    try {
        CAsyncMonikerFile::Close();
    } catch (...) {
        YexConsumeCurrentException();
    }
}

IBindHost* YexQueryServiceBindHost(IServiceProvider* provider)
{
    IBindHost* host = nullptr;
    if (!provider || FAILED(provider->QueryService(SID_IBindHost, IID_IBindHost,
                                                   reinterpret_cast<void**>(&host))))
        return nullptr;
    return host;
}

IBindHost* YexQueryBindHost(IUnknown* object)
{
    return YexQuery<IBindHost>(object).Detach();
}

BOOL CAsyncMonikerFile::Open(IMoniker* moniker, CFileException* error)
{
    return Open(moniker, DefaultHost().Get(), error);
}

BOOL CAsyncMonikerFile::Open(const wchar_t* url, CFileException* error)
{
    return Open(url, DefaultHost().Get(), error);
}

BOOL CAsyncMonikerFile::Open(IMoniker* moniker, IBindHost* host, CFileException* error)
{
    if (!host)
        return Open(moniker, error);
    return OpenThroughHost(moniker, nullptr, host, error);
}

BOOL CAsyncMonikerFile::Open(const wchar_t* url, IBindHost* host, CFileException* error)
{
    if (!host)
        return Open(url, error);
    return OpenThroughHost(nullptr, url, host, error);
}

BOOL CAsyncMonikerFile::Open(const wchar_t* url, IUnknown* caller, CFileException* error)
{
    if (!caller)
        return Open(url, error);
    const auto provider = YexQuery<IServiceProvider>(caller);
    return OpenThroughProvider(nullptr, url, provider.Get(), caller, error);
}

BOOL CAsyncMonikerFile::Open(const wchar_t* url, IServiceProvider* provider, CFileException* error)
{
    if (!provider)
        return Open(url, error);
    return OpenThroughProvider(nullptr, url, provider, provider, error);
}

// Without a service, the host is looked for on the provider that the caller gave, not on the
// caller itself.
BOOL CAsyncMonikerFile::Open(IMoniker* moniker, IUnknown* caller, CFileException* error)
{
    if (!caller)
        return Open(moniker, error);
    const auto provider = YexQuery<IServiceProvider>(caller);
    return OpenThroughProvider(moniker, nullptr, provider.Get(), provider.Get(), error);
}

BOOL CAsyncMonikerFile::Open(IMoniker* moniker, IServiceProvider* provider, CFileException* error)
{
    if (!provider)
        return Open(moniker, error);
    return OpenThroughProvider(moniker, nullptr, provider, provider, error);
}

BOOL CAsyncMonikerFile::OpenThroughProvider(IMoniker* moniker, const wchar_t* url,
                                            IServiceProvider* provider, IUnknown* caller,
                                            CFileException* error)
{
    CInterfacePtr<IBindHost> host;
    host.Attach(YexQueryServiceBindHost(provider));
    if (!host)
        host.Attach(YexQueryBindHost(caller));
    if (!host)
        return moniker ? Open(moniker, error) : Open(url, error);
    return moniker ? Open(moniker, host.Get(), error) : Open(url, host.Get(), error);
}

bool CAsyncMonikerFile::CanContinue(const CFileException* error)
{
    return !error || error->m_nCause == FileNone;
}

BOOL CAsyncMonikerFile::OpenThroughHost(IMoniker* moniker, const wchar_t* url, IBindHost* host,
                                        CFileException* error)
{
    Close();
    CInterfacePtr<IBindCtx> context;
    context.Attach(CreateBindContext(error));
    if (!CanContinue(error))
        return FALSE;

    CInterfacePtr<IUnknown> callbackObject;
    callbackObject.Attach(CreateBindCallback(nullptr));
    const auto callback = YexQuery<IBindStatusCallback>(callbackObject.Get());
    m_bStopBindingReceived = FALSE;
    if (moniker)
        return Attach(moniker, host, callback.Get(), context.Get(), error);
    return OpenUrl(url, host, callback.Get(), context.Get(), error);
}

IUnknown* CAsyncMonikerFile::CreateBindCallback(IUnknown* outer)
{
    ReleaseBindCallback();
    auto* callback = new _YexBindStatusCallback(this, outer);
    IUnknown* inner = callback->GetInnerUnknown();
    inner->AddRef();
    m_pCallback = callback;
    return inner;
}

void CAsyncMonikerFile::ReleaseBindCallback()
{
    _YexBindStatusCallback* callback = m_pCallback;
    if (!callback)
        return;
    m_pCallback = nullptr;
    callback->DetachFile();
    callback->GetInnerUnknown()->Release();
}

DWORD CAsyncMonikerFile::GetBindFlags() const
{
    return AsynchronousBinding;
}

LONG CAsyncMonikerFile::GetPriority() const
{
    return THREAD_PRIORITY_NORMAL;
}

void CAsyncMonikerFile::OnDataAvailable(DWORD /*size*/, DWORD /*flags*/) {}

void CAsyncMonikerFile::OnLowResource() {}

void CAsyncMonikerFile::OnStartBinding() {}

void CAsyncMonikerFile::OnProgress(ULONG /*progress*/, ULONG /*progressMax*/, ULONG /*statusCode*/,
                                   const wchar_t* /*statusText*/)
{}

void CAsyncMonikerFile::OnStopBinding(HRESULT /*result*/, const wchar_t* /*errorText*/) {}

BOOL CAsyncMonikerFile::FinishOpen(CFileException* error)
{
    // The stream of an asynchronous moniker arrives with its first data.
    if (IsAsyncMoniker(GetMoniker()) == S_OK)
        return TRUE;
    return CMonikerFile::FinishOpen(error);
}

UINT CAsyncMonikerFile::Read(void* buffer, UINT count)
{
    IStream* stream = GetStream();
    if (count == 0 || !stream)
        return 0;
    ULONG read = 0;
    const HRESULT result = stream->Read(buffer, count, &read);
    if (FAILED(result) && result != E_PENDING)
        YexThrowFileExceptionFromHResult(result);
    return read;
}

void CAsyncMonikerFile::Close()
{
    if (m_binding) {
        if (!m_bStopBindingReceived)
            m_binding->Abort();
        m_binding.Reset();
    }
    ReleaseBindCallback();
    CMonikerFile::Close();
}

} // namespace Ryk
