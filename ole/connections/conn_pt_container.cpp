// A command target's IConnectionPointContainer, over its connection maps and its extra points.
#include <corvexwin/ole/connection_points.h>

#include <corvexwin/ole/enum_array.h>

namespace Ryk {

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
    try {
        CCmdTarget& owner = Owner();
        std::unique_ptr<CEnumConnPoints> made(new CEnumConnPoints);
        CPtrArray extra;
        owner.AddExtraConnectionPoints(&extra);
        for (int index = 0; index < extra.GetSize(); ++index)
            made->AddConnectionPoint(static_cast<IConnectionPoint*>(extra.GetAt(index)));
        for (const YEX_CONNECTION_MAP* map = owner.GetConnectionMap(); map; map = map->Base()) {
            for (const YEX_CONNECTION_MAP_ENTRY& entry : *map)
                made->AddConnectionPoint(&entry.m_pfnLocate(owner)->m_xConnPt);
        }
        const HRESULT answered =
            made->QuerySelf(IID_IEnumConnectionPoints, reinterpret_cast<void**>(enumerator));
        made.release()->ReleaseSelf();
        return answered;
    } catch (...) {
        YexConsumeCurrentException();
        *enumerator = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
}

STDMETHODIMP COleConnPtContainer::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    try {
        CCmdTarget& owner = Owner();
        if (IConnectionPoint* extra = owner.GetExtraConnectionPoint(iid)) {
            extra->AddRef();
            *point = extra;
            return S_OK;
        }
        const YEX_CONNECTION_MAP_ENTRY* found = owner.GetConnectionMap()->Find(
            [&](const YEX_CONNECTION_MAP_ENTRY& entry) { return *entry.m_pIid == iid; });
        if (!found)
            return E_NOINTERFACE;
        *point = found->m_pfnLocate(owner)->m_xConnPt.NewReference();
        return S_OK;
    } catch (...) {
        return YexConsumeCurrentException();
    }
}

} // namespace Ryk
