// The framework window procedure's way in, for the modules' own procedures.
#pragma once

#include <corvexwin/core/module_state.h>

namespace Ryk {

/// YexWndProc, for a caller that has the thread's state and has installed the module's.
LRESULT YexRouteWindowMessage(_YEX_THREAD_STATE& thread, YEX_MODULE_STATE& module, HWND window,
                              UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Ryk
