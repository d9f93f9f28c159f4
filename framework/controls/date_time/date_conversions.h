// Between the controls' SYSTEMTIME records and the library's two kinds of time.
#pragma once

#include <corvexwin/core/time_value.h>
#include <corvexwin/ole/date_time_value.h>

namespace Ryk::DateConversion {

/// Whether the time converts; `out` is filled when it does.
bool ToSystemTime(const CTimeValue& time, SYSTEMTIME& out);
/// FALSE for a date that is not valid.
bool ToSystemTime(const COleDateValue& date, SYSTEMTIME& out);

/// With the daylight-saving state left to the system.
CTimeValue ToTimeValue(const SYSTEMTIME& time);
/// Valid when the parts make a date, else invalid.
COleDateValue ToDateValue(const SYSTEMTIME& time);

/// A bound for a range message: whether one is given and converts.
template <class Value>
bool Bound(const Value* value, SYSTEMTIME& out)
{
    return value && ToSystemTime(*value, out);
}

/// A date bound counts only when its status is not null.
bool Bound(const COleDateValue* value, SYSTEMTIME& out);

} // namespace Ryk::DateConversion

// The operations that data exchange also needs, on the control's handle: the window object that
// an exchange finds may be a temporary one of another class.

namespace Ryk::DatePicker {

BOOL GetTime(HWND picker, COleDateValue& date);
DWORD GetTime(HWND picker, CTimeValue& time);
BOOL SetTime(HWND picker, const SYSTEMTIME* time);
BOOL SetTime(HWND picker, const COleDateValue& date);
BOOL SetTime(HWND picker, const CTimeValue* time);
BOOL SetRange(HWND picker, const CTimeValue* minimum, const CTimeValue* maximum);
BOOL SetRange(HWND picker, const COleDateValue* minimum, const COleDateValue* maximum);

} // namespace Ryk::DatePicker

namespace Ryk::MonthCalendar {

BOOL GetCurSel(HWND calendar, COleDateValue& date);
BOOL GetCurSel(HWND calendar, CTimeValue& time);
BOOL SetCurSel(HWND calendar, const COleDateValue& date);
BOOL SetCurSel(HWND calendar, const CTimeValue& time);
BOOL SetRange(HWND calendar, const CTimeValue* minimum, const CTimeValue* maximum);
BOOL SetRange(HWND calendar, const COleDateValue* minimum, const COleDateValue* maximum);

} // namespace Ryk::MonthCalendar
