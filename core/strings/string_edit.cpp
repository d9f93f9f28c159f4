// Changing a string in place.
#include <corvexwin/core/string.h>

#include <corvex/exceptions.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

namespace Ryk {
namespace {

bool IsInSet(wchar_t character, const wchar_t* set) noexcept
{
    // wcschr finds the terminator of the set as well, so without the first test an embedded zero
    // would count as a member and be trimmed.
    return character != L'\0' && std::wcschr(set, character);
}

bool IsSpace(wchar_t character) noexcept
{
    return std::iswspace(character);
}

bool IsEmptySet(const wchar_t* set) noexcept
{
    return !set || !*set;
}

} // namespace

// The index must lie within the text. Separating the block first keeps the change out of strings
// that share it.
void CString::SetAt(int index, wchar_t character)
{
    CopyBeforeWrite();
    m_pText[index] = character;
}

void CString::MakeUpper()
{
    // An empty string may hold the shared empty text, which lies in read-only memory. The same
    // check opens the two methods below.
    if (IsEmpty())
        return;
    CopyBeforeWrite();
    _wcsupr(m_pText);
}

void CString::MakeLower()
{
    if (IsEmpty())
        return;
    CopyBeforeWrite();
    _wcslwr(m_pText);
}

void CString::MakeReverse()
{
    if (IsEmpty())
        return;
    CopyBeforeWrite();
    _wcsrev(m_pText);
}

// A zero character makes an empty text, so nothing is inserted.
int CString::Insert(int position, wchar_t character)
{
    const wchar_t text[] = {character, L'\0'};
    return Insert(position, text);
}

int CString::Insert(int position, const wchar_t* text)
{
    const int count = text ? lstrlenW(text) : 0;
    const int length = GetLength();
    if (count == 0)
        return length;
    if (count > INT_MAX - length)
        Cvx::ThrowMemoryException();

    // The text may be a part of this string, which is about to move.
    const CString own =
        text >= m_pText && text <= m_pText + length ? CString(text, count) : CString();
    if (!own.IsEmpty())
        text = own;

    // A position before the start inserts at the front, and one past the end appends.
    position = std::clamp(position, 0, length);
    const int newLength = length + count;
    CopyBeforeWrite();
    // An empty string always gets a new block here, since the shared empty block has a capacity of
    // 0.
    if (newLength > GetBlock()->m_nCapacity) {
        CString larger;
        larger.AllocBuffer(newLength);
        std::wmemcpy(larger.m_pText, m_pText, length + 1);
        TakeBlock(larger);
    }
    // Opens the gap from the tail, terminator included. Inserting "bc" at 1 in "ad" moves "d" and
    // its zero from 1 to 3, then fills 1 and 2.
    std::wmemmove(m_pText + position + count, m_pText + position, length - position + 1);
    std::wmemcpy(m_pText + position, text, count);
    GetBlock()->m_nLength = newLength;
    return newLength;
}

// Returns the length from before the deletion. Deleting 2 at 1 from "abcdef" moves "def" and its
// terminator down, 6 - 1 - 2 + 1 = 4 units, leaves "adef" and returns 6.
int CString::Delete(int position, int count)
{
    const int length = GetLength();
    position = std::max(position, 0);
    // This also covers empty strings and a trim with nothing to remove, which then leave a shared
    // block shared.
    if (count <= 0 || position >= length)
        return length;

    count = std::min(count, length - position);
    CopyBeforeWrite();
    std::wmemmove(m_pText + position, m_pText + position + count, length - position - count + 1);
    GetBlock()->m_nLength = length - count;
    return length;
}

int CString::Replace(wchar_t oldCharacter, wchar_t newCharacter)
{
    if (oldCharacter == newCharacter)
        return 0;

    const int length = GetLength();
    // Counting first means a string without the character is not copied. The count runs over the
    // full length, past embedded zeros.
    const int count = static_cast<int>(std::count(m_pText, m_pText + length, oldCharacter));
    if (count == 0)
        return 0;
    CopyBeforeWrite();
    std::replace(m_pText, m_pText + length, oldCharacter, newCharacter);
    return count;
}

namespace {

/// Calls the visitor with each occurrence, segment by segment: searching stops at a zero
/// character, so each segment between them is searched on its own. The visitor returns where
/// the search goes on.
template <class Visitor>
int ForEachOccurrence(wchar_t* text, const int& length, const wchar_t* pattern, int patternLength,
                      Visitor&& visit)
{
    int count = 0;
    wchar_t* cursor = text;
    // The length is a reference because the visitor may change it, which moves the end of the
    // search. The text itself must stay in its block during the walk.
    while (cursor < text + length) {
        wchar_t* found = std::wcsstr(cursor, pattern);
        if (!found) {
            // Steps over the zero that ended the segment. In "ab", zero, "ab", a search for "ab"
            // stops at index 2, goes on at 3 and finds the second one.
            cursor += std::wcslen(cursor) + 1;
            continue;
        }
        ++count;
        cursor = visit(found, found + patternLength);
    }
    return count;
}

} // namespace

int CString::ReplaceLength(int count, int oldLength, int newLength) const
{
    // Computed in 64 bits, as the growth times the count can exceed an int: 10 characters with 3
    // replacements of 1 by 4 give 10 + 3 * 3 = 19.
    const long long length =
        GetLength() + static_cast<long long>(newLength - oldLength) * static_cast<long long>(count);
    if (length > INT_MAX)
        Cvx::ThrowMemoryException();
    return static_cast<int>(length);
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    if (!oldText || !*oldText)
        return 0;

    int length = GetLength();
    const int oldLength = lstrlenW(oldText);
    // A first pass only counts, so the final length is known before anything changes. Occurrences
    // do not overlap: "aaa" holds "aa" once.
    const int count = ForEachOccurrence(m_pText, length, oldText, oldLength,
                                        [](wchar_t*, wchar_t* after) { return after; });
    if (count == 0)
        return 0;

    // The texts may lie in this string, which is about to change.
    const CString pattern(oldText, oldLength);
    // A null new text acts as an empty one and removes the occurrences.
    const CString replacement(newText, newText ? lstrlenW(newText) : 0);
    const int newLength = replacement.GetLength();
    const int finalLength = ReplaceLength(count, oldLength, newLength);

    CopyBeforeWrite();
    // All the room is obtained before the second pass, because the visitor holds pointers into the
    // text and the block must not move under it.
    if (finalLength > GetBlock()->m_nCapacity || GetBlock()->m_nReferences > 1) {
        CString larger;
        larger.AllocBuffer(finalLength);
        std::wmemcpy(larger.m_pText, m_pText, length + 1);
        TakeBlock(larger);
    }

    // Each time the whole rest of the string moves, later segments included.
    ForEachOccurrence(m_pText, length, pattern, oldLength, [&](wchar_t* found, wchar_t* after) {
        const int rest = static_cast<int>(m_pText + length - after);
        // The rest moves before the replacement is written, since a longer replacement would
        // overwrite characters not yet moved. The extra unit is the terminator.
        std::wmemmove(found + newLength, after, rest + 1);
        std::wmemcpy(found, replacement, newLength);
        // Keeps the end right for the next step: replacing "-" by "--" in "a-b-c" takes the length
        // from 5 to 6 to 7.
        length += newLength - oldLength;
        // The search goes on after the replacement, so replacing "a" by "aa" comes to an end.
        return found + newLength;
    });
    GetBlock()->m_nLength = finalLength;
    return count;
}

int CString::Remove(wchar_t character)
{
    const int length = GetLength();
    const int count = static_cast<int>(std::count(m_pText, m_pText + length, character));
    if (count == 0)
        return 0;

    CopyBeforeWrite();
    // Closes the gaps in one pass: "banana" without 'a' becomes "bnn" with the end at index 3. The
    // block keeps its capacity.
    wchar_t* const end = std::remove(m_pText, m_pText + length, character);
    *end = L'\0';
    GetBlock()->m_nLength = static_cast<int>(end - m_pText);
    return count;
}

namespace {

/// The length of the text without its trailing run of characters that match.
template <class Matches>
int LengthWithoutTail(const wchar_t* text, int length, Matches&& matches)
{
    while (length > 0 && matches(text[length - 1]))
        --length;
    return length;
}

// Counts matching characters from the start, bounded by the length and not by a zero.
template <class Matches>
int LeadingRun(const wchar_t* text, int length, Matches&& matches)
{
    int run = 0;
    while (run < length && matches(text[run]))
        ++run;
    return run;
}

} // namespace

void CString::TrimRight()
{
    // A text of spaces alone keeps 0 characters, and Delete then removes everything but leaves the
    // string its block.
    const int kept = LengthWithoutTail(m_pText, GetLength(), IsSpace);
    Delete(kept, GetLength() - kept);
}

void CString::TrimRight(wchar_t character)
{
    const int kept =
        LengthWithoutTail(m_pText, GetLength(), [&](wchar_t unit) { return unit == character; });
    Delete(kept, GetLength() - kept);
}

void CString::TrimRight(const wchar_t* set)
{
    // A null or empty set trims nothing, and a null one does not reach wcschr.
    if (IsEmptySet(set))
        return;
    const int kept =
        LengthWithoutTail(m_pText, GetLength(), [&](wchar_t unit) { return IsInSet(unit, set); });
    Delete(kept, GetLength() - kept);
}

void CString::TrimLeft()
{
    Delete(0, LeadingRun(m_pText, GetLength(), IsSpace));
}

void CString::TrimLeft(wchar_t character)
{
    Delete(0, LeadingRun(m_pText, GetLength(), [&](wchar_t unit) { return unit == character; }));
}

void CString::TrimLeft(const wchar_t* set)
{
    if (IsEmptySet(set))
        return;
    // One Delete removes the whole run, so the remaining text moves only once.
    Delete(0, LeadingRun(m_pText, GetLength(), [&](wchar_t unit) { return IsInSet(unit, set); }));
}

} // namespace Ryk
