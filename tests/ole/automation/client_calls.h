// Calls that a client makes of a gauge, wherever the gauge runs.
#pragma once

#include <corvexwin/ole/dispatch_client.h>

namespace Gauges {

/// Methods that take and give VT_R4, VT_R8, VT_CY, VT_BSTR and VT_VARIANT.
void CheckValueCalls(const Ryk::COleDispatchClient& gauge);

} // namespace Gauges
