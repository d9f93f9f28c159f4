/*
 * Pairs each start of COM or OLE in a constructor with its end in the destructor; S_FALSE, for a
 * thread already started, passes the check and needs that end too.
 */
#include "apartments.h"

#include <corvexwin/ole/ole_module.h>

#include <ole2.h>

namespace Test {

ComApartment::ComApartment()
{
    REQUIRE(SUCCEEDED(CoInitialize(nullptr)));
}

ComApartment::~ComApartment()
{
    CoUninitialize();
}

OleApartment::OleApartment()
{
    REQUIRE(SUCCEEDED(OleInitialize(nullptr)));
}

OleApartment::~OleApartment()
{
    OleUninitialize();
}

ApplicationOle::ApplicationOle()
{
    REQUIRE(Ryk::YexInitializeOle());
}

ApplicationOle::~ApplicationOle()
{
    Ryk::YexUninitializeOle(FALSE);
}

} // namespace Test
