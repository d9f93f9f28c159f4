// Currency, dates and spans as text.
#include <corvexwin/core/string.h>
#include <corvexwin/ole/currency_value.h>
#include <corvexwin/ole/date_time_value.h>
#include <corvexwin/ole/holders.h>
#include <corvexwin/ole/variant_value.h>
#include <corvexwin/resource_ids.h>

#include <cwchar>

namespace Ryk {
namespace {

/// The longest text that a pattern may give, with its terminator.
constexpr size_t PatternedTextLength = 128;
/// Room for a count of days in decimal, with its sign and terminator.
constexpr size_t DaysTextLength = 16;
/// The year that std::tm counts its years from.
constexpr int FirstTmYear = 1900;

CString LoadedText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

CString LoadedPattern(UINT id)
{
    return LoadedText(id);
}

CString FromBstr(BSTR text)
{
    const CBstrHolder owned(text);
    return CString(text, static_cast<int>(SysStringLen(text)));
}

std::tm BrokenDownTime(const YEX_DATE_PARTS& parts)
{
    std::tm broken{};
    broken.tm_sec = parts.m_nSecond;
    broken.tm_min = parts.m_nMinute;
    broken.tm_hour = parts.m_nHour;
    broken.tm_mday = parts.m_nDay;
    broken.tm_mon = parts.m_nMonth - 1;
    broken.tm_year = parts.m_nYear - FirstTmYear;
    broken.tm_wday = parts.m_nDayOfWeek - 1;
    broken.tm_yday = parts.m_nDayOfYear - 1;
    broken.tm_isdst = DaylightSavingUnknown;
    return broken;
}

/// Empty when the result would be too long.
CString FormatParts(const YEX_DATE_PARTS& parts, const wchar_t* pattern)
{
    const std::tm broken = BrokenDownTime(parts);
    wchar_t text[PatternedTextLength];
    if (std::wcsftime(text, PatternedTextLength, pattern, &broken) == 0)
        return CString();
    return CString(text);
}

/// Every %D replaced by the text of the days.
CString WithDays(const wchar_t* pattern, long days)
{
    constexpr wchar_t DaysMark[] = L"%D";
    wchar_t number[DaysTextLength];
    std::swprintf(number, std::size(number), L"%ld", days);

    CString result;
    for (const wchar_t* rest = pattern; *rest;) {
        if (rest[0] == DaysMark[0] && rest[1] == DaysMark[1]) {
            result += number;
            rest += std::size(DaysMark) - 1;
        } else {
            result += *rest++;
        }
    }
    return result;
}

} // namespace

CString COleCurrencyValue::FormatText(DWORD flags, LCID locale) const
{
    if (m_status == ValueStatus::Null)
        return CString();
    if (m_status == ValueStatus::Invalid)
        return LoadedText(YEX_STR_INVALID_CURRENCY);
    BSTR text = nullptr;
    YexCheckOleResult(VarBstrFromCy(m_cur, locale, flags, &text));
    return FromBstr(text);
}

CString COleDateValue::FormatText(DWORD flags, LCID locale) const
{
    if (m_status == ValueStatus::Null)
        return CString();
    if (m_status == ValueStatus::Invalid)
        return LoadedText(YEX_STR_INVALID_DATE);
    BSTR text = nullptr;
    YexCheckOleResult(VarBstrFromDate(m_dt, locale, flags, &text));
    return FromBstr(text);
}

CString COleDateValue::FormatText(const wchar_t* pattern) const
{
    if (m_status == ValueStatus::Null)
        return CString();
    YEX_DATE_PARTS parts;
    if (!Split(&parts))
        return LoadedText(YEX_STR_INVALID_DATE);
    return FormatParts(parts, pattern);
}

CString COleDateValue::FormatText(UINT patternId) const
{
    return FormatText(LoadedPattern(patternId));
}

CString COleDateSpanValue::FormatText(const wchar_t* pattern) const
{
    if (m_status == ValueStatus::Null)
        return CString();
    YEX_DATE_PARTS parts;
    if (m_status != ValueStatus::Valid || !YexSplitOleDate(m_span, &parts))
        return LoadedText(YEX_STR_INVALID_DATE_SPAN);
    return FormatParts(parts, WithDays(pattern, static_cast<long>(m_span)));
}

CString COleDateSpanValue::FormatText(UINT patternId) const
{
    return FormatText(LoadedPattern(patternId));
}

} // namespace Ryk
