/*
 * Checks how dates and spans are built from parts, split, ordered, added and turned into text. A
 * date is a DATE: whole days from 1899-12-30 with the time of day as the fraction, which counts
 * forwards even when the day is negative, so -1.25 is 1899-12-29 at 06:00. Order and arithmetic
 * therefore have to go by a linear scale and not by the raw number. Parts, Text and TextOf turn
 * values into readable strings, so that a failed check shows the date.
 */
#include <support/testing.h>

#include <corvexwin/core/string.h>
#include <corvexwin/ole/date_time_value.h>

using namespace Ryk;

namespace {

struct Parts {
    int year, month, day, hour, minute, second;
};

Parts PartsOf(const COleDateValue& date)
{
    return {date.GetYear(), date.GetMonth(),  date.GetDay(),
            date.GetHour(), date.GetMinute(), date.GetSecond()};
}

std::string Text(const Parts& parts)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month,
                  parts.day, parts.hour, parts.minute, parts.second);
    return text;
}

std::string TextOf(DATE date)
{
    return Text(PartsOf(COleDateValue(date)));
}

} // namespace

TEST_CASE("dates are made from their parts on the automation scale")
{
    struct Case {
        Parts parts;
        DATE expected;
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},   {{1900, 1, 1, 12, 0, 0}, 2.5},
        {{1899, 12, 29, 6, 0, 0}, -1.25}, {{2000, 2, 29, 0, 0, 0}, 36585.0},
        {{100, 1, 1, 0, 0, 0}, -657434},  {{9999, 12, 31, 0, 0, 0}, 2958465},
    };
    for (const Case& c : cases) {
        CAPTURE(Text(c.parts));
        // 99 is a marker: success must overwrite it, and the refused parts below must leave it as
        // it is.
        DATE date = 99;
        CHECK(YexMakeOleDate(c.parts.year, c.parts.month, c.parts.day, c.parts.hour, c.parts.minute,
                             c.parts.second, &date));
        CHECK(date == c.expected);
        CHECK(TextOf(date) == Text(c.parts));
    }

    // 1900 is not a leap year, though 2000 in the accepted cases is. 24 hours and 60 minutes or
    // seconds are refused and not carried into the next unit.
    const Parts refused[] = {
        {1900, 2, 29, 0, 0, 0}, {10000, 1, 1, 0, 0, 0}, {2000, 13, 1, 0, 0, 0},
        {2000, 4, 31, 0, 0, 0}, {2000, 1, 0, 0, 0, 0},  {2000, 1, 1, 24, 0, 0},
        {2000, 1, 1, 0, 60, 0}, {2000, 1, 1, 0, 0, 60}, {2000, 1, -1, 0, 0, 0}};
    for (const Parts& parts : refused) {
        CAPTURE(Text(parts));
        DATE date = 99;
        CHECK_FALSE(YexMakeOleDate(parts.year, parts.month, parts.day, parts.hour, parts.minute,
                                   parts.second, &date));
        CHECK(date == 99);
    }
}

TEST_CASE("splitting rounds to the half second and carries forwards across midnight")
{
    // 0.999999 of a day is 86399.91 seconds, which rounds to the next midnight, so the day has to
    // move with it.
    CHECK(TextOf(2.999999) == "1900-01-02 00:00:00");
    // Day -1 carries to day 0: the rounding moves later in time, which is towards zero on this
    // side of the scale.
    CHECK(TextOf(-1.999999) == "1899-12-30 00:00:00");
    CHECK(TextOf(-1.25) == "1899-12-29 06:00:00");
    CHECK(TextOf(-0.25) == "1899-12-30 06:00:00");
    CHECK(TextOf(36526.75) == "2000-01-01 18:00:00");

    COleDateValue saturday(0.0);
    // Sunday counts as 1 here, while wDayOfWeek below counts it as 0 and gives 5 for a Friday.
    CHECK(saturday.GetDayOfWeek() == 7);
    CHECK(saturday.GetDayOfYear() == 364);
    CHECK(COleDateValue(36585.0).GetDayOfYear() == 60);

    SYSTEMTIME time;
    CHECK(COleDateValue(-1.25).ToSystemTime(&time));
    CHECK(time.wDayOfWeek == 5);
    CHECK(time.wMilliseconds == 0);
    CHECK(time.wHour == 6);

    // One day after 9999-12-31, which is 2958465.
    COleDateValue outside(2958466.0);
    CHECK(outside.GetYear() == -1);
    COleDateValue invalid(1.0);
    invalid.m_status = ValueStatus::Invalid;
    CHECK(invalid.GetDay() == -1);
    CHECK_FALSE(invalid.ToSystemTime(&time));
}

TEST_CASE("dates order and move on the linear scale")
{
    const COleDateValue sixInTheMorning(-1.25);
    const COleDateValue midnight(-1.0);
    // As plain numbers -1.25 is less than -1.0, yet it is the later time of the same day.
    CHECK(sixInTheMorning > midnight);
    CHECK(midnight < sixInTheMorning);
    CHECK(midnight <= sixInTheMorning);
    CHECK_FALSE(sixInTheMorning <= midnight);

    // -1.25 becomes -0.75 on the linear scale, and adding 1 gives 0.25, which is the same on both
    // scales.
    const COleDateValue later = sixInTheMorning + COleDateSpanValue(1.0);
    CHECK(later.m_dt == 0.25);
    CHECK(later.m_status == ValueStatus::Valid);
    CHECK((later - COleDateSpanValue(1.0)).m_dt == -1.25);
    CHECK((later - sixInTheMorning).m_span == 1.0);

    CHECK((COleDateValue(COleDateValue::Latest) + COleDateSpanValue(1.0)).m_status ==
          ValueStatus::Invalid);

    COleDateValue null;
    null.m_status = ValueStatus::Null;
    COleDateSpanValue invalidSpan(1.0);
    invalidSpan.m_status = ValueStatus::Invalid;
    // Null outranks invalid here, as it does for currency.
    CHECK((null + invalidSpan).m_status == ValueStatus::Null);
    const COleDateValue invalidSum = midnight + invalidSpan;
    CHECK(invalidSum.m_status == ValueStatus::Invalid);
    CHECK(invalidSum.m_dt == 0);
}

TEST_CASE("spans stay within their range and split into rounded parts with their sign")
{
    COleDateSpanValue tooLong(3615898.0);
    tooLong.CheckRange();
    CHECK(tooLong.m_status == ValueStatus::Invalid);
    const COleDateSpanValue half(2000000.0);
    CHECK((half + half).m_status == ValueStatus::Invalid);
    CHECK((half - half).m_status == ValueStatus::Valid);

    struct Case {
        double span;
        long hours, minutes, seconds;
    };
    // Whole days are left out of the hours. The sums of fractions are not exact in binary and can
    // fall just below a whole second, so cutting instead of rounding could lose one.
    const Case cases[] = {
        {0.5, 12, 0, 0},
        {-0.5, -12, 0, 0},
        {1.0 + 1.0 / 24 + 2.0 / 1440 + 3.0 / 86400, 1, 2, 3},
        {-(1.0 / 24 + 2.0 / 1440 + 3.0 / 86400), -1, -2, -3},
    };
    for (const Case& c : cases) {
        CAPTURE(c.span);
        const COleDateSpanValue span(c.span);
        CHECK(span.GetHours() == c.hours);
        CHECK(span.GetMinutes() == c.minutes);
        CHECK(span.GetSeconds() == c.seconds);
    }

    COleDateSpanValue set;
    set.SetSpan(1, 12, 0, 0);
    CHECK(set.m_span == 1.5);
}

TEST_CASE("dates and spans as text")
{
    COleDateValue date;
    CHECK_FALSE(date.ParseText(L"no date at all"));
    CHECK(date.m_status == ValueStatus::Invalid);
    CHECK(date.m_dt == 0);
    CHECK(std::wstring(date.FormatText(0, LANG_USER_DEFAULT)) == L"Invalid DateTime.");
    CHECK(std::wstring(date.FormatText(L"%Y")) == L"Invalid DateTime.");

    CHECK(date.ParseText(L"2000-01-01 18:00:00", 0, MAKELCID(0x0409, SORT_DEFAULT)));
    CHECK(date.m_status == ValueStatus::Valid);
    CHECK(date.m_dt == 36526.75);
    // %w counts Sunday as 0, so this Saturday is 6 where GetDayOfWeek would give 7.
    CHECK(std::wstring(date.FormatText(L"%Y-%m-%d %H:%M:%S %j %w")) ==
          L"2000-01-01 18:00:00 001 6");

    COleDateValue null;
    null.m_status = ValueStatus::Null;
    CHECK(null.FormatText(L"%Y").IsEmpty());

    const COleDateSpanValue span(1.5);
    CHECK(std::wstring(span.FormatText(L"%D days and %H hours")) == L"1 days and 12 hours");
    COleDateSpanValue invalid(1.0);
    invalid.m_status = ValueStatus::Invalid;
    CHECK(std::wstring(invalid.FormatText(L"%D")) == L"Invalid DateTimeSpan.");
}

TEST_CASE("dates from system structures and variants")
{
    COleDateValue date;
    // The 500 milliseconds are dropped, leaving exactly noon. The third member is the day of the
    // week, so the 1 after the month is Monday and the day of the month comes fourth.
    date = SYSTEMTIME{1900, 1, 1, 1, 12, 0, 0, 500};
    CHECK(date.m_dt == 2.5);
    date = SYSTEMTIME{1900, 2, 1, 29, 0, 0, 0, 0};
    CHECK(date.m_status == ValueStatus::Invalid);

    CHECK(date.SetDateTime(1899, 12, 29, 6, 0, 0) == ValueStatus::Valid);
    CHECK(date.m_dt == -1.25);

    VARIANT text{};
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"not a date");
    date = text;
    CHECK(date.m_status == ValueStatus::Invalid);
    VariantClear(&text);

    VARIANT number{};
    number.vt = VT_R8;
    number.dblVal = 2.5;
    // The date is invalid at this point, so the conversion must set the status as well as the
    // value.
    date = number;
    CHECK(date.m_status == ValueStatus::Valid);
    CHECK(date.m_dt == 2.5);

    const COleDateValue now = COleDateValue::Now();
    CHECK(now.m_status == ValueStatus::Valid);
    CHECK(now.GetYear() >= 2020);
}
