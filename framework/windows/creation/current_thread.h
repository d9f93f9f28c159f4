// The main windows that the calling code runs under.
#pragma once

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/framework/win_thread.h>

namespace Ryk {

/// The application's main window, or null.
inline CWnd* YexApplicationMainWindow()
{
    CWinApp* application = YexGetModuleState()->m_pApplication;
    return application ? application->m_pMainWindow : nullptr;
}

/// The current thread object's main window, or null.
inline CWnd* YexThreadMainWindow()
{
    CWinThread* thread = YexGetThread();
    return thread ? thread->m_pMainWindow : nullptr;
}

} // namespace Ryk
