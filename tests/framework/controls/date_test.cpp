/*
 * Runs the date picker and month calendar wrappers against real system controls, children of a
 * CControlParent made afresh in each case. Values go in through the setters or the DDX functions
 * and are read back through the getters, as COleDateValue, CTimeValue or SYSTEMTIME. Several cases
 * first fill the receiving variable with a recognisable value, so that a later check can tell "set
 * to null" from "left alone". The data exchange cases use one CDataExchange for loading (FALSE)
 * and another for saving (TRUE) on the same parent, and the later steps rely on what the earlier
 * ones put into the controls.
 */
#include "controls_fixture.h"

#include <corvexwin/framework/data_exchange.h>
#include <corvexwin/framework/date_time_ctrl.h>
#include <corvexwin/ole/date_time_value.h>

using namespace Ryk;
using Test::CControlParent;

namespace {

constexpr UINT IdControl = 100;
constexpr RECT Place = {10, 10, 200, 40};

COleDateValue Date(int year, int month, int day)
{
    COleDateValue date;
    date.SetDateTime(year, month, day, 0, 0, 0);
    return date;
}

/// Notes the flags with which the picker's time is set.
class CNotingPicker : public CDateTimeCtrl {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The flag travels in wParam as GDT_VALID or GDT_NONE; it is noted before the base class
        // handles the message, so it is recorded whether or not the control accepts the time.
        if (message == DTM_SETSYSTEMTIME)
            flags.push_back(wParam);
        return CDateTimeCtrl::WindowProc(message, wParam, lParam);
    }

    std::vector<WPARAM> flags;
};

} // namespace

TEST_CASE("a picker that shows no date gives a null date, and leaves a time value alone")
{
    CControlParent parent;
    CNotingPicker picker;
    // DTS_SHOWNONE is needed here: a picker without that style cannot be put into the state of
    // having no date, and GDT_NONE would be refused.
    REQUIRE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, Place, &parent, IdControl));
    picker.SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    SYSTEMTIME shown = {};
    REQUIRE(picker.GetTime(&shown) == GDT_NONE);

    // Starts from a valid date, so the null status below can come from nothing but GetTime. The
    // two overloads differ: the date one reports success and expresses "none" in the status, while
    // the time one returns GDT_NONE and keeps 12345.
    COleDateValue date = Date(2001, 2, 3);
    CHECK(picker.GetTime(date));
    CHECK(date.m_status == ValueStatus::Null);

    CTimeValue time(12345);
    CHECK(picker.GetTime(time) == GDT_NONE);
    CHECK(time.GetTime() == 12345);

    SUBCASE("dates and times that are not valid ask to show none")
    {
        COleDateValue invalid = Date(2020, 5, 6);
        invalid.m_status = ValueStatus::Invalid;
        const CTimeValue beyond(-1);
        // The subcase runs after the SetTime at the top of the same test case, whose GDT_NONE is
        // already in the list. Clearing it leaves just the four flags of the calls below.
        picker.flags.clear();
        picker.SetTime(invalid);
        picker.SetTime(Date(2020, 5, 6));
        picker.SetTime(static_cast<const CTimeValue*>(nullptr));
        // A time value of -1 has no date to show, so it must go out as GDT_NONE, like the null
        // pointer before it.
        picker.SetTime(&beyond);
        CHECK(picker.flags == std::vector<WPARAM>{GDT_NONE, GDT_VALID, GDT_NONE, GDT_NONE});
    }
    SUBCASE("a valid date comes back as it went")
    {
        REQUIRE(picker.SetTime(Date(2020, 5, 6)));
        COleDateValue read;
        picker.GetTime(read);
        CHECK(read.m_status == ValueStatus::Valid);
        CHECK(read.GetYear() == 2020);
        CHECK(read.GetMonth() == 5);
        CHECK(read.GetDay() == 6);
    }
}

TEST_CASE("a range with one bound gives the other as null, or leaves it alone")
{
    CControlParent parent;
    const COleDateValue minimum = Date(2000, 1, 1);

    CDateTimeCtrl picker;
    REQUIRE(picker.Create(WS_CHILD, Place, &parent, IdControl));
    // The cast picks the COleDateValue overload, since a bare nullptr for both bounds' type would
    // leave nothing to name it by on its own side.
    REQUIRE(picker.SetRange(&minimum, static_cast<const COleDateValue*>(nullptr)));
    COleDateValue low;
    // The sentinel date shows the difference between the controls: the picker turns a missing
    // upper bound into a null date, while the calendar leaves 1999 standing.
    COleDateValue high = Date(1999, 9, 9);
    CHECK(picker.GetRange(&low, &high) == GDTR_MIN);
    CHECK(low.GetYear() == 2000);
    CHECK(high.m_status == ValueStatus::Null);

    CMonthCalCtrl calendar;
    const RECT big = {10, 50, 250, 250};
    REQUIRE(calendar.Create(WS_CHILD, big, &parent, IdControl + 1));
    REQUIRE(calendar.SetRange(&minimum, static_cast<const COleDateValue*>(nullptr)));
    // Set again because the picker's GetRange has just made it null.
    high = Date(1999, 9, 9);
    CHECK(calendar.GetRange(&low, &high) == GDTR_MIN);
    CHECK(low.GetYear() == 2000);
    CHECK(high.GetYear() == 1999);
}

TEST_CASE("a calendar's selection and today travel as dates and time values")
{
    CControlParent parent;
    CMonthCalCtrl calendar;
    const RECT big = {10, 50, 250, 250};
    REQUIRE(calendar.Create(WS_CHILD, big, &parent, IdControl));

    CHECK(calendar.SetCurSel(Date(2015, 7, 8)));
    COleDateValue selected;
    CHECK(calendar.GetCurSel(selected));
    CHECK(selected.GetDay() == 8);

    COleDateValue invalid;
    invalid.m_status = ValueStatus::Invalid;
    // An invalid date has no day to select, so the call must report failure.
    CHECK_FALSE(calendar.SetCurSel(invalid));

    const CTimeValue noon(2016, 3, 4, 12, 0, 0);
    CHECK(calendar.SetCurSel(noon));
    CTimeValue read;
    CHECK(calendar.GetCurSel(read));
    SYSTEMTIME parts = {};
    REQUIRE(read.GetAsSystemTime(parts));
    CHECK(parts.wDay == 4);

    CHECK(calendar.SetToday(Date(2010, 10, 10)));
    COleDateValue today;
    CHECK(calendar.GetToday(today));
    CHECK(today.GetYear() == 2010);

    // Without a window there is nothing to receive the date, and the setter must return false.
    CMonthCalCtrl unmade;
    CHECK_FALSE(unmade.SetToday(Date(2010, 10, 10)));
}

TEST_CASE("a calendar made at a point is shown at its smallest size")
{
    CControlParent parent;
    CMonthCalCtrl calendar;
    REQUIRE(calendar.Create(WS_CHILD | WS_VISIBLE, POINT{5, 5}, &parent, IdControl));
    RECT minimum = {};
    REQUIRE(calendar.GetMinReqRect(&minimum));
    RECT window = {};
    calendar.GetWindowRect(&window);
    // Sizes are compared rather than rectangles, because the window's rectangle is in screen
    // coordinates and the minimum one is not placed there.
    CHECK(window.right - window.left == minimum.right - minimum.left);
    CHECK(window.bottom - window.top == minimum.bottom - minimum.top);
    CHECK(calendar.IsWindowVisible());
}

TEST_CASE("data exchange reaches pickers and calendars that have no object of their own")
{
    CControlParent parent;
    // The controls below are made with plain CreateWindowExW and not through a wrapper's Create,
    // so their window classes must be registered beforehand.
    InitCommonControls();
    YexEnsureWndClassesRegistered(WndClass::DateTime);
    HWND picker =
        CreateWindowExW(0, DATETIMEPICK_CLASSW, nullptr, WS_CHILD, 10, 10, 150, 25, parent.m_hWnd,
                        reinterpret_cast<HMENU>(IdControl), nullptr, nullptr);
    HWND calendar =
        CreateWindowExW(0, MONTHCAL_CLASSW, nullptr, WS_CHILD, 10, 40, 250, 200, parent.m_hWnd,
                        reinterpret_cast<HMENU>(IdControl + 1), nullptr, nullptr);
    REQUIRE(picker);
    REQUIRE(calendar);

    COleDateValue date = Date(2012, 12, 21);
    CDataExchange load(&parent, FALSE);
    DDX_DateTimeCtrl(&load, IdControl, date);
    CTimeValue time(2014, 4, 5, 10, 0, 0);
    DDX_MonthCalCtrl(&load, IdControl + 1, time);

    COleDateValue read;
    CDataExchange save(&parent, TRUE);
    DDX_DateTimeCtrl(&save, IdControl, read);
    CHECK(read.GetYear() == 2012);
    CHECK(read.GetDay() == 21);
    COleDateValue selected;
    DDX_MonthCalCtrl(&save, IdControl + 1, selected);
    CHECK(selected.GetYear() == 2014);
    CHECK(selected.GetMonth() == 4);
    // Exchanging the data must not leave a permanent CWnd attached to a control that had none.
    CHECK(CWnd::FromHandlePermanent(picker) == nullptr);
}

TEST_CASE("range validation leaves the range alone while loading a value outside it")
{
    CControlParent parent;
    CDateTimeCtrl picker;
    REQUIRE(picker.Create(WS_CHILD, Place, &parent, IdControl));
    const COleDateValue low = Date(2000, 1, 1);
    const COleDateValue high = Date(2000, 12, 31);
    // Reads the bounds now in force: 0 for none, GDTR_MIN, GDTR_MAX or both together.
    const auto rangeFlags = [&] {
        COleDateValue minimum;
        COleDateValue maximum;
        return picker.GetRange(&minimum, &maximum);
    };

    COleDateValue outside = Date(2005, 1, 1);
    CDataExchange load(&parent, FALSE);
    DDX_DateTimeCtrl(&load, IdControl, outside);
    // 2005 lies outside 2000-01-01 to 2000-12-31, so the load must leave the picker without a
    // range; the June date below lies inside and gets both bounds.
    YexValidateDateTimeRange(&load, outside, &low, &high);
    CHECK(rangeFlags() == 0);

    COleDateValue inside = Date(2000, 6, 1);
    DDX_DateTimeCtrl(&load, IdControl, inside);
    YexValidateDateTimeRange(&load, inside, &low, &high);
    CHECK(rangeFlags() == (GDTR_MIN | GDTR_MAX));

    // Takes away both bounds from the load above, so that the last check sees what the save alone
    // has set.
    picker.SetRange(static_cast<const COleDateValue*>(nullptr), nullptr);
    CDataExchange save(&parent, TRUE);
    // No DDX call comes before the validation in this exchange, so the control it applies to has
    // to be named here.
    save.PrepareCtrl(IdControl);
    COleDateValue late = Date(2005, 1, 1);
    YexValidateDateTimeRange(&save, late, &low, nullptr);
    CHECK(rangeFlags() == GDTR_MIN);
}
