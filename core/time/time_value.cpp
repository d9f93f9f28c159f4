/*
 * Converts between a 64-bit count of seconds since 1970 and calendar forms: separate fields,
 * packed MS-DOS dates, SYSTEMTIME, FILETIME and std::tm. Construction ends in MakeTime, which
 * reads its fields as local time, except where a conversion fails early and leaves 0. In the other
 * direction the value goes through GetLocalTm or GetGmtTm into a record of the caller's, which
 * FormatTm turns into text. A time that the run-time library cannot break down formats as an empty
 * string.
 */
#include <corvexwin/core/time_value.h>

#include <corvexwin/core/string.h>

#include <cwchar>

namespace Ryk {
namespace {

constexpr int FirstTmYear = 1900;
constexpr int FirstDosYear = 1980;
constexpr int FormattedLength = 128;

// An MS-DOS date: day in bits 0-4, month in 5-8, years since 1980 in 9-15. A time: seconds / 2
// in bits 0-4, minutes in 5-10, hours in 11-15.
constexpr int DosDayField[] = {0, 5};
constexpr int DosMonthField[] = {5, 4};
constexpr int DosYearField[] = {9, 7};
constexpr int DosSecondField[] = {0, 5};
constexpr int DosMinuteField[] = {5, 6};
constexpr int DosHourField[] = {11, 5};
constexpr int DosSecondUnit = 2;

/// The bit field of a packed date or time, given as its first bit and its width.
constexpr int DosField(WORD packed, const int (&field)[2])
{
    // Shifts the field down to bit 0 and masks it to its width. The date 0x586F gives day 15,
    // month 3 and year 1980 + 44 = 2024.
    return (packed >> field[0]) & ((1 << field[1]) - 1);
}

constexpr int DosDay(WORD date)
{
    return DosField(date, DosDayField);
}
constexpr int DosMonth(WORD date)
{
    return DosField(date, DosMonthField);
}
constexpr int DosYear(WORD date)
{
    return FirstDosYear + DosField(date, DosYearField);
}
constexpr int DosSecond(WORD time)
{
    // The field counts in steps of two seconds, so a stored 15 means 30 and odd seconds cannot
    // occur.
    return DosSecondUnit * DosField(time, DosSecondField);
}
constexpr int DosMinute(WORD time)
{
    return DosField(time, DosMinuteField);
}
constexpr int DosHour(WORD time)
{
    return DosField(time, DosHourField);
}

// The library brings fields outside their range into it, so month 13 becomes January of the next
// year. It returns -1 for a time it cannot represent. A negative daylightSaving leaves it to the
// library to decide whether summer time applies.
__time64_t MakeTime(int year, int month, int day, int hour, int minute, int second,
                    int daylightSaving)
{
    std::tm broken{};
    broken.tm_year = year - FirstTmYear;
    // std::tm counts months from 0, while the days of the month start at 1.
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    broken.tm_sec = second;
    broken.tm_isdst = daylightSaving;
    return _mktime64(&broken);
}

__time64_t FromSystemTime(const SYSTEMTIME& time, int daylightSaving)
{
    // A zeroed SYSTEMTIME has year 0 and so ends here with time 0. Years from 1900 on go to the
    // library, which may still refuse them.
    if (time.wYear < FirstTmYear)
        return 0;
    return MakeTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                    daylightSaving);
}

// Without a record the caller gets the library's own buffer, which a later time conversion on the
// same thread may overwrite. A failed conversion returns null and leaves the record untouched.
std::tm* CopyOut(std::tm* broken, std::tm* record)
{
    if (!broken || !record)
        return broken;
    *record = *broken;
    return record;
}

CString LoadFormat(UINT formatId)
{
    CString format;
    format.LoadString(formatId);
    return format;
}

} // namespace

CTimeValue::CTimeValue(int year, int month, int day, int hour, int minute, int second,
                       int daylightSaving)
    : m_time(MakeTime(year, month, day, hour, minute, second, daylightSaving))
{}

CTimeValue::CTimeValue(WORD dosDate, WORD dosTime, int daylightSaving)
    : CTimeValue(DosYear(dosDate), DosMonth(dosDate), DosDay(dosDate), DosHour(dosTime),
                 DosMinute(dosTime), DosSecond(dosTime), daylightSaving)
{}

CTimeValue::CTimeValue(const SYSTEMTIME& time, int daylightSaving)
    : m_time(FromSystemTime(time, daylightSaving))
{}

CTimeValue::CTimeValue(const FILETIME& time, int daylightSaving) : m_time(0)
{
    // The file time is in UTC, but MakeTime expects local fields, hence the conversion to local
    // time first. If either step fails, the time stays 0.
    FILETIME local;
    SYSTEMTIME broken;
    if (FileTimeToLocalFileTime(&time, &local) && FileTimeToSystemTime(&local, &broken))
        m_time = FromSystemTime(broken, daylightSaving);
}

CTimeValue CTimeValue::GetCurrentTime()
{
    return CTimeValue(_time64(nullptr));
}

std::tm* CTimeValue::GetGmtTm(std::tm* record) const
{
    return CopyOut(_gmtime64(&m_time), record);
}

std::tm* CTimeValue::GetLocalTm(std::tm* record) const
{
    return CopyOut(_localtime64(&m_time), record);
}

BOOL CTimeValue::GetAsSystemTime(SYSTEMTIME& time) const
{
    // On failure the caller's structure keeps its old contents, because nothing is written before
    // this check.
    std::tm broken;
    if (!GetLocalTm(&broken))
        return FALSE;

    time.wYear = static_cast<WORD>(broken.tm_year + FirstTmYear);
    time.wMonth = static_cast<WORD>(broken.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(broken.tm_wday);
    time.wDay = static_cast<WORD>(broken.tm_mday);
    time.wHour = static_cast<WORD>(broken.tm_hour);
    time.wMinute = static_cast<WORD>(broken.tm_min);
    time.wSecond = static_cast<WORD>(broken.tm_sec);
    // The time counts whole seconds, so there is no fraction to hand out.
    time.wMilliseconds = 0;
    return TRUE;
}

CString CTimeValue::FormatTm(const std::tm* broken, const wchar_t* format) const
{
    // The record is null when GetLocalTm or GetGmtTm could not convert the time.
    if (!broken || !format)
        return CString();
    // The unit of room beyond the count keeps a run-time library that puts its terminator after
    // a full buffer inside it; a result that fills the count does not fit.
    wchar_t text[FormattedLength + 1];
    const size_t length = std::wcsftime(text, FormattedLength, format, broken);
    // A zero length can mean that the text did not fit or that it has no characters; both give an
    // empty string. The longest result is 127 characters.
    if (length == 0 || length >= FormattedLength)
        return CString();
    return CString(text, static_cast<int>(length));
}

CString CTimeValue::Format(const wchar_t* format) const
{
    // The local record keeps the fields out of the library's shared buffer while they are being
    // formatted.
    std::tm broken;
    return FormatTm(GetLocalTm(&broken), format);
}

CString CTimeValue::Format(const char* format) const
{
    return Format(static_cast<const wchar_t*>(CString(format)));
}

CString CTimeValue::Format(UINT formatId) const
{
    // The temporary string lives until the end of the full expression, so the pointer stays valid
    // during the call.
    return Format(static_cast<const wchar_t*>(LoadFormat(formatId)));
}

CString CTimeValue::FormatGmt(const wchar_t* format) const
{
    std::tm broken;
    return FormatTm(GetGmtTm(&broken), format);
}

CString CTimeValue::FormatGmt(const char* format) const
{
    return FormatGmt(static_cast<const wchar_t*>(CString(format)));
}

CString CTimeValue::FormatGmt(UINT formatId) const
{
    return FormatGmt(static_cast<const wchar_t*>(LoadFormat(formatId)));
}

} // namespace Ryk
