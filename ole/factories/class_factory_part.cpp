// The IClassFactory of a factory.
#include <corvexwin/ole/object_factory.h>

#include <corvexwin/ole/ole_module.h>

namespace Ryk {

STDMETHODIMP COleObjectFactory::XClassFactory::QueryInterface(REFIID iid, void** object)
{
    // Answered by the factory itself, so this embedded interface shares its identity and its
    // reference count.
    return ComMethod([&](COleObjectFactory& factory) { return factory.QuerySelf(iid, object); });
}

STDMETHODIMP_(ULONG) COleObjectFactory::XClassFactory::AddRef()
{
    return Owner().AddRefSelf();
}

STDMETHODIMP_(ULONG) COleObjectFactory::XClassFactory::Release()
{
    return ComMethodOr(ULONG{0}, [](COleObjectFactory& factory) { return factory.ReleaseSelf(); });
}

STDMETHODIMP COleObjectFactory::XClassFactory::CreateInstance(IUnknown* outer, REFIID iid,
                                                              void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return ComMethod(
        [&](COleObjectFactory& factory) { return factory.CreateInstanceFor(outer, iid, object); });
}

STDMETHODIMP COleObjectFactory::XClassFactory::LockServer(BOOL lock)
{
    // The lock is the module-wide one that documents hold as well, so the factory argument goes
    // unused. Each TRUE needs its own FALSE.
    return ComMethod([&](COleObjectFactory&) {
        if (lock)
            YexAddOleLock();
        else
            YexRemoveOleLock();
        return S_OK;
    });
}

namespace {

HRESULT JoinAggregate(CCmdTarget& created, IUnknown* outer, REFIID iid)
{
    // An aggregating object must hold the inner IUnknown, and nothing else.
    if (outer && (!created.GetInnerUnknown() || iid != IID_IUnknown))
        return CLASS_E_NOAGGREGATION;
    // Set before CreateAggregates, so the aggregator is known while the inner parts are made.
    created.m_pAggregator = outer;
    return created.CreateAggregates() ? S_OK : E_OUTOFMEMORY;
}

} // namespace

// The new object's first reference is the creator's: an aggregating object keeps it, and
// otherwise it is exchanged for the client's.
HRESULT COleObjectFactory::CreateInstanceFor(IUnknown* outer, REFIID iid, void** object)
{
    CCmdTarget* created = nullptr;
    HRESULT result = E_OUTOFMEMORY;
    try {
        created = CreateObjectInstance();
        if (created)
            result = JoinAggregate(*created, outer, iid);
    } catch (...) {
        // No C++ exception may cross the COM boundary, so whatever was thrown is reported as lack
        // of memory.
        YexConsumeCurrentException();
        result = E_OUTOFMEMORY;
    }

    if (SUCCEEDED(result)) {
        if (outer) {
            *object = created->GetInnerUnknown();
            return S_OK;
        }
        // A successful query takes the count from 1 to 2 and ReleaseSelf brings it back to 1, the
        // client's. A failed query falls through to the delete.
        result = created->QuerySelf(iid, object);
        if (SUCCEEDED(result)) {
            created->ReleaseSelf();
            return S_OK;
        }
    }
    // Also reached with null when the creation itself failed, which delete accepts.
    delete created;
    return result;
}

} // namespace Ryk
