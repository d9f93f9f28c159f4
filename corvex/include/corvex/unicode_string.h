// The base library's string.
#pragma once

#include <corvex/platform.h>

#include <compare>
#include <initializer_list>
#include <string_view>

namespace Cvx {

struct rational;

/// UTF-16 text in memory of the current manager. An empty string has no data block.
/// Whatever allocates raises CMemoryException on failure and leaves the string as it was.
class CVX_API CUnicodeString {
public:
    CUnicodeString() noexcept = default;
    /// Null and integer resource names give the empty string.
    CUnicodeString(const wchar_t* text);
    explicit CUnicodeString(std::wstring_view text);
    CUnicodeString(const CUnicodeString& other);
    CUnicodeString(CUnicodeString&& other) noexcept;
    ~CUnicodeString();

    CUnicodeString& operator=(CUnicodeString other) noexcept;
    CUnicodeString& operator+=(std::wstring_view text);

    /// The terminated text; never null.
    const wchar_t* Ptr() const noexcept { return m_pText ? m_pText : L""; }
    operator const wchar_t*() const noexcept { return Ptr(); }
    std::wstring_view View() const noexcept { return {Ptr(), static_cast<size_t>(m_nLength)}; }

    int Length() const noexcept { return m_nLength; }
    bool IsEmpty() const noexcept { return m_nLength == 0; }

    /// Room for `length` characters and the terminating 0, to be written before ReleaseBuffer.
    /// What the string held stays at the start.
    wchar_t* GetBufferSetLength(int length);
    /// Ends the writing: the text is `length` characters long, or with -1 as long as it is up to
    /// its first 0.
    void ReleaseBuffer(int length = -1) noexcept;

    /// The first `count` characters, or all of them.
    CUnicodeString Left(int count) const;
    /// The characters from `first` on; `count` of them at most.
    CUnicodeString Mid(int first) const;
    CUnicodeString Mid(int first, int count) const;

    /// Removes blanks, tabs and line ends at both ends.
    CUnicodeString& Trim();
    /// Upper case as the user's locale has it.
    CUnicodeString& MakeUpper();
    bool StartsWith(std::wstring_view prefix) const noexcept { return View().starts_with(prefix); }
    /// The index of the first character that is one of `set`; -1 when there is none.
    int FindOneOf(const wchar_t* set) const noexcept;

    // The parses read the whole text, which may have blanks around it. They answer false for
    // anything else and for a value that does not fit, and leave the result alone then.

    /// An optional sign and digits of the radix (2 to 36).
    bool Value(int& result, int radix = 10) const noexcept;
    /// A decimal number with an optional exponent; no infinity or NaN.
    bool Value(double& result) const noexcept;
    /// An integer, or a numerator and a positive denominator around "/"; reduced.
    bool Value(rational& result) const noexcept;

    /// This text with "%0", "%1"... replaced. What was put in is not searched again, and a
    /// placeholder without a text stays as it is.
    CUnicodeString SubstParams(std::initializer_list<std::wstring_view> texts) const;
    CUnicodeString SubstParam(const CUnicodeString& text0) const;
    CUnicodeString SubstParam(const CUnicodeString& text0, const CUnicodeString& text1) const;

    bool operator==(const CUnicodeString& other) const noexcept { return View() == other.View(); }
    bool operator==(const wchar_t* other) const noexcept { return View() == (other ? other : L""); }
    auto operator<=>(const CUnicodeString& other) const noexcept { return View() <=> other.View(); }

private:
    wchar_t* m_pText = nullptr;
    int m_nLength = 0;
};

CVX_API CUnicodeString operator+(const CUnicodeString& left, std::wstring_view right);

/// The text of the value in the radix (2 to 36), with a minus sign when it is negative.
CVX_API CUnicodeString UnicodeStr(int value, int radix = 10);
/// The shortest text that Value reads back as the same double; ordinary magnitudes have no
/// exponent.
CVX_API CUnicodeString UnicodeStr(double value);

/// Formats as _snwprintf does, where "%s" is UTF-16 text.
CVX_API CUnicodeString Sprintf(const wchar_t* format, ...);

} // namespace Cvx
