// A module's cached type libraries, and the type information last fetched from them.
// Each key has one library, for one locale.
#pragma once

#include <corvexwin/core/api.h>
#include <corvexwin/core/maps.h>

#include <oaidl.h>

namespace Ryk {

class CCmdTarget;

/// Use it under GlobalLockId::TypeLibCache. The objects that use it lock it while they live.
class YEX_API CTypeLibCache {
public:
    static constexpr LCID NoLocale = static_cast<LCID>(-1);

    /// The first lock forgets what was cached, which may be stale.
    void Lock() noexcept;
    /// The last unlock releases the information and the library.
    void Unlock() noexcept;

    /// The library for that locale, with a reference; FALSE and null when there is none.
    BOOL LookupTypeLib(LCID locale, ITypeLib** library) noexcept;
    /// Keeps a reference to the library for the locale, and forgets the type information. Null
    /// changes nothing.
    void CacheTypeLib(LCID locale, ITypeLib* library) noexcept;
    BOOL LookupTypeInfo(LCID locale, REFGUID id, ITypeInfo** info) noexcept;
    /// Only for the locale of the cached library.
    void CacheTypeInfo(LCID locale, REFGUID id, ITypeInfo* info) noexcept;

    const GUID* m_pKey = nullptr;
    LCID m_locale = NoLocale;
    ITypeLib* m_pTypeLib = nullptr;
    GUID m_typeInfoId = {};
    ITypeInfo* m_pTypeInfo = nullptr;
    LONG m_nLocks = 0;
};

/// The caches of a module's keys by key, once it has more than one. The map does not free them
/// itself: the module state does, with RemoveAll.
class YEX_API CTypeLibCacheMap : public CMapPtrToPtr {
public:
    static constexpr UINT HashTableSize = 17;
    static constexpr int BlockSize = 10;

    CTypeLibCacheMap() noexcept;

    /// Null when the key has no cache.
    CTypeLibCache* Lookup(const GUID* key) const noexcept;
    /// Raises Cvx::CMemoryException.
    void SetAt(CTypeLibCache* cache);
    /// Frees every cache but the one to keep, which the map does not own, and empties the map.
    void RemoveAll(CTypeLibCache* keep) noexcept;
};

/// The current module's cache for the key, made on first use. Raises Cvx::CMemoryException.
/// Call it under GlobalLockId::TypeLibCache.
YEX_API CTypeLibCache* YexGetTypeLibCache(const GUID* key);

/// Locks the object's cache, when it has one.
YEX_API void YexLockTypeLibCache(CCmdTarget* target);

/// The object's type information of that id, from its cache, or else from its type library (its
/// own, or the one in its module's file), which is cached too. TYPE_E_CANTLOADLIBRARY when there is
/// no library.
YEX_API HRESULT YexGetCachedTypeInfo(CCmdTarget* target, LCID locale, REFGUID id, ITypeInfo** info);

} // namespace Ryk
