#include <support/com_rules.h>
#include <support/faults.h>

#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/ole/connection_points.h>

#include <ocidl.h>

using namespace Ryk;
using namespace Test;

namespace {

/// An outgoing interface that no sink here implements.
constexpr IID IID_IUnheard = {
    0x7d3e0b52, 0x1c4a, 0x4f86, {0x9e, 0x21, 0x5b, 0x6c, 0x8d, 0x0a, 0x3f, 0x17}};

/// Counts its references, and answers IPropertyNotifySink unless it is deaf.
class CSink : public IPropertyNotifySink {
public:
    explicit CSink(bool deaf = false) : m_bDeaf(deaf) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && (m_bDeaf || iid != IID_IPropertyNotifySink))
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nReferences; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nReferences; }
    STDMETHODIMP OnChanged(DISPID) override { return S_OK; }
    STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

    ULONG m_nReferences = 1;

private:
    bool m_bDeaf;
};

struct CNotifyPoint : CConnectionPoint {
    using CConnectionPoint::CConnectionPoint;
    REFIID GetInterfaceId() override { return IID_IPropertyNotifySink; }
    void OnConnectionChanged(BOOL connected) override { changes.push_back(connected); }

    std::vector<BOOL> changes;
};

struct CSinglePoint : CNotifyPoint {
    using CNotifyPoint::CNotifyPoint;
    int GetConnectionLimit() override { return 1; }
};

struct CUnheardPoint : CConnectionPoint {
    using CConnectionPoint::CConnectionPoint;
    REFIID GetInterfaceId() override { return IID_IUnheard; }
};

class CSource : public CCmdTarget {
    YEX_CREATABLE_CLASS(CSource, CCmdTarget)
    YEX_HAS_INTERFACES
    YEX_HAS_CONNECTIONS

public:
    CSource() { EnableConnections(); }

    IConnectionPoint* GetExtraConnectionPoint(REFIID iid) override
    {
        return m_bExtra && iid == IID_IPropertyNotifySink ? &m_xExtra.m_xConnPt : nullptr;
    }
    BOOL AddExtraConnectionPoints(CPtrArray* points) override
    {
        if (m_bExtra)
            points->Add(static_cast<IConnectionPoint*>(&m_xExtra.m_xConnPt));
        return m_bExtra;
    }

    IConnectionPointContainer* Container()
    {
        return static_cast<IConnectionPointContainer*>(
            FindInterface(IID_IConnectionPointContainer));
    }

    CNotifyPoint m_xNotify{this};
    CSinglePoint m_xSingle{this};
    CNotifyPoint m_xExtra{this};
    bool m_bExtra = false;
};

class CLouderSource : public CSource {
    YEX_CREATABLE_CLASS(CLouderSource, CSource)
    YEX_HAS_CONNECTIONS

public:
    CUnheardPoint m_xUnheard{this};
};

YEX_INTERFACE_MAP(CSource,
                  Answer::With<&CSource::m_pConnPtContainer>(IID_IConnectionPointContainer))
YEX_CONNECTION_MAP(CSource, Connect::Point<&CSource::m_xNotify>(IID_IPropertyNotifySink),
                   Connect::Point<&CSource::m_xSingle>(IID_IAdviseSink))
YEX_CONNECTION_MAP(CLouderSource, Connect::Point<&CLouderSource::m_xUnheard>(IID_IUnheard))

DWORD CookieOf(CSink& sink)
{
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(static_cast<IUnknown*>(&sink)));
}

std::vector<IConnectionPoint*> ListPoints(IConnectionPointContainer* container)
{
    CInterfacePtr<IEnumConnectionPoints> points;
    REQUIRE(container->EnumConnectionPoints(points.Receive()) == S_OK);
    CheckComRules(points.Get(), {{IID_IEnumConnectionPoints}, {IID_IEnumConnections}});
    std::vector<IConnectionPoint*> listed;
    IConnectionPoint* point = nullptr;
    while (points->Next(1, &point, nullptr) == S_OK) {
        listed.push_back(point);
        point->Release();
    }
    return listed;
}

} // namespace

TEST_CASE("sinks enumerate in advise order with their pointers as cookies, also in a clone")
{
    CSource source;
    IConnectionPoint* point = &source.m_xNotify.m_xConnPt;
    CSink sinks[3];
    for (CSink& sink : sinks) {
        DWORD cookie = 0;
        REQUIRE(point->Advise(&sink, &cookie) == S_OK);
        CHECK(cookie == CookieOf(sink));
        CHECK(sink.m_nReferences == 2);
    }
    CHECK(source.m_xNotify.GetConnectionCount() == 3);
    CHECK(source.m_xNotify.changes == std::vector<BOOL>{TRUE, TRUE, TRUE});

    std::vector<IUnknown*> walked;
    for (YEX_POSITION position = source.m_xNotify.GetStartPosition(); position;)
        walked.push_back(source.m_xNotify.GetNextConnection(position));
    CHECK(walked == std::vector<IUnknown*>{&sinks[0], &sinks[1], &sinks[2]});

    CInterfacePtr<IEnumConnections> connections;
    REQUIRE(point->EnumConnections(connections.Receive()) == S_OK);
    CInterfacePtr<IEnumConnections> clone;
    REQUIRE(connections->Clone(clone.Receive()) == S_OK);
    connections.Reset();
    CheckComRules(clone.Get(), {{IID_IEnumConnections}, {IID_IEnumConnectionPoints}});

    CONNECTDATA listed[4] = {};
    ULONG fetched = 0;
    CHECK(clone->Next(4, listed, &fetched) == S_FALSE);
    REQUIRE(fetched == 3);
    for (ULONG index = 0; index < fetched; ++index) {
        CHECK(listed[index].pUnk == &sinks[index]);
        CHECK(listed[index].dwCookie == CookieOf(sinks[index]));
        listed[index].pUnk->Release();
    }
    clone.Reset();

    for (CSink& sink : sinks)
        CHECK(point->Unadvise(CookieOf(sink)) == S_OK);
    for (CSink& sink : sinks)
        CHECK(sink.m_nReferences == 1);
    CHECK(source.m_xNotify.changes.back() == FALSE);
}

TEST_CASE("a point with a limit of one takes a second sink once the first is gone")
{
    CSource source;
    IConnectionPoint* point = &source.m_xSingle.m_xConnPt;
    CSink first;
    CSink second;
    DWORD cookie = 0;
    CHECK(point->Advise(&first, &cookie) == S_OK);
    CHECK(point->Advise(&second, &cookie) == CONNECT_E_ADVISELIMIT);
    CHECK(second.m_nReferences == 1);
    CHECK(point->Unadvise(CookieOf(first)) == S_OK);
    CHECK(point->Advise(&second, &cookie) == S_OK);
    CHECK(point->Unadvise(cookie) == S_OK);
    CHECK(first.m_nReferences == 1);
    CHECK(second.m_nReferences == 1);
}

TEST_CASE("advising and unadvising refuse what they cannot do, and change nothing")
{
    CSource source;
    IConnectionPoint* point = &source.m_xNotify.m_xConnPt;
    CSink deaf(true);
    DWORD cookie = 99;
    CHECK(point->Advise(&deaf, &cookie) == E_NOINTERFACE);
    CHECK(deaf.m_nReferences == 1);
    CHECK(point->Advise(nullptr, &cookie) == E_POINTER);
    CHECK(point->Unadvise(1234) == CONNECT_E_NOCONNECTION);

    CSink sinks[2];
    for (CSink& sink : sinks)
        REQUIRE(point->Advise(&sink, &cookie) == S_OK);
    CHECK(point->Unadvise(1234) == CONNECT_E_NOCONNECTION);
    CHECK(source.m_xNotify.GetConnectionCount() == 2);
    CHECK(source.m_xNotify.changes.size() == 2);
    for (CSink& sink : sinks)
        CHECK(point->Unadvise(CookieOf(sink)) == S_OK);
}

TEST_CASE("a sink array that cannot grow refuses the sink and keeps no reference to it")
{
    CSink first;
    CSink second;
    SweepAllocationFailures(
        [&] {
            CSource source;
            IConnectionPoint* point = &source.m_xNotify.m_xConnPt;
            DWORD cookie = 0;
            if (point->Advise(&first, &cookie) != S_OK)
                return false;
            const HRESULT advised = point->Advise(&second, &cookie);
            if (FAILED(advised)) {
                CHECK(advised == E_OUTOFMEMORY);
                CHECK(second.m_nReferences == 1);
                CHECK(source.m_xNotify.GetConnectionCount() == 1);
            }
            return SUCCEEDED(advised);
        },
        [&] {
            CHECK(first.m_nReferences == 1);
            CHECK(second.m_nReferences == 1);
        });
    CHECK(first.m_nReferences == 1);
}

TEST_CASE("a container finds its points, the extra ones first, and lists them all")
{
    CLouderSource source;
    IConnectionPointContainer* container = source.Container();
    REQUIRE(container);
    CheckComRules(container, {{IID_IConnectionPointContainer}, {IID_IConnectionPoint}});
    CheckComRules(&source.m_xNotify.m_xConnPt, {{IID_IConnectionPoint}, {IID_IDispatch}});

    CInterfacePtr<IConnectionPoint> found;
    CHECK(container->FindConnectionPoint(IID_IPropertyNotifySink, found.Receive()) == S_OK);
    CHECK(found.Get() == &source.m_xNotify.m_xConnPt);
    CHECK(container->FindConnectionPoint(IID_IUnheard, found.Receive()) == S_OK);
    CHECK(found.Get() == &source.m_xUnheard.m_xConnPt);
    CHECK(container->FindConnectionPoint(IID_IDispatch, found.Receive()) == E_NOINTERFACE);
    CHECK(found.Get() == nullptr);

    IID iid = {};
    CHECK(source.m_xSingle.m_xConnPt.GetConnectionInterface(&iid) == S_OK);
    CHECK(iid == IID_IPropertyNotifySink);
    CInterfacePtr<IConnectionPointContainer> owner;
    CHECK(source.m_xSingle.m_xConnPt.GetConnectionPointContainer(owner.Receive()) == S_OK);
    CHECK(owner.Get() == container);

    CHECK(ListPoints(container) == std::vector<IConnectionPoint*>{&source.m_xUnheard.m_xConnPt,
                                                                  &source.m_xNotify.m_xConnPt,
                                                                  &source.m_xSingle.m_xConnPt});
    source.m_bExtra = true;
    CHECK(container->FindConnectionPoint(IID_IPropertyNotifySink, found.Receive()) == S_OK);
    CHECK(found.Get() == &source.m_xExtra.m_xConnPt);
    CHECK(ListPoints(container).front() == &source.m_xExtra.m_xConnPt);
    found.Reset();
    owner.Reset();
    CHECK(ReferenceCount(container) == 1);
}

TEST_CASE("a point whose owner has no container says so")
{
    CCmdTarget owner;
    CNotifyPoint point(&owner);
    CInterfacePtr<IConnectionPointContainer> container;
    CHECK(point.m_xConnPt.GetConnectionPointContainer(container.Receive()) == E_FAIL);
    CHECK(container.Get() == nullptr);
}
