// The strings of a DEVNAMES block.
#pragma once

#include <corvexwin/core/string.h>

#include <commdlg.h>

namespace Ryk {

/// Which string of the block.
enum class DeviceName { Driver, Device, Output };

/// Empty without a block, or when it cannot be locked.
CString YexGetDeviceName(HGLOBAL devNames, DeviceName which);

/// The DEVMODE locked, and left locked for the caller; null without one.
DEVMODEW* YexLockDevMode(HGLOBAL devMode);

} // namespace Ryk
