#include <corvexwin/core/time_value.h>

#include <corvexwin/core/archive.h>

namespace Ryk {

CArchive& operator<<(CArchive& archive, const CTimeValue& time)
{
    return archive << static_cast<DWORD>(time.m_time);
}

// Stored times are the low 32 bits: read back without a sign, they reach until 2106.
CArchive& operator>>(CArchive& archive, CTimeValue& time)
{
    DWORD low = 0;
    archive >> low;
    time.m_time = static_cast<__time64_t>(low);
    return archive;
}

CArchive& operator<<(CArchive& archive, const CTimeValueSpan& span)
{
    return archive << static_cast<DWORD>(span.m_span);
}

// Stored spans are the low 32 bits, read back with their sign.
CArchive& operator>>(CArchive& archive, CTimeValueSpan& span)
{
    LONG low = 0;
    archive >> low;
    span.m_span = low;
    return archive;
}

} // namespace Ryk
