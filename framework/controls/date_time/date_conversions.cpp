// Between the controls' SYSTEMTIME records and the library's two kinds of time.
#include "framework/controls/date_time/date_conversions.h"

namespace Ryk::DateConversion {

bool ToSystemTime(const CTimeValue& time, SYSTEMTIME& out)
{
    return time.GetAsSystemTime(out);
}

bool ToSystemTime(const COleDateValue& date, SYSTEMTIME& out)
{
    return date.ToSystemTime(&out);
}

CTimeValue ToTimeValue(const SYSTEMTIME& time)
{
    return CTimeValue(time, DaylightSavingUnknown);
}

COleDateValue ToDateValue(const SYSTEMTIME& time)
{
    COleDateValue date;
    if (YexMakeOleDate(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                       &date.m_dt)) {
        date.m_status = ValueStatus::Valid;
    } else {
        date.m_status = ValueStatus::Invalid;
    }
    return date;
}

bool Bound(const COleDateValue* value, SYSTEMTIME& out)
{
    return value && value->m_status != ValueStatus::Null && ToSystemTime(*value, out);
}

} // namespace Ryk::DateConversion
