// What the site's sources share.
#pragma once

#include <corvexwin/core/exception.h>

#include <corvex/exceptions.h>

namespace Ryk {

/// Runs a property call; FALSE, with the exception ended, when it raised one of either family.
template <class Body>
BOOL YexTrySiteCall(Body&& body)
{
    try {
        body();
        return TRUE;
    } catch (Cvx::CException* caught) {
        caught->Delete();
    } catch (CException* caught) {
        caught->Delete();
    }
    return FALSE;
}

} // namespace Ryk
