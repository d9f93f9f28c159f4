// The library's text: UTF-16, reference counted, copied only when one of its holders writes.
#pragma once

#include <corvexwin/core/api.h>

#include <corvex/unicode_string.h>

#include <cstdarg>
#include <oleauto.h>

namespace Ryk {

/// The header in front of every string's text. The text follows it, terminated at its length.
struct YEX_STRING_BLOCK {
    /// Holders of the block; -1 when it is locked to one string, or the shared empty block.
    LONG m_nReferences;
    /// Characters in use, without the terminator.
    int m_nLength;
    /// Characters that fit, without the terminator.
    int m_nCapacity;

    wchar_t* Text() noexcept { return reinterpret_cast<wchar_t*>(this + 1); }
};
static_assert(sizeof(YEX_STRING_BLOCK) == 12, "the text must follow three 32-bit fields");

class CString;

/// Elements of collections of strings: runs of raw CString objects.
YEX_API void YexConstructStringElements(CString* elements, int count) noexcept;
YEX_API void YexDestroyStringElements(CString* elements, int count) noexcept;
YEX_API void YexCopyStringElements(CString* destinations, const CString* sources, int count);

/// Whatever allocates raises Cvx::CMemoryException and leaves the string as it was. Lengths are
/// in UTF-16 units; the text may hold zero characters, though searching stops at the first.
class YEX_API CString {
public:
    CString() noexcept;
    /// Shares the text unless the source is locked.
    CString(const CString& other);
    /// Null gives the empty string; a value from 1 to 0xFFFF is the id of a string resource.
    CString(const wchar_t* text);
    CString(const wchar_t* text, int count);
    /// Converted from the system's code page; the text ends at its first zero byte.
    CString(const char* text);
    /// Converts exactly that many bytes.
    CString(const char* text, int bytes);
    CString(wchar_t character, int repeat = 1);
    CString(const Cvx::CUnicodeString& text);
    ~CString();

    CString& operator=(const CString& other);
    /// Null gives the empty string.
    CString& operator=(const wchar_t* text);
    CString& operator=(const char* text);
    CString& operator=(wchar_t character);

    CString& operator+=(const CString& text);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t character);

    int GetLength() const noexcept { return GetBlock()->m_nLength; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    wchar_t GetAt(int index) const noexcept { return m_pText[index]; }
    wchar_t operator[](int index) const noexcept { return m_pText[index]; }
    /// Never null. Valid until the string is next changed.
    operator const wchar_t*() const noexcept { return m_pText; }
    void SetAt(int index, wchar_t character);

    /// -1, 0 or 1, by UTF-16 units as unsigned numbers.
    int Compare(const wchar_t* text) const noexcept;

    CString Mid(int start, int count) const;
    CString Mid(int start) const;
    CString Left(int count) const;
    CString Right(int count) const;
    /// The leading run of characters of the set.
    CString SpanIncluding(const wchar_t* set) const;
    /// The leading run of characters not in the set.
    CString SpanExcluding(const wchar_t* set) const;

    // Character positions, or -1.
    int Find(wchar_t character) const noexcept;
    int Find(wchar_t character, int start) const noexcept;
    int Find(const wchar_t* text) const noexcept;
    int Find(const wchar_t* text, int start) const noexcept;
    int ReverseFind(wchar_t character) const noexcept;
    int FindOneOf(const wchar_t* set) const noexcept;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    /// The position is clamped to the text. Returns the new length.
    int Insert(int position, wchar_t character);
    int Insert(int position, const wchar_t* text);
    /// Returns the length that the string had before.
    int Delete(int position, int count = 1);
    /// Return the number of replacements.
    int Replace(wchar_t oldCharacter, wchar_t newCharacter);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    /// Returns the number of characters removed.
    int Remove(wchar_t character);
    void TrimRight();
    void TrimRight(wchar_t character);
    void TrimRight(const wchar_t* set);
    void TrimLeft();
    void TrimLeft(wchar_t character);
    void TrimLeft(const wchar_t* set);

    /// Room for at least that many characters, to be ended with ReleaseBuffer. Meanwhile the
    /// length is stale.
    wchar_t* GetBuffer(int minimumLength);
    /// -1 measures the text.
    void ReleaseBuffer(int newLength = -1);
    wchar_t* GetBufferSetLength(int length);
    void FreeExtra();
    /// A locked string keeps its block to itself until UnlockBuffer.
    wchar_t* LockBuffer();
    void UnlockBuffer() noexcept;
    void Empty();

    /// TRUE when the resource held at least one character; a missing one gives the empty string.
    BOOL LoadString(UINT id);
    /// `%s` takes UTF-16 text and `%S` 8-bit text. The string may be one of its own arguments.
    void Format(const wchar_t* format, ...);
    void Format(UINT formatId, ...);
    /// Returns the new length.
    int FormatV(const wchar_t* format, va_list arguments);
    /// Inserts "%1", "%2"... as the system's message formatting does. Its failure raises
    /// Cvx::CMemoryException.
    void FormatMessage(const wchar_t* format, ...);
    void FormatMessage(UINT formatId, ...);

    /// A new BSTR of the whole text, which the caller frees.
    BSTR AllocBstr() const;
    /// Reallocates the caller's BSTR to hold the text, and returns it.
    BSTR CopyToBstr(BSTR* target) const;

    /// Releases a block that no string points at any more. Accepts the shared empty block.
    static void Release(YEX_STRING_BLOCK* block) noexcept;

protected:
    YEX_STRING_BLOCK* GetBlock() const noexcept
    {
        return reinterpret_cast<YEX_STRING_BLOCK*>(m_pText) - 1;
    }
    bool HasEmptyBlock() const noexcept;

    /// A new block of that length, held by this string alone.
    void AllocBuffer(int length);
    static void FreeData(YEX_STRING_BLOCK* block) noexcept;
    /// Lets go of the block and points at the shared empty block.
    void Release() noexcept;
    /// Makes the block this string's own before it is written.
    void CopyBeforeWrite();
    /// Makes sure of an unshared block for that length; its text may be lost.
    void AllocBeforeWrite(int length);
    void AssignCopy(int count, const wchar_t* text);
    void AllocCopy(CString& destination, int count, int start, int extra) const;
    void AssignConcat(int count1, const wchar_t* text1, int count2, const wchar_t* text2);
    void ConcatInPlace(int count, const wchar_t* text);
    void AssignAnsi(const char* text);
    /// Lets this string point at the other's block and leaves the other empty.
    void TakeBlock(CString& other) noexcept;
    int ReplaceLength(int count, int oldLength, int newLength) const;

private:
    wchar_t* m_pText;
};
static_assert(sizeof(CString) == sizeof(wchar_t*), "collections move strings as references");

YEX_API CString operator+(const CString& left, const CString& right);
YEX_API CString operator+(const CString& left, const wchar_t* right);
YEX_API CString operator+(const wchar_t* left, const CString& right);
YEX_API CString operator+(const CString& left, wchar_t right);
YEX_API CString operator+(wchar_t left, const CString& right);
/// Widens the byte with its sign: 0x80 to 0xFF become U+FF80 to U+FFFF.
YEX_API CString operator+(const CString& left, char right);

YEX_API bool operator==(const CString& left, const CString& right) noexcept;
YEX_API bool operator==(const CString& left, const wchar_t* right) noexcept;
YEX_API bool operator!=(const CString& left, const CString& right) noexcept;
YEX_API bool operator!=(const CString& left, const wchar_t* right) noexcept;

/// The address of the pointer at the shared empty text: an empty string that is never freed.
YEX_API const CString& YexGetEmptyString() noexcept;

/// Copies the piece of the text before the index-th separator (counting from 0). FALSE, with an
/// empty piece, when the text has fewer pieces or is null.
YEX_API BOOL YexExtractSubString(CString& piece, const wchar_t* text, int index, wchar_t separator);

/// The hash of the string-keyed maps: h = h * 33 + unit, from 0.
YEX_API UINT YexHashKey(const wchar_t* key) noexcept;
YEX_API UINT YexHashKey(const char* key) noexcept;

/// Convert in the system's code page into a buffer of that many bytes or characters, and return
/// the converter's count: 0 for a text that does not fit. The last unit written is a terminator.
YEX_API int YexWideToMultiByteZ(char* buffer, const wchar_t* text, int bytes) noexcept;
YEX_API int YexMultiByteToWideZ(wchar_t* buffer, const char* text, int characters) noexcept;
/// The same, returning the buffer; null text gives null.
YEX_API wchar_t* YexAnsiToWideBuffer(wchar_t* buffer, const char* text, int characters) noexcept;
YEX_API char* YexWideToAnsiBuffer(char* buffer, const wchar_t* text, int bytes) noexcept;

} // namespace Ryk
