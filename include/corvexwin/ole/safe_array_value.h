// A variant that always holds a safe array, with the system's safe-array functions.
#pragma once

#include <corvexwin/core/api.h>

#include <oaidl.h>

namespace Ryk {

/// The variant owns the array. Failures raise: E_OUTOFMEMORY as Cvx::CMemoryException, others
/// as the OLE exception; the value keeps what the failed call left.
class YEX_API COleSafeArrayValue : public tagVARIANT {
public:
    COleSafeArrayValue() noexcept : tagVARIANT{} {}
    /// A copy of the array, whose elements are of that type.
    COleSafeArrayValue(SAFEARRAY* array, VARTYPE elementType);
    COleSafeArrayValue(const VARIANT& source);
    COleSafeArrayValue(const COleSafeArrayValue& source);
    COleSafeArrayValue& operator=(const COleSafeArrayValue& source);
    ~COleSafeArrayValue();

    /// Hands the variant, and the array, to the caller; this value is left empty.
    VARIANT Detach() noexcept;

    BOOL operator==(SAFEARRAY* array) const;
    BOOL operator==(const VARIANT& variant) const;

    /// Replaces the array with one of `count` elements from `lowerBound`, filled from the
    /// data when it is given.
    void CreateVector(VARTYPE elementType, DWORD count, const void* data = nullptr,
                      long lowerBound = 0);
    DWORD GetVectorLength() const;
    /// The vector's new bounds start at 0.
    void ResizeVector(DWORD count);

    /// Replaces the array with one of those element counts, each dimension from 0.
    void Create(VARTYPE elementType, DWORD dimensions, const DWORD* counts);
    void Create(VARTYPE elementType, DWORD dimensions, SAFEARRAYBOUND* bounds);

    DWORD GetElemSize() const noexcept { return m_dwElementSize; }
    DWORD GetDim() const noexcept { return m_dwDimensions; }

    void AccessData(void** data);
    void UnaccessData();
    void AllocData();
    /// Replaces the array with a descriptor of its own, without data.
    void AllocDescriptor(DWORD dimensions);
    /// A copy for the caller.
    void CopyTo(SAFEARRAY** copy) const;
    /// Dimensions count from 1.
    long GetLBound(DWORD dimension) const;
    long GetUBound(DWORD dimension) const;
    void GetElement(long* indices, void* element) const;
    void PtrOfIndex(long* indices, void** element);
    void PutElement(long* indices, void* element);
    /// Changes the last dimension.
    void Redim(SAFEARRAYBOUND* bound);
    void Lock();
    void Unlock();
    // These free the array, which the value then no longer holds.
    void Destroy();
    void DestroyDescriptor();
    void DestroyData();

private:
    void Clear();
    void TakeArray(SAFEARRAY* array, VARTYPE elementType);
    void CacheSizes() noexcept;
    void Forget() noexcept;

    DWORD m_dwElementSize = 0;
    DWORD m_dwDimensions = 0;
};

/// Forgets what the value held, without freeing it. Returns 0.
YEX_API int YexZeroSafeArrayValue(COleSafeArrayValue* value) noexcept;

} // namespace Ryk
