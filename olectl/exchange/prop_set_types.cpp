// The layouts of property-set values and the conversion of their texts.
#include "prop_set_types.h"

#include <corvexwin/olectl/prop_set.h>

#include <cstring>
#include <cwchar>

namespace Ryk::PropSetTypes {

namespace {

constexpr DWORD CountSize = sizeof(DWORD);

// The stream keeps texts with a terminator; a name type written by another program may lack one.
struct TextElement {
    // Points into the value being converted and may lack a terminator, so it must be used together
    // with the length.
    const void* text;
    /// Units or bytes before the terminator.
    DWORD length;
    // Selects the unit of the length: UTF-16 units when true, bytes when false.
    bool wide;
};

TextElement ReadTextElement(const BYTE* element, bool wide) noexcept
{
    // The count limits the search for a terminator. "abc" has length 3 whether it was stored with
    // a count of 4 or, without terminator, of 3; text behind an embedded terminator is dropped.
    const DWORD count = CountOf(element);
    const BYTE* text = element + CountSize;
    if (wide)
        return {text, static_cast<DWORD>(wcsnlen(reinterpret_cast<const wchar_t*>(text), count)),
                true};
    return {text, static_cast<DWORD>(strnlen(reinterpret_cast<const char*>(text), count)), false};
}

/// The units or bytes of the converted text without its terminator, written to `target` when
/// it is given; -1 when it cannot be converted.
LONGLONG ConvertText(const TextElement& source, bool wideTarget, void* target) noexcept
{
    // An empty text is valid, but the Windows conversion functions report a length of 0 as an
    // error, so it is answered here.
    if (source.length == 0)
        return 0;
    // A text that keeps its kind is copied as it is, and the conversion limit does not apply to
    // it.
    if (source.wide == wideTarget) {
        const DWORD bytes = source.length * (wideTarget ? sizeof(wchar_t) : 1);
        if (target)
            memcpy(target, source.text, bytes);
        return source.length;
    }
    if (source.length >= ConversionLimit)
        return -1;
    // Without a target the capacity is 0, and the functions return the length needed without
    // writing. With a target the capacity is the limit, not the room left in the block; it is the
    // earlier Measure of the same text that makes the result fit.
    int converted;
    if (wideTarget)
        converted = MultiByteToWideChar(
            CP_ACP, 0, static_cast<const char*>(source.text), static_cast<int>(source.length),
            static_cast<wchar_t*>(target), target ? ConversionLimit : 0);
    else
        converted = WideCharToMultiByte(CP_ACP, 0, static_cast<const wchar_t*>(source.text),
                                        static_cast<int>(source.length), static_cast<char*>(target),
                                        target ? ConversionLimit : 0, nullptr, nullptr);
    // Zero means failure. The result must leave room for a terminator within the limit: 600
    // characters that take two bytes each need 1200 bytes and are refused.
    if (converted <= 0 || static_cast<DWORD>(converted) >= ConversionLimit)
        return -1;
    return converted;
}

/// Every element of a text value, turned from one kind of text into the other.
class TextConversion {
public:
    // Writing turns held UTF-16 into ANSI; reading turns ANSI into UTF-16, except for the two
    // types that keep their own kind of text.
    TextConversion(DWORD type, const BYTE* value, bool toAnsi) noexcept
        : m_bVector(IsVector(type)),
          m_nCount(m_bVector ? CountOf(value) : 1),
          m_bWideSource(toAnsi || ElementType(type) == VT_LPWSTR),
          m_bWideTarget(!toAnsi && ElementType(type) != VT_LPSTR),
          m_pFirst(value + (m_bVector ? CountSize : 0))
    {}

    /// The bytes of the converted value; false when a text cannot be converted or the value
    /// outgrows 32 bits.
    bool Measure(ULONGLONG& size) const noexcept
    {
        size = m_bVector ? CountSize : 0;
        const BYTE* element = m_pFirst;
        for (DWORD index = 0; index < m_nCount; ++index) {
            const LONGLONG length =
                ConvertText(ReadTextElement(element, m_bWideSource), m_bWideTarget, nullptr);
            if (length < 0)
                return false;
            // One element takes its count word, the text and a terminator: "abc" turned into
            // UTF-16 adds 4 + (3 + 1) * 2 = 12 bytes.
            size += CountSize + (ULONGLONG(length) + 1) * TargetUnit();
            // Tested after each element, so a long vector is given up as soon as the total passes
            // 32 bits.
            if (size > MAXDWORD)
                return false;
            element = NextElement(element);
        }
        return true;
    }

    /// Writes the converted value into a block of the measured size.
    void Fill(BYTE* target) const noexcept
    {
        // Fill has no checks of its own: it relies on Measure having succeeded for the same value,
        // which rules out a length of -1 and a block that is too small.
        if (m_bVector) {
            memcpy(target, &m_nCount, CountSize);
            target += CountSize;
        }
        const BYTE* element = m_pFirst;
        for (DWORD index = 0; index < m_nCount; ++index) {
            // The text is converted first, into its place behind the count word, because the count
            // is known only from the result.
            const LONGLONG length = ConvertText(ReadTextElement(element, m_bWideSource),
                                                m_bWideTarget, target + CountSize);
            const DWORD held = static_cast<DWORD>(length) + 1;
            memcpy(target, &held, CountSize);
            // ConvertText does not write a terminator, so it is added here, as one byte or two.
            memset(target + CountSize + length * TargetUnit(), 0, TargetUnit());
            target += CountSize + ULONGLONG{held} * TargetUnit();
            element = NextElement(element);
        }
    }

private:
    DWORD TargetUnit() const noexcept { return m_bWideTarget ? sizeof(wchar_t) : 1; }
    const BYTE* NextElement(const BYTE* element) const noexcept
    {
        const DWORD sourceUnit = m_bWideSource ? sizeof(wchar_t) : 1;
        // Steps by the stored count, not by the length of the text found. An ANSI element with a
        // count of 10 and a terminator after 3 bytes still occupies 14.
        return element + CountSize + ULONGLONG{CountOf(element)} * sourceUnit;
    }

    // Must stay declared ahead of m_nCount and m_pFirst: members are initialised in order of
    // declaration, and both of those read it.
    bool m_bVector;
    DWORD m_nCount;
    bool m_bWideSource;
    bool m_bWideTarget;
    // Points into the caller's value, which must stay unchanged until Fill is done.
    const BYTE* m_pFirst;
};

} // namespace

// The vector flag is ignored, so a vector reports the layout of its elements: VT_VECTOR | VT_I2
// gives a fixed size of 2. Set, ReadFromStream and WriteToStream refuse types that end up as
// Unsupported.
ElementLayout LayoutInMemory(DWORD type) noexcept
{
    switch (ElementType(type)) {
    case VT_EMPTY:
        // Zero bytes, yet a supported type: this is what lets an empty property be written and
        // read.
        return {Form::Fixed, 0};
    case VT_I2:
    case VT_BOOL:
        return {Form::Fixed, 2};
    case VT_I4:
    case VT_R4:
        return {Form::Fixed, 4};
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_FILETIME:
        return {Form::Fixed, 8};
    case VT_CLSID:
        return {Form::Fixed, sizeof(CLSID)};
    case VT_BSTR:
    case VT_LPWSTR:
    case VT_STREAM:
    case VT_STORAGE:
    case VT_STREAMED_OBJECT:
    case VT_STORED_OBJECT:
    case VT_VERSIONED_STREAM:
    case NamedStreamType:
        // These are counted in UTF-16 units in memory only; apart from VT_LPWSTR the stream holds
        // them as ANSI.
        return {Form::CountedUnits, 0};
    case VT_LPSTR:
    case VT_BLOB:
    case VT_BLOB_OBJECT:
    case VT_CF:
    case YexPropSetBlobType:
        return {Form::CountedBytes, 0};
    default:
        return {Form::Unsupported, 0};
    }
}

// VT_LPWSTR is the one type with UTF-16 units that goes to the stream unconverted.
bool IsStoredAsAnsi(DWORD type) noexcept
{
    const DWORD element = ElementType(type);
    return LayoutInMemory(element).form == Form::CountedUnits && element != VT_LPWSTR;
}

// Compares the type with its vector flag, so a vector of texts does not match and has to be passed
// in counted form. The same holds for VT_VERSIONED_STREAM and NamedStreamType.
bool TakesPlainText(DWORD type) noexcept
{
    switch (type) {
    case VT_BSTR:
    case VT_LPWSTR:
    case VT_LPSTR:
    case VT_STREAM:
    case VT_STORAGE:
    case VT_STREAMED_OBJECT:
    case VT_STORED_OBJECT:
        return true;
    default:
        return false;
    }
}

// Wider than IsStoredAsAnsi: VT_LPWSTR and VT_LPSTR belong here as well, since their elements also
// need a terminator after reading.
bool IsText(DWORD type) noexcept
{
    const DWORD element = ElementType(type);
    return LayoutInMemory(element).form == Form::CountedUnits || element == VT_LPSTR;
}

// The count is read only for the counted forms and widened to 64 bits before multiplying, so a
// large count cannot wrap.
ULONGLONG ElementSize(const ElementLayout& layout, const BYTE* element) noexcept
{
    switch (layout.form) {
    case Form::Fixed:
        return layout.fixedSize;
    case Form::CountedUnits:
        return CountSize + ULONGLONG{CountOf(element)} * sizeof(wchar_t);
    case Form::CountedBytes:
        return CountSize + ULONGLONG{CountOf(element)};
    default:
        return 0;
    }
}

// Walks the counts inside the value, which must therefore be complete. A vector of two blobs with
// 6 and 3 bytes has 4 + 10 + 7 = 21.
ULONGLONG ValueSize(DWORD type, const BYTE* value) noexcept
{
    const ElementLayout layout = LayoutInMemory(type);
    if (layout.form == Form::Unsupported)
        return 0;
    if (!IsVector(type))
        return ElementSize(layout, value);
    const DWORD count = CountOf(value);
    if (layout.form == Form::Fixed)
        return CountSize + ULONGLONG{count} * layout.fixedSize;
    ULONGLONG size = CountSize;
    // Stops once the total passes 32 bits; AllocateOnHeap then refuses the size that is returned.
    for (DWORD index = 0; index < count && size <= MAXDWORD; ++index)
        size += ElementSize(layout, value + size);
    return size;
}

// Measures first and then fills a block of exactly that size, so the source is read twice. The
// result is a separate block, and the source stays with the caller.
CHeapBlock ConvertTexts(DWORD type, const BYTE* value, bool toAnsi, ULONGLONG& size)
{
    const TextConversion conversion(type, value, toAnsi);
    if (!conversion.Measure(size))
        return nullptr;
    CHeapBlock converted = AllocateOnHeap(size);
    if (converted)
        conversion.Fill(converted.get());
    return converted;
}

} // namespace Ryk::PropSetTypes
