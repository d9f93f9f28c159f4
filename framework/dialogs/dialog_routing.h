// The command routing that dialogs and property sheets share.
#pragma once

#include <corvexwin/framework/wnd.h>

namespace Ryk {

/// After the window's own maps: commands and update requests with ids from 0x8000 to 0xEFFF go
/// on to the parent window, then to the current thread object.
BOOL YexRouteDialogCommand(CWnd* window, UINT id, int code, void* extra,
                           YEX_CMDHANDLERINFO* handlerInfo);

} // namespace Ryk
