// Calendar dates with a time of day, and spans between them, on the automation DATE scale: days
// since 30 December 1899, the fraction being the time of day. A negative date counts its day
// backwards but its time forwards, so -1.25 is 29 December 1899, 06:00.
#pragma once

#include <corvexwin/core/time_value.h>
#include <corvexwin/ole/value_status.h>

#include <oaidl.h>

namespace Ryk {

class COleDateSpanValue;

/// Builds a date from its parts. FALSE for a part outside the calendar; the date is untouched.
YEX_API BOOL YexMakeOleDate(int year, int month, int day, int hour, int minute, int second,
                            DATE* date) noexcept;

/// The parts of a date, rounded to the second.
struct YEX_DATE_PARTS {
    int m_nSecond;
    int m_nMinute;
    int m_nHour;
    int m_nDay;
    int m_nMonth;
    int m_nYear;
    /// 1 is Sunday.
    int m_nDayOfWeek;
    /// 1 to 366.
    int m_nDayOfYear;
};

/// FALSE for a date outside 1 January 100 to 31 December 9999.
YEX_API BOOL YexSplitOleDate(DATE date, YEX_DATE_PARTS* parts) noexcept;

/// The scale on which dates are ordered and moved: it grows with time also below zero.
YEX_API double YexDateToLinear(DATE date) noexcept;
YEX_API DATE YexLinearToDate(double linear) noexcept;

class YEX_API COleDateValue {
public:
    static constexpr DATE Earliest = -657434.0;
    static constexpr DATE Latest = 2958465.0;

    COleDateValue() noexcept = default;
    explicit COleDateValue(DATE date) noexcept : m_dt(date) {}

    /// The current local time.
    static COleDateValue Now();

    /// Converts when the variant is no date; a value that does not convert makes the date
    /// invalid. Raises Cvx::CMemoryException.
    COleDateValue& operator=(const VARIANT& source);
    /// Local time.
    COleDateValue& operator=(const CTimeValue& time);
    /// Milliseconds are dropped.
    COleDateValue& operator=(const SYSTEMTIME& time);
    /// Converted to local time first.
    COleDateValue& operator=(const FILETIME& time);

    /// Returns the new status.
    ValueStatus SetDateTime(int year, int month, int day, int hour, int minute, int second);

    /// The day of the week counts from 0, Sunday. FALSE for a date that is not valid.
    BOOL ToSystemTime(SYSTEMTIME* time) const;

    // Each gives -1 for a date that is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    /// 1 is Sunday.
    int GetDayOfWeek() const;
    /// 1 to 366.
    int GetDayOfYear() const;

    // In time; the status is not looked at.
    bool operator<(const COleDateValue& other) const noexcept;
    bool operator>(const COleDateValue& other) const noexcept;
    bool operator<=(const COleDateValue& other) const noexcept;
    bool operator>=(const COleDateValue& other) const noexcept;

    COleDateValue operator+(const COleDateSpanValue& span) const;
    COleDateValue operator-(const COleDateSpanValue& span) const;
    COleDateSpanValue operator-(const COleDateValue& other) const;

    /// FALSE, with an invalid date, for a text that is no date or lies out of range. Raises for
    /// other failures.
    BOOL ParseText(const wchar_t* text, DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT);

    /// In the locale's form. An invalid date gives "Invalid DateTime.", a null one nothing.
    CString FormatText(DWORD flags, LCID locale) const;
    /// By a wcsftime pattern; at most 128 characters.
    CString FormatText(const wchar_t* pattern) const;
    CString FormatText(UINT patternId) const;

    /// Makes a date outside the calendar invalid.
    void CheckRange() noexcept;

    DATE m_dt = 0;
    ValueStatus m_status = ValueStatus::Valid;

private:
    BOOL Split(YEX_DATE_PARTS* parts) const noexcept;
    int PartOrFailure(int YEX_DATE_PARTS::*part) const noexcept;
    void SetOrInvalidate(BOOL made, DATE date) noexcept;
    void SetFromParts(int year, int month, int day, int hour, int minute, int second) noexcept;
};

/// A signed number of days.
class YEX_API COleDateSpanValue {
public:
    static constexpr double Longest = 3615897.0;

    COleDateSpanValue() noexcept = default;
    explicit COleDateSpanValue(double days) noexcept : m_span(days) {}

    void SetSpan(long days, int hours, int minutes, int seconds) noexcept;

    // The parts of the time of day, rounded to the second; negative for a negative span.
    long GetHours() const noexcept;
    long GetMinutes() const noexcept;
    long GetSeconds() const noexcept;

    COleDateSpanValue operator+(const COleDateSpanValue& other) const noexcept;
    COleDateSpanValue operator-(const COleDateSpanValue& other) const noexcept;

    /// By a wcsftime pattern in which %D stands for the whole days, and the rest reads the span
    /// as a date; at most 128 characters. An invalid span gives "Invalid DateTimeSpan.".
    CString FormatText(const wchar_t* pattern) const;
    CString FormatText(UINT patternId) const;

    /// Makes a span longer than Longest invalid.
    void CheckRange() noexcept;

    double m_span = 0;
    ValueStatus m_status = ValueStatus::Valid;
};

// Status, then the number.
YEX_API CArchive& operator<<(CArchive& archive, const COleDateValue& value);
YEX_API CArchive& operator>>(CArchive& archive, COleDateValue& value);
YEX_API CArchive& operator<<(CArchive& archive, const COleDateSpanValue& value);
YEX_API CArchive& operator>>(CArchive& archive, COleDateSpanValue& value);

} // namespace Ryk
