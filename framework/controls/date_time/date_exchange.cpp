// Data exchange and range validation with date-time pickers and month calendars. They work on
// the control's handle, since the object that a dialog has for it may be a temporary one.
#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/date_time_ctrl.h>

#include "framework/controls/date_time/date_conversions.h"

namespace Ryk {
namespace {

/// Whether the value lies outside the bounds that are given.
template <class Value>
bool IsOutside(const Value& value, const Value* minimum, const Value* maximum)
{
    return (minimum && value < *minimum) || (maximum && value > *maximum);
}

/// Time values compare as signed 64-bit numbers.
bool IsOutside(const CTimeValue& value, const CTimeValue* minimum, const CTimeValue* maximum)
{
    return (minimum && value.GetTime() < minimum->GetTime()) ||
           (maximum && value.GetTime() > maximum->GetTime());
}

/// While loading, a value outside the range leaves the control's range as it is.
template <class Value, class SetRange>
void ValidateRange(CDataExchange* exchange, const Value& value, const Value* minimum,
                   const Value* maximum, SetRange setRange)
{
    if (!exchange->m_bSaveAndValidate && IsOutside(value, minimum, maximum))
        return;
    setRange(exchange->m_hWndLastControl, minimum, maximum);
}

} // namespace

void DDX_DateTimeCtrl(CDataExchange* exchange, int id, COleDateValue& value)
{
    HWND picker = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        DatePicker::GetTime(picker, value);
    else
        DatePicker::SetTime(picker, value);
}

void DDX_DateTimeCtrl(CDataExchange* exchange, int id, CTimeValue& value)
{
    HWND picker = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        DatePicker::GetTime(picker, value);
    else
        DatePicker::SetTime(picker, &value);
}

void DDX_MonthCalCtrl(CDataExchange* exchange, int id, COleDateValue& value)
{
    HWND calendar = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        MonthCalendar::GetCurSel(calendar, value);
    else
        MonthCalendar::SetCurSel(calendar, value);
}

void DDX_MonthCalCtrl(CDataExchange* exchange, int id, CTimeValue& value)
{
    HWND calendar = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        MonthCalendar::GetCurSel(calendar, value);
    else
        MonthCalendar::SetCurSel(calendar, value);
}

void YexValidateDateTimeRange(CDataExchange* exchange, CTimeValue& value, const CTimeValue* minimum,
                              const CTimeValue* maximum)
{
    ValidateRange(exchange, value, minimum, maximum, [](HWND picker, auto* low, auto* high) {
        DatePicker::SetRange(picker, low, high);
    });
}

void YexValidateDateTimeRange(CDataExchange* exchange, COleDateValue& value,
                              const COleDateValue* minimum, const COleDateValue* maximum)
{
    ValidateRange(exchange, value, minimum, maximum, [](HWND picker, auto* low, auto* high) {
        DatePicker::SetRange(picker, low, high);
    });
}

void YexValidateMonthCalRange(CDataExchange* exchange, CTimeValue& value, const CTimeValue* minimum,
                              const CTimeValue* maximum)
{
    ValidateRange(exchange, value, minimum, maximum, [](HWND calendar, auto* low, auto* high) {
        MonthCalendar::SetRange(calendar, low, high);
    });
}

void YexValidateMonthCalRange(CDataExchange* exchange, COleDateValue& value,
                              const COleDateValue* minimum, const COleDateValue* maximum)
{
    ValidateRange(exchange, value, minimum, maximum, [](HWND calendar, auto* low, auto* high) {
        MonthCalendar::SetRange(calendar, low, high);
    });
}

} // namespace Ryk
