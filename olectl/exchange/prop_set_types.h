// How each value type of a property set is laid out, in memory and in the stream.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <memory>

namespace Ryk::PropSetTypes {

/// The second of the two name types behind VT_VERSIONED_STREAM, held like a stream name.
constexpr DWORD NamedStreamType = 74;

enum class Form {
    Unsupported,
    /// A fixed number of bytes.
    Fixed,
    /// A 32-bit count of UTF-16 units, then the units.
    CountedUnits,
    /// A 32-bit count of bytes, then the bytes.
    CountedBytes,
};

struct ElementLayout {
    Form form;
    /// The bytes of a fixed element.
    DWORD fixedSize;
};

constexpr DWORD ElementType(DWORD type) noexcept
{
    return type & ~static_cast<DWORD>(VT_VECTOR);
}

constexpr bool IsVector(DWORD type) noexcept
{
    return (type & VT_VECTOR) != 0;
}

/// The layout of one element in memory.
ElementLayout LayoutInMemory(DWORD type) noexcept;

/// Texts held as UTF-16 in memory but as ANSI in the stream.
bool IsStoredAsAnsi(DWORD type) noexcept;

/// Texts that Set takes as a zero-terminated UTF-16 (or, for type 30, ANSI) text.
bool TakesPlainText(DWORD type) noexcept;

/// Every text type, whose elements a reader makes sure are terminated.
bool IsText(DWORD type) noexcept;

/// The longest text, with its terminator, that the conversions between UTF-16 and ANSI take.
constexpr DWORD ConversionLimit = 1024;

/// The bytes of one element in its form; 0 for an unsupported layout.
ULONGLONG ElementSize(const ElementLayout& layout, const BYTE* element) noexcept;

/// The bytes of the whole in-memory value, vector count included; 0 for an unsupported type.
ULONGLONG ValueSize(DWORD type, const BYTE* value) noexcept;

/// The bytes behind the count of a counted element.
inline DWORD CountOf(const BYTE* element) noexcept
{
    DWORD count;
    memcpy(&count, element, sizeof count);
    return count;
}

struct FreeOnHeap {
    void operator()(void* block) const noexcept { std::free(block); }
};

/// A block on the C runtime's heap.
using CHeapBlock = std::unique_ptr<BYTE, FreeOnHeap>;

inline CHeapBlock AllocateOnHeap(ULONGLONG size) noexcept
{
    if (size > MAXDWORD)
        return nullptr;
    return CHeapBlock(static_cast<BYTE*>(std::malloc(size ? static_cast<size_t>(size) : 1)));
}

/// A copy of a text value with each element terminated. Writing (`toAnsi`) turns held UTF-16
/// into counted ANSI bytes; reading turns stored ANSI into counted UTF-16, and keeps the text of
/// types 30 and 31 as it is. `size` receives the copy's bytes. Null
/// when a text is longer than the conversion takes or there is no memory.
CHeapBlock ConvertTexts(DWORD type, const BYTE* value, bool toAnsi, ULONGLONG& size);

} // namespace Ryk::PropSetTypes
