#include <support/testing.h>

#include <corvexwin/core/time_value.h>

#include <corvexwin/core/string.h>

using namespace Ryk;

namespace {

std::wstring Text(const CString& text)
{
    return static_cast<const wchar_t*>(text);
}

} // namespace

TEST_CASE("times are made from local parts, MS-DOS words, system and file times")
{
    const CTimeValue noon(2010, 1, 1, 12, 0, 0);
    CHECK(CTimeValue(0x3C21, 0x6000) == noon);

    SYSTEMTIME parts{};
    CHECK(noon.GetAsSystemTime(parts));
    CHECK(parts.wYear == 2010);
    CHECK(parts.wMonth == 1);
    CHECK(parts.wDay == 1);
    CHECK(parts.wHour == 12);
    CHECK(parts.wDayOfWeek == 5);
    CHECK(CTimeValue(parts) == noon);
    parts.wYear = 1899;
    CHECK(CTimeValue(parts).GetTime() == 0);

    FILETIME utc{};
    SYSTEMTIME epochPlus{1970, 1, 0, 2, 0, 0, 0, 0};
    REQUIRE(SystemTimeToFileTime(&epochPlus, &utc));
    CHECK(CTimeValue(utc).GetTime() == 86400);

    std::tm broken{};
    CHECK(CTimeValue(1'000'000'000).GetGmtTm(&broken) == &broken);
    CHECK(broken.tm_year == 101);
    CHECK(broken.tm_hour == 1);
    CHECK(CTimeValue::GetCurrentTime() > noon);
}

TEST_CASE("times format through the run-time library, within 127 characters")
{
    const CTimeValue billion(1'000'000'000);
    CHECK(Text(billion.FormatGmt(L"%Y-%m-%d %H:%M:%S")) == L"2001-09-09 01:46:40");
    CHECK(Text(billion.FormatGmt("%Y")) == L"2001");
    CHECK(Text(billion.Format(std::wstring(127, L'x').c_str())) == std::wstring(127, L'x'));
    CHECK(billion.Format(std::wstring(128, L'x').c_str()).IsEmpty());
    CHECK(CTimeValue(-5).Format(L"%Y").IsEmpty());
}

TEST_CASE("spans format their days, hours, minutes and seconds")
{
    const std::tuple<__time64_t, const wchar_t*, const wchar_t*> cases[] = {
        {93'784, L"%D %H:%M:%S", L"1 02:03:04"},
        {-93'784, L"%D %H:%M:%S", L"-1 -2:-3:-4"},
        {59, L"100%% %S%x", L"100% 59x"},
        {0, L"ends in %", L"ends in "},
    };
    for (const auto& [span, format, expected] : cases) {
        CAPTURE(Test::ToUtf8(format));
        CHECK(Text(CTimeValueSpan(span).Format(format)) == expected);
    }
    CHECK(Text(CTimeValueSpan(3600).Format("%H")) == L"01");

    // What does not fit in 127 characters is left out.
    std::wstring format;
    for (int count = 0; count < 60; ++count)
        format += L"%D";
    CHECK(Text(CTimeValueSpan(86400LL * 1'000'000).Format(format.c_str())).size() == 127);
}
