// The time-of-day parts of a span. Each part is rounded by the same small term, which takes the
// span's sign so that negative spans round away from zero as positive ones do.
#include <corvexwin/ole/date_time_value.h>

#include <cmath>

namespace Ryk {
namespace {

constexpr double RoundingTerm = 5.787037037037037e-6;
constexpr double HoursInDay = 24;
constexpr double MinutesInHour = 60;
constexpr double SecondsInMinute = 60;
constexpr double MinutesInDay = HoursInDay * MinutesInHour;

/// The fraction of `value` counted in `partsPerUnit`, as a whole number below `partsPerUnit`.
long RoundedPart(double value, double partsPerUnit)
{
    const double fraction = value - std::trunc(value);
    const double term = value < 0 ? -RoundingTerm : RoundingTerm;
    const long part = static_cast<long>((fraction + term) * partsPerUnit);
    const long whole = static_cast<long>(partsPerUnit);
    if (part >= whole)
        return part - whole;
    if (part <= -whole)
        return part + whole;
    return part;
}

} // namespace

long COleDateSpanValue::GetHours() const noexcept
{
    return RoundedPart(m_span, HoursInDay);
}

long COleDateSpanValue::GetMinutes() const noexcept
{
    return RoundedPart(m_span * HoursInDay, MinutesInHour);
}

long COleDateSpanValue::GetSeconds() const noexcept
{
    return RoundedPart(m_span * MinutesInDay, SecondsInMinute);
}

} // namespace Ryk
