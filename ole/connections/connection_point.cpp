// A connection point and its sinks: none, then one in a slot of its own, then all in an array.
#include <corvexwin/ole/connection_points.h>

#include <corvexwin/ole/enum_array.h>

#include <olectl.h>

#include <cstdint>

namespace Ryk {
namespace {

YEX_POSITION PositionOf(int index)
{
    return reinterpret_cast<YEX_POSITION>(static_cast<std::uintptr_t>(index) + 1);
}

int IndexOf(YEX_POSITION position)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(position) - 1);
}

DWORD CookieOf(const void* sink)
{
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(sink));
}

HRESULT MappedResult(HRESULT mapped)
{
    return mapped;
}

} // namespace

YEX_DEFINE_CLASS(CConnectionPoint)

CConnectionPoint::~CConnectionPoint()
{
    if (m_pSingleSink)
        m_pSingleSink->Release();
    if (m_pSinks) {
        for (int index = 0; index < m_pSinks->GetSize(); ++index)
            static_cast<IUnknown*>(m_pSinks->GetAt(index))->Release();
    }
}

YEX_POSITION CConnectionPoint::GetStartPosition() const noexcept
{
    return GetConnectionCount() ? PositionOf(0) : nullptr;
}

IUnknown* CConnectionPoint::GetNextConnection(YEX_POSITION& position) const noexcept
{
    const int index = IndexOf(position);
    IUnknown* sink = m_pSinks ? static_cast<IUnknown*>(m_pSinks->GetAt(index)) : m_pSingleSink;
    position = index + 1 < GetConnectionCount() ? PositionOf(index + 1) : nullptr;
    return sink;
}

const CPtrArray* CConnectionPoint::GetConnections()
{
    if (!m_pSinks) {
        auto sinks = std::make_unique<CPtrArray>();
        if (m_pSingleSink)
            sinks->Add(m_pSingleSink);
        m_pSinks = std::move(sinks);
        m_pSingleSink = nullptr;
    }
    return m_pSinks.get();
}

int CConnectionPoint::GetConnectionCount() const noexcept
{
    if (m_pSinks)
        return m_pSinks->GetSize();
    return m_pSingleSink ? 1 : 0;
}

IConnectionPointContainer* CConnectionPoint::GetContainer()
{
    IConnectionPointContainer* container = nullptr;
    if (FAILED(m_pOwner->QueryOuter(IID_IConnectionPointContainer,
                                    reinterpret_cast<void**>(&container))))
        return nullptr;
    return container;
}

void CConnectionPoint::OnConnectionChanged(BOOL /*connected*/) {}

int CConnectionPoint::GetConnectionLimit()
{
    return NoConnectionLimit;
}

IUnknown* CConnectionPoint::QuerySink(IUnknown* sink)
{
    IUnknown* answer = nullptr;
    if (FAILED(sink->QueryInterface(GetInterfaceId(), reinterpret_cast<void**>(&answer))))
        return nullptr;
    return answer;
}

HRESULT CConnectionPoint::AddSink(IUnknown* sink)
{
    if (!m_pSingleSink && !m_pSinks) {
        m_pSingleSink = sink;
        return S_OK;
    }
    try {
        GetConnections();
        m_pSinks->Add(sink);
        return S_OK;
    } catch (...) {
        YexConsumeCurrentException();
        return E_OUTOFMEMORY;
    }
}

HRESULT CConnectionPoint::Connect(IUnknown* sink, DWORD* cookie)
{
    const int limit = GetConnectionLimit();
    if (limit != NoConnectionLimit && GetConnectionCount() == limit)
        return CONNECT_E_ADVISELIMIT;
    IUnknown* queried = QuerySink(sink);
    if (!queried)
        return E_NOINTERFACE;
    if (const HRESULT added = AddSink(queried); FAILED(added)) {
        queried->Release();
        return added;
    }
    OnConnectionChanged(TRUE);
    if (cookie)
        *cookie = CookieOf(queried);
    return S_OK;
}

HRESULT CConnectionPoint::RemoveSink(DWORD cookie)
{
    if (m_pSingleSink) {
        if (CookieOf(m_pSingleSink) != cookie)
            return CONNECT_E_NOCONNECTION;
        std::exchange(m_pSingleSink, nullptr)->Release();
        return S_OK;
    }
    for (int index = 0; m_pSinks && index < m_pSinks->GetSize(); ++index) {
        auto* sink = static_cast<IUnknown*>(m_pSinks->GetAt(index));
        if (CookieOf(sink) == cookie) {
            m_pSinks->RemoveAt(index);
            sink->Release();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP CConnectionPoint::XConnPt::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *object = NewReference();
    return S_OK;
}

STDMETHODIMP_(ULONG) CConnectionPoint::XConnPt::AddRef()
{
    return Owner().AddRefSelf();
}

STDMETHODIMP_(ULONG) CConnectionPoint::XConnPt::Release()
{
    return ComMethodInCallerState([](CConnectionPoint& point) { return point.ReleaseSelf(); },
                                  [](HRESULT) { return ULONG{0}; });
}

STDMETHODIMP CConnectionPoint::XConnPt::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    return ComMethodInCallerState(
        [&](CConnectionPoint& point) {
            *iid = point.GetInterfaceId();
            return S_OK;
        },
        MappedResult);
}

STDMETHODIMP
CConnectionPoint::XConnPt::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = nullptr;
    return ComMethodInCallerState(
        [&](CConnectionPoint& point) {
            *container = point.GetContainer();
            return *container ? S_OK : E_FAIL;
        },
        MappedResult);
}

STDMETHODIMP CConnectionPoint::XConnPt::Advise(IUnknown* sink, DWORD* cookie)
{
    if (cookie)
        *cookie = 0;
    if (!sink)
        return E_POINTER;
    return ComMethodInCallerState(
        [&](CConnectionPoint& point) { return point.Connect(sink, cookie); }, MappedResult);
}

STDMETHODIMP CConnectionPoint::XConnPt::Unadvise(DWORD cookie)
{
    return ComMethodInCallerState(
        [&](CConnectionPoint& point) {
            const HRESULT removed = point.RemoveSink(cookie);
            if (SUCCEEDED(removed))
                point.OnConnectionChanged(FALSE);
            return removed;
        },
        MappedResult);
}

STDMETHODIMP CConnectionPoint::XConnPt::EnumConnections(IEnumConnections** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    return ComMethodOr(E_OUTOFMEMORY, [&](CConnectionPoint& point) {
        std::unique_ptr<CEnumConnections> made(new CEnumConnections);
        for (YEX_POSITION position = point.GetStartPosition(); position;) {
            IUnknown* sink = point.GetNextConnection(position);
            made->AddConnection({sink, CookieOf(sink)});
        }
        const HRESULT answered =
            made->QuerySelf(IID_IEnumConnections, reinterpret_cast<void**>(enumerator));
        made.release()->ReleaseSelf();
        return answered;
    });
}

} // namespace Ryk
