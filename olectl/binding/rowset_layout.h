// Where a column's value, length and status lie in the row buffer of a rowset.
#pragma once

#include <oledb.h>
#include <oledberr.h>

namespace Ryk {

/// A column longer than this is read as a stream.
inline constexpr DBLENGTH LongestInlineColumn = 1024;

inline bool IsObjectColumn(const DBCOLUMNINFO& column) noexcept
{
    return column.wType == DBTYPE_IUNKNOWN || column.ulColumnSize > LongestInlineColumn;
}

/// The bytes of the value as it is bound: a stream pointer, or text with its terminator.
inline DBLENGTH BoundSizeOf(const DBCOLUMNINFO& column) noexcept
{
    if (IsObjectColumn(column))
        return sizeof(IUnknown*);
    switch (column.wType) {
    case DBTYPE_STR:
        return column.ulColumnSize + 1;
    case DBTYPE_WSTR:
        return (column.ulColumnSize + 1) * sizeof(wchar_t);
    default:
        return column.ulColumnSize;
    }
}

/// The value area is the size plus its low bits, not aligned: stored rows have always been laid
/// out so.
inline DBLENGTH ValueAreaOf(DBLENGTH size) noexcept
{
    return size + (size & 3);
}

/// The value's offset in the row buffer, kept in the type-information word of its column.
inline DBBYTEOFFSET ValueOffsetOf(const DBCOLUMNINFO& column) noexcept
{
    return reinterpret_cast<DBBYTEOFFSET>(column.pTypeInfo);
}

inline constexpr DBPART AllParts = DBPART_VALUE | DBPART_LENGTH | DBPART_STATUS;

/// The binding of a column whose value lies at `offset`; an object column still needs its
/// DBOBJECT.
inline DBBINDING BindingOf(const DBCOLUMNINFO& column, DBBYTEOFFSET offset) noexcept
{
    const DBLENGTH size = BoundSizeOf(column);
    DBBINDING binding = {};
    binding.iOrdinal = column.iOrdinal;
    binding.obValue = offset;
    binding.obLength = offset + ValueAreaOf(size);
    binding.obStatus = binding.obLength + sizeof(DBLENGTH);
    binding.dwPart = AllParts;
    binding.dwMemOwner = (column.wType & DBTYPE_BYREF) ? DWORD{DBMEMOWNER_PROVIDEROWNED}
                                                       : DWORD{DBMEMOWNER_CLIENTOWNED};
    binding.cbMaxLen = size;
    binding.bPrecision = column.bPrecision;
    binding.bScale = column.bScale;
    binding.wType = IsObjectColumn(column) ? DBTYPE{DBTYPE_IUNKNOWN} : column.wType;
    return binding;
}

/// The value, length and status of a column in a row buffer.
struct CColumnPlace {
    CColumnPlace(BYTE* buffer, const DBCOLUMNINFO& column) noexcept
        : size(BoundSizeOf(column)),
          value(buffer + ValueOffsetOf(column)),
          length(reinterpret_cast<DBLENGTH*>(value + ValueAreaOf(size))),
          status(reinterpret_cast<DBSTATUS*>(value + ValueAreaOf(size) + sizeof(DBLENGTH)))
    {}

    DBLENGTH size;
    BYTE* value;
    DBLENGTH* length;
    DBSTATUS* status;
};

} // namespace Ryk
