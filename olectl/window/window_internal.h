// What the sources of the control's window share.
#pragma once

#include "olectl/control/control_internal.h"

namespace Ryk {

/// The class of control, reflector and parking windows.
inline constexpr const wchar_t* ControlWindowClass = L"YexOleControl42u";

} // namespace Ryk
