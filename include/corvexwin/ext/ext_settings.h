// The settings of the extension classes, in the section "Fonts" of the program's settings.
#pragma once

#include <corvexwin/core/api.h>

#include <corvex/setup.h>

/// The face of the Unicode list and rich-edit controls; "Arial" when none is stored.
extern YEX_API Cvx::CCacheSetup<Cvx::CUnicodeString> URE_FontNameForControls;
