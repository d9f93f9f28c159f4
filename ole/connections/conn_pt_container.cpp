// A command target's IConnectionPointContainer, over its connection maps and its extra points.
#include <corvexwin/ole/connection_points.h>

#include <corvexwin/ole/enum_array.h>

#include <olectl.h>

namespace Ryk {
namespace {

/// The extra points first, then those of the maps, the most derived first. Raises
/// Cvx::CMemoryException.
std::unique_ptr<CEnumConnPoints> ListConnectionPoints(CCmdTarget& owner)
{
    auto listed = std::make_unique<CEnumConnPoints>();
    CPtrArray extra;
    owner.AddExtraConnectionPoints(&extra);
    for (int index = 0; index < extra.GetSize(); ++index)
        listed->AddConnectionPoint(static_cast<IConnectionPoint*>(extra.GetAt(index)));
    for (const YEX_CONNECTION_MAP* map = owner.GetConnectionMap(); map; map = map->Base()) {
        for (const YEX_CONNECTION_MAP_ENTRY& entry : *map)
            listed->AddConnectionPoint(&entry.m_pfnLocate(owner)->m_xConnPt);
    }
    return listed;
}

/// The point for the outgoing interface, with a reference; null when there is none.
IConnectionPoint* FindPoint(CCmdTarget& owner, REFIID iid)
{
    if (IConnectionPoint* extra = owner.GetExtraConnectionPoint(iid)) {
        extra->AddRef();
        return extra;
    }
    const YEX_CONNECTION_MAP_ENTRY* found = owner.GetConnectionMap()->Find(
        [&](const YEX_CONNECTION_MAP_ENTRY& entry) { return *entry.m_pIid == iid; });
    return found ? found->m_pfnLocate(owner)->m_xConnPt.NewReference() : nullptr;
}

} // namespace

void CCmdTarget::EnableConnections()
{
    if (!m_pConnPtContainer)
        m_pConnPtContainer = std::make_unique<COleConnPtContainer>(this);
}

STDMETHODIMP COleConnPtContainer::EnumConnectionPoints(IEnumConnectionPoints** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    return ComMethodInCallerState(
        [&](CCmdTarget& owner) {
            std::unique_ptr<CEnumConnPoints> made = ListConnectionPoints(owner);
            const HRESULT answered =
                made->QuerySelf(IID_IEnumConnectionPoints, reinterpret_cast<void**>(enumerator));
            made.release()->ReleaseSelf();
            return answered;
        },
        [](HRESULT) { return CONNECT_E_NOCONNECTION; });
}

STDMETHODIMP COleConnPtContainer::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    return ComMethodInCallerState(
        [&](CCmdTarget& owner) {
            *point = FindPoint(owner, iid);
            return *point ? S_OK : E_NOINTERFACE;
        },
        [](HRESULT mapped) { return mapped; });
}

} // namespace Ryk
