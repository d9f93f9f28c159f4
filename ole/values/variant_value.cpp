// Building, converting and comparing variant values.
#include <corvexwin/ole/variant_value.h>

#include <corvexwin/core/arrays.h>
#include <corvexwin/core/string.h>
#include <corvexwin/ole/currency_value.h>
#include <corvexwin/ole/date_time_value.h>

#include "ole/values/variant_internals.h"

#include <corvex/exceptions.h>

#include <cstring>

namespace Ryk {
namespace {

VARIANT_BOOL ToVariantBool(long value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

BSTR AllocateString(const wchar_t* text)
{
    BSTR copy = SysAllocString(text);
    if (text && !copy)
        Cvx::ThrowMemoryException();
    return copy;
}

bool AreBstrsEqual(BSTR first, BSTR second)
{
    const UINT bytes = SysStringByteLen(first);
    return bytes == SysStringByteLen(second) && (bytes == 0 || !std::memcmp(first, second, bytes));
}

// Lengths of the item-identifier list format.
constexpr DWORD TerminatorBytes = sizeof(USHORT);

DWORD ItemListBytes(const ITEMIDLIST* list)
{
    DWORD bytes = 0;
    for (auto* item = reinterpret_cast<const BYTE*>(list);
         reinterpret_cast<const SHITEMID*>(item)->cb != 0;
         item += reinterpret_cast<const SHITEMID*>(item)->cb)
        bytes += reinterpret_cast<const SHITEMID*>(item)->cb;
    return bytes + TerminatorBytes;
}

} // namespace

COleVariantValue::COleVariantValue(const VARIANT& source) : tagVARIANT{}
{
    YexCheckOleResult(CopyVariantValue(this, &source));
}

COleVariantValue::COleVariantValue(const COleVariantValue& source)
    : COleVariantValue(static_cast<const VARIANT&>(source))
{}

COleVariantValue::COleVariantValue(const wchar_t* text) : tagVARIANT{}
{
    vt = VT_BSTR;
    bstrVal = AllocateString(text);
}

COleVariantValue::COleVariantValue(short value, VARTYPE type) : tagVARIANT{}
{
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = ToVariantBool(value);
    } else {
        vt = VT_I2;
        iVal = value;
    }
}

COleVariantValue::COleVariantValue(long value, VARTYPE type) : tagVARIANT{}
{
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = ToVariantBool(value);
    } else {
        vt = type == VT_ERROR ? VT_ERROR : VT_I4;
        lVal = value;
    }
}

COleVariantValue::COleVariantValue(const ITEMIDLIST* list) noexcept : tagVARIANT{}
{
    if (!list)
        return;
    const DWORD bytes = ItemListBytes(list);
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, bytes);
    if (!array)
        return;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data))) {
        SafeArrayDestroy(array);
        return;
    }
    std::memcpy(data, list, bytes);
    SafeArrayUnaccessData(array);
    vt = VT_ARRAY | VT_UI1;
    parray = array;
}

COleVariantValue::~COleVariantValue()
{
    VariantClear(this);
}

void COleVariantValue::Clear()
{
    YexCheckOleResult(VariantClear(this));
}

COleVariantValue& COleVariantValue::operator=(const VARIANT& source)
{
    if (&source != this)
        YexCheckOleResult(CopyVariantValue(this, &source));
    return *this;
}

COleVariantValue& COleVariantValue::operator=(const COleVariantValue& source)
{
    return operator=(static_cast<const VARIANT&>(source));
}

COleVariantValue& COleVariantValue::operator=(const wchar_t* text)
{
    // The copy comes first: the text may be this value's own string.
    BSTR copy = AllocateString(text);
    VariantClear(this);
    vt = VT_BSTR;
    bstrVal = copy;
    return *this;
}

COleVariantValue& COleVariantValue::operator=(const CString& text)
{
    return operator=(static_cast<const wchar_t*>(text));
}

COleVariantValue& COleVariantValue::operator=(BYTE value)
{
    if (vt != VT_UI1) {
        Clear();
        vt = VT_UI1;
    }
    bVal = value;
    return *this;
}

COleVariantValue& COleVariantValue::operator=(short value)
{
    if (vt == VT_BOOL) {
        boolVal = ToVariantBool(value);
        return *this;
    }
    if (vt != VT_I2) {
        Clear();
        vt = VT_I2;
    }
    iVal = value;
    return *this;
}

COleVariantValue& COleVariantValue::operator=(long value)
{
    if (vt == VT_BOOL) {
        boolVal = ToVariantBool(value);
        return *this;
    }
    if (vt != VT_I4 && vt != VT_ERROR) {
        Clear();
        vt = VT_I4;
    }
    lVal = value;
    return *this;
}

COleVariantValue& COleVariantValue::operator=(const COleCurrencyValue& value)
{
    if (vt != VT_CY) {
        Clear();
        vt = VT_CY;
    }
    cyVal = value.m_cur;
    return *this;
}

COleVariantValue& COleVariantValue::operator=(float value)
{
    if (vt != VT_R4) {
        Clear();
        vt = VT_R4;
    }
    fltVal = value;
    return *this;
}

COleVariantValue& COleVariantValue::operator=(double value)
{
    if (vt != VT_R8) {
        Clear();
        vt = VT_R8;
    }
    dblVal = value;
    return *this;
}

COleVariantValue& COleVariantValue::operator=(const COleDateValue& value)
{
    if (vt != VT_DATE) {
        Clear();
        vt = VT_DATE;
    }
    date = value.m_dt;
    return *this;
}

COleVariantValue& COleVariantValue::operator=(const CByteArray& bytes)
{
    AssignBytes(bytes.GetData(), static_cast<DWORD>(bytes.GetSize()));
    return *this;
}

void COleVariantValue::AssignBytes(const BYTE* bytes, DWORD count)
{
    YexPrepareByteArray(*this, count);
    YexCopyBytesToSafeArray(parray, bytes, count);
}

void COleVariantValue::SetString(const wchar_t* text, VARTYPE /*type*/)
{
    operator=(text);
}

void COleVariantValue::ChangeType(VARTYPE type, const VARIANT* source)
{
    if (!source)
        source = this;
    if (source == this && vt == type)
        return;
    YexCheckOleResult(VariantChangeType(this, const_cast<VARIANT*>(source), 0, type));
}

void COleVariantValue::Attach(VARIANT& other) noexcept
{
    VariantClear(this);
    std::memcpy(static_cast<VARIANT*>(this), &other, sizeof(VARIANT));
    other.vt = VT_EMPTY;
}

BOOL COleVariantValue::operator==(const VARIANT& other) const
{
    if (&other == this)
        return TRUE;
    if (vt != other.vt)
        return FALSE;

    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return TRUE;
    case VT_I2:
    case VT_BOOL:
        return iVal == other.iVal;
    case VT_I4:
    case VT_ERROR:
        return lVal == other.lVal;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return punkVal == other.punkVal;
    case VT_R4:
        return fltVal == other.fltVal;
    case VT_R8:
        return dblVal == other.dblVal;
    case VT_DATE:
        return date == other.date;
    case VT_CY:
        return cyVal.Hi == other.cyVal.Hi && cyVal.Lo == other.cyVal.Lo;
    case VT_BSTR:
        return AreBstrsEqual(bstrVal, other.bstrVal);
    case VT_UI1:
        return bVal == other.bVal;
    default:
        if ((vt & VT_ARRAY) && !(vt & VT_BYREF))
            return YexCompareSafeArrays(parray, other.parray);
        return FALSE;
    }
}

int YexZeroVariant(VARIANT* variant) noexcept
{
    std::memset(variant, 0, sizeof(VARIANT));
    return 0;
}

} // namespace Ryk
