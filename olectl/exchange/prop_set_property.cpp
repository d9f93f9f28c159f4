// One typed value of a property set: its copy in memory and its layout in the stream.
#include <corvexwin/olectl/prop_set.h>

#include "prop_set_types.h"
#include "stream_steps.h"

#include <cstring>
#include <cwchar>

namespace Ryk {

using namespace PropSetTypes;
using namespace PropSetStream;

namespace {

// A count word is the DWORD in front of a text, a blob or the elements of a vector. It is part of
// the sizes computed here.
constexpr DWORD CountSize = sizeof(DWORD);
constexpr DWORD Alignment = 4;

/// The counted form of a plain text: the count with the terminator, then the text.
CHeapBlock CountedCopyOfText(DWORD type, const void* text, ULONGLONG& size)
{
    const bool ansi = type == VT_LPSTR;
    const size_t length =
        ansi ? strlen(static_cast<const char*>(text)) : wcslen(static_cast<const wchar_t*>(text));
    const DWORD unit = ansi ? 1 : sizeof(wchar_t);
    // The bound keeps the count word plus count * unit within 32 bits. For UTF-16 the longest
    // accepted length is 2147483642, which needs 4294967290 bytes, so the DWORD product in the
    // memcpy below cannot wrap.
    if (length >= MAXDWORD / unit - CountSize)
        return nullptr;
    // The terminator is counted: L"abc" gives a count of 4 and a block of 4 + 4 * 2 = 12 bytes.
    const DWORD count = static_cast<DWORD>(length) + 1;
    size = CountSize + ULONGLONG{count} * unit;
    CHeapBlock block = AllocateOnHeap(size);
    if (block) {
        memcpy(block.get(), &count, CountSize);
        memcpy(block.get() + CountSize, text, count * unit);
    }
    return block;
}

/// The size of the data behind the type word, measured by reading ahead and stepping back. The
/// stream stays where it was. False for a short read, or a size beyond 32 bits or the stream.
bool MeasureStoredData(IStream* stream, DWORD type, DWORD elements, ULONGLONG& size)
{
    ULARGE_INTEGER start;
    ULARGE_INTEGER end;
    if (!Tell(stream, start) || !SeekTo(stream, 0, STREAM_SEEK_END, &end) ||
        !SeekTo(stream, static_cast<LONGLONG>(start.QuadPart), STREAM_SEEK_SET))
        return false;
    // A position at or behind the end leaves nothing available; without the comparison the
    // unsigned difference would wrap to a huge number.
    const ULONGLONG available = end.QuadPart > start.QuadPart ? end.QuadPart - start.QuadPart : 0;
    const ElementLayout layout = LayoutInMemory(type);
    if (layout.form == Form::Fixed) {
        size = ULONGLONG{elements} * layout.fixedSize;
        return size <= available;
    }
    // In the stream only VT_LPWSTR counts two-byte units. The types that memory holds as UTF-16
    // are stored as ANSI, so their counts are bytes here.
    const DWORD unit = ElementType(type) == VT_LPWSTR ? sizeof(wchar_t) : 1;
    size = 0;
    bool measured = true;
    for (DWORD index = 0; index < elements && measured; ++index) {
        DWORD count = 0;
        measured = ReadValue(stream, count);
        size += CountSize + ULONGLONG{count} * unit;
        // The size is compared before the skip, so an oversized count ends the loop instead of
        // moving the position past the end. Each element uses at least its count word, which also
        // bounds the loop when the element count is far too large.
        measured = measured && size <= available &&
                   SeekTo(stream, LONGLONG{count} * unit, STREAM_SEEK_CUR);
    }
    // The seek comes first in the condition, so the position is restored even when measuring
    // failed.
    return SeekTo(stream, static_cast<LONGLONG>(start.QuadPart), STREAM_SEEK_SET) && measured;
}

// Fills up to the next multiple of four: 10 bytes of data get two zero bytes, while 12 or 0 bytes
// get none.
bool WritePadding(IStream* stream, ULONGLONG dataSize)
{
    const BYTE zero = 0;
    for (ULONGLONG written = dataSize; written % Alignment != 0; ++written) {
        if (!WriteExact(stream, &zero, 1))
            return false;
    }
    return true;
}

} // namespace

// The result of Set is dropped: after an unsupported type or a failed allocation the property
// keeps its id and type but holds no value.
CPropSetProperty::CPropSetProperty(DWORD id, const void* value, DWORD type)
    : m_dwPropID(id), m_dwType(type)
{
    Set(value);
}

CPropSetProperty::~CPropSetProperty()
{
    FreeValue();
}

// The blocks come from malloc in AllocateOnHeap, hence free and not delete. Clearing the pointer
// allows repeated calls, as when the destructor follows a Set that failed.
void CPropSetProperty::FreeValue() noexcept
{
    std::free(m_pValue);
    m_pValue = nullptr;
}

// Copies the value in the layout that m_dwType selects. The old value is freed first, so the
// argument must not point into this property's own block, as a result of Get does, and a failure
// leaves no value behind.
BOOL CPropSetProperty::Set(const void* value)
{
    FreeValue();
    if (!value || m_dwType == VT_EMPTY)
        return TRUE;
    if (LayoutInMemory(m_dwType).form == Form::Unsupported)
        return FALSE;
    ULONGLONG size = 0;
    CHeapBlock copy;
    if (TakesPlainText(m_dwType)) {
        copy = CountedCopyOfText(m_dwType, value, size);
    } else {
        // The size is read out of the value itself, so the caller must pass the complete in-memory
        // form. A VT_BLOB with a count of 6 copies 10 bytes; a vector of three VT_I2 copies 4 + 3
        // * 2 = 10.
        size = ValueSize(m_dwType, static_cast<const BYTE*>(value));
        copy = AllocateOnHeap(size);
        if (copy)
            memcpy(copy.get(), value, static_cast<size_t>(size));
    }
    if (!copy)
        return FALSE;
    m_pValue = copy.release();
    return TRUE;
}

BOOL CPropSetProperty::Set(const void* value, DWORD type)
{
    // The type must change before the value is set, because the other overload picks the layout by
    // it.
    m_dwType = type;
    return Set(value);
}

BOOL CPropSetProperty::Set(DWORD id, const void* value, DWORD type)
{
    m_dwPropID = id;
    return Set(value, type);
}

// The answer points into the property's own block and lasts until the next Set, read or
// destruction. Vectors and properties without a value give null and a size of 0.
const void* CPropSetProperty::Get(DWORD* size) const noexcept
{
    if (size)
        *size = 0;
    if (!m_pValue || IsVector(m_dwType))
        return nullptr;
    const auto* value = static_cast<const BYTE*>(m_pValue);
    const ElementLayout layout = LayoutInMemory(m_dwType);
    DWORD bytes = 0;
    const void* answer = nullptr;
    switch (layout.form) {
    case Form::Fixed:
        bytes = layout.fixedSize;
        answer = value;
        break;
    // The count includes the terminator, so L"abc" reports 8 bytes.
    case Form::CountedUnits:
        bytes = CountOf(value) * sizeof(wchar_t);
        answer = value + CountSize;
        break;
    case Form::CountedBytes:
        // The size leaves out the count word even where the pointer starts at it: a blob of 6
        // bytes reports 6, with its data 4 bytes behind the pointer.
        bytes = CountOf(value);
        // Texts and clipboard data are handed out as their bytes, blobs with their count.
        answer = m_dwType == VT_LPSTR || m_dwType == VT_CF ? value + CountSize : value;
        break;
    default:
        return nullptr;
    }
    if (size)
        *size = bytes;
    return answer;
}

// Writes the type word, the data and the padding. VT_EMPTY is just its type word; a property of
// another type without a value is refused before anything is written.
BOOL CPropSetProperty::WriteToStream(IStream* stream) const
{
    if (LayoutInMemory(m_dwType).form == Form::Unsupported)
        return FALSE;
    if (!m_pValue && m_dwType != VT_EMPTY)
        return FALSE;
    const auto* data = static_cast<const BYTE*>(m_pValue);
    ULONGLONG size = data ? ValueSize(m_dwType, data) : 0;
    CHeapBlock converted;
    // The size must follow the conversion, since it decides both the write and the padding. A
    // VT_BSTR holding L"abc" shrinks from 12 bytes to 8.
    if (data && IsStoredAsAnsi(m_dwType)) {
        converted = ConvertTexts(m_dwType, data, true, size);
        if (!converted)
            return FALSE;
        data = converted.get();
    }
    return WriteValue(stream, m_dwType) &&
           (size == 0 || WriteExact(stream, data, static_cast<ULONG>(size))) &&
           WritePadding(stream, size);
}

// Replaces type and value by what the stream holds, in the form that Set would have built. Padding
// behind the data is not consumed, so a caller has to seek to the next value itself.
BOOL CPropSetProperty::ReadFromStream(IStream* stream)
{
    FreeValue();
    if (!ReadValue(stream, m_dwType))
        return FALSE;
    if (LayoutInMemory(m_dwType).form == Form::Unsupported)
        return FALSE;
    DWORD elements = 1;
    if (IsVector(m_dwType) && !ReadValue(stream, elements))
        return FALSE;
    ULONGLONG dataSize = 0;
    if (!MeasureStoredData(stream, m_dwType, elements, dataSize))
        return FALSE;
    // A vector keeps its element count in front of the elements.
    const DWORD prefix = IsVector(m_dwType) ? CountSize : 0;
    // AllocateOnHeap refuses more than 32 bits can count, so the cast to ULONG in the read below
    // loses nothing.
    CHeapBlock block = AllocateOnHeap(dataSize + prefix);
    if (!block)
        return FALSE;
    memcpy(block.get(), &elements, prefix);
    if (dataSize && !ReadExact(stream, block.get() + prefix, static_cast<ULONG>(dataSize)))
        return FALSE;
    // VT_LPSTR and VT_LPWSTR keep their kind of text but pass through here too, to gain a missing
    // terminator: a stored count of 3 for "abc" becomes 4.
    if (IsText(m_dwType)) {
        ULONGLONG size = 0;
        block = ConvertTexts(m_dwType, block.get(), false, size);
        if (!block)
            return FALSE;
    }
    // An empty value was given a one-byte block; it is dropped so that m_pValue stays null, as it
    // does after Set.
    if (m_dwType == VT_EMPTY)
        return TRUE;
    m_pValue = block.release();
    return TRUE;
}

} // namespace Ryk
