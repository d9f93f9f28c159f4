// The base library's string.
#pragma once

#include <corvex/platform.h>

#include <compare>
#include <initializer_list>
#include <string_view>

namespace Cvx {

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

} // namespace Cvx
