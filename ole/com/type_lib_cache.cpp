// The type libraries of automation objects, loaded once for each key and locale.
#include <corvexwin/core/type_lib_cache.h>

#include <corvexwin/core/global_locks.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/cmd_target.h>

#include <memory>
#include <utility>

namespace Ryk {
namespace {

template <class Interface>
void ReleaseHeld(Interface*& held) noexcept
{
    if (Interface* old = std::exchange(held, nullptr))
        old->Release();
}

/// The library that is stored in the file of the object's module; null when there is none.
ITypeLib* LoadModuleTypeLib(CCmdTarget& target)
{
    const YEX_MODULE_STATE_GUARD guard(target.GetModuleState());
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameW(YexGetInstanceHandle(), path, MAX_PATH) == 0)
        return nullptr;
    ITypeLib* library = nullptr;
    if (FAILED(LoadTypeLib(path, &library)))
        return nullptr;
    return library;
}

/// The object's library for the locale, with a reference, cached on the way; null when it has
/// none.
ITypeLib* FindTypeLib(CCmdTarget& target, CTypeLibCache& cache, LCID locale)
{
    ITypeLib* library = nullptr;
    if (cache.LookupTypeLib(locale, &library))
        return library;
    if (FAILED(target.GetTypeLib(locale, &library)) || !library)
        library = LoadModuleTypeLib(target);
    cache.CacheTypeLib(locale, library);
    return library;
}

void* KeyOf(const GUID* key) noexcept
{
    return const_cast<GUID*>(key);
}

/// A map of the module's caches that holds the first one.
std::unique_ptr<CTypeLibCacheMap> MapWith(CTypeLibCache& first)
{
    auto caches = std::make_unique<CTypeLibCacheMap>();
    caches->SetAt(&first);
    return caches;
}

} // namespace

void CTypeLibCache::Lock() noexcept
{
    if (m_nLocks == 0)
        m_locale = NoLocale;
    InterlockedIncrement(&m_nLocks);
}

BOOL CTypeLibCache::LookupTypeLib(LCID locale, ITypeLib** library) noexcept
{
    *library = nullptr;
    if (m_locale == NoLocale || m_locale != locale || !m_pTypeLib)
        return FALSE;
    m_pTypeLib->AddRef();
    *library = m_pTypeLib;
    return TRUE;
}

void CTypeLibCache::CacheTypeLib(LCID locale, ITypeLib* library) noexcept
{
    if (!library)
        return;
    m_locale = locale;
    m_typeInfoId = GUID{};
    ReleaseHeld(m_pTypeInfo);
    library->AddRef();
    ReleaseHeld(m_pTypeLib);
    m_pTypeLib = library;
}

BOOL CTypeLibCache::LookupTypeInfo(LCID locale, REFGUID id, ITypeInfo** info) noexcept
{
    *info = nullptr;
    if (m_locale == NoLocale || m_locale != locale || !m_pTypeInfo || m_typeInfoId != id)
        return FALSE;
    m_pTypeInfo->AddRef();
    *info = m_pTypeInfo;
    return TRUE;
}

void CTypeLibCache::CacheTypeInfo(LCID locale, REFGUID id, ITypeInfo* info) noexcept
{
    if (!info || locale != m_locale)
        return;
    m_typeInfoId = id;
    info->AddRef();
    ReleaseHeld(m_pTypeInfo);
    m_pTypeInfo = info;
}

CTypeLibCacheMap::CTypeLibCacheMap() noexcept : CMapPtrToPtr(BlockSize)
{
    InitHashTable(HashTableSize, false);
}

CTypeLibCache* CTypeLibCacheMap::Lookup(const GUID* key) const noexcept
{
    return static_cast<CTypeLibCache*>(FindValue(KeyOf(key)));
}

void CTypeLibCacheMap::SetAt(CTypeLibCache* cache)
{
    CMapPtrToPtr::SetAt(KeyOf(cache->m_pKey), cache);
}

void CTypeLibCacheMap::RemoveAll(CTypeLibCache* keep) noexcept
{
    YEX_POSITION position = GetStartPosition();
    while (position) {
        void* key = nullptr;
        void* cache = nullptr;
        GetNextEntry(position, key, cache);
        if (cache != keep)
            delete static_cast<CTypeLibCache*>(cache);
    }
    CMapPtrToPtr::RemoveAll();
}

CTypeLibCache* YexGetTypeLibCache(const GUID* key)
{
    YEX_MODULE_STATE* state = YexGetModuleState();
    CTypeLibCache& first = state->m_firstTypeLibCache;
    if (!state->m_pTypeLibCaches) {
        if (!first.m_pKey)
            first.m_pKey = key;
        if (first.m_pKey == key)
            return &first;
        state->m_pTypeLibCaches = MapWith(first).release();
    }
    CTypeLibCacheMap& caches = *state->m_pTypeLibCaches;
    if (CTypeLibCache* found = caches.Lookup(key))
        return found;
    auto cache = std::make_unique<CTypeLibCache>();
    cache->m_pKey = key;
    caches.SetAt(cache.get());
    return cache.release();
}

void YexLockTypeLibCache(CCmdTarget* target)
{
    const CGlobalLockScope lock(GlobalLockId::TypeLibCache);
    if (CTypeLibCache* cache = target->GetTypeLibCache())
        cache->Lock();
}

HRESULT YexGetCachedTypeInfo(CCmdTarget* target, LCID locale, REFGUID id, ITypeInfo** info)
{
    *info = nullptr;
    const CGlobalLockScope lock(GlobalLockId::TypeLibCache);
    CTypeLibCache* cache = target->GetTypeLibCache();
    if (!cache)
        return TYPE_E_CANTLOADLIBRARY;
    if (cache->LookupTypeInfo(locale, id, info))
        return S_OK;

    ITypeLib* library = FindTypeLib(*target, *cache, locale);
    if (!library)
        return TYPE_E_CANTLOADLIBRARY;
    const HRESULT result = library->GetTypeInfoOfGuid(id, info);
    library->Release();
    cache->CacheTypeInfo(locale, id, *info);
    return result;
}

} // namespace Ryk
