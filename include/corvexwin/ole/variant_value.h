// The library's general value: an automation VARIANT that owns what it holds.
#pragma once

#include <corvexwin/core/api.h>

#include <oaidl.h>
#include <shtypes.h>

namespace Ryk {

class CArchive;
class CByteArray;
class CLongBinary;
class COleCurrencyValue;
class COleDateValue;
class CString;

/// Exactly a VARIANT, so it can stand wherever one is expected. A string, object or array in it
/// belongs to it. Allocation failures raise Cvx::CMemoryException, other failed system calls the
/// OLE exception with their result.
class YEX_API COleVariantValue : public tagVARIANT {
public:
    COleVariantValue() noexcept : tagVARIANT{} {}
    COleVariantValue(const VARIANT& source);
    COleVariantValue(const COleVariantValue& source);
    /// Null gives a VT_BSTR with a null string.
    COleVariantValue(const wchar_t* text);
    /// VT_I2, or VT_BOOL (any non-zero value is true).
    COleVariantValue(short value, VARTYPE type = VT_I2);
    /// VT_I4, VT_BOOL or VT_ERROR.
    COleVariantValue(long value, VARTYPE type = VT_I4);
    /// The list's bytes as a VT_UI1 array; VT_EMPTY for null, or when there is no memory.
    explicit COleVariantValue(const ITEMIDLIST* list) noexcept;
    ~COleVariantValue();

    COleVariantValue& operator=(const VARIANT& source);
    COleVariantValue& operator=(const COleVariantValue& source);
    /// The text up to its first null character.
    COleVariantValue& operator=(const wchar_t* text);
    COleVariantValue& operator=(const CString& text);
    COleVariantValue& operator=(BYTE value);
    /// A VT_BOOL or VT_I2 value keeps its type; anything else becomes VT_I2.
    COleVariantValue& operator=(short value);
    /// A VT_BOOL, VT_I4 or VT_ERROR value keeps its type; anything else becomes VT_I4.
    COleVariantValue& operator=(long value);
    /// The amount alone; its status is not carried.
    COleVariantValue& operator=(const COleCurrencyValue& value);
    COleVariantValue& operator=(float value);
    COleVariantValue& operator=(double value);
    /// The date alone; its status is not carried.
    COleVariantValue& operator=(const COleDateValue& value);
    /// A one-dimensional VT_UI1 array of the bytes.
    COleVariantValue& operator=(const CByteArray& bytes);
    /// A one-dimensional VT_UI1 array of the long binary's stored bytes.
    COleVariantValue& operator=(const CLongBinary& value);

    /// The type argument is not used.
    void SetString(const wchar_t* text, VARTYPE type = VT_BSTR);

    /// Converts the source, or without one this value, into this value.
    void ChangeType(VARTYPE type, const VARIANT* source = nullptr);

    /// Takes over what the other holds, which is left empty.
    void Attach(VARIANT& other) noexcept;

    /// Strings by their bytes, arrays by their extents and bytes, objects by identity. A NaN is
    /// unequal to itself.
    BOOL operator==(const VARIANT& other) const;

private:
    void Clear();
    void AssignBytes(const BYTE* bytes, DWORD count);
};

static_assert(sizeof(COleVariantValue) == sizeof(VARIANT));

/// Type word, then the value's bytes; an object by its class id and its own stream data. An
/// array or a reference is stored as its type word alone.
YEX_API CArchive& operator<<(CArchive& archive, COleVariantValue value);
YEX_API CArchive& operator>>(CArchive& archive, COleVariantValue& value);

/// The result when it is no failure. Otherwise raises: E_OUTOFMEMORY as Cvx::CMemoryException,
/// any other failure as the OLE exception.
YEX_API HRESULT YexCheckOleResult(HRESULT result);

/// Makes the variant a one-dimensional VT_UI1 array of that many elements, resizing one that it
/// holds already.
YEX_API void YexPrepareByteArray(VARIANT& variant, DWORD count);
YEX_API void YexCopyBytesToSafeArray(SAFEARRAY* array, const void* bytes, DWORD count);

/// Equal shapes (lower bounds aside), element sizes and bytes. Two null arrays are equal.
YEX_API BOOL YexCompareSafeArrays(SAFEARRAY* first, SAFEARRAY* second);

// For the collection templates.
YEX_API void YexConstructVariants(COleVariantValue* elements, int count) noexcept;
YEX_API void YexDestroyVariants(COleVariantValue* elements, int count) noexcept;
YEX_API void YexCopyVariants(COleVariantValue* destination, const COleVariantValue* source,
                             int count);
YEX_API void YexSerializeVariants(CArchive& archive, COleVariantValue* elements, int count);
YEX_API UINT YexHashVariant(const VARIANT& key);

/// Forgets what the variant held, without freeing it. Returns 0.
YEX_API int YexZeroVariant(VARIANT* variant) noexcept;

} // namespace Ryk
