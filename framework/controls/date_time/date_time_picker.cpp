// The date-and-time picker.
#include <corvexwin/framework/date_time_ctrl.h>
#include <corvexwin/framework/gdi_objects.h>

#include "framework/controls/common/control_helpers.h"
#include "framework/controls/date_time/date_conversions.h"

namespace Ryk {
namespace {

using namespace DateConversion;

/// The two bounds of a range message.
struct CRangePair {
    SYSTEMTIME bounds[2] = {};
    DWORD flags = 0;

    template <class Value>
    void Take(const Value* minimum, const Value* maximum)
    {
        if (Bound(minimum, bounds[0]))
            flags |= GDTR_MIN;
        if (Bound(maximum, bounds[1]))
            flags |= GDTR_MAX;
    }
};

} // namespace

YEX_DEFINE_CLASS(CDateTimeCtrl)

CDateTimeCtrl::~CDateTimeCtrl()
{
    DestroyWindow();
}

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::DateTime, DATETIMEPICK_CLASSW, style, rect,
                                  parent, id);
}

DWORD CDateTimeCtrl::GetRange(CTimeValue* minimum, CTimeValue* maximum) const
{
    SYSTEMTIME bounds[2] = {};
    const auto flags =
        static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(bounds)));
    if (minimum && (flags & GDTR_MIN))
        *minimum = ToTimeValue(bounds[0]);
    if (maximum && (flags & GDTR_MAX))
        *maximum = ToTimeValue(bounds[1]);
    return flags;
}

DWORD CDateTimeCtrl::GetRange(COleDateValue* minimum, COleDateValue* maximum) const
{
    SYSTEMTIME bounds[2] = {};
    const auto flags =
        static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(bounds)));
    const auto fill = [&](COleDateValue* out, DWORD flag, const SYSTEMTIME& bound) {
        if (!out)
            return;
        if (flags & flag) {
            *out = ToDateValue(bound);
        } else {
            out->m_dt = 0;
            out->m_status = ValueStatus::Null;
        }
    };
    fill(minimum, GDTR_MIN, bounds[0]);
    fill(maximum, GDTR_MAX, bounds[1]);
    return flags;
}

BOOL CDateTimeCtrl::SetRange(const CTimeValue* minimum, const CTimeValue* maximum)
{
    return DatePicker::SetRange(m_hWnd, minimum, maximum);
}

BOOL CDateTimeCtrl::SetRange(const COleDateValue* minimum, const COleDateValue* maximum)
{
    return DatePicker::SetRange(m_hWnd, minimum, maximum);
}

BOOL CDateTimeCtrl::SetTime(const COleDateValue& date)
{
    return DatePicker::SetTime(m_hWnd, date);
}

BOOL CDateTimeCtrl::SetTime(const CTimeValue* time)
{
    return DatePicker::SetTime(m_hWnd, time);
}

BOOL CDateTimeCtrl::GetTime(COleDateValue& date) const
{
    return DatePicker::GetTime(m_hWnd, date);
}

DWORD CDateTimeCtrl::GetTime(CTimeValue& time) const
{
    return DatePicker::GetTime(m_hWnd, time);
}

CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const
{
    return static_cast<CMonthCalCtrl*>(
        FromHandle(reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL))));
}

CFont* CDateTimeCtrl::GetMonthCalFont() const
{
    return static_cast<CFont*>(
        CGdiObject::FromHandle(reinterpret_cast<HGDIOBJ>(SendMessage(DTM_GETMCFONT))));
}

namespace DatePicker {

BOOL SetRange(HWND picker, const CTimeValue* minimum, const CTimeValue* maximum)
{
    CRangePair range;
    range.Take(minimum, maximum);
    return static_cast<BOOL>(
        ::SendMessageW(picker, DTM_SETRANGE, range.flags, reinterpret_cast<LPARAM>(range.bounds)));
}

BOOL SetRange(HWND picker, const COleDateValue* minimum, const COleDateValue* maximum)
{
    CRangePair range;
    range.Take(minimum, maximum);
    return static_cast<BOOL>(
        ::SendMessageW(picker, DTM_SETRANGE, range.flags, reinterpret_cast<LPARAM>(range.bounds)));
}

BOOL SetTime(HWND picker, const SYSTEMTIME* time)
{
    return static_cast<BOOL>(::SendMessageW(picker, DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE,
                                            reinterpret_cast<LPARAM>(time)));
}

BOOL SetTime(HWND picker, const COleDateValue& date)
{
    SYSTEMTIME time = {};
    if (date.m_status != ValueStatus::Valid || !ToSystemTime(date, time))
        return SetTime(picker, static_cast<const SYSTEMTIME*>(nullptr));
    return SetTime(picker, &time);
}

BOOL SetTime(HWND picker, const CTimeValue* value)
{
    SYSTEMTIME time = {};
    if (!Bound(value, time))
        return SetTime(picker, static_cast<const SYSTEMTIME*>(nullptr));
    return SetTime(picker, &time);
}

BOOL GetTime(HWND picker, COleDateValue& date)
{
    SYSTEMTIME time = {};
    const auto answer = static_cast<LONG>(
        ::SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)));
    switch (answer) {
    case GDT_VALID:
        date = ToDateValue(time);
        break;
    case GDT_NONE:
        date.m_dt = 0;
        date.m_status = ValueStatus::Null;
        break;
    default:
        date.m_dt = 0;
        date.m_status = ValueStatus::Invalid;
        break;
    }
    return TRUE;
}

DWORD GetTime(HWND picker, CTimeValue& value)
{
    SYSTEMTIME time = {};
    const auto answer = static_cast<DWORD>(
        ::SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)));
    if (answer == GDT_VALID)
        value = ToTimeValue(time);
    return answer;
}

} // namespace DatePicker
} // namespace Ryk
