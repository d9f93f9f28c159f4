// Making, assigning, joining, comparing, cutting and searching strings.
#include <corvexwin/core/string.h>

#include <corvex/exceptions.h>

#include <algorithm>
#include <climits>
#include <cwchar>

namespace Ryk {
namespace {

// The count of a block held by one string. A higher count means sharing, and a negative one marks
// a locked block.
constexpr int Unshared = 1;

int LengthOf(const wchar_t* text) noexcept
{
    return text ? lstrlenW(text) : 0;
}

// Widens the value with its sign and without the code page: 'A' becomes 0x0041, but the byte 0xE9
// becomes 0xFFE9.
wchar_t WidenWithSign(char character) noexcept
{
    return static_cast<wchar_t>(static_cast<short>(static_cast<signed char>(character)));
}

/// The two texts joined into a new string.
class CJoinedString : public CString {
public:
    // The base starts out empty, which AssignConcat relies on. The class adds no data, so
    // returning it as a CString loses nothing.
    CJoinedString(int count1, const wchar_t* text1, int count2, const wchar_t* text2)
    {
        AssignConcat(count1, text1, count2, text2);
    }
};

} // namespace

// Shares the block by raising its count. A locked block has a negative count and cannot be shared,
// so its characters are copied. The shared empty block takes that path too and ends as the same
// empty text.
CString::CString(const CString& other) : CString()
{
    YEX_STRING_BLOCK* block = other.GetBlock();
    if (block->m_nReferences < 0) {
        other.AllocCopy(*this, block->m_nLength, 0, 0);
        return;
    }
    InterlockedIncrement(&block->m_nReferences);
    m_pText = other.m_pText;
}

CString::CString(const wchar_t* text) : CString()
{
    // A pointer whose value fits in 16 bits is taken as a string resource id. Null would pass that
    // test as well, so it is ruled out first and gives an empty string.
    if (text && IS_INTRESOURCE(text)) {
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(text)));
        return;
    }
    AssignCopy(LengthOf(text), text);
}

CString::CString(const wchar_t* text, int count) : CString()
{
    AssignCopy(count, text);
}

CString::CString(const char* text) : CString()
{
    AssignAnsi(text);
}

CString::CString(const char* text, int bytes) : CString()
{
    if (bytes == 0)
        return;
    // A byte yields at most one UTF-16 unit, so room for as many characters as bytes is enough.
    // Given an explicit byte count, the converter adds no terminator; ReleaseBuffer writes it and
    // sets the length, which is 0 after a failure.
    AllocBuffer(bytes);
    const int produced = MultiByteToWideChar(CP_ACP, 0, text, bytes, m_pText, bytes);
    ReleaseBuffer(produced);
}

CString::CString(wchar_t character, int repeat) : CString()
{
    if (repeat <= 0)
        return;
    AllocBuffer(repeat);
    std::wmemset(m_pText, character, repeat);
}

CString::CString(const Cvx::CUnicodeString& text) : CString()
{
    const wchar_t* characters = text.Ptr();
    AssignCopy(lstrlenW(characters), characters);
}

void CString::AssignAnsi(const char* text)
{
    if (!text || !*text) {
        Empty();
        return;
    }
    const int bytes = lstrlenA(text);
    AllocBeforeWrite(bytes);
    // With -1 the terminator is converted and counted too: "abc" gives 4, so the zero goes to
    // index 3. A failure gives 0 and leaves an empty text.
    const int produced = MultiByteToWideChar(CP_ACP, 0, text, -1, m_pText, bytes + 1);
    // A text cut short by the converter is terminated where it stopped.
    m_pText[std::max(produced - 1, 0)] = L'\0';
    // Double-byte characters make fewer units than bytes, so the length is measured and not taken
    // from the byte count.
    GetBlock()->m_nLength = lstrlenW(m_pText);
}

CString& CString::operator=(const CString& other)
{
    if (m_pText == other.m_pText)
        return *this;

    YEX_STRING_BLOCK* source = other.GetBlock();
    // The empty block carries the locked count as well, but a string that holds it has no buffer
    // of its own to keep.
    const bool thisLocked = GetBlock()->m_nReferences < 0 && !HasEmptyBlock();
    if (thisLocked || source->m_nReferences < 0) {
        AssignCopy(source->m_nLength, other.m_pText);
        return *this;
    }
    InterlockedIncrement(&source->m_nReferences);
    Release();
    m_pText = other.m_pText;
    return *this;
}

CString& CString::operator=(const wchar_t* text)
{
    AssignCopy(LengthOf(text), text);
    return *this;
}

CString& CString::operator=(const char* text)
{
    AssignAnsi(text);
    return *this;
}

CString& CString::operator=(wchar_t character)
{
    // The count is given, so a zero character is stored as a text of length 1.
    AssignCopy(1, &character);
    return *this;
}

// Expects a string that still holds the empty block, since AllocBuffer overwrites the pointer
// without releasing what was there.
void CString::AssignConcat(int count1, const wchar_t* text1, int count2, const wchar_t* text2)
{
    // Comparing with the difference keeps the check itself from overflowing.
    if (count2 > INT_MAX - count1)
        Cvx::ThrowMemoryException();
    const int length = count1 + count2;
    if (length == 0)
        return;
    AllocBuffer(length);
    std::wmemcpy(m_pText, text1, count1);
    std::wmemcpy(m_pText + count1, text2, count2);
}

// Appends within the block if it is unshared and has room, and otherwise builds a new one. With 60
// characters in a block for 64, 4 more fit; 5 more make a text of 65, which moves to a new block.
void CString::ConcatInPlace(int count, const wchar_t* text)
{
    if (count == 0)
        return;

    YEX_STRING_BLOCK* block = GetBlock();
    const int length = block->m_nLength;
    if (block->m_nReferences > Unshared || count > block->m_nCapacity - length) {
        CString joined;
        joined.AssignConcat(length, m_pText, count, text);
        // The old block is let go only after its text has been copied, so the appended text may
        // point into this string.
        TakeBlock(joined);
        return;
    }
    std::wmemcpy(m_pText + length, text, count);
    block->m_nLength = length + count;
    m_pText[length + count] = L'\0';
}

CString& CString::operator+=(const CString& text)
{
    ConcatInPlace(text.GetLength(), text.m_pText);
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    ConcatInPlace(LengthOf(text), text);
    return *this;
}

CString& CString::operator+=(wchar_t character)
{
    ConcatInPlace(1, &character);
    return *this;
}

CString operator+(const CString& left, const CString& right)
{
    return CJoinedString(left.GetLength(), left, right.GetLength(), right);
}

CString operator+(const CString& left, const wchar_t* right)
{
    return CJoinedString(left.GetLength(), left, right ? lstrlenW(right) : 0, right);
}

CString operator+(const wchar_t* left, const CString& right)
{
    return CJoinedString(left ? lstrlenW(left) : 0, left, right.GetLength(), right);
}

CString operator+(const CString& left, wchar_t right)
{
    return CJoinedString(left.GetLength(), left, 1, &right);
}

CString operator+(wchar_t left, const CString& right)
{
    return CJoinedString(1, &left, right.GetLength(), right);
}

CString operator+(const CString& left, char right)
{
    return left + WidenWithSign(right);
}

// Orders by code unit and reduces the result to -1, 0 or 1. It stops at the first zero character,
// so the equality operators built on it ignore what follows an embedded zero.
int CString::Compare(const wchar_t* text) const noexcept
{
    const int order = std::wcscmp(m_pText, text);
    return (order > 0) - (order < 0);
}

bool operator==(const CString& left, const CString& right) noexcept
{
    return left.Compare(right) == 0;
}

bool operator==(const CString& left, const wchar_t* right) noexcept
{
    return left.Compare(right) == 0;
}

bool operator!=(const CString& left, const CString& right) noexcept
{
    return left.Compare(right) != 0;
}

bool operator!=(const CString& left, const wchar_t* right) noexcept
{
    return left.Compare(right) != 0;
}

// Out-of-range values are cut to fit: on "hello", Mid(3, 10) takes min(10, 5 - 3) = 2 characters
// and gives "lo". A negative start becomes 0 without shortening the count.
CString CString::Mid(int start, int count) const
{
    const int length = GetLength();
    start = std::max(start, 0);
    count = std::max(count, 0);
    if (start >= length)
        return CString();
    count = std::min(count, length - start);
    // The whole text is returned as a copy of this string, which shares the block unless it is
    // locked.
    if (start == 0 && count == length)
        return *this;

    CString piece;
    AllocCopy(piece, count, start, 0);
    return piece;
}

CString CString::Mid(int start) const
{
    return Mid(start, GetLength());
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    const int length = GetLength();
    count = std::clamp(count, 0, length);
    return Mid(length - count, count);
}

CString CString::SpanIncluding(const wchar_t* set) const
{
    return Left(static_cast<int>(std::wcsspn(m_pText, set)));
}

CString CString::SpanExcluding(const wchar_t* set) const
{
    return Left(static_cast<int>(std::wcscspn(m_pText, set)));
}

namespace {

int PositionIn(const wchar_t* text, const wchar_t* found) noexcept
{
    return found ? static_cast<int>(found - text) : -1;
}

} // namespace

int CString::Find(wchar_t character) const noexcept
{
    // wcschr also matches the terminator, so a search for a zero character in "abc" gives 3. In an
    // empty string it gives -1.
    return IsEmpty() ? -1 : PositionIn(m_pText, std::wcschr(m_pText, character));
}

int CString::Find(wchar_t character, int start) const noexcept
{
    if (start >= GetLength())
        return -1;
    return PositionIn(m_pText, std::wcschr(m_pText + start, character));
}

int CString::Find(const wchar_t* text) const noexcept
{
    return PositionIn(m_pText, std::wcsstr(m_pText, text));
}

int CString::Find(const wchar_t* text, int start) const noexcept
{
    // A start equal to the length is allowed, unlike in the search for a character: an empty text
    // is found there.
    if (start > GetLength())
        return -1;
    return PositionIn(m_pText, std::wcsstr(m_pText + start, text));
}

int CString::ReverseFind(wchar_t character) const noexcept
{
    return PositionIn(m_pText, std::wcsrchr(m_pText, character));
}

int CString::FindOneOf(const wchar_t* set) const noexcept
{
    return PositionIn(m_pText, std::wcspbrk(m_pText, set));
}

} // namespace Ryk
