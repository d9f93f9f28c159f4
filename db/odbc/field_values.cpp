/*
 * Copies, compares and hashes field values by their data type, both in the recordset's members and
 * in its cache. YexStoreField saves a member and its status to the cache, and YexLoadField brings
 * them back; both reach the cached value through FieldCache::Location. YexCompareValue and
 * FieldCache::Hash have to agree, so a change to how a type compares needs a matching change to
 * its hash. Types without a case of their own are handled as raw bytes, with the size given by
 * ValueBytes.
 */
#include "field_cache.h"

#include <corvexwin/core/arrays.h>
#include <corvexwin/db/recordset.h>
#include <corvexwin/ole/date_time_value.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace Ryk {

namespace {

constexpr SQLLEN TimestampBytes = 16;

// Bytes that a value of the type occupies in a member and in a block copy.
size_t ValueBytes(int dataType)
{
    // Strings, fixed text and byte arrays must not come here: the default would give them the size
    // of a LONG. It is meant for the 4-byte types, such as YEX_FIELD_LONG and YEX_FIELD_SINGLE.
    switch (dataType) {
    case YEX_FIELD_BYTE:
        return sizeof(BYTE);
    case YEX_FIELD_DOUBLE:
        return sizeof(double);
    case YEX_FIELD_TIME_VALUE:
        return sizeof(LONGLONG);
    case YEX_FIELD_TIMESTAMP:
        return sizeof(TIMESTAMP_STRUCT);
    case YEX_FIELD_OLE_DATE:
        return sizeof(COleDateValue);
    default:
        return sizeof(LONG);
    }
}

// The length reported for a copied value, which can differ from the bytes copied:
// YEX_FIELD_TIME_VALUE copies 8 bytes but reports 16.
SQLLEN LengthAfterCopy(int dataType)
{
    switch (dataType) {
    case YEX_FIELD_BYTE:
        return 1;
    case YEX_FIELD_DOUBLE:
        return sizeof(double);
    case YEX_FIELD_TIME_VALUE:
    case YEX_FIELD_TIMESTAMP:
    case YEX_FIELD_OLE_DATE:
        return TimestampBytes;
    default:
        return sizeof(LONG);
    }
}

// The 32-bit FNV-1a hash, which a value's bytes extend.
constexpr std::uint32_t HashStart = 0x811C9DC5;
constexpr std::uint32_t HashPrime = 0x01000193;

std::uint32_t HashBytes(std::uint32_t hash, const void* bytes, size_t count) noexcept
{
    const auto* next = static_cast<const unsigned char*>(bytes);
    // With no bytes the hash comes back unchanged, so an empty string and an empty byte array both
    // hash to HashStart. The multiplication wraps at 32 bits by design of the hash.
    for (size_t index = 0; index < count; ++index) {
        hash ^= next[index];
        hash *= HashPrime;
    }
    return hash;
}

// Floating-point values are equal as numbers: the two zeros are one value.
template <class Real>
std::uint32_t HashReal(Real value) noexcept
{
    // Negative zero equals zero but has another bit pattern; assigning plain zero makes both hash
    // alike.
    if (value == Real{})
        value = Real{};
    return HashBytes(HashStart, &value, sizeof(value));
}

} // namespace

const void* FieldCache::Location(const YEX_FIELD_INFO& info) noexcept
{
    // For a type held in place, the pointer variable itself stores the value, so its address is
    // returned. A double is not held in place, and for it the stored pointer is returned.
    return YexIsCachedInPlace(info.m_nDataType) ? &info.m_pvDataCache : info.m_pvDataCache;
}

void* FieldCache::Location(YEX_FIELD_INFO& info) noexcept
{
    // std::as_const selects the const overload; without it this function would call itself without
    // end.
    return const_cast<void*>(Location(std::as_const(info)));
}

std::size_t FieldCache::Hash(const void* value, int dataType) noexcept
{
    switch (dataType) {
    case YEX_FIELD_SINGLE:
        return HashReal(*static_cast<const float*>(value));
    case YEX_FIELD_DOUBLE:
        return HashReal(*static_cast<const double*>(value));
    case YEX_FIELD_BYTE_ARRAY: {
        const auto& bytes = *static_cast<const CByteArray*>(value);
        return HashBytes(HashStart, bytes.GetData(), static_cast<size_t>(bytes.GetSize()));
    }
    case YEX_FIELD_STRING: {
        const auto& text = *static_cast<const CString*>(value);
        // The length is in characters and the hash takes bytes: three characters are six bytes
        // with a two-byte wchar_t.
        return HashBytes(HashStart, static_cast<const wchar_t*>(text),
                         static_cast<size_t>(text.GetLength()) * sizeof(wchar_t));
    }
    case YEX_FIELD_FIXED_TEXT:
        // lstrcmpW compares by the language's rules, under which texts of other units can be
        // equal: all of them hash alike.
        return HashStart;
    case YEX_FIELD_OLE_DATE: {
        const auto& date = *static_cast<const COleDateValue*>(value);
        // Both the number and the status take part, as they do in YexCompareValue.
        return HashReal(date.m_dt) ^ static_cast<std::uint32_t>(date.m_status);
    }
    default:
        return HashBytes(HashStart, value, ValueBytes(dataType));
    }
}

BOOL YexIsCachedInPlace(int dataType) noexcept
{
    switch (dataType) {
    case YEX_FIELD_BOOL:
    case YEX_FIELD_BYTE:
    case YEX_FIELD_INT:
    case YEX_FIELD_LONG:
    case YEX_FIELD_SINGLE:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL YexCompareValue(const void* member, const void* cache, int dataType)
{
    switch (dataType) {
    case YEX_FIELD_BYTE:
        return *static_cast<const BYTE*>(member) == *static_cast<const BYTE*>(cache);
    case YEX_FIELD_SINGLE:
        // Compared as numbers: the two zeros are equal, and a NaN differs even from itself, so a
        // NaN member counts as changed at each check.
        return *static_cast<const float*>(member) == *static_cast<const float*>(cache);
    case YEX_FIELD_DOUBLE:
        return *static_cast<const double*>(member) == *static_cast<const double*>(cache);
    case YEX_FIELD_BYTE_ARRAY: {
        const auto& left = *static_cast<const CByteArray*>(member);
        const auto& right = *static_cast<const CByteArray*>(cache);
        // The sizes are compared first, so memcmp does not read past the shorter array.
        return left.GetSize() == right.GetSize() &&
               std::memcmp(left.GetData(), right.GetData(), left.GetSize()) == 0;
    }
    case YEX_FIELD_STRING:
        return *static_cast<const CString*>(member) == *static_cast<const CString*>(cache);
    case YEX_FIELD_FIXED_TEXT:
        return lstrcmpW(static_cast<const wchar_t*>(member), static_cast<const wchar_t*>(cache)) ==
               0;
    case YEX_FIELD_OLE_DATE: {
        const auto& left = *static_cast<const COleDateValue*>(member);
        const auto& right = *static_cast<const COleDateValue*>(cache);
        return left.m_status == right.m_status && left.m_dt == right.m_dt;
    }
    default:
        return std::memcmp(member, cache, ValueBytes(dataType)) == 0;
    }
}

// Sets *length in bytes for arrays and in characters, without the terminator, for both text types.
// The destination must already be a live object of the type, or for fixed text a buffer with room
// for the text and its terminator.
void YexCopyValue(const void* source, void* destination, SQLLEN* length, int dataType)
{
    switch (dataType) {
    case YEX_FIELD_BYTE_ARRAY: {
        const auto& from = *static_cast<const CByteArray*>(source);
        auto& to = *static_cast<CByteArray*>(destination);
        to.SetSize(from.GetSize());
        // An empty array may have no data pointer to copy from.
        if (from.GetSize() != 0)
            std::memcpy(to.GetData(), from.GetData(), from.GetSize());
        *length = from.GetSize();
        return;
    }
    case YEX_FIELD_STRING: {
        const auto& from = *static_cast<const CString*>(source);
        *static_cast<CString*>(destination) = from;
        *length = from.GetLength();
        return;
    }
    case YEX_FIELD_FIXED_TEXT: {
        const auto* from = static_cast<const wchar_t*>(source);
        lstrcpyW(static_cast<wchar_t*>(destination), from);
        *length = lstrlenW(from);
        return;
    }
    default:
        std::memcpy(destination, source, ValueBytes(dataType));
        *length = LengthAfterCopy(dataType);
        return;
    }
}

void YexStoreField(CRecordset* recordset, UINT number, void* member)
{
    YEX_FIELD_INFO& info = recordset->m_rgFieldInfos[number - 1];
    // The status is saved even for a null field. The cached value then keeps its earlier content,
    // which must not be read while the null flag is set.
    info.m_bStatus = recordset->GetFieldStatus(number - 1);
    if (recordset->IsFieldStatusNull(number - 1))
        return;
    SQLLEN length = 0;
    YexCopyValue(member, FieldCache::Location(info), &length, info.m_nDataType);
}

void YexLoadField(CRecordset* recordset, UINT number, void* member, SQLLEN* length)
{
    YEX_FIELD_INFO& info = recordset->m_rgFieldInfos[number - 1];
    // The status is restored first because the null test below reads it.
    recordset->SetFieldStatus(number - 1, info.m_bStatus);
    // For a null field the member keeps what it held; the status and SQL_NULL_DATA carry the null.
    if (recordset->IsFieldStatusNull(number - 1)) {
        *length = SQL_NULL_DATA;
        return;
    }
    YexCopyValue(FieldCache::Location(info), member, length, info.m_nDataType);
}

} // namespace Ryk
