// Dates: conversions, parts, order and arithmetic.
#include <corvexwin/ole/date_time_value.h>

#include <corvexwin/ole/variant_value.h>

#include <corvex/exceptions.h>

namespace Ryk {
namespace {

// The split parts count week days from 1 for Sunday, SYSTEMTIME from 0, so Saturday goes from 7 to
// 6.
constexpr int SundayFromOne = 1;

COleDateValue WithStatus(ValueStatus status)
{
    COleDateValue value;
    value.m_status = status;
    return value;
}

// Null outweighs invalid whichever side it is on, and valid needs both sides valid.
ValueStatus CombinedStatus(ValueStatus first, ValueStatus second)
{
    if (first == ValueStatus::Null || second == ValueStatus::Null)
        return ValueStatus::Null;
    if (first != ValueStatus::Valid || second != ValueStatus::Valid)
        return ValueStatus::Invalid;
    return ValueStatus::Valid;
}

} // namespace

COleDateValue COleDateValue::Now()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    COleDateValue value;
    // The assignment takes parts down to whole seconds, so the milliseconds of the clock are
    // dropped.
    value = now;
    return value;
}

// The common end of most conversions. A failed one leaves 0 with the invalid status, and one that
// succeeded can still be made invalid by the range check.
void COleDateValue::SetOrInvalidate(BOOL made, DATE date) noexcept
{
    m_dt = made ? date : 0;
    m_status = made ? ValueStatus::Valid : ValueStatus::Invalid;
    if (made)
        CheckRange();
}

void COleDateValue::SetFromParts(int year, int month, int day, int hour, int minute,
                                 int second) noexcept
{
    // YexMakeOleDate writes the date only on success, so it needs a value beforehand.
    DATE date = 0;
    const BOOL made = YexMakeOleDate(year, month, day, hour, minute, second, &date);
    SetOrInvalidate(made, date);
}

COleDateValue& COleDateValue::operator=(const VARIANT& source)
{
    if (source.vt == VT_DATE) {
        m_dt = source.date;
        m_status = ValueStatus::Valid;
        return *this;
    }

    COleVariantValue converted;
    const HRESULT result = VariantChangeType(&converted, const_cast<VARIANT*>(&source), 0, VT_DATE);
    if (result == E_OUTOFMEMORY)
        Cvx::ThrowMemoryException();
    // The converted date counts only on success; otherwise SetOrInvalidate ignores it.
    SetOrInvalidate(SUCCEEDED(result), converted.date);
    return *this;
}

COleDateValue& COleDateValue::operator=(const SYSTEMTIME& time)
{
    SetFromParts(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
    return *this;
}

COleDateValue& COleDateValue::operator=(const FILETIME& time)
{
    FILETIME local;
    SYSTEMTIME parts;
    // File times are in UTC, so the time is made local before it is split. If either step fails,
    // the date becomes invalid.
    if (FileTimeToLocalFileTime(&time, &local) && FileTimeToSystemTime(&local, &parts))
        return *this = parts;
    SetOrInvalidate(FALSE, 0);
    return *this;
}

ValueStatus COleDateValue::SetDateTime(int year, int month, int day, int hour, int minute,
                                       int second)
{
    SetFromParts(year, month, day, hour, minute, second);
    return m_status;
}

// Fails for a status other than valid and for a date outside the range, and then leaves the parts
// unwritten; callers must test the result before reading them.
BOOL COleDateValue::Split(YEX_DATE_PARTS* parts) const noexcept
{
    return m_status == ValueStatus::Valid && YexSplitOleDate(m_dt, parts);
}

BOOL COleDateValue::ToSystemTime(SYSTEMTIME* time) const
{
    YEX_DATE_PARTS parts;
    if (!Split(&parts))
        return FALSE;
    time->wYear = static_cast<WORD>(parts.m_nYear);
    time->wMonth = static_cast<WORD>(parts.m_nMonth);
    time->wDayOfWeek = static_cast<WORD>(parts.m_nDayOfWeek - SundayFromOne);
    time->wDay = static_cast<WORD>(parts.m_nDay);
    time->wHour = static_cast<WORD>(parts.m_nHour);
    time->wMinute = static_cast<WORD>(parts.m_nMinute);
    time->wSecond = static_cast<WORD>(parts.m_nSecond);
    // The parts go no finer than seconds.
    time->wMilliseconds = 0;
    return TRUE;
}

// The getters below share this, each naming its field by a member pointer and splitting the date
// anew. No part of a split date is negative, so -1 can only mean failure.
int COleDateValue::PartOrFailure(int YEX_DATE_PARTS::*part) const noexcept
{
    YEX_DATE_PARTS parts;
    return Split(&parts) ? parts.*part : -1;
}

int COleDateValue::GetYear() const
{
    return PartOrFailure(&YEX_DATE_PARTS::m_nYear);
}

int COleDateValue::GetMonth() const
{
    return PartOrFailure(&YEX_DATE_PARTS::m_nMonth);
}

int COleDateValue::GetDay() const
{
    return PartOrFailure(&YEX_DATE_PARTS::m_nDay);
}

int COleDateValue::GetHour() const
{
    return PartOrFailure(&YEX_DATE_PARTS::m_nHour);
}

int COleDateValue::GetMinute() const
{
    return PartOrFailure(&YEX_DATE_PARTS::m_nMinute);
}

int COleDateValue::GetSecond() const
{
    return PartOrFailure(&YEX_DATE_PARTS::m_nSecond);
}

int COleDateValue::GetDayOfWeek() const
{
    return PartOrFailure(&YEX_DATE_PARTS::m_nDayOfWeek);
}

int COleDateValue::GetDayOfYear() const
{
    return PartOrFailure(&YEX_DATE_PARTS::m_nDayOfYear);
}

bool COleDateValue::operator<(const COleDateValue& other) const noexcept
{
    // Before day 0 the time fraction of a DATE still counts forward, so raw values sort wrongly
    // within a day: -1.25 is 6:00 and -1.75 is 18:00 on 29 December 1899. On the linear scale they
    // are -0.75 and -0.25, in the right order. As in the other comparisons, the status is not
    // looked at.
    return YexDateToLinear(m_dt) < YexDateToLinear(other.m_dt);
}

bool COleDateValue::operator>(const COleDateValue& other) const noexcept
{
    return YexDateToLinear(m_dt) > YexDateToLinear(other.m_dt);
}

bool COleDateValue::operator<=(const COleDateValue& other) const noexcept
{
    return YexDateToLinear(m_dt) <= YexDateToLinear(other.m_dt);
}

bool COleDateValue::operator>=(const COleDateValue& other) const noexcept
{
    return YexDateToLinear(m_dt) >= YexDateToLinear(other.m_dt);
}

COleDateValue COleDateValue::operator+(const COleDateSpanValue& span) const
{
    const ValueStatus status = CombinedStatus(m_status, span.m_status);
    if (status != ValueStatus::Valid)
        return WithStatus(status);
    // The span is added on the linear scale and the sum turned back: -1.25 plus half a day is
    // -0.75 + 0.5 = -0.25, which becomes -1.75, 18:00 on the same day.
    COleDateValue sum(YexLinearToDate(YexDateToLinear(m_dt) + span.m_span));
    sum.CheckRange();
    return sum;
}

COleDateValue COleDateValue::operator-(const COleDateSpanValue& span) const
{
    const ValueStatus status = CombinedStatus(m_status, span.m_status);
    if (status != ValueStatus::Valid)
        return WithStatus(status);
    COleDateValue difference(YexLinearToDate(YexDateToLinear(m_dt) - span.m_span));
    difference.CheckRange();
    return difference;
}

COleDateSpanValue COleDateValue::operator-(const COleDateValue& other) const
{
    COleDateSpanValue span;
    span.m_status = CombinedStatus(m_status, other.m_status);
    // Linear values make the difference true elapsed days: -1.75 minus -1.25 gives 0.5, not -0.5.
    if (span.m_status == ValueStatus::Valid)
        span.m_span = YexDateToLinear(m_dt) - YexDateToLinear(other.m_dt);
    return span;
}

BOOL COleDateValue::ParseText(const wchar_t* text, DWORD flags, LCID locale)
{
    constexpr DATE OverflowDate = -1.0;

    DATE date = 0;
    const HRESULT result = text ? VarDateFromStr(const_cast<OLECHAR*>(text), locale, flags, &date)
                                : DISP_E_TYPEMISMATCH;
    if (result == DISP_E_TYPEMISMATCH || result == DISP_E_OVERFLOW) {
        // The stored date tells overflow (-1) from text that is no date (0). Both are also real
        // dates, so the status has to be read first.
        m_dt = result == DISP_E_OVERFLOW ? OverflowDate : 0;
        m_status = ValueStatus::Invalid;
        return FALSE;
    }
    // Checked before the members are written, so a raised error leaves the old date in place.
    YexCheckOleResult(result);
    m_dt = date;
    m_status = ValueStatus::Valid;
    return TRUE;
}

void COleDateValue::CheckRange() noexcept
{
    // Written as a negated range test so that NaN, which fails every comparison, is invalid too.
    // The check only ever takes validity away.
    if (!(m_dt >= Earliest && m_dt <= Latest))
        m_status = ValueStatus::Invalid;
}

void COleDateSpanValue::SetSpan(long days, int hours, int minutes, int seconds) noexcept
{
    constexpr double HoursInDay = 24;
    constexpr double MinutesInDay = 1440;
    constexpr double SecondsInDay = 86400;
    // The divisors are doubles, so nothing is truncated: 1 day, 6 hours and 30 minutes give about
    // 1.2708. Parts may be negative or exceed their usual range; 36 hours simply add 1.5.
    m_span = days + hours / HoursInDay + minutes / MinutesInDay + seconds / SecondsInDay;
    m_status = ValueStatus::Valid;
}

COleDateSpanValue COleDateSpanValue::operator+(const COleDateSpanValue& other) const noexcept
{
    COleDateSpanValue sum;
    sum.m_status = CombinedStatus(m_status, other.m_status);
    if (sum.m_status == ValueStatus::Valid) {
        // Spans are plain day counts, so they need no change of scale as dates do; only the
        // result's range is checked.
        sum.m_span = m_span + other.m_span;
        sum.CheckRange();
    }
    return sum;
}

COleDateSpanValue COleDateSpanValue::operator-(const COleDateSpanValue& other) const noexcept
{
    COleDateSpanValue difference;
    difference.m_status = CombinedStatus(m_status, other.m_status);
    if (difference.m_status == ValueStatus::Valid) {
        difference.m_span = m_span - other.m_span;
        difference.CheckRange();
    }
    return difference;
}

void COleDateSpanValue::CheckRange() noexcept
{
    // The limits are symmetric and inclusive, and NaN fails here as well.
    if (!(m_span >= -Longest && m_span <= Longest))
        m_status = ValueStatus::Invalid;
}

} // namespace Ryk
