// Destructors that close something whose closing can fail.
#pragma once

#include <corvexwin/core/exception.h>

#include <exception>

namespace Ryk::Detail {

/// Lets a failure of the action out of a destructor, unless an exception is already on its way;
/// then the failure is ended here.
template <class Action>
void RunFromDestructor(Action action)
{
    if (std::uncaught_exceptions() == 0) {
        action();
        return;
    }
    try {
        action();
    } catch (Cvx::CException* exception) {
        exception->Delete();
    } catch (CException* exception) {
        exception->Delete();
    }
}

} // namespace Ryk::Detail
