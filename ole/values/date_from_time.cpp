// Dates from the library's own time values.
#include <corvexwin/ole/date_time_value.h>

namespace Ryk {

COleDateValue& COleDateValue::operator=(const CTimeValue& time)
{
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 1 is February
    // 2024.
    constexpr int TmYearBase = 1900;
    constexpr int TmMonthBase = 1;

    std::tm broken;
    // A null result means there is no local time to split; the date then becomes an invalid 0.
    const std::tm* local = time.GetLocalTm(&broken);
    if (local)
        SetFromParts(local->tm_year + TmYearBase, local->tm_mon + TmMonthBase, local->tm_mday,
                     local->tm_hour, local->tm_min, local->tm_sec);
    else
        SetOrInvalidate(FALSE, 0);
    return *this;
}

} // namespace Ryk
