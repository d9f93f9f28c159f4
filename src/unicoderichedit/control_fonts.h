// The settings of the controls' fonts, under the section "Fonts".
#pragma once

#include <corvexwin/core/api.h>

#include <corvex/setup.h>

/// The face of the Unicode controls' fonts: "ControlFontName", "Arial" when not set.
extern YEX_API Cvx::CCacheSetup<Cvx::CUnicodeString> URE_FontNameForControls;

namespace ControlFonts {

/// The rich edit's size in points, "ControlFontSize"; NoSize leaves the control's own size.
extern Cvx::CCacheSetup<int> size;
inline constexpr int NoSize = -1;

/// Whether the rich edit picks fonts for scripts that its face lacks, "RichEditAutoFont".
extern Cvx::CCacheSetup<bool> richEditAutoFont;

} // namespace ControlFonts
