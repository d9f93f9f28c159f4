// The library's own bind host.
#include "ole/streams/bind_host.h"

namespace Ryk {
namespace {

/// The context to bind with: the caller's, or a new one. Null with the failure otherwise.
HRESULT PrepareContext(IBindCtx* given, IBindStatusCallback* callback,
                       CInterfacePtr<IBindCtx>& context)
{
    if (given) {
        context = given;
        return callback ? RegisterBindStatusCallback(given, callback, nullptr, 0) : S_OK;
    }
    const HRESULT result = callback ? CreateAsyncBindCtx(0, callback, nullptr, context.Receive())
                                    : CreateBindCtx(0, context.Receive());
    if (FAILED(result))
        return result;
    return context ? S_OK : E_FAIL;
}

} // namespace

YEX_INTERFACE_MAP(_YexBindHost, Answer::With<&_YexBindHost::m_xBindHost>(IID_IBindHost))

IBindHost* YexCreateDefaultBindHost()
{
    auto* host = new _YexBindHost;
    return &host->m_xBindHost;
}

STDMETHODIMP _YexBindHost::XBindHost::CreateMoniker(LPOLESTR name, IBindCtx* /*context*/,
                                                    IMoniker** moniker, DWORD /*reserved*/)
{
    if (!name || !moniker)
        return E_POINTER;
    if (!*name)
        return E_INVALIDARG;
    *moniker = nullptr;
    const HRESULT result = CreateURLMoniker(nullptr, name, moniker);
    return SUCCEEDED(result) && !*moniker ? E_FAIL : result;
}

STDMETHODIMP _YexBindHost::XBindHost::MonikerBindToStorage(IMoniker* moniker, IBindCtx* context,
                                                           IBindStatusCallback* callback,
                                                           REFIID iid, void** object)
{
    if (!moniker || !object)
        return E_POINTER;
    *object = nullptr;
    CInterfacePtr<IBindCtx> bindContext;
    const HRESULT prepared = PrepareContext(context, callback, bindContext);
    if (FAILED(prepared))
        return prepared;
    return moniker->BindToStorage(bindContext.Get(), nullptr, iid, object);
}

STDMETHODIMP _YexBindHost::XBindHost::MonikerBindToObject(IMoniker* /*moniker*/,
                                                          IBindCtx* /*context*/,
                                                          IBindStatusCallback* /*callback*/,
                                                          REFIID /*iid*/, void** /*object*/)
{
    return E_NOTIMPL;
}

} // namespace Ryk
