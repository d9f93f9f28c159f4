// A command target as a COM object: its interfaces, its references and aggregation.
#include <corvexwin/ole/interface_map.h>

#include <corvexwin/core/global_locks.h>

#include "ole/automation/dispatch_impl.h"
#include "ole/com/inner_unknown.h"

#include <array>

namespace Ryk {

const YEX_IFACEMAP* CCmdTarget::GetThisInterfaceMap()
{
    static constexpr std::array entries{
        Answer::With<&CCmdTarget::m_pDispatch>(IID_IDispatch).entry};
    static constexpr YEX_IFACEMAP map{nullptr, entries.data(), entries.size()};
    return &map;
}

const YEX_IFACEMAP* CCmdTarget::GetInterfaceMap() const
{
    return GetThisInterfaceMap();
}

void CCmdTarget::AllowAggregation()
{
    if (!m_pInnerUnknown)
        m_pInnerUnknown = std::make_unique<CInnerUnknown>(this);
}

IUnknown* CCmdTarget::GetInnerUnknown() const noexcept
{
    return m_pInnerUnknown.get();
}

IUnknown* CCmdTarget::GetOuterUnknown()
{
    return m_pAggregator ? m_pAggregator : FindInterface(IID_IUnknown);
}

HRESULT CCmdTarget::QueryOuter(REFIID iid, void** object)
{
    return m_pAggregator ? m_pAggregator->QueryInterface(iid, object) : QuerySelf(iid, object);
}

ULONG CCmdTarget::AddRefOuter() noexcept
{
    return m_pAggregator ? m_pAggregator->AddRef() : AddRefSelf();
}

ULONG CCmdTarget::ReleaseOuter()
{
    return m_pAggregator ? m_pAggregator->Release() : ReleaseSelf();
}

HRESULT CCmdTarget::QuerySelf(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;

    // Cleared first, because an application's override may raise.
    *object = nullptr;
    *object = FindInterface(iid);
    if (*object)
        AddRefOuter();
    else
        *object = FindAggregateInterface(iid);
    return *object ? S_OK : E_NOINTERFACE;
}

ULONG CCmdTarget::AddRefSelf() noexcept
{
    return InterlockedIncrement(&m_nReferences);
}

ULONG CCmdTarget::ReleaseSelf()
{
    if (m_nReferences == 0)
        return 0;

    const LONG remaining = InterlockedDecrement(&m_nReferences);
    if (remaining == 0) {
        const YEX_MODULE_STATE_GUARD guard(m_pOwnModule);
        OnLastRelease();
    }
    return remaining;
}

IUnknown* CCmdTarget::FindInterface(REFIID iid)
{
    if (IUnknown* overridden = GetInterfaceOverride(iid))
        return overridden;

    const bool anyWillDo = iid == IID_IUnknown;
    const YEX_IFACEMAP_ENTRY* found = GetInterfaceMap()->Find([&](const YEX_IFACEMAP_ENTRY& entry) {
        return entry.m_pIid && (anyWillDo || *entry.m_pIid == iid) && entry.m_pfnLocate(*this);
    });
    return found ? found->m_pfnLocate(*this) : nullptr;
}

IUnknown* CCmdTarget::FindAggregateInterface(REFIID iid)
{
    CInterfacePtr<IUnknown> answer;
    GetInterfaceMap()->Find([&](const YEX_IFACEMAP_ENTRY& entry) {
        return !entry.m_pIid && SUCCEEDED(answer.QueryFrom(entry.m_pfnLocate(*this), iid)) &&
               answer;
    });
    return answer.Detach();
}

void CCmdTarget::DisconnectClients()
{
    if (m_nReferences == 0)
        return;

    // The extra reference keeps the releases that the disconnection makes from ending the object.
    IUnknown* identity = FindInterface(IID_IUnknown);
    AddRefSelf();
    if (identity)
        CoDisconnectObject(identity, 0);
    InterlockedExchange(&m_nReferences, 0);
}

void CCmdTarget::OnLastRelease()
{
    {
        const CGlobalLockScope lock(GlobalLockId::TypeLibCache);
        if (CTypeLibCache* cache = GetTypeLibCache())
            cache->Unlock();
    }
    delete this;
}

BOOL CCmdTarget::CanInvoke(DISPID /*member*/)
{
    return TRUE;
}

BOOL CCmdTarget::GetDispatchIid(IID* /*iid*/)
{
    return FALSE;
}

UINT CCmdTarget::GetTypeInfoCount()
{
    return 0;
}

CTypeLibCache* CCmdTarget::GetTypeLibCache()
{
    return nullptr;
}

HRESULT CCmdTarget::GetTypeLib(LCID /*locale*/, ITypeLib** /*library*/)
{
    return TYPE_E_CANTLOADLIBRARY;
}

BOOL CCmdTarget::CreateAggregates()
{
    return TRUE;
}

IUnknown* CCmdTarget::GetInterfaceOverride(REFIID /*iid*/)
{
    return nullptr;
}

BOOL CCmdTarget::AddExtraConnectionPoints(CPtrArray* /*points*/)
{
    return FALSE;
}

IConnectionPoint* CCmdTarget::GetExtraConnectionPoint(REFIID /*iid*/)
{
    return nullptr;
}

} // namespace Ryk
