// The hidden window at which the sockets of a thread receive their notifications.
#pragma once

#include <corvexwin/framework/wnd.h>

namespace Ryk {

/// Exists while the thread has sockets. Its handlers may close the last one, which deletes the
/// window object while they run, so they touch nothing of it after dispatching.
class CSocketWnd : public CWnd {
    YEX_DERIVED_CLASS(CSocketWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    static constexpr wchar_t Title[] = L"Socket Notification Sink";

    LRESULT OnSocketNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnSocketDead(WPARAM wParam, LPARAM lParam);
};

} // namespace Ryk
