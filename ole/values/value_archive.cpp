// The archive forms of currency, dates and spans: the status, then the number.
#include <corvexwin/core/archive.h>
#include <corvexwin/ole/currency_value.h>
#include <corvexwin/ole/date_time_value.h>

namespace Ryk {
namespace {

CArchive& operator<<(CArchive& archive, ValueStatus status)
{
    return archive << static_cast<LONG>(status);
}

CArchive& operator>>(CArchive& archive, ValueStatus& status)
{
    LONG stored = 0;
    archive >> stored;
    // A status that no value has is read as invalid, so that the number is not trusted.
    const bool known = stored >= static_cast<LONG>(ValueStatus::Valid) &&
                       stored <= static_cast<LONG>(ValueStatus::Null);
    status = known ? static_cast<ValueStatus>(stored) : ValueStatus::Invalid;
    return archive;
}

} // namespace

CArchive& operator<<(CArchive& archive, const COleCurrencyValue& value)
{
    return archive << value.m_status << value.m_cur.Hi << value.m_cur.Lo;
}

CArchive& operator>>(CArchive& archive, COleCurrencyValue& value)
{
    return archive >> value.m_status >> value.m_cur.Hi >> value.m_cur.Lo;
}

CArchive& operator<<(CArchive& archive, const COleDateValue& value)
{
    return archive << value.m_status << value.m_dt;
}

CArchive& operator>>(CArchive& archive, COleDateValue& value)
{
    return archive >> value.m_status >> value.m_dt;
}

CArchive& operator<<(CArchive& archive, const COleDateSpanValue& value)
{
    return archive << value.m_status << value.m_span;
}

CArchive& operator>>(CArchive& archive, COleDateSpanValue& value)
{
    return archive >> value.m_status >> value.m_span;
}

} // namespace Ryk
