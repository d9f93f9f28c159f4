// An in-process server of dials, and of plates, which cannot be aggregated.
#include "../dial_objects.h"

#include <support/servers/served_classes.h>

#include <corvexwin/ole/object_factory.h>

#include <array>

using namespace Ryk;

namespace Dials {

YEX_INTERFACE_MAP(CDial, Answer::With<&CDial::m_xPersist>(IID_IPersist))

namespace {

COleObjectFactory dials(DialId, CDial::GetThisClass(), FALSE, DialProgId);
COleObjectFactory plates(PlateId, CPlate::GetThisClass(), FALSE, PlateProgId);
const Test::CFactoryRegistrar registrar;

constexpr std::array served{Test::ServedClass{&DialId, DialProgId},
                            Test::ServedClass{&PlateId, PlateProgId}};

} // namespace
} // namespace Dials

std::span<const Test::ServedClass> Test::ServedClasses()
{
    return Dials::served;
}
