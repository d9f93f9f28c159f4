// The layout of dialog templates, plain and extended.
#include "olectl/manager/template_reader.h"

#include <cstring>

namespace Ryk {
namespace {

constexpr WORD ExtendedSignature = 0xFFFF;
constexpr WORD OrdinalMarker = 0xFFFF;
constexpr UINT OrdinalSize = 4;
constexpr UINT Alignment = 4;

// Plain header: style, extended style, item count, position and size.
constexpr UINT PlainCountOffset = 8;
constexpr UINT PlainHeaderFixed = 18;
// Extended header: version, signature, help id, extended style, style, item count, position and
// size.
constexpr UINT ExtendedSignatureOffset = 2;
constexpr UINT ExtendedStyleOffset = 12;
constexpr UINT ExtendedCountOffset = 16;
constexpr UINT ExtendedHeaderFixed = 26;
// The font block before the face name: the point size, and in an extended template the weight,
// the italic flag and the character set.
constexpr UINT PlainFontFixed = 2;
constexpr UINT ExtendedFontFixed = 6;

// Plain item: style, extended style, position and size, id, then the class.
constexpr UINT PlainItemClassOffset = 18;
// Extended item: help id, extended style, style, position and size, a 32-bit id, then the class.
constexpr UINT ExtendedItemClassOffset = 24;

template <class Value>
Value Read(const BYTE* at) noexcept
{
    Value value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

/// Reads the fixed fields of an item one after the other.
class CFieldCursor {
public:
    explicit CFieldCursor(const BYTE* at) noexcept : m_pAt(at) {}

    template <class Value>
    Value Take() noexcept
    {
        const Value value = Read<Value>(m_pAt);
        m_pAt += sizeof(Value);
        return value;
    }

private:
    const BYTE* m_pAt;
};

const BYTE* SkipString(const BYTE* at) noexcept
{
    while (Read<WORD>(at) != 0)
        at += sizeof(WORD);
    return at + sizeof(WORD);
}

const BYTE* SkipNameOrOrdinal(const BYTE* at) noexcept
{
    return Read<WORD>(at) == OrdinalMarker ? at + OrdinalSize : SkipString(at);
}

UINT AlignUp(UINT offset) noexcept
{
    return (offset + Alignment - 1) & ~(Alignment - 1);
}

} // namespace

CDialogTemplateReader::CDialogTemplateReader(const DLGTEMPLATE* dialogTemplate) noexcept
    : m_pStart(reinterpret_cast<const BYTE*>(dialogTemplate)),
      m_bExtended(Read<WORD>(m_pStart + ExtendedSignatureOffset) == ExtendedSignature)
{
    m_nItems = Read<WORD>(m_pStart + GetCountOffset());
    const DWORD style = Read<DWORD>(m_pStart + (m_bExtended ? ExtendedStyleOffset : 0));
    const BYTE* at = m_pStart + (m_bExtended ? ExtendedHeaderFixed : PlainHeaderFixed);
    at = SkipNameOrOrdinal(at);
    at = SkipNameOrOrdinal(at);
    at = SkipString(at);
    if (style & DS_SETFONT)
        at = SkipString(at + (m_bExtended ? ExtendedFontFixed : PlainFontFixed));
    m_nHeaderSize = AlignUp(static_cast<UINT>(at - m_pStart));
}

UINT CDialogTemplateReader::GetCountOffset() const noexcept
{
    return m_bExtended ? ExtendedCountOffset : PlainCountOffset;
}

const BYTE* CDialogTemplateReader::ClassField(const BYTE* item) const noexcept
{
    return item + (m_bExtended ? ExtendedItemClassOffset : PlainItemClassOffset);
}

UINT CDialogTemplateReader::ItemSize(const BYTE* item) const noexcept
{
    const BYTE* at = SkipNameOrOrdinal(ClassField(item));
    at = SkipNameOrOrdinal(at);
    const WORD dataBytes = Read<WORD>(at);
    at += sizeof(WORD) + dataBytes;
    return AlignUp(static_cast<UINT>(at - item));
}

bool CDialogTemplateReader::IsControlItem(const BYTE* item) const noexcept
{
    return Read<wchar_t>(ClassField(item)) == L'{';
}

CDialogItemFields CDialogTemplateReader::ReadItem(const BYTE* item) const noexcept
{
    CFieldCursor fields(item);
    CDialogItemFields read;
    if (m_bExtended) {
        read.helpId = fields.Take<DWORD>();
        read.extendedStyle = fields.Take<DWORD>();
        read.style = fields.Take<DWORD>();
    } else {
        read.style = fields.Take<DWORD>();
        read.extendedStyle = fields.Take<DWORD>();
    }
    read.x = fields.Take<short>();
    read.y = fields.Take<short>();
    read.cx = fields.Take<short>();
    read.cy = fields.Take<short>();
    read.id = m_bExtended ? LOWORD(fields.Take<DWORD>()) : fields.Take<WORD>();
    const BYTE* className = ClassField(item);
    if (Read<WORD>(className) != OrdinalMarker)
        read.className = reinterpret_cast<const wchar_t*>(className);
    return read;
}

} // namespace Ryk
