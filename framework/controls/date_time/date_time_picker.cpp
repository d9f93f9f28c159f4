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
    CRangePair range;
    range.Take(minimum, maximum);
    return static_cast<BOOL>(
        SendMessage(DTM_SETRANGE, range.flags, reinterpret_cast<LPARAM>(range.bounds)));
}

BOOL CDateTimeCtrl::SetRange(const COleDateValue* minimum, const COleDateValue* maximum)
{
    CRangePair range;
    range.Take(minimum, maximum);
    return static_cast<BOOL>(
        SendMessage(DTM_SETRANGE, range.flags, reinterpret_cast<LPARAM>(range.bounds)));
}

BOOL CDateTimeCtrl::SetTime(const COleDateValue& date)
{
    SYSTEMTIME time = {};
    if (date.m_status != ValueStatus::Valid || !ToSystemTime(date, time))
        return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    return SetTime(&time);
}

BOOL CDateTimeCtrl::SetTime(const CTimeValue* value)
{
    SYSTEMTIME time = {};
    if (!Bound(value, time))
        return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    return SetTime(&time);
}

BOOL CDateTimeCtrl::GetTime(COleDateValue& date) const
{
    SYSTEMTIME time = {};
    switch (static_cast<LONG>(GetTime(&time))) {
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

DWORD CDateTimeCtrl::GetTime(CTimeValue& value) const
{
    SYSTEMTIME time = {};
    const DWORD answer = GetTime(&time);
    if (answer == GDT_VALID)
        value = ToTimeValue(time);
    return answer;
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

} // namespace Ryk
