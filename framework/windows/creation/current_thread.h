// The thread object that the calling code runs under.
#pragma once

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>

namespace Ryk {

/// The module's object for the calling thread, else the module's application; null when the
/// module has neither.
inline CWinThread* YexCurrentThreadObject()
{
    if (CWinThread* thread = YexGetModuleThreadState()->m_pThread)
        return thread;
    return YexGetModuleState()->m_pApplication;
}

/// The application's main window, or null.
inline CWnd* YexApplicationMainWindow()
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    return application ? application->m_pMainWindow : nullptr;
}

/// The current thread object's main window, or null.
inline CWnd* YexThreadMainWindow()
{
    CWinThread* thread = YexCurrentThreadObject();
    return thread ? thread->m_pMainWindow : nullptr;
}

} // namespace Ryk
