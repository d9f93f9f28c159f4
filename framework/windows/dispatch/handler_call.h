// Calling a message handler in the form that its signature code gives.
#pragma once

#include <corvexwin/framework/wnd.h>

#include <optional>

namespace Ryk {

/// The message's result; none when the handler leaves the message to default processing.
std::optional<LRESULT> YexCallMessageHandler(CWnd* target, const YEX_MSGMAP_ENTRY& entry,
                                             WPARAM wParam, LPARAM lParam);

} // namespace Ryk
