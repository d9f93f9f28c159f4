/*
 * Removes the registration of each class that the server lists, passing its progId for all three
 * name arguments.
 */
#include "served_classes.h"

#include <corvexwin/ole/server_registration.h>

namespace Test {

void UnregisterServedClasses()
{
    for (const ServedClass& served : ServedClasses()) {
        Ryk::YexUnregisterServerClass(*served.id, served.progId, served.progId, served.progId,
                                      Ryk::OleAppType::Automation);
    }
}

} // namespace Test
