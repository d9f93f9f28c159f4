// A local server of gauges.
#include "../gauge_maps.h"

#include <support/servers/served_classes.h>

#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/ole_module.h>

#include <array>

using namespace Ryk;

namespace Gauges {
namespace {

/// Keeps the server running while it exists.
class CServedGauge : public CGauge {
    YEX_CREATABLE_CLASS(CServedGauge, CGauge)

public:
    CServedGauge() { YexAddOleLock(); }
    ~CServedGauge() override { YexRemoveOleLock(); }
};

COleObjectFactory gauges(GaugeServerId, CServedGauge::GetThisClass(), FALSE, GaugeServerProgId);

constexpr std::array served{Test::ServedClass{&GaugeServerId, GaugeServerProgId}};

} // namespace
} // namespace Gauges

std::span<const Test::ServedClass> Test::ServedClasses()
{
    return Gauges::served;
}
