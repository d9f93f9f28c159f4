// Parts of strings, the writable buffer and changes in place.
#include <corvex/unicode_string.h>

#include "allocation.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace Cvx {
namespace {

constexpr std::wstring_view blanks = L" \t\r\n";

} // namespace

wchar_t* CUnicodeString::GetBufferSetLength(int length)
{
    const int kept = std::clamp(length, 0, m_nLength);
    const auto size = static_cast<size_t>(std::max(length, 0));
    auto* buffer = static_cast<wchar_t*>(AllocOrThrow((size + 1) * sizeof(wchar_t)));
    std::wmemcpy(buffer, Ptr(), static_cast<size_t>(kept));
    std::wmemset(buffer + kept, L'\0', size + 1 - static_cast<size_t>(kept));
    doFree(std::exchange(m_pText, buffer));
    m_nLength = static_cast<int>(size);
    return buffer;
}

void CUnicodeString::ReleaseBuffer(int length) noexcept
{
    if (!m_pText)
        return;
    // The buffer ends at the length that was set, so the measure cannot run past it.
    const int measured = static_cast<int>(std::wcslen(m_pText));
    m_nLength = length < 0 ? measured : std::min(length, m_nLength);
    m_pText[m_nLength] = L'\0';
}

CUnicodeString CUnicodeString::Left(int count) const
{
    return CUnicodeString(View().substr(0, static_cast<size_t>(std::max(count, 0))));
}

CUnicodeString CUnicodeString::Mid(int first) const
{
    return Mid(first, m_nLength);
}

CUnicodeString CUnicodeString::Mid(int first, int count) const
{
    const auto from = static_cast<size_t>(std::clamp(first, 0, m_nLength));
    return CUnicodeString(View().substr(from, static_cast<size_t>(std::max(count, 0))));
}

CUnicodeString& CUnicodeString::Trim()
{
    const std::wstring_view text = View();
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring_view::npos)
        return *this = CUnicodeString();
    const size_t last = text.find_last_not_of(blanks);
    if (first == 0 && last + 1 == text.size())
        return *this;
    return *this = CUnicodeString(text.substr(first, last + 1 - first));
}

CUnicodeString& CUnicodeString::MakeUpper()
{
    if (m_pText)
        ::CharUpperBuffW(m_pText, static_cast<DWORD>(m_nLength));
    return *this;
}

int CUnicodeString::FindOneOf(const wchar_t* set) const noexcept
{
    const size_t found = View().find_first_of(set ? set : L"");
    return found == std::wstring_view::npos ? -1 : static_cast<int>(found);
}

CUnicodeString operator+(const CUnicodeString& left, std::wstring_view right)
{
    CUnicodeString joined = left;
    joined += right;
    return joined;
}

} // namespace Cvx
