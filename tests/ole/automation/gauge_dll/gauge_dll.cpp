// An in-process server of gauges.
#include "../gauge_maps.h"

#include <support/servers/served_classes.h>

#include <corvexwin/ole/object_factory.h>

#include <array>

using namespace Ryk;

namespace Gauges {
namespace {

// Makes CGauge itself, which takes no OLE lock, unlike the class made by the server program.
COleObjectFactory gauges(GaugeDllId, CGauge::GetThisClass(), FALSE, GaugeDllProgId);
const Test::CFactoryRegistrar registrar;

// Has static storage, so the span that ServedClasses returns stays valid after the call.
constexpr std::array served{Test::ServedClass{&GaugeDllId, GaugeDllProgId}};

} // namespace
} // namespace Gauges

std::span<const Test::ServedClass> Test::ServedClasses()
{
    return Gauges::served;
}
