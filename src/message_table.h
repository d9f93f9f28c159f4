#pragma once

#include <corvexwin/core/errors.h>
#include <corvexwin/ext/ext_settings.h>

// The messages that only the library itself shows.
extern const Cvx::CMessage MSG_INT_OUT_OF_RANGE;
extern const Cvx::CMessage MSG_HELP_NO_HELP_FILE;
extern const Cvx::CMessage MSG_HELP_CANT_RUN_HELP;

// The settings that only the library itself reads.

/// The point size of the Unicode controls' font; URE_NoControlFontSize keeps the control's own.
extern Cvx::CCacheSetup<int> URE_ControlFontSize;
inline constexpr int URE_NoControlFontSize = -1;
/// Whether the rich edit picks fonts for scripts that its face lacks.
extern Cvx::CCacheSetup<bool> URE_RichEditAutoFont;
