/*
 * Stores and loads strings in two forms: with a length in front, through the stream operators, or
 * as bare text that is read back up to a line end. The length field grows with the length, and a
 * marker in its place announces UTF-16 text; without the marker the bytes are taken as ANSI.
 * ReadLinePiece does the work for both ReadString methods, and tells an empty line from the end of
 * the archive.
 */
#include "core/archive/reading_steps.h"

#include <corvexwin/core/archive.h>

#include <corvexwin/core/bridge.h>
#include <corvexwin/core/errors.h>

#include "core/strings/growing_text.h"

#include <corvex/exceptions.h>

#include <string>

namespace Ryk {
namespace {

constexpr BYTE LongLength = 0xFF;
constexpr WORD UnicodeMarker = 0xFFFE;
constexpr WORD VeryLongLength = 0xFFFF;
// 0xFFFE and 0xFFFF are taken as marker and escape, so a length from 0xFFFE on needs the DWORD.
constexpr DWORD LargestWordLength = 0xFFFD;
// A string that long would not fit the data block of a string.
constexpr DWORD LargestLength = 0x3FFFFFF0;
constexpr wchar_t LineFeed = L'\n';
constexpr wchar_t CarriageReturn = L'\r';
constexpr int LinePiece = 128;

// One length field: a BYTE, or after 0xFF a WORD, or after 0xFFFF a DWORD. The marker comes
// back as it is.
DWORD ReadLengthField(CArchive& archive)
{
    BYTE small = 0;
    archive >> small;
    if (small != LongLength)
        return small;
    WORD medium = 0;
    archive >> medium;
    if (medium != VeryLongLength)
        return medium;
    DWORD large = 0;
    archive >> large;
    return large;
}

void CheckLength(DWORD length)
{
    if (length > LargestLength)
        Cvx::ThrowMemoryException();
}

} // namespace

// "abc" becomes 0xFF, 0xFFFE, 0x03 and 6 bytes of text. A length of 300 is written as 0xFF and the
// WORD 300, and 255 takes the WORD form too because the byte 0xFF is the escape.
CArchive& CArchive::operator<<(const CString& text)
{
    *this << LongLength;
    *this << UnicodeMarker;

    const DWORD length = static_cast<DWORD>(text.GetLength());
    if (length < LongLength) {
        *this << static_cast<BYTE>(length);
    } else if (length <= LargestWordLength) {
        *this << LongLength;
        *this << static_cast<WORD>(length);
    } else {
        *this << LongLength;
        *this << VeryLongLength;
        *this << length;
    }
    Write(static_cast<const wchar_t*>(text), length * sizeof(wchar_t));
    return *this;
}

CArchive& CArchive::operator>>(CString& text)
{
    DWORD length = ReadLengthField(*this);
    const bool unicode = length == UnicodeMarker;
    if (unicode) {
        length = ReadLengthField(*this);
        // A marker may stand only once; a second one is no length.
        if (length == UnicodeMarker) {
            YexThrowArchiveError(ArchiveBadIndex, m_strFileName);
            text.Empty();
            return *this;
        }
    }
    // Comes before any memory is requested for the text.
    CheckLength(length);
    if (unicode)
        ReadUnicodeText(text, length);
    else
        ReadAnsiText(text, length);
    return *this;
}

void CArchive::ReadUnicodeText(CString& text, DWORD length)
{
    text.Empty();
    DWORD held = 0;
    // Each step reads as much as NextCapacity allows before more room is requested, so a length
    // that the file cannot back fails at the first short read.
    while (held < length) {
        const DWORD capacity = NextCapacity(held, length);
        wchar_t* buffer = text.GetBuffer(static_cast<int>(capacity));
        const UINT wanted = (capacity - held) * sizeof(wchar_t);
        const UINT read = Read(buffer + held, wanted);
        held += read / sizeof(wchar_t);
        // Done before the check below, so that the text keeps the whole units read so far when the
        // exception leaves.
        text.ReleaseBuffer(static_cast<int>(held));
        if (read < wanted) {
            YexThrowArchiveError(ArchiveEndOfFile);
            return;
        }
    }
}

void CArchive::ReadAnsiText(CString& text, DWORD length)
{
    std::string bytes;
    DWORD held = 0;
    while (held < length) {
        const DWORD capacity = NextCapacity(held, length);
        bytes.resize(capacity);
        const UINT wanted = capacity - held;
        const UINT read = Read(bytes.data() + held, wanted);
        held += read;
        if (read < wanted) {
            bytes.resize(held);
            text = bytes.c_str();
            YexThrowArchiveError(ArchiveEndOfFile);
            return;
        }
    }
    // Only a pointer is passed, so the text ends at the first zero byte, even if the stored length
    // goes further.
    text = bytes.c_str();
}

void CArchive::WriteString(const wchar_t* text)
{
    // Neither length nor line end is written; a caller that wants ReadString to find the end must
    // write a line feed itself.
    Write(text, static_cast<UINT>(lstrlenW(text)) * sizeof(wchar_t));
}

bool CArchive::ReadUnit(wchar_t& unit)
{
    if (m_pLimit - m_pCurrent < static_cast<std::ptrdiff_t>(sizeof(wchar_t)) &&
        !MakeData(sizeof(wchar_t)))
        return false;
    // Copied bytewise, since the unit may lie at an odd address after a field of one BYTE.
    std::memcpy(&unit, m_pCurrent, sizeof(wchar_t));
    m_pCurrent += sizeof(wchar_t);
    return true;
}

// A carriage return ends the line together with whatever unit follows it.
int CArchive::ReadLinePiece(wchar_t* buffer, int maximum)
{
    // The sign of maximum chooses the form and its size the limit: for "ab" with CR and LF, 80
    // stores "ab" and answers 2, while -128 stores "ab" with the LF and answers 3. The buffer
    // needs one unit more than the limit, for the terminator.
    const bool keepLineEnd = maximum < 0;
    // Negated as unsigned, because the smallest int has no positive counterpart.
    const UINT limit = keepLineEnd ? 0U - static_cast<UINT>(maximum) : static_cast<UINT>(maximum);
    UINT stored = 0;
    bool sawLineEnd = false;
    try {
        while (stored < limit) {
            wchar_t unit = 0;
            if (!ReadUnit(unit))
                break;
            if (unit == CarriageReturn) {
                sawLineEnd = true;
                if (!ReadUnit(unit))
                    break;
            } else if (unit == LineFeed) {
                sawLineEnd = true;
            }
            if (sawLineEnd) {
                if (keepLineEnd)
                    buffer[stored++] = unit;
                break;
            }
            buffer[stored++] = unit;
        }
    } catch (Cvx::CException* exception) {
        // MakeData throws at the end of the file. That ends the line here and keeps the units
        // already stored; exceptions of other kinds go on to the caller.
        if (!YexIsCheckException(exception, ERR_RYK_ARCHIVE))
            throw;
        exception->Delete();
    }
    buffer[stored] = L'\0';
    // An empty line answers 0 because its line end was seen. Only a call that wanted units and met
    // neither text nor line end reports the end.
    const bool atEnd = stored == 0 && !sawLineEnd && limit != 0;
    return atEnd ? Detail::PieceAtEnd : static_cast<int>(stored);
}

wchar_t* CArchive::ReadString(wchar_t* buffer, int maximum)
{
    return ReadLinePiece(buffer, maximum) == Detail::PieceAtEnd ? nullptr : buffer;
}

BOOL CArchive::ReadString(CString& line)
{
    // The line end is kept in the piece, so that a finished line differs from a piece that merely
    // reached 128 units.
    return Detail::ReadLineInPieces(
        line, LinePiece, [this](wchar_t* room) { return ReadLinePiece(room, -LinePiece); });
}

void YexSerializeStringElements(CArchive& archive, CString* strings, INT_PTR count)
{
    // No count is stored, so the caller must know it when loading.
    for (INT_PTR index = 0; index < count; ++index) {
        if (archive.IsStoring())
            archive << strings[index];
        else
            archive >> strings[index];
    }
}

} // namespace Ryk
