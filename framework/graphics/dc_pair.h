// How a change of state reaches both handles of a CDC.
#pragma once

#include <corvexwin/framework/dc.h>

namespace Ryk::Detail {

/// Makes the call on the output DC when it is not the attribute DC, then on the attribute DC
/// when there is one. Gives the result of the last call made, or else the fallback.
template <class Result, class Call>
Result OnBothDCs(const CDC& dc, Result fallback, Call call)
{
    Result result = fallback;
    if (dc.m_hOutputDC != dc.m_hAttributeDC)
        result = call(dc.m_hOutputDC);
    if (dc.m_hAttributeDC)
        result = call(dc.m_hAttributeDC);
    return result;
}

} // namespace Ryk::Detail
