// Connection points: the outgoing interfaces of a command target, which clients advise with sinks.
//
//     class CGauge : public Ryk::CCmdTarget {
//         YEX_CREATABLE_CLASS(CGauge, CCmdTarget)
//         YEX_HAS_INTERFACES
//         YEX_HAS_CONNECTIONS
//
//     public:
//         CGauge() { EnableConnections(); }
//
//         struct XEvents : Ryk::CConnectionPoint {
//             using CConnectionPoint::CConnectionPoint;
//             REFIID GetInterfaceId() override { return IID_IGaugeEvents; }
//         } m_xEvents{this};
//     };
//
//     YEX_INTERFACE_MAP(CGauge,
//         Answer::With<&CGauge::m_pConnPtContainer>(IID_IConnectionPointContainer))
//     YEX_CONNECTION_MAP(CGauge,
//         Connect::Point<&CGauge::m_xEvents>(IID_IGaugeEvents))
#pragma once

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/node_blocks.h>
#include <corvexwin/ole/interface_map.h>

#include <memory>
#include <ocidl.h>

namespace Ryk {

class CConnectionPoint;

struct YEX_CONNECTION_MAP_ENTRY {
    const IID* m_pIid;
    /// A pointer to a member gives no constant offset, so the point is found by a function.
    CConnectionPoint* (*m_pfnLocate)(CCmdTarget& owner);
};

/// One outgoing interface: a member of its owner. Its IUnknown is its own, and since it starts
/// with one reference that no client gives back, clients never end it.
class YEX_API CConnectionPoint : public CCmdTarget {
    YEX_EXPORTED_CLASS(CConnectionPoint, CCmdTarget)

public:
    explicit CConnectionPoint(CCmdTarget* owner) noexcept : m_pOwner(owner) {}
    /// Releases the sinks.
    ~CConnectionPoint() override;

    // For firing events. The sinks answer GetInterfaceId.

    /// Null when there is no sink.
    YEX_POSITION GetStartPosition() const noexcept;
    /// The sink at the position; moves it on, to null after the last.
    IUnknown* GetNextConnection(YEX_POSITION& position) const noexcept;
    /// Every sink. Raises Cvx::CMemoryException.
    const CPtrArray* GetConnections();
    int GetConnectionCount() const noexcept;

    /// The owner's container, with a reference; null when it has none.
    virtual IConnectionPointContainer* GetContainer();
    /// The outgoing interface.
    virtual REFIID GetInterfaceId() = 0;
    /// TRUE after a sink was added, FALSE after one was removed.
    virtual void OnConnectionChanged(BOOL connected);
    /// NoConnectionLimit, unless a class says otherwise.
    virtual int GetConnectionLimit();

    static constexpr int NoConnectionLimit = -1;
    /// The sink's outgoing interface, with a reference, or null.
    virtual IUnknown* QuerySink(IUnknown* sink);

    struct YEX_API XConnPt : CInterfacePart<CConnectionPoint, IConnectionPoint> {
        using CInterfacePart::CInterfacePart;

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;

        STDMETHODIMP GetConnectionInterface(IID* iid) override;
        STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
        STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
        STDMETHODIMP Unadvise(DWORD cookie) override;
        STDMETHODIMP EnumConnections(IEnumConnections** enumerator) override;
    } m_xConnPt{this};

protected:
    CCmdTarget* m_pOwner;
    /// The first sink, while there is no array.
    IUnknown* m_pSingleSink = nullptr;
    /// Once made, it holds every sink.
    std::unique_ptr<CPtrArray> m_pSinks;

private:
    /// The steps of Advise after its checks of the arguments.
    HRESULT Connect(IUnknown* sink, DWORD* cookie);
    HRESULT AddSink(IUnknown* sink);
    HRESULT RemoveSink(DWORD cookie);
};

/// A command target's IConnectionPointContainer, switched on by CCmdTarget::EnableConnections.
/// Its methods run in the caller's module state.
class YEX_API COleConnPtContainer final
    : public CInterfacePart<CCmdTarget, IConnectionPointContainer> {
public:
    using CInterfacePart::CInterfacePart;

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** enumerator) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
};

namespace Detail {

template <auto Member>
CConnectionPoint* LocateConnectionPoint(CCmdTarget& owner)
{
    return &(static_cast<ClassOf<Member>&>(owner).*Member);
}

} // namespace Detail

namespace Connect {

/// The member is a CConnectionPoint for that outgoing interface.
template <auto Member>
constexpr Detail::CEntryOf<YEX_CONNECTION_MAP_ENTRY, Detail::ClassOf<Member>> Point(const IID& iid)
{
    static_assert(std::is_base_of_v<CConnectionPoint, Detail::TypeOf<Member>>,
                  "A connection map names members that are connection points.");
    return {{&iid, &Detail::LocateConnectionPoint<Member>}};
}

} // namespace Connect
} // namespace Ryk

/// In the body of a class that has a connection map. What follows it is private.
#define YEX_HAS_CONNECTIONS YEX_DETAIL_DECLARE_MAP(::Ryk::YEX_CONNECTION_MAP_ENTRY, ConnectionMap)

/// In a source file: the class, then its entries.
#define YEX_CONNECTION_MAP(...)                                                                    \
    YEX_DETAIL_DEFINE_MAP(::Ryk::YEX_CONNECTION_MAP_ENTRY, ConnectionMap, Connect, __VA_ARGS__)
