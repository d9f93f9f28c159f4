// The maps of the gauge. One source of each program that uses the gauge includes this.
#pragma once

#include "gauge.h"

namespace Gauges {

using Ryk::CCmdTarget;

// Entries without an id are numbered by their place, so Reading is 1 and Offset 2 in this map, and
// a gauge shows them as 0x10001 and 0x10002, one map below its own. The entries of CGauge must
// therefore keep the order of GaugeId: a new one put before Scale would move Scale from 2 to 3,
// and clients that use the enum would call the wrong member. Ticks brings its own id, 50.
YEX_DISPATCH_MAP(CMeter, Dispatch::Method<&CMeter::Reading>(L"Reading"),
                 Dispatch::Method<&CMeter::Offset>(L"Offset"))

YEX_DISPATCH_MAP(
    CGauge, Dispatch::Method<&CGauge::Halve>(L"Halve"), Dispatch::Method<&CGauge::Scale>(L"Scale"),
    Dispatch::Method<&CGauge::Shift>(L"Shift"), Dispatch::Method<&CGauge::Greet>(L"Greet"),
    Dispatch::Method<&CGauge::Echo>(L"Echo"),
    Dispatch::Property<&CGauge::GetLimit, &CGauge::SetLimit>(L"Limit"),
    Dispatch::Property<&Ryk::YexThrowGetNotSupported, &CGauge::SetSecret>(L"Secret"),
    Dispatch::Variable<&CGauge::m_strLabel, &CGauge::OnLabelChanged>(L"Label"),
    Dispatch::Variable<&CGauge::m_value>(L"Value"), Dispatch::Variable<&CGauge::m_cSign>(L"Sign"),
    Dispatch::Method<&CGauge::Fail>(L"Fail"), Dispatch::Method<&CGauge::Check>(L"Check"),
    Dispatch::Method<&CGauge::Wants>(L"Wants"),
    Dispatch::Method<&CGauge::Later, VT_DATE, VT_DATE, VT_R8>(L"Later"),
    Dispatch::Method<&CGauge::Bump>(L"Bump"), Dispatch::Method<&CGauge::Count>(L"Count"),
    Dispatch::Method<&CGauge::Raise>(L"Raise"), Dispatch::Variable<&CGauge::m_pDial>(L"Dial"),
    Dispatch::Variable<&CGauge::m_nWeight>(L"Weight"),
    Dispatch::Variable<&CGauge::m_nTicks>(L"Ticks", TicksId), Dispatch::DefaultValue(L"Greet"))

} // namespace Gauges
