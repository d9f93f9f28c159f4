#pragma once

#include <corvexwin/ole/variant_value.h>

namespace Ryk {

/// VariantCopy, which the system declares without const.
inline HRESULT CopyVariantValue(VARIANT* destination, const VARIANT* source) noexcept
{
    return VariantCopy(destination, const_cast<VARIANT*>(source));
}

/// The data of a safe array for a scope. Raises as YexCheckOleResult.
class CSafeArrayAccess : CNonCopyable {
public:
    explicit CSafeArrayAccess(SAFEARRAY* array) : m_pArray(array)
    {
        YexCheckOleResult(SafeArrayAccessData(m_pArray, &m_pData));
    }
    ~CSafeArrayAccess() { SafeArrayUnaccessData(m_pArray); }

    void* Data() const noexcept { return m_pData; }

private:
    SAFEARRAY* m_pArray;
    void* m_pData = nullptr;
};

} // namespace Ryk
