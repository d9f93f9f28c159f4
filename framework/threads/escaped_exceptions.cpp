/*
 * Ends exceptions that escaped a thread's work, by a warning or through a reporter, and disposes
 * of them.
 */
#include "framework/threads/escaped_exceptions.h"

#include <corvexwin/framework/win_thread.h>

#include <corvex/message_box.h>

namespace Ryk {

void YexEndEscapedException(Cvx::CException* exception)
{
    const CCaught<Cvx::CException> owned(exception);
    Cvx::Warning(exception);
}

void YexEndEscapedException(CWinThread* reporter, CException* exception)
{
    // Taken over first, so that the exception is disposed of even if the reporter raises.
    const CCaught<CException> owned(exception);
    const MSG noMessage = {};
    if (reporter)
        reporter->ProcessWndProcException(exception, &noMessage);
}

} // namespace Ryk
