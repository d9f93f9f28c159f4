// The Gregorian calendar on the automation DATE scale.
#include <corvexwin/ole/date_time_value.h>

#include <cmath>

namespace Ryk {
namespace {

constexpr int LastYear = 9999;
constexpr int MonthsInYear = 12;
constexpr int HoursInDay = 24;
constexpr int MinutesInHour = 60;
constexpr int SecondsInMinute = 60;
constexpr int SecondsInHour = MinutesInHour * SecondsInMinute;
constexpr double SecondsInDay = 86400.0;
constexpr int DaysInWeek = 7;
constexpr int DaysInYear = 365;
/// The mean length of a Gregorian year, from which the search for a day's year starts.
constexpr double MeanDaysInYear = 365.2425;
/// The day count of 30 December 1899, where dates start.
constexpr int DayOfDateZero = 693959;
/// Puts the week day of day 0, a Saturday, at 6.
constexpr int WeekDayOffset = 693958;
constexpr int February = 2;
/// The day of February that only leap years have, and its day of the year.
constexpr int LeapDay = 29;
constexpr int LeapDayOfYear = 60;
/// A year is a leap year every four years, but not at a century, yet again every fourth century.
constexpr int LeapYearCycle = 4;
constexpr int CenturyYears = 100;
constexpr int GregorianCycle = 400;
/// Half a second, which splitting rounds by.
constexpr double HalfSecond = 1.0 / 172800.0;

/// The days before each month of a common year.
constexpr int DaysBeforeMonth[MonthsInYear + 1] = {0,   31,  59,  90,  120, 151, 181,
                                                   212, 243, 273, 304, 334, 365};

bool IsLeapYear(int year)
{
    return (year % LeapYearCycle == 0 && year % CenturyYears != 0) || year % GregorianCycle == 0;
}

int DaysInMonth(int year, int month)
{
    const int days = DaysBeforeMonth[month] - DaysBeforeMonth[month - 1];
    return month == February && IsLeapYear(year) ? days + 1 : days;
}

/// Leap days in the years 1 to `year`.
int LeapDaysThrough(int year)
{
    return year / LeapYearCycle - year / CenturyYears + year / GregorianCycle;
}

/// The day count of 1 January.
int FirstDayOfYear(int year)
{
    return year * DaysInYear + LeapDaysThrough(year - 1) + 1;
}

bool ArePartsValid(int year, int month, int day, int hour, int minute, int second)
{
    return year >= 0 && year <= LastYear && month >= 1 && month <= MonthsInYear && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < HoursInDay && minute >= 0 &&
           minute < MinutesInHour && second >= 0 && second < SecondsInMinute;
}

void SplitCalendarDay(int dayCount, YEX_DATE_PARTS* parts)
{
    int year = static_cast<int>(dayCount / MeanDaysInYear);
    while (FirstDayOfYear(year + 1) <= dayCount)
        ++year;
    while (FirstDayOfYear(year) > dayCount)
        --year;
    parts->m_nYear = year;
    parts->m_nDayOfYear = dayCount - FirstDayOfYear(year) + 1;

    int dayInCommonYear = parts->m_nDayOfYear;
    if (IsLeapYear(year)) {
        if (dayInCommonYear == LeapDayOfYear) {
            parts->m_nMonth = February;
            parts->m_nDay = LeapDay;
            return;
        }
        if (dayInCommonYear > LeapDayOfYear)
            --dayInCommonYear;
    }
    int month = 1;
    while (dayInCommonYear > DaysBeforeMonth[month])
        ++month;
    parts->m_nMonth = month;
    parts->m_nDay = dayInCommonYear - DaysBeforeMonth[month - 1];
}

void SplitTimeOfDay(double fraction, YEX_DATE_PARTS* parts)
{
    const int seconds = static_cast<int>(fraction * SecondsInDay);
    parts->m_nHour = seconds / SecondsInHour;
    parts->m_nMinute = seconds / SecondsInMinute % MinutesInHour;
    parts->m_nSecond = seconds % SecondsInMinute;
}

} // namespace

BOOL YexMakeOleDate(int year, int month, int day, int hour, int minute, int second,
                    DATE* date) noexcept
{
    if (!ArePartsValid(year, month, day, hour, minute, second))
        return FALSE;

    int dayCount = year * DaysInYear + LeapDaysThrough(year) + DaysBeforeMonth[month - 1] + day;
    if (IsLeapYear(year) && month <= February)
        --dayCount;
    const double days = dayCount - DayOfDateZero;
    const double time = (hour * SecondsInHour + minute * SecondsInMinute + second) / SecondsInDay;
    *date = days < 0 ? days - time : days + time;
    return TRUE;
}

// Rounding works on the linear scale, so that a time just before midnight carries into the next
// day also for negative dates, whose day counts the other way.
BOOL YexSplitOleDate(DATE date, YEX_DATE_PARTS* parts) noexcept
{
    if (!(date >= COleDateValue::Earliest && date <= COleDateValue::Latest))
        return FALSE;

    const double linear = YexDateToLinear(date) + HalfSecond;
    const double day = std::floor(linear);
    const int dayNumber = static_cast<int>(day);
    parts->m_nDayOfWeek = (dayNumber + WeekDayOffset) % DaysInWeek + 1;
    SplitTimeOfDay(linear - day, parts);
    SplitCalendarDay(dayNumber + DayOfDateZero, parts);
    return TRUE;
}

double YexDateToLinear(DATE date) noexcept
{
    return date >= 0 ? date : 2 * std::ceil(date) - date;
}

DATE YexLinearToDate(double linear) noexcept
{
    return linear >= 0 ? linear : 2 * std::floor(linear) - linear;
}

} // namespace Ryk
