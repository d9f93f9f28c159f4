// Points in time and lengths of time, in whole seconds.
#pragma once

#include <corvexwin/core/api.h>

#include <ctime>

// The system headers make this name a macro for GetTickCount.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

namespace Ryk {

class CArchive;
class CString;

/// The run-time library decides whether daylight-saving time applies.
inline constexpr int DaylightSavingUnknown = -1;

/// Seconds since 1970-01-01 00:00:00 UTC. The value 0 also stands for "no time".
class YEX_API CTimeValue {
public:
    /// Leaves the value unset.
    CTimeValue() noexcept = default;
    constexpr CTimeValue(__time64_t time) noexcept : m_time(time) {}
    /// A local time; month 1-12. An impossible combination gives -1.
    CTimeValue(int year, int month, int day, int hour, int minute, int second,
               int daylightSaving = DaylightSavingUnknown);
    CTimeValue(WORD dosDate, WORD dosTime, int daylightSaving = DaylightSavingUnknown);
    /// Years before 1900 give 0.
    CTimeValue(const SYSTEMTIME& time, int daylightSaving = DaylightSavingUnknown);
    /// A UTC file time; one that cannot be converted gives 0.
    CTimeValue(const FILETIME& time, int daylightSaving = DaylightSavingUnknown);

    static CTimeValue GetCurrentTime();

    __time64_t GetTime() const noexcept { return m_time; }

    /// With a record, the result is copied into it. Null when the value cannot be broken down.
    std::tm* GetGmtTm(std::tm* record = nullptr) const;
    std::tm* GetLocalTm(std::tm* record = nullptr) const;
    /// The local time. FALSE when the value cannot be broken down.
    BOOL GetAsSystemTime(SYSTEMTIME& time) const;

    /// The local time through wcsftime. Empty when the result would exceed 127 characters.
    CString Format(const wchar_t* format) const;
    CString Format(const char* format) const;
    CString Format(UINT formatId) const;
    CString FormatGmt(const wchar_t* format) const;
    CString FormatGmt(const char* format) const;
    CString FormatGmt(UINT formatId) const;

    bool operator==(const CTimeValue& other) const noexcept = default;
    bool operator<(const CTimeValue& other) const noexcept { return m_time < other.m_time; }
    bool operator>(const CTimeValue& other) const noexcept { return m_time > other.m_time; }

    /// Archives hold the low 32 bits; loading replaces only those.
    friend YEX_API CArchive& operator<<(CArchive& archive, const CTimeValue& time);
    friend YEX_API CArchive& operator>>(CArchive& archive, CTimeValue& time);

private:
    CString FormatTm(const std::tm* broken, const wchar_t* format) const;

    __time64_t m_time;
};

/// A signed length of time in seconds.
class YEX_API CTimeValueSpan {
public:
    /// Leaves the value unset.
    CTimeValueSpan() noexcept = default;
    constexpr CTimeValueSpan(__time64_t span) noexcept : m_span(span) {}

    __time64_t GetTotalSeconds() const noexcept { return m_span; }

    /// %D days, %H hours, %M minutes and %S seconds within the larger unit; %x gives x.
    CString Format(const wchar_t* format) const;
    CString Format(const char* format) const;
    CString Format(UINT formatId) const;

    bool operator==(const CTimeValueSpan& other) const noexcept = default;
    bool operator<(const CTimeValueSpan& other) const noexcept { return m_span < other.m_span; }
    bool operator>(const CTimeValueSpan& other) const noexcept { return m_span > other.m_span; }

    friend YEX_API CArchive& operator<<(CArchive& archive, const CTimeValueSpan& span);
    friend YEX_API CArchive& operator>>(CArchive& archive, CTimeValueSpan& span);

private:
    __time64_t m_span;
};

} // namespace Ryk
