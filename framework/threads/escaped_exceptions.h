// The end of an exception that leaves the start, run or exit of the application or of a thread:
// nothing may unwind through the system's start of a thread, and the exception must not be lost.
#pragma once

#include <corvexwin/core/exception.h>

#include <corvex/exceptions.h>

namespace Ryk {

class CWinThread;

/// The exit code of an application or thread whose start, run or exit raised.
constexpr int EscapedExceptionExitCode = -1;

/// Warns of the base-library exception, and deletes it.
void YexEndEscapedException(Cvx::CException* exception);

/// Reports the framework exception through the reporter's ProcessWndProcException, as one raised
/// for no message at all, and deletes it. With no reporter it is only deleted.
void YexEndEscapedException(CWinThread* reporter, CException* exception);

/// The body's result; or, when a base-library or framework exception leaves the body, that
/// exception ended as above and EscapedExceptionExitCode. Exceptions of other kinds go on.
template <class Body>
int YexRunToEnd(CWinThread* reporter, Body&& body)
{
    try {
        return body();
    } catch (Cvx::CException* caught) {
        YexEndEscapedException(caught);
    } catch (CException* caught) {
        YexEndEscapedException(reporter, caught);
    }
    return EscapedExceptionExitCode;
}

} // namespace Ryk
