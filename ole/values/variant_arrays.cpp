// Safe arrays inside variants, and arrays of variants.
#include <corvexwin/ole/variant_value.h>

#include "ole/values/variant_internals.h"

#include <corvexwin/core/string.h>

#include <corvex/exceptions.h>

#include <cstring>

namespace Ryk {
namespace {

constexpr VARTYPE ByteArrayType = VT_ARRAY | VT_UI1;
constexpr UINT FirstDimension = 1;

LONG LowerBound(SAFEARRAY* array, UINT dimension)
{
    LONG bound = 0;
    YexCheckOleResult(SafeArrayGetLBound(array, dimension, &bound));
    return bound;
}

LONG UpperBound(SAFEARRAY* array, UINT dimension)
{
    LONG bound = 0;
    YexCheckOleResult(SafeArrayGetUBound(array, dimension, &bound));
    return bound;
}

/// The number of elements when both arrays have the same extents, else -1.
long long CommonElementCount(SAFEARRAY* first, SAFEARRAY* second, UINT dimensions)
{
    long long count = 1;
    for (UINT dimension = 1; dimension <= dimensions; ++dimension) {
        const long long extent =
            static_cast<long long>(UpperBound(first, dimension)) - LowerBound(first, dimension);
        if (extent !=
            static_cast<long long>(UpperBound(second, dimension)) - LowerBound(second, dimension))
            return -1;
        count *= extent + 1;
    }
    return count;
}

UINT ScaledHash(double value)
{
    constexpr double HashScale = 0.0625;
    constexpr double Largest = 9.0e18;
    const double scaled = value * HashScale;
    if (!(scaled > -Largest && scaled < Largest))
        return 0;
    return static_cast<UINT>(static_cast<long long>(scaled));
}

bool HoldsByteVector(const VARIANT& variant)
{
    return variant.vt == ByteArrayType && variant.parray &&
           SafeArrayGetDim(variant.parray) == FirstDimension;
}

} // namespace

void YexPrepareByteArray(VARIANT& variant, DWORD count)
{
    if (HoldsByteVector(variant)) {
        const LONG lower = LowerBound(variant.parray, FirstDimension);
        const long long held =
            static_cast<long long>(UpperBound(variant.parray, FirstDimension)) - lower + 1;
        if (held == count)
            return;
        SAFEARRAYBOUND bound{count, lower};
        YexCheckOleResult(SafeArrayRedim(variant.parray, &bound));
        return;
    }

    YexCheckOleResult(VariantClear(&variant));
    SAFEARRAYBOUND bound{count, 0};
    SAFEARRAY* array = SafeArrayCreate(VT_UI1, FirstDimension, &bound);
    if (!array)
        Cvx::ThrowMemoryException();
    variant.vt = ByteArrayType;
    variant.parray = array;
}

void YexCopyBytesToSafeArray(SAFEARRAY* array, const void* bytes, DWORD count)
{
    const CSafeArrayAccess access(array);
    if (count)
        std::memcpy(access.Data(), bytes, count);
}

BOOL YexCompareSafeArrays(SAFEARRAY* first, SAFEARRAY* second)
{
    if (!first || !second)
        return first == second;
    const UINT dimensions = SafeArrayGetDim(first);
    if (dimensions != SafeArrayGetDim(second))
        return FALSE;
    if (dimensions == 0)
        return TRUE;
    const UINT elementSize = SafeArrayGetElemsize(first);
    if (elementSize != SafeArrayGetElemsize(second))
        return FALSE;
    const long long count = CommonElementCount(first, second, dimensions);
    if (count < 0)
        return FALSE;

    const CSafeArrayAccess firstData(first);
    const CSafeArrayAccess secondData(second);
    const size_t bytes = static_cast<size_t>(count) * elementSize;
    return bytes == 0 || !std::memcmp(firstData.Data(), secondData.Data(), bytes);
}

void YexConstructVariants(COleVariantValue* elements, int count) noexcept
{
    std::memset(static_cast<void*>(elements), 0, sizeof(VARIANT) * count);
}

void YexDestroyVariants(COleVariantValue* elements, int count) noexcept
{
    for (int index = 0; index < count; ++index)
        VariantClear(&elements[index]);
}

void YexCopyVariants(COleVariantValue* destination, const COleVariantValue* source, int count)
{
    for (int index = 0; index < count; ++index)
        YexCheckOleResult(CopyVariantValue(&destination[index], &source[index]));
}

UINT YexHashVariant(const VARIANT& key)
{
    constexpr int HashShift = 4;
    switch (key.vt) {
    case VT_I2:
    case VT_BOOL:
        return static_cast<USHORT>(key.iVal) >> HashShift;
    case VT_I4:
    case VT_ERROR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return static_cast<ULONG>(key.lVal) >> HashShift;
    case VT_R4:
        return ScaledHash(key.fltVal);
    case VT_R8:
    case VT_CY:
    case VT_DATE: {
        double bits = 0;
        std::memcpy(&bits, &key.dblVal, sizeof(bits));
        return ScaledHash(bits);
    }
    case VT_BSTR:
        return YexHashKey(key.bstrVal ? key.bstrVal : L"");
    default:
        return 0;
    }
}

} // namespace Ryk
