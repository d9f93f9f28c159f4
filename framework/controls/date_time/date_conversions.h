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
