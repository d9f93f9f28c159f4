// Members of the control whose subsystems are still being built. Each answers as the control
// does without that feature, until its own source takes its place.
#include "olectl/control/control_internal.h"

namespace Ryk {

// TODO(olectl): the status-bar text of a menu item, cut at its first newline.
void COleControl::GetMessageString(UINT /*id*/, CString& message) const
{
    message.Empty();
}

} // namespace Ryk

namespace Ryk {} // namespace Ryk

namespace Ryk {} // namespace Ryk
