// The month calendar.
#include <corvexwin/framework/date_time_ctrl.h>

#include "framework/controls/common/control_helpers.h"
#include "framework/controls/date_time/date_conversions.h"

namespace Ryk {
namespace {

using namespace DateConversion;

/// Sizes the window without moving it, changing its place in the z-order or activating it.
constexpr UINT SizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

template <class Value>
Value Convert(const SYSTEMTIME& time);

template <>
SYSTEMTIME Convert<SYSTEMTIME>(const SYSTEMTIME& time)
{
    return time;
}

template <>
CTimeValue Convert<CTimeValue>(const SYSTEMTIME& time)
{
    return ToTimeValue(time);
}

template <>
COleDateValue Convert<COleDateValue>(const SYSTEMTIME& time)
{
    return ToDateValue(time);
}

/// Asks for one SYSTEMTIME; the out gets the converted answer only when the calendar gives one.
template <class Value>
BOOL AskTime(HWND calendar, UINT message, Value& out)
{
    SYSTEMTIME time = {};
    if (!::SendMessageW(calendar, message, 0, reinterpret_cast<LPARAM>(&time)))
        return FALSE;
    out = Convert<Value>(time);
    return TRUE;
}

bool Bound(const SYSTEMTIME* value, SYSTEMTIME& out)
{
    if (value)
        out = *value;
    return value != nullptr;
}

using DateConversion::Bound;

/// The calendar's range: each out whose bound is set is filled; the others are left alone.
template <class Value>
DWORD ReadRange(const CWnd& calendar, Value* minimum, Value* maximum)
{
    SYSTEMTIME bounds[2] = {};
    const auto flags =
        static_cast<DWORD>(calendar.SendMessage(MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(bounds)));
    if (minimum && (flags & GDTR_MIN))
        *minimum = Convert<Value>(bounds[0]);
    if (maximum && (flags & GDTR_MAX))
        *maximum = Convert<Value>(bounds[1]);
    return flags;
}

template <class Value>
BOOL WriteRange(HWND calendar, const Value* minimum, const Value* maximum)
{
    SYSTEMTIME bounds[2] = {};
    DWORD flags = 0;
    if (Bound(minimum, bounds[0]))
        flags |= GDTR_MIN;
    if (Bound(maximum, bounds[1]))
        flags |= GDTR_MAX;
    return static_cast<BOOL>(
        ::SendMessageW(calendar, MCM_SETRANGE, flags, reinterpret_cast<LPARAM>(bounds)));
}

template <class Value>
int ReadMonthRange(const CWnd& calendar, Value& first, Value& last, DWORD scope)
{
    SYSTEMTIME bounds[2] = {};
    const auto months = static_cast<int>(
        calendar.SendMessage(MCM_GETMONTHRANGE, scope, reinterpret_cast<LPARAM>(bounds)));
    first = Convert<Value>(bounds[0]);
    last = Convert<Value>(bounds[1]);
    return months;
}

template <class Value>
BOOL ReadSelRange(const CWnd& calendar, Value& first, Value& last)
{
    SYSTEMTIME bounds[2] = {};
    if (!calendar.SendMessage(MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(bounds)))
        return FALSE;
    first = Convert<Value>(bounds[0]);
    last = Convert<Value>(bounds[1]);
    return TRUE;
}

} // namespace

YEX_DEFINE_CLASS(CMonthCalCtrl)

CMonthCalCtrl::~CMonthCalCtrl()
{
    DestroyWindow();
}

BOOL CMonthCalCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return YexCreateCommonControl(*this, WndClass::DateTime, MONTHCAL_CLASSW, style, rect, parent,
                                  id);
}

BOOL CMonthCalCtrl::Create(DWORD style, POINT point, CWnd* parent, UINT id)
{
    const RECT corner = {point.x, point.y, point.x, point.y};
    if (!Create(style & ~WS_VISIBLE, corner, parent, id))
        return FALSE;
    if (!SizeMinReq(TRUE)) {
        DestroyWindow();
        return FALSE;
    }
    // ShowWindow goes through the control site when there is one.
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

BOOL CMonthCalCtrl::SizeMinReq(BOOL repaint)
{
    RECT minimum = {};
    if (!GetMinReqRect(&minimum))
        return FALSE;
    const UINT flags = repaint ? SizeOnly : SizeOnly | SWP_NOREDRAW;
    // SetWindowPos goes through the control site when there is one.
    SetWindowPos(nullptr, 0, 0, minimum.right - minimum.left, minimum.bottom - minimum.top, flags);
    return TRUE;
}

BOOL CMonthCalCtrl::SetToday(const COleDateValue& date)
{
    if (!m_hWnd)
        return FALSE;
    SYSTEMTIME time = {};
    SetToday(ToSystemTime(date, time) ? &time : nullptr);
    return TRUE;
}

BOOL CMonthCalCtrl::SetToday(const CTimeValue* value)
{
    if (!m_hWnd)
        return FALSE;
    SYSTEMTIME time = {};
    SetToday(DateConversion::Bound(value, time) ? &time : nullptr);
    return TRUE;
}

BOOL CMonthCalCtrl::GetToday(COleDateValue& date) const
{
    return AskTime(m_hWnd, MCM_GETTODAY, date);
}

BOOL CMonthCalCtrl::GetToday(CTimeValue& time) const
{
    return AskTime(m_hWnd, MCM_GETTODAY, time);
}

BOOL CMonthCalCtrl::SetCurSel(const COleDateValue& date)
{
    return MonthCalendar::SetCurSel(m_hWnd, date);
}

BOOL CMonthCalCtrl::SetCurSel(const CTimeValue& time)
{
    return MonthCalendar::SetCurSel(m_hWnd, time);
}

BOOL CMonthCalCtrl::GetCurSel(COleDateValue& date) const
{
    return MonthCalendar::GetCurSel(m_hWnd, date);
}

BOOL CMonthCalCtrl::GetCurSel(CTimeValue& time) const
{
    return MonthCalendar::GetCurSel(m_hWnd, time);
}

BOOL CMonthCalCtrl::GetSelRange(SYSTEMTIME* first, SYSTEMTIME* last) const
{
    return ReadSelRange(*this, *first, *last);
}

BOOL CMonthCalCtrl::GetSelRange(COleDateValue& first, COleDateValue& last) const
{
    return ReadSelRange(*this, first, last);
}

BOOL CMonthCalCtrl::GetSelRange(CTimeValue& first, CTimeValue& last) const
{
    return ReadSelRange(*this, first, last);
}

BOOL CMonthCalCtrl::SetSelRange(const SYSTEMTIME* first, const SYSTEMTIME* last)
{
    SYSTEMTIME bounds[2] = {*first, *last};
    return static_cast<BOOL>(SendMessage(MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(bounds)));
}

BOOL CMonthCalCtrl::SetSelRange(const COleDateValue& first, const COleDateValue& last)
{
    SYSTEMTIME bounds[2] = {};
    if (first.m_status != ValueStatus::Valid || !ToSystemTime(first, bounds[0]) ||
        !ToSystemTime(last, bounds[1]))
        return FALSE;
    return SetSelRange(&bounds[0], &bounds[1]);
}

BOOL CMonthCalCtrl::SetSelRange(const CTimeValue& first, const CTimeValue& last)
{
    SYSTEMTIME bounds[2] = {};
    if (!ToSystemTime(first, bounds[0]) || !ToSystemTime(last, bounds[1]))
        return FALSE;
    return SetSelRange(&bounds[0], &bounds[1]);
}

DWORD CMonthCalCtrl::GetRange(SYSTEMTIME* minimum, SYSTEMTIME* maximum) const
{
    return ReadRange(*this, minimum, maximum);
}

DWORD CMonthCalCtrl::GetRange(COleDateValue* minimum, COleDateValue* maximum) const
{
    return ReadRange(*this, minimum, maximum);
}

DWORD CMonthCalCtrl::GetRange(CTimeValue* minimum, CTimeValue* maximum) const
{
    return ReadRange(*this, minimum, maximum);
}

BOOL CMonthCalCtrl::SetRange(const SYSTEMTIME* minimum, const SYSTEMTIME* maximum)
{
    return WriteRange(m_hWnd, minimum, maximum);
}

BOOL CMonthCalCtrl::SetRange(const COleDateValue* minimum, const COleDateValue* maximum)
{
    return WriteRange(m_hWnd, minimum, maximum);
}

BOOL CMonthCalCtrl::SetRange(const CTimeValue* minimum, const CTimeValue* maximum)
{
    return WriteRange(m_hWnd, minimum, maximum);
}

int CMonthCalCtrl::GetMonthRange(SYSTEMTIME* first, SYSTEMTIME* last, DWORD scope) const
{
    return ReadMonthRange(*this, *first, *last, scope);
}

int CMonthCalCtrl::GetMonthRange(COleDateValue& first, COleDateValue& last, DWORD scope) const
{
    return ReadMonthRange(*this, first, last, scope);
}

int CMonthCalCtrl::GetMonthRange(CTimeValue& first, CTimeValue& last, DWORD scope) const
{
    return ReadMonthRange(*this, first, last, scope);
}

int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* localeDefault) const
{
    const auto answer = static_cast<DWORD>(SendMessage(MCM_GETFIRSTDAYOFWEEK));
    if (localeDefault)
        *localeDefault = HIWORD(answer);
    return LOWORD(answer);
}

BOOL CMonthCalCtrl::SetFirstDayOfWeek(int day, int* previous)
{
    const auto answer = static_cast<DWORD>(SendMessage(MCM_SETFIRSTDAYOFWEEK, 0, day));
    if (previous)
        *previous = LOWORD(answer);
    return HIWORD(answer);
}

namespace MonthCalendar {

BOOL GetCurSel(HWND calendar, COleDateValue& date)
{
    return AskTime(calendar, MCM_GETCURSEL, date);
}

BOOL GetCurSel(HWND calendar, CTimeValue& time)
{
    return AskTime(calendar, MCM_GETCURSEL, time);
}

BOOL SetCurSel(HWND calendar, const COleDateValue& date)
{
    SYSTEMTIME time = {};
    if (date.m_status != ValueStatus::Valid || !ToSystemTime(date, time))
        return FALSE;
    return static_cast<BOOL>(
        ::SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&time)));
}

BOOL SetCurSel(HWND calendar, const CTimeValue& value)
{
    SYSTEMTIME time = {};
    if (!ToSystemTime(value, time))
        return FALSE;
    return static_cast<BOOL>(
        ::SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&time)));
}

BOOL SetRange(HWND calendar, const CTimeValue* minimum, const CTimeValue* maximum)
{
    return WriteRange(calendar, minimum, maximum);
}

BOOL SetRange(HWND calendar, const COleDateValue* minimum, const COleDateValue* maximum)
{
    return WriteRange(calendar, minimum, maximum);
}

} // namespace MonthCalendar
} // namespace Ryk
