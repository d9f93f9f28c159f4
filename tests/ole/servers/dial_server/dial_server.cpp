// A local server of dials.
#include "../dial_objects.h"

#include <support/servers/served_classes.h>

#include <corvexwin/ole/object_factory.h>

#include <array>

using namespace Ryk;

namespace Dials {

YEX_INTERFACE_MAP(CDial, Answer::With<&CDial::m_xPersist>(IID_IPersist))

namespace {

COleObjectFactory remoteDials(RemoteDialId, CDial::GetThisClass(), FALSE, RemoteDialProgId);

constexpr std::array served{Test::ServedClass{&RemoteDialId, RemoteDialProgId}};

} // namespace
} // namespace Dials

std::span<const Test::ServedClass> Test::ServedClasses()
{
    return Dials::served;
}
