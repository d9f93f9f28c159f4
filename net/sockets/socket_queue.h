// The thread's list of socket notifications that wait to be dispatched.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// Appends a notification. The thread's state owns it from then on.
void YexQueueSocketNotification(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Ryk
