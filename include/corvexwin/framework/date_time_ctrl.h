// The date-and-time picker and the month calendar.
// They give their times as the library's time values or automation dates.
#pragma once

#include <corvexwin/core/time_value.h>
#include <corvexwin/framework/wnd.h>

#include <commctrl.h>

namespace Ryk {

class CDataExchange;
class CFont;
class CMonthCalCtrl;
class COleDateValue;

class YEX_API CDateTimeCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CDateTimeCtrl, CWnd)

public:
    CDateTimeCtrl() = default;
    ~CDateTimeCtrl() override;

    /// A control of class "SysDateTimePick32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    /// GDTR_MIN and GDTR_MAX for the bounds that the picker has. Either out may be null; an out
    /// whose bound is not set is left alone.
    DWORD GetRange(CTimeValue* minimum, CTimeValue* maximum) const;
    /// The same, but an out whose bound is not set gets the status null.
    DWORD GetRange(COleDateValue* minimum, COleDateValue* maximum) const;
    /// A null bound, or one that does not convert, is taken away.
    BOOL SetRange(const CTimeValue* minimum, const CTimeValue* maximum);
    /// A bound that is null, by pointer or status, or does not convert, is taken away.
    BOOL SetRange(const COleDateValue* minimum, const COleDateValue* maximum);

    /// Null shows no date, where the picker allows that (DTS_SHOWNONE).
    BOOL SetTime(const SYSTEMTIME* time)
    {
        return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE,
                                             reinterpret_cast<LPARAM>(time)));
    }
    /// A date that is not valid, or does not convert, shows no date.
    BOOL SetTime(const COleDateValue& date);
    BOOL SetTime(const CTimeValue* time);
    /// GDT_VALID, GDT_NONE or GDT_ERROR.
    DWORD GetTime(SYSTEMTIME* time) const
    {
        return static_cast<DWORD>(
            SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
    }
    /// No date gives the status null, an error the status invalid. Always TRUE.
    BOOL GetTime(COleDateValue& date) const;
    /// GDT_VALID (0) with the time set; otherwise the picker's answer, and the time is left alone.
    DWORD GetTime(CTimeValue& time) const;

    /// The format string of DTM_SETFORMAT; null goes back to the style's own.
    BOOL SetFormat(const wchar_t* format)
    {
        return static_cast<BOOL>(SendMessage(DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format)));
    }
    /// MCSC_ parts of the drop-down calendar.
    COLORREF GetMonthCalColor(int part) const
    {
        return static_cast<COLORREF>(SendMessage(DTM_GETMCCOLOR, part));
    }
    COLORREF SetMonthCalColor(int part, COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(DTM_SETMCCOLOR, part, colour));
    }
    /// The drop-down calendar while it is open, else null; temporary.
    CMonthCalCtrl* GetMonthCalCtrl() const;
    /// Temporary.
    CFont* GetMonthCalFont() const;
    void SetMonthCalFont(HFONT font, BOOL redraw = TRUE)
    {
        SendMessage(DTM_SETMCFONT, reinterpret_cast<WPARAM>(font), redraw);
    }
};

class YEX_API CMonthCalCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CMonthCalCtrl, CWnd)

public:
    CMonthCalCtrl() = default;
    ~CMonthCalCtrl() override;

    /// A control of class "SysMonthCal32".
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    /// At its smallest size, with its corner at the point.
    virtual BOOL Create(DWORD style, POINT point, CWnd* parent, UINT id);

    /// Gives the calendar the smallest size that shows a whole month.
    BOOL SizeMinReq(BOOL repaint = TRUE);
    BOOL GetMinReqRect(RECT* rect) const
    {
        return static_cast<BOOL>(SendMessage(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(rect)));
    }

    // Today.

    /// A date that does not convert takes the mark of today away. FALSE without a window.
    BOOL SetToday(const COleDateValue& date);
    BOOL SetToday(const CTimeValue* time);
    void SetToday(const SYSTEMTIME* time)
    {
        SendMessage(MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(time));
    }
    /// The outs are left alone when the calendar does not answer.
    BOOL GetToday(COleDateValue& date) const;
    BOOL GetToday(CTimeValue& time) const;
    BOOL GetToday(SYSTEMTIME* time) const
    {
        return static_cast<BOOL>(SendMessage(MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(time)));
    }

    // The selection.

    /// FALSE for a date that is not valid or does not convert.
    BOOL SetCurSel(const COleDateValue& date);
    BOOL SetCurSel(const CTimeValue& time);
    BOOL SetCurSel(const SYSTEMTIME* time)
    {
        return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(time)));
    }
    /// The outs are left alone when the calendar does not answer.
    BOOL GetCurSel(COleDateValue& date) const;
    BOOL GetCurSel(CTimeValue& time) const;
    BOOL GetCurSel(SYSTEMTIME* time) const
    {
        return static_cast<BOOL>(SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(time)));
    }
    /// For a calendar with MCS_MULTISELECT. The outs are left alone when it does not answer.
    BOOL GetSelRange(SYSTEMTIME* first, SYSTEMTIME* last) const;
    BOOL GetSelRange(COleDateValue& first, COleDateValue& last) const;
    BOOL GetSelRange(CTimeValue& first, CTimeValue& last) const;
    BOOL SetSelRange(const SYSTEMTIME* first, const SYSTEMTIME* last);
    /// FALSE unless the first date is valid and both convert.
    BOOL SetSelRange(const COleDateValue& first, const COleDateValue& last);
    BOOL SetSelRange(const CTimeValue& first, const CTimeValue& last);
    int GetMaxSelCount() const { return static_cast<int>(SendMessage(MCM_GETMAXSELCOUNT)); }
    BOOL SetMaxSelCount(int count)
    {
        return static_cast<BOOL>(SendMessage(MCM_SETMAXSELCOUNT, count));
    }

    // The range of dates that can be chosen.

    /// GDTR_ bits of the bounds that are set; an out whose bound is not set is left alone. Either
    /// out may be null.
    DWORD GetRange(SYSTEMTIME* minimum, SYSTEMTIME* maximum) const;
    DWORD GetRange(COleDateValue* minimum, COleDateValue* maximum) const;
    DWORD GetRange(CTimeValue* minimum, CTimeValue* maximum) const;
    /// A null bound, or one that does not convert, is taken away.
    BOOL SetRange(const SYSTEMTIME* minimum, const SYSTEMTIME* maximum);
    BOOL SetRange(const COleDateValue* minimum, const COleDateValue* maximum);
    BOOL SetRange(const CTimeValue* minimum, const CTimeValue* maximum);

    /// The months that the calendar shows, wholly or in part (GMR_ scope); returns their count.
    int GetMonthRange(SYSTEMTIME* first, SYSTEMTIME* last, DWORD scope) const;
    int GetMonthRange(COleDateValue& first, COleDateValue& last, DWORD scope) const;
    int GetMonthRange(CTimeValue& first, CTimeValue& last, DWORD scope) const;

    // Appearance.

    /// The day in 0 (Monday) to 6; `localeDefault` may be null.
    int GetFirstDayOfWeek(BOOL* localeDefault = nullptr) const;
    /// Returns whether the previous day was the locale's; `previous` may be null.
    BOOL SetFirstDayOfWeek(int day, int* previous = nullptr);
    /// One bit mask of bold days for each month that GetMonthRange counts.
    BOOL SetDayState(int count, MONTHDAYSTATE* states)
    {
        return static_cast<BOOL>(
            SendMessage(MCM_SETDAYSTATE, count, reinterpret_cast<LPARAM>(states)));
    }
    /// MCSC_ parts.
    COLORREF GetColor(int part) const
    {
        return static_cast<COLORREF>(SendMessage(MCM_GETCOLOR, part));
    }
    COLORREF SetColor(int part, COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(MCM_SETCOLOR, part, colour));
    }
    int GetMonthDelta() const { return static_cast<int>(SendMessage(MCM_GETMONTHDELTA)); }
    int SetMonthDelta(int delta) { return static_cast<int>(SendMessage(MCM_SETMONTHDELTA, delta)); }
    DWORD HitTest(MCHITTESTINFO* test)
    {
        return static_cast<DWORD>(SendMessage(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(test)));
    }
};

// Data exchange with the picker and the calendar of a dialog.

YEX_API void DDX_DateTimeCtrl(CDataExchange* exchange, int id, COleDateValue& value);
YEX_API void DDX_DateTimeCtrl(CDataExchange* exchange, int id, CTimeValue& value);
YEX_API void DDX_MonthCalCtrl(CDataExchange* exchange, int id, COleDateValue& value);
YEX_API void DDX_MonthCalCtrl(CDataExchange* exchange, int id, CTimeValue& value);

// Range validation: the range goes to the control that was exchanged last. While loading, a
// value outside the range leaves the control's range alone. None of them reports a failure.

YEX_API void YexValidateDateTimeRange(CDataExchange* exchange, CTimeValue& value,
                                      const CTimeValue* minimum, const CTimeValue* maximum);
YEX_API void YexValidateDateTimeRange(CDataExchange* exchange, COleDateValue& value,
                                      const COleDateValue* minimum, const COleDateValue* maximum);
YEX_API void YexValidateMonthCalRange(CDataExchange* exchange, CTimeValue& value,
                                      const CTimeValue* minimum, const CTimeValue* maximum);
YEX_API void YexValidateMonthCalRange(CDataExchange* exchange, COleDateValue& value,
                                      const COleDateValue* minimum, const COleDateValue* maximum);

} // namespace Ryk
