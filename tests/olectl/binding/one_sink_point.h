// A connection point of the binding tests' data sources that holds one sink at a time.
#pragma once

#include <ocidl.h>
#include <olectl.h>

namespace Test {

/// Connects one sink of `Sink`, whose IID is `SinkIid`, under cookie 1. It lives inside its
/// source, so it counts no references; the source reads `m_pSink` to notify.
template <class Sink, const IID& SinkIid>
class COneSinkPoint final : public IConnectionPoint {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
            *object = static_cast<IConnectionPoint*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetConnectionInterface(IID* iid) override
    {
        *iid = SinkIid;
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override
    {
        if (FAILED(sink->QueryInterface(SinkIid, reinterpret_cast<void**>(&m_pSink))))
            return CONNECT_E_CANNOTCONNECT;
        *cookie = Cookie;
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD cookie) override
    {
        if (cookie != Cookie || !m_pSink)
            return CONNECT_E_NOCONNECTION;
        m_pSink->Release();
        m_pSink = nullptr;
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    Sink* m_pSink = nullptr;

private:
    static constexpr DWORD Cookie = 1;
};

} // namespace Test
