// Reading dialog templates and rewriting their fonts in a private copy.
#include <corvexwin/core/string.h>
#include <corvexwin/framework/dialog.h>
#include <corvexwin/framework/dialog_template.h>

#include "framework/dialogs/template_fields.h"

#include <cstring>
#include <cwchar>
#include <limits>

namespace Ryk {
namespace {

// The layout of the two template formats.
constexpr WORD ExtendedSignature = 0xFFFF;
constexpr UINT SignatureOffset = 2;
constexpr UINT PlainStyleOffset = 0;
constexpr UINT ExtendedStyleOffset = 12;
constexpr UINT PlainItemCountOffset = 8;
constexpr UINT ExtendedItemCountOffset = 16;
constexpr UINT PlainWidthOffset = 14;
constexpr UINT ExtendedWidthOffset = 22;
constexpr UINT PlainHeaderSize = 18;
constexpr UINT ExtendedHeaderSize = 26;
constexpr UINT PlainItemHeaderSize = 18;
constexpr UINT ExtendedItemHeaderSize = 24;
constexpr int PlainFontHeaderSize = 2;
constexpr int ExtendedFontHeaderSize = 6;
/// An ordinal in place of a string: the marker word, then the number.
constexpr WORD OrdinalMarker = 0xFFFF;
constexpr UINT OrdinalSize = 4;
constexpr UINT ItemAlignment = 4;

/// Room behind the copy, so that a slightly longer font block fits without moving the block.
constexpr UINT SpareBytes = 64;

constexpr const wchar_t* SampleLetters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int SampleLength = 52;
constexpr int PointsPerInch = 72;
constexpr int RegularWeight = 400;
constexpr WORD FallbackPointSize = 10;
constexpr int WidthUnitsPerCharacter = 4;
constexpr int HeightUnitsPerCharacter = 8;

const BYTE* Bytes(const DLGTEMPLATE* dialogTemplate)
{
    return reinterpret_cast<const BYTE*>(dialogTemplate);
}

using TemplateFields::ReadDword;
using TemplateFields::ReadWord;
using TemplateFields::WriteDword;

UINT StyleOffset(const DLGTEMPLATE* dialogTemplate)
{
    return CDialogTemplateBuffer::IsExtendedTemplate(dialogTemplate) ? ExtendedStyleOffset
                                                                     : PlainStyleOffset;
}

/// Past a NUL-terminated string of UTF-16 words.
const BYTE* SkipString(const BYTE* at)
{
    while (ReadWord(at) != 0)
        at += sizeof(WORD);
    return at + sizeof(WORD);
}

/// Past a menu, class or title: an ordinal or a string.
const BYTE* SkipNameOrOrdinal(const BYTE* at)
{
    return ReadWord(at) == OrdinalMarker ? at + OrdinalSize : SkipString(at);
}

UINT_PTR AlignUp(UINT_PTR position)
{
    return (position + ItemAlignment - 1) & ~static_cast<UINT_PTR>(ItemAlignment - 1);
}

UINT FaceBytes(const wchar_t* face)
{
    return static_cast<UINT>((std::wcslen(face) + 1) * sizeof(wchar_t));
}

/// Average character width and height of the font, or the system's dialog base units.
SIZE MeasureFont(const wchar_t* face, WORD pointSize)
{
    const LONG baseUnits = GetDialogBaseUnits();
    SIZE unit{LOWORD(baseUnits), HIWORD(baseUnits)};
    HDC screen = GetDC(nullptr);
    LOGFONTW request{};
    request.lfHeight = -MulDiv(pointSize, GetDeviceCaps(screen, LOGPIXELSY), PointsPerInch);
    request.lfWeight = RegularWeight;
    request.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(request.lfFaceName, face, LF_FACESIZE);
    if (HFONT font = CreateFontIndirectW(&request)) {
        HGDIOBJ previous = SelectObject(screen, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        SIZE extent{};
        GetTextExtentPoint32W(screen, SampleLetters, SampleLength, &extent);
        unit.cx = (extent.cx + SampleLength / 2) / SampleLength;
        unit.cy = metrics.tmHeight + metrics.tmExternalLeading;
        SelectObject(screen, previous);
        DeleteObject(font);
    }
    ReleaseDC(nullptr, screen);
    return unit;
}

/// Reads a copy of known size; each step answers false when the copy ends first, so that a
/// damaged template is refused and never read past.
class CBoundedTemplate {
public:
    /// A copy that could not be locked is empty.
    CBoundedTemplate(const BYTE* start, UINT size) : m_start(start), m_size(start ? size : 0) {}

    bool IsComplete() const
    {
        if (m_size < PlainHeaderSize)
            return false;
        return !IsExtended() || m_size >= ExtendedHeaderSize;
    }
    bool IsExtended() const { return ReadWord(m_start + SignatureOffset) == ExtendedSignature; }
    DWORD Style() const
    {
        return ReadDword(m_start + (IsExtended() ? ExtendedStyleOffset : PlainStyleOffset));
    }
    WORD ItemCount() const
    {
        return ReadWord(m_start + (IsExtended() ? ExtendedItemCountOffset : PlainItemCountOffset));
    }

    /// The offset of the point-size word, which is the end of a template without font and
    /// items.
    bool FindFontField(UINT* field) const
    {
        UINT at = IsExtended() ? ExtendedHeaderSize : PlainHeaderSize;
        if (!SkipNameOrOrdinal(&at) || !SkipNameOrOrdinal(&at) || !SkipString(&at))
            return false;
        *field = at;
        return true;
    }

    /// The offset behind the terminating 0 of the string that starts there.
    bool SkipString(UINT* at) const
    {
        for (;;) {
            if (*at + sizeof(WORD) > m_size)
                return false;
            const WORD character = ReadWord(m_start + *at);
            *at += sizeof(WORD);
            if (character == 0)
                return true;
        }
    }

private:
    bool SkipNameOrOrdinal(UINT* at) const
    {
        if (*at + sizeof(WORD) > m_size)
            return false;
        if (ReadWord(m_start + *at) != OrdinalMarker)
            return SkipString(at);
        *at += OrdinalSize;
        return *at <= m_size;
    }

    const BYTE* m_start;
    UINT m_size;
};

} // namespace

BOOL CDialogTemplateBuffer::IsExtendedTemplate(const DLGTEMPLATE* dialogTemplate)
{
    return ReadWord(Bytes(dialogTemplate) + SignatureOffset) == ExtendedSignature;
}

BOOL CDialogTemplateBuffer::HasFont(const DLGTEMPLATE* dialogTemplate)
{
    return (ReadDword(Bytes(dialogTemplate) + StyleOffset(dialogTemplate)) & DS_SETFONT) != 0;
}

int CDialogTemplateBuffer::GetFontHeaderSize(BOOL extended)
{
    return extended ? ExtendedFontHeaderSize : PlainFontHeaderSize;
}

BYTE* CDialogTemplateBuffer::GetFontSizeField(const DLGTEMPLATE* dialogTemplate)
{
    const BYTE* at = Bytes(dialogTemplate);
    at += IsExtendedTemplate(dialogTemplate) ? ExtendedHeaderSize : PlainHeaderSize;
    at = SkipNameOrOrdinal(at);
    at = SkipNameOrOrdinal(at);
    at = SkipString(at);
    return const_cast<BYTE*>(at);
}

UINT CDialogTemplateBuffer::GetTemplateSize(const DLGTEMPLATE* dialogTemplate)
{
    const BOOL extended = IsExtendedTemplate(dialogTemplate);
    const BYTE* start = Bytes(dialogTemplate);
    const BYTE* at = GetFontSizeField(dialogTemplate);
    if (HasFont(dialogTemplate))
        at = SkipString(at + GetFontHeaderSize(extended));

    const WORD items =
        ReadWord(start + (extended ? ExtendedItemCountOffset : PlainItemCountOffset));
    for (WORD item = 0; item < items; ++item) {
        at = reinterpret_cast<const BYTE*>(AlignUp(reinterpret_cast<UINT_PTR>(at)));
        at += extended ? ExtendedItemHeaderSize : PlainItemHeaderSize;
        at = SkipNameOrOrdinal(at);
        at = SkipNameOrOrdinal(at);
        const WORD creationBytes = ReadWord(at);
        at += sizeof(WORD) + creationBytes;
    }
    return static_cast<UINT>(at - start);
}

BOOL CDialogTemplateBuffer::GetFont(const DLGTEMPLATE* dialogTemplate, CString& face,
                                    WORD& pointSize)
{
    if (!HasFont(dialogTemplate))
        return FALSE;
    const BYTE* field = GetFontSizeField(dialogTemplate);
    pointSize = ReadWord(field);
    const BYTE* name = field + GetFontHeaderSize(IsExtendedTemplate(dialogTemplate));
    // The face may lie unaligned in a template that the caller built.
    CString text;
    for (WORD character = ReadWord(name); character != 0; character = ReadWord(name)) {
        text += static_cast<wchar_t>(character);
        name += sizeof(WORD);
    }
    face = text;
    return TRUE;
}

void CDialogTemplateBuffer::ConvertDialogUnits(const wchar_t* face, WORD pointSize, int width,
                                               int height, SIZE* pixels)
{
    const SIZE unit = MeasureFont(face, pointSize);
    pixels->cx = MulDiv(width, unit.cx, WidthUnitsPerCharacter);
    pixels->cy = MulDiv(height, unit.cy, HeightUnitsPerCharacter);
}

CDialogTemplateBuffer::CDialogTemplateBuffer(const DLGTEMPLATE* dialogTemplate)
{
    if (dialogTemplate)
        SetTemplate(dialogTemplate, GetTemplateSize(dialogTemplate));
}

CDialogTemplateBuffer::CDialogTemplateBuffer(HGLOBAL templateHandle)
{
    if (!templateHandle)
        return;
    const auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(GlobalLock(templateHandle));
    if (dialogTemplate)
        SetTemplate(dialogTemplate, GetTemplateSize(dialogTemplate));
    GlobalUnlock(templateHandle);
}

CDialogTemplateBuffer::~CDialogTemplateBuffer()
{
    Free();
}

void CDialogTemplateBuffer::Free() noexcept
{
    if (m_hTemplate)
        GlobalFree(m_hTemplate);
    m_hTemplate = nullptr;
    m_dwCapacity = 0;
}

BOOL CDialogTemplateBuffer::Replace(const void* source, UINT size, UINT capacity)
{
    // GMEM_FIXED, so that the handle is the block's address: the system takes it as a template.
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, capacity);
    if (!block)
        return FALSE;
    std::memcpy(block, source, size);
    Free();
    m_hTemplate = block;
    m_dwCapacity = capacity;
    return TRUE;
}

BYTE* CDialogTemplateBuffer::Lock() const noexcept
{
    return static_cast<BYTE*>(GlobalLock(m_hTemplate));
}

const DLGTEMPLATE* CDialogTemplateBuffer::GetTemplate() const noexcept
{
    return static_cast<const DLGTEMPLATE*>(static_cast<void*>(m_hTemplate));
}

BOOL CDialogTemplateBuffer::SetTemplate(const DLGTEMPLATE* dialogTemplate, UINT size)
{
    Free();
    m_dwTemplateSize = size;
    m_bSystemFont = FALSE;
    if (size > std::numeric_limits<UINT>::max() - SpareBytes)
        return FALSE;
    if (!Replace(dialogTemplate, size, size + SpareBytes))
        return FALSE;
    m_bSystemFont = !HasFont();
    return TRUE;
}

BOOL CDialogTemplateBuffer::Load(const wchar_t* templateName)
{
    HINSTANCE resources = nullptr;
    const DLGTEMPLATE* dialogTemplate = YexLoadDialogTemplate(templateName, &resources);
    if (!dialogTemplate)
        return FALSE;
    HRSRC resource = FindResourceW(resources, templateName, RT_DIALOG);
    return SetTemplate(dialogTemplate, SizeofResource(resources, resource));
}

HGLOBAL CDialogTemplateBuffer::Detach()
{
    HGLOBAL block = m_hTemplate;
    m_hTemplate = nullptr;
    m_dwCapacity = 0;
    return block;
}

BOOL CDialogTemplateBuffer::HasFont() const
{
    const CBoundedTemplate copy(Lock(), m_hTemplate ? m_dwTemplateSize : 0);
    const bool hasFont = copy.IsComplete() && (copy.Style() & DS_SETFONT);
    GlobalUnlock(m_hTemplate);
    return hasFont;
}

BOOL CDialogTemplateBuffer::GetFont(CString& face, WORD& pointSize) const
{
    if (!HasFont())
        return FALSE;
    const BYTE* start = Lock();
    const CBoundedTemplate copy(start, m_dwTemplateSize);
    UINT field = 0;
    UINT faceEnd = 0;
    bool found = copy.FindFontField(&field);
    if (found) {
        faceEnd = field + GetFontHeaderSize(copy.IsExtended());
        found = copy.SkipString(&faceEnd);
    }
    if (found) {
        pointSize = ReadWord(start + field);
        const UINT faceStart = field + GetFontHeaderSize(copy.IsExtended());
        face = CString(reinterpret_cast<const wchar_t*>(start + faceStart),
                       static_cast<int>((faceEnd - faceStart) / sizeof(wchar_t)) - 1);
    }
    GlobalUnlock(m_hTemplate);
    return found;
}

BOOL CDialogTemplateBuffer::SetFont(const wchar_t* face, WORD pointSize)
{
    if (m_dwTemplateSize == 0 || !m_hTemplate)
        return FALSE;
    BYTE* start = Lock();
    const CBoundedTemplate current(start, m_dwTemplateSize);
    UINT field = 0;
    if (!current.IsComplete() || !current.FindFontField(&field)) {
        GlobalUnlock(m_hTemplate);
        return FALSE;
    }
    const BOOL extended = current.IsExtended();
    const BOOL hadFont = (current.Style() & DS_SETFONT) != 0;
    const WORD items = current.ItemCount();
    const UINT attributes = static_cast<UINT>(GetFontHeaderSize(extended));
    UINT oldEnd = field + attributes;
    const bool readable = !hadFont || current.SkipString(&oldEnd);
    GlobalUnlock(m_hTemplate);
    const UINT newLength = attributes + FaceBytes(face);
    const UINT oldLength = hadFont ? oldEnd - field : 0;
    const auto oldItems = static_cast<UINT>(AlignUp(field + oldLength));
    const auto newItems = static_cast<UINT>(AlignUp(field + newLength));
    if (!readable || (items > 0 && oldItems > m_dwTemplateSize))
        return FALSE;
    UINT newSize = m_dwTemplateSize + newItems - oldItems;
    if (items == 0 && newSize < field + newLength)
        newSize = field + newLength;

    // A longer font block may not fit behind the copy: then the copy moves to a larger block.
    if (newSize > m_dwCapacity && !Replace(GetTemplate(), m_dwTemplateSize, newSize + SpareBytes))
        return FALSE;

    start = Lock();
    if (!start)
        return FALSE;
    if (newItems != oldItems && items > 0)
        std::memmove(start + newItems, start + oldItems, m_dwTemplateSize - oldItems);
    const UINT styleOffset = extended ? ExtendedStyleOffset : PlainStyleOffset;
    WriteDword(start + styleOffset, ReadDword(start + styleOffset) | DS_SETFONT);
    // Regular weight, not italic, the default character set.
    if (extended && !hadFont)
        std::memset(start + field + sizeof(WORD), 0, attributes - sizeof(WORD));
    std::memcpy(start + field, &pointSize, sizeof(pointSize));
    std::memcpy(start + field + attributes, face, FaceBytes(face));
    m_dwTemplateSize = newSize;
    GlobalUnlock(m_hTemplate);
    m_bSystemFont = FALSE;
    return TRUE;
}

BOOL CDialogTemplateBuffer::SetSystemFont(int pointSize)
{
    const WORD requested = static_cast<WORD>(pointSize);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    if (!font)
        font = GetStockObject(SYSTEM_FONT);
    LOGFONTW logFont{};
    if (!font || !GetObjectW(font, sizeof(logFont), &logFont))
        return SetFont(L"System", requested ? requested : FallbackPointSize);

    HDC screen = GetDC(nullptr);
    const int ownSize = MulDiv(logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight,
                               PointsPerInch, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return SetFont(logFont.lfFaceName, requested ? requested : static_cast<WORD>(ownSize));
}

void CDialogTemplateBuffer::GetSizeInDialogUnits(SIZE* size) const
{
    *size = SIZE{};
    const BYTE* start = Lock();
    const CBoundedTemplate copy(start, m_hTemplate ? m_dwTemplateSize : 0);
    if (copy.IsComplete()) {
        const UINT offset = copy.IsExtended() ? ExtendedWidthOffset : PlainWidthOffset;
        size->cx = static_cast<short>(ReadWord(start + offset));
        size->cy = static_cast<short>(ReadWord(start + offset + sizeof(WORD)));
    }
    GlobalUnlock(m_hTemplate);
}

void CDialogTemplateBuffer::GetSizeInPixels(SIZE* size) const
{
    SIZE units{};
    GetSizeInDialogUnits(&units);
    if (m_bSystemFont) {
        const LONG baseUnits = GetDialogBaseUnits();
        size->cx = units.cx * LOWORD(baseUnits) / WidthUnitsPerCharacter;
        size->cy = units.cy * HIWORD(baseUnits) / HeightUnitsPerCharacter;
        return;
    }
    CString face;
    WORD pointSize = 0;
    GetFont(face, pointSize);
    ConvertDialogUnits(face, pointSize, units.cx, units.cy, size);
}

} // namespace Ryk
