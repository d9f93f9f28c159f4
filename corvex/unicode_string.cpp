/*
 * Holds wide text in a heap buffer with its length, and fills numbered placeholders in a pattern.
 * The text constructors and SubstParams build their text through operator+=, which allocates a new
 * buffer for each non-empty piece. Assignment takes its argument by value and swaps buffers with
 * it, so the old buffer is freed by the argument's destructor.
 */
#include <corvex/unicode_string.h>

#include "allocation.h"

#include <algorithm>
#include <utility>

namespace Cvx {

CUnicodeString::CUnicodeString(const wchar_t* text)
{
    // A value that fits in 16 bits, null included, is a resource number and not an address, so it
    // is never read as text.
    if (!IS_INTRESOURCE(text))
        *this += text;
}

CUnicodeString::CUnicodeString(std::wstring_view text)
{
    *this += text;
}

CUnicodeString::CUnicodeString(const CUnicodeString& other) : CUnicodeString(other.View()) {}

CUnicodeString::CUnicodeString(CUnicodeString&& other) noexcept
    : m_pText(std::exchange(other.m_pText, nullptr)), m_nLength(std::exchange(other.m_nLength, 0))
{}

CUnicodeString::~CUnicodeString()
{
    doFree(m_pText);
}

CUnicodeString& CUnicodeString::operator=(CUnicodeString other) noexcept
{
    std::swap(m_pText, other.m_pText);
    std::swap(m_nLength, other.m_nLength);
    return *this;
}

CUnicodeString& CUnicodeString::operator+=(std::wstring_view text)
{
    if (text.empty())
        return *this;

    const size_t length = View().size() + text.size();
    // The extra element is for the terminator, which m_nLength does not count.
    auto* joined = static_cast<wchar_t*>(AllocOrThrow((length + 1) * sizeof(wchar_t)));
    wchar_t* middle = std::ranges::copy(View(), joined).out;
    *std::ranges::copy(text, middle).out = L'\0';

    // The old buffer is freed only after both copies, because text may be a view into this same
    // string.
    doFree(std::exchange(m_pText, joined));
    m_nLength = static_cast<int>(length);
    return *this;
}

CUnicodeString CUnicodeString::SubstParams(std::initializer_list<std::wstring_view> texts) const
{
    const std::wstring_view pattern = View();
    CUnicodeString result;
    size_t copied = 0;
    // A placeholder is a percent sign and one digit.
    constexpr size_t PlaceholderLength = 2;
    for (size_t at = 0; at + 1 < pattern.size(); ++at) {
        // A character below '0' gives a negative difference, which becomes a huge index as size_t
        // and fails the range test. A digit with no matching text fails it too, so that
        // placeholder stays in the result as written.
        const auto index = static_cast<size_t>(pattern[at + 1] - L'0');
        if (pattern[at] == L'%' && index < texts.size()) {
            result += pattern.substr(copied, at - copied);
            result += texts.begin()[index];
            // With "a%1b" and the texts X and Y, the match at 1 appends "a" and "Y" and sets
            // copied to 3; the tail "b" follows after the loop. Only the pattern is scanned, so a
            // "%0" inside an inserted text is not replaced.
            copied = at + PlaceholderLength;
        }
    }
    result += pattern.substr(copied);
    return result;
}

CUnicodeString CUnicodeString::SubstParam(const CUnicodeString& text0) const
{
    return SubstParams({text0.View()});
}

CUnicodeString CUnicodeString::SubstParam(const CUnicodeString& text0,
                                          const CUnicodeString& text1) const
{
    return SubstParams({text0.View(), text1.View()});
}

} // namespace Cvx
