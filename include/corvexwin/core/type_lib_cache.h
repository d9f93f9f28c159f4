// A module's cached type library.
#pragma once

#include <corvexwin/core/api.h>

#include <oaidl.h>

namespace Ryk {

/// One type library, for one locale, and the type information last fetched from it.
/// Use it under GlobalLockId::TypeLibCache.
class YEX_API CTypeLibCache {
public:
    static constexpr LCID NoLocale = static_cast<LCID>(-1);

    /// The last unlock releases the information and the library.
    void Unlock() noexcept;

    const GUID* m_pKey = nullptr;
    LCID m_locale = NoLocale;
    ITypeLib* m_pTypeLib = nullptr;
    GUID m_typeInfoId = {};
    ITypeInfo* m_pTypeInfo = nullptr;
    LONG m_nLocks = 0;
};

} // namespace Ryk
