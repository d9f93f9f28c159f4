#include <support/com_objects.h>
#include <support/faults.h>

#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/core/type_lib_cache.h>

#include <olectl.h>

using namespace Ryk;
using namespace Test;

namespace {

constexpr GUID FirstKey = {0x1, 0, 0, {}};
constexpr GUID SecondKey = {0x2, 0, 0, {}};
constexpr LCID English = 0x0409;
constexpr LCID German = 0x0407;

/// Takes its library from the system's standard one, or, without that, from its module's file.
class CAutomated : public CCmdTarget {
    YEX_RUNTIME_CLASS(CAutomated, CCmdTarget)

public:
    explicit CAutomated(bool hasLibrary) : m_bHasLibrary(hasLibrary)
    {
        m_pCache = YexGetTypeLibCache(&FirstKey);
        YexLockTypeLibCache(this);
    }

    CTypeLibCache* GetTypeLibCache() override { return m_pCache; }

    HRESULT GetTypeLib(LCID, ITypeLib** library) override
    {
        ++m_nLoads;
        if (!m_bHasLibrary)
            return TYPE_E_CANTLOADLIBRARY;
        return LoadTypeLib(L"stdole2.tlb", library);
    }

    CTypeLibCache* m_pCache;
    int m_nLoads = 0;

private:
    bool m_bHasLibrary;
};

CInterfacePtr<ITypeInfo> TypeInfo(CAutomated& object, LCID locale, HRESULT expected = S_OK)
{
    CInterfacePtr<ITypeInfo> info;
    CHECK(YexGetCachedTypeInfo(&object, locale, IID_IFontDisp, info.Receive()) == expected);
    return info;
}

} // namespace

TEST_CASE("a module's first key has the embedded cache, and a second one makes the map")
{
    OtherModule module(false);
    const YEX_MODULE_STATE_GUARD guard(module.State());
    const CGlobalLockScope lock(GlobalLockId::TypeLibCache);

    CTypeLibCache* first = YexGetTypeLibCache(&FirstKey);
    CHECK(first == &module.State()->m_firstTypeLibCache);
    CHECK(YexGetTypeLibCache(&FirstKey) == first);
    CHECK(module.State()->m_pTypeLibCaches == nullptr);

    CTypeLibCache* second = YexGetTypeLibCache(&SecondKey);
    CHECK(second != first);
    CHECK(second->m_locale == LCID{CTypeLibCache::NoLocale});
    REQUIRE(module.State()->m_pTypeLibCaches);
    CHECK(module.State()->m_pTypeLibCaches->Lookup(&FirstKey) == first);
    CHECK(module.State()->m_pTypeLibCaches->GetCount() == 2);
    CHECK(module.State()->m_pTypeLibCaches->GetHashTableSize() == 17);
    CHECK(YexGetTypeLibCache(&SecondKey) == second);
    CHECK(YexGetTypeLibCache(&FirstKey) == first);
}

TEST_CASE("a second key that finds no memory leaves the module's caches as they were")
{
    OtherModule module(false);
    const YEX_MODULE_STATE_GUARD guard(module.State());
    const CGlobalLockScope lock(GlobalLockId::TypeLibCache);
    CTypeLibCache* first = YexGetTypeLibCache(&FirstKey);

    SweepAllocationFailures([] { return YexGetTypeLibCache(&SecondKey) != nullptr; },
                            [&] {
                                CHECK(YexGetTypeLibCache(&FirstKey) == first);
                                const CTypeLibCacheMap* caches = module.State()->m_pTypeLibCaches;
                                CHECK((!caches || caches->Lookup(&SecondKey) == nullptr));
                            });
    CHECK(YexGetTypeLibCache(&SecondKey) != first);
}

TEST_CASE("type information is loaded once for each locale and lock")
{
    OtherModule module(false);
    const YEX_MODULE_STATE_GUARD guard(module.State());
    CAutomated object(true);

    const CInterfacePtr<ITypeInfo> first = TypeInfo(object, English);
    REQUIRE(first);
    CHECK(TypeInfo(object, English).Get() == first.Get());
    CHECK(object.m_nLoads == 1);

    CHECK(TypeInfo(object, German));
    CHECK(object.m_nLoads == 2);
    CHECK(object.m_pCache->m_locale == German);
    CHECK(TypeInfo(object, German));
    CHECK(object.m_nLoads == 2);

    object.m_pCache->Unlock();
    CHECK(object.m_pCache->m_pTypeLib == nullptr);
    YexLockTypeLibCache(&object);
    CHECK(TypeInfo(object, German));
    CHECK(object.m_nLoads == 3);
    object.m_pCache->Unlock();
}

TEST_CASE("without a library of its own, an object's module file has none to give")
{
    OtherModule module(false);
    const YEX_MODULE_STATE_GUARD guard(module.State());
    CAutomated object(false);
    CHECK_FALSE(TypeInfo(object, English, TYPE_E_CANTLOADLIBRARY));
    CHECK(object.m_nLoads == 1);
    object.m_pCache->Unlock();
}

TEST_CASE("the last release of an object unlocks its cache")
{
    OtherModule module(false);
    const YEX_MODULE_STATE_GUARD guard(module.State());
    auto* object = new CAutomated(true);
    CTypeLibCache* cache = object->m_pCache;
    CHECK(TypeInfo(*object, English));
    CHECK(cache->m_nLocks == 1);
    object->ReleaseSelf();
    CHECK(cache->m_nLocks == 0);
    CHECK(cache->m_pTypeInfo == nullptr);
}
