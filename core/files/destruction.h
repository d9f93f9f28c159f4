// Destructors that close something whose closing can fail.
#pragma once

#include <corvexwin/core/exception.h>

#include <exception>

namespace Ryk::Detail {

/// Lets a failure of the action out of a destructor that may raise, unless an exception is
/// already on its way; otherwise the failure is ended here.
template <class Action>
void RunFromDestructor(bool destructorMayRaise, Action action)
{
    if (destructorMayRaise && std::uncaught_exceptions() == 0) {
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

/// Whether the destructors of the framework's objects may raise.
inline constexpr bool ObjectDestructorsMayRaise = !std::is_nothrow_destructible_v<CObject>;

} // namespace Ryk::Detail
