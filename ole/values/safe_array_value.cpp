// Safe-array values and the wrappers of the system's safe-array functions.
#include <corvexwin/ole/safe_array_value.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/ole/variant_value.h>

#include "ole/values/variant_internals.h"

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <cstring>
#include <memory>

namespace Ryk {
namespace {

constexpr UINT FirstDimension = 1;

SAFEARRAY* CreatedArray(VARTYPE elementType, DWORD dimensions, SAFEARRAYBOUND* bounds)
{
    SAFEARRAY* array = SafeArrayCreate(elementType, dimensions, bounds);
    if (!array)
        Cvx::ThrowMemoryException();
    return array;
}

struct CBaseLibraryDeleter {
    void operator()(void* block) const noexcept { Cvx::doFree(block); }
};

} // namespace

COleSafeArrayValue::COleSafeArrayValue(SAFEARRAY* array, VARTYPE elementType) : tagVARIANT{}
{
    SAFEARRAY* copy = nullptr;
    YexCheckOleResult(SafeArrayCopy(array, &copy));
    TakeArray(copy, elementType);
}

COleSafeArrayValue::COleSafeArrayValue(const VARIANT& source) : tagVARIANT{}
{
    YexCheckOleResult(CopyVariantValue(this, &source));
    CacheSizes();
}

COleSafeArrayValue::COleSafeArrayValue(const COleSafeArrayValue& source)
    : COleSafeArrayValue(static_cast<const VARIANT&>(source))
{}

COleSafeArrayValue& COleSafeArrayValue::operator=(const COleSafeArrayValue& source)
{
    if (&source != this) {
        YexCheckOleResult(CopyVariantValue(this, &source));
        CacheSizes();
    }
    return *this;
}

COleSafeArrayValue::~COleSafeArrayValue()
{
    VariantClear(this);
}

void COleSafeArrayValue::CacheSizes() noexcept
{
    const bool holdsArray = (vt & VT_ARRAY) && parray;
    m_dwElementSize = holdsArray ? SafeArrayGetElemsize(parray) : 0;
    m_dwDimensions = holdsArray ? SafeArrayGetDim(parray) : 0;
}

void COleSafeArrayValue::Clear()
{
    YexCheckOleResult(VariantClear(this));
    CacheSizes();
}

void COleSafeArrayValue::TakeArray(SAFEARRAY* array, VARTYPE elementType)
{
    vt = VT_ARRAY | elementType;
    parray = array;
    CacheSizes();
}

void COleSafeArrayValue::Forget() noexcept
{
    vt = VT_EMPTY;
    parray = nullptr;
    CacheSizes();
}

VARIANT COleSafeArrayValue::Detach() noexcept
{
    VARIANT detached;
    std::memcpy(&detached, static_cast<VARIANT*>(this), sizeof(VARIANT));
    Forget();
    return detached;
}

BOOL COleSafeArrayValue::operator==(SAFEARRAY* array) const
{
    return YexCompareSafeArrays(parray, array);
}

BOOL COleSafeArrayValue::operator==(const VARIANT& variant) const
{
    return vt == variant.vt && YexCompareSafeArrays(parray, variant.parray);
}

void COleSafeArrayValue::CreateVector(VARTYPE elementType, DWORD count, const void* data,
                                      long lowerBound)
{
    SAFEARRAYBOUND bound{count, lowerBound};
    Create(elementType, FirstDimension, &bound);
    if (data)
        YexCopyBytesToSafeArray(parray, data, count * m_dwElementSize);
}

DWORD COleSafeArrayValue::GetVectorLength() const
{
    return static_cast<DWORD>(GetUBound(FirstDimension) - GetLBound(FirstDimension) + 1);
}

void COleSafeArrayValue::ResizeVector(DWORD count)
{
    SAFEARRAYBOUND bound{count, 0};
    Redim(&bound);
}

void COleSafeArrayValue::Create(VARTYPE elementType, DWORD dimensions, const DWORD* counts)
{
    const std::unique_ptr<SAFEARRAYBOUND[], CBaseLibraryDeleter> bounds(
        static_cast<SAFEARRAYBOUND*>(YexAllocate(sizeof(SAFEARRAYBOUND) * dimensions)));
    for (DWORD dimension = 0; dimension < dimensions; ++dimension)
        bounds[dimension] = SAFEARRAYBOUND{counts[dimension], 0};
    Create(elementType, dimensions, bounds.get());
}

void COleSafeArrayValue::Create(VARTYPE elementType, DWORD dimensions, SAFEARRAYBOUND* bounds)
{
    Clear();
    TakeArray(CreatedArray(elementType, dimensions, bounds), elementType);
}

void COleSafeArrayValue::AccessData(void** data)
{
    YexCheckOleResult(SafeArrayAccessData(parray, data));
}

void COleSafeArrayValue::UnaccessData()
{
    YexCheckOleResult(SafeArrayUnaccessData(parray));
}

void COleSafeArrayValue::AllocData()
{
    YexCheckOleResult(SafeArrayAllocData(parray));
}

void COleSafeArrayValue::AllocDescriptor(DWORD dimensions)
{
    const VARTYPE elementType = vt & VT_TYPEMASK;
    Clear();
    SAFEARRAY* descriptor = nullptr;
    YexCheckOleResult(SafeArrayAllocDescriptor(dimensions, &descriptor));
    TakeArray(descriptor, elementType);
}

void COleSafeArrayValue::CopyTo(SAFEARRAY** copy) const
{
    YexCheckOleResult(SafeArrayCopy(parray, copy));
}

long COleSafeArrayValue::GetLBound(DWORD dimension) const
{
    LONG bound = 0;
    YexCheckOleResult(SafeArrayGetLBound(parray, dimension, &bound));
    return bound;
}

long COleSafeArrayValue::GetUBound(DWORD dimension) const
{
    LONG bound = 0;
    YexCheckOleResult(SafeArrayGetUBound(parray, dimension, &bound));
    return bound;
}

void COleSafeArrayValue::GetElement(long* indices, void* element) const
{
    YexCheckOleResult(SafeArrayGetElement(parray, indices, element));
}

void COleSafeArrayValue::PtrOfIndex(long* indices, void** element)
{
    YexCheckOleResult(SafeArrayPtrOfIndex(parray, indices, element));
}

void COleSafeArrayValue::PutElement(long* indices, void* element)
{
    YexCheckOleResult(SafeArrayPutElement(parray, indices, element));
}

void COleSafeArrayValue::Redim(SAFEARRAYBOUND* bound)
{
    YexCheckOleResult(SafeArrayRedim(parray, bound));
}

void COleSafeArrayValue::Lock()
{
    YexCheckOleResult(SafeArrayLock(parray));
}

void COleSafeArrayValue::Unlock()
{
    YexCheckOleResult(SafeArrayUnlock(parray));
}

void COleSafeArrayValue::Destroy()
{
    YexCheckOleResult(SafeArrayDestroy(parray));
    Forget();
}

void COleSafeArrayValue::DestroyDescriptor()
{
    YexCheckOleResult(SafeArrayDestroyDescriptor(parray));
    Forget();
}

void COleSafeArrayValue::DestroyData()
{
    YexCheckOleResult(SafeArrayDestroyData(parray));
}

int YexZeroSafeArrayValue(COleSafeArrayValue* value) noexcept
{
    std::memset(static_cast<void*>(value), 0, sizeof(COleSafeArrayValue));
    return 0;
}

} // namespace Ryk
