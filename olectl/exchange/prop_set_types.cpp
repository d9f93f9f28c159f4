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
    const void* text;
    /// Units or bytes before the terminator.
    DWORD length;
    bool wide;
};

TextElement ReadTextElement(const BYTE* element, bool wide) noexcept
{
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
    if (source.length == 0)
        return 0;
    if (source.wide == wideTarget) {
        const DWORD bytes = source.length * (wideTarget ? sizeof(wchar_t) : 1);
        if (target)
            memcpy(target, source.text, bytes);
        return source.length;
    }
    if (source.length >= ConversionLimit)
        return -1;
    int converted;
    if (wideTarget)
        converted = MultiByteToWideChar(
            CP_ACP, 0, static_cast<const char*>(source.text), static_cast<int>(source.length),
            static_cast<wchar_t*>(target), target ? ConversionLimit : 0);
    else
        converted = WideCharToMultiByte(CP_ACP, 0, static_cast<const wchar_t*>(source.text),
                                        static_cast<int>(source.length), static_cast<char*>(target),
                                        target ? ConversionLimit : 0, nullptr, nullptr);
    if (converted <= 0 || static_cast<DWORD>(converted) >= ConversionLimit)
        return -1;
    return converted;
}

} // namespace

ElementLayout LayoutInMemory(DWORD type) noexcept
{
    switch (ElementType(type)) {
    case VT_EMPTY:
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

bool IsStoredAsAnsi(DWORD type) noexcept
{
    const DWORD element = ElementType(type);
    return LayoutInMemory(element).form == Form::CountedUnits && element != VT_LPWSTR;
}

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

bool IsText(DWORD type) noexcept
{
    const DWORD element = ElementType(type);
    return LayoutInMemory(element).form == Form::CountedUnits || element == VT_LPSTR;
}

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
    for (DWORD index = 0; index < count && size <= MAXDWORD; ++index)
        size += ElementSize(layout, value + size);
    return size;
}

CHeapBlock ConvertTexts(DWORD type, const BYTE* value, bool toAnsi, ULONGLONG& size)
{
    const bool vector = IsVector(type);
    const DWORD count = vector ? CountOf(value) : 1;
    // Writing turns held UTF-16 into ANSI; reading turns ANSI into UTF-16, except for the two
    // types that keep their own kind of text.
    const DWORD elementType = ElementType(type);
    const bool wideSource = toAnsi || elementType == VT_LPWSTR;
    const bool wideTarget = !toAnsi && elementType != VT_LPSTR;
    const DWORD unit = wideTarget ? sizeof(wchar_t) : 1;
    const DWORD sourceUnit = wideSource ? sizeof(wchar_t) : 1;

    // Measure every element, then fill a block of the total.
    size = vector ? CountSize : 0;
    const BYTE* element = value + size;
    for (DWORD index = 0; index < count; ++index) {
        const LONGLONG length =
            ConvertText(ReadTextElement(element, wideSource), wideTarget, nullptr);
        if (length < 0)
            return nullptr;
        size += CountSize + (ULONGLONG(length) + 1) * unit;
        element += CountSize + ULONGLONG{CountOf(element)} * sourceUnit;
        if (size > MAXDWORD)
            return nullptr;
    }
    CHeapBlock converted = AllocateOnHeap(size);
    if (!converted)
        return nullptr;
    BYTE* target = converted.get();
    if (vector) {
        memcpy(target, &count, CountSize);
        target += CountSize;
    }
    element = value + (vector ? CountSize : 0);
    for (DWORD index = 0; index < count; ++index) {
        const LONGLONG length =
            ConvertText(ReadTextElement(element, wideSource), wideTarget, target + CountSize);
        const DWORD held = static_cast<DWORD>(length) + 1;
        memcpy(target, &held, CountSize);
        memset(target + CountSize + length * unit, 0, unit);
        target += CountSize + ULONGLONG{held} * unit;
        element += CountSize + ULONGLONG{CountOf(element)} * sourceUnit;
    }
    return converted;
}

} // namespace Ryk::PropSetTypes
