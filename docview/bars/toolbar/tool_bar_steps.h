// What the tool bar's sources share.
#pragma once

#include <corvexwin/docview/tool_bar.h>

#include "../bar_steps.h"

namespace Ryk::ToolBarSteps {

using BarSteps::IsHorizontal;

/// Version 4.71 of the common controls, where separators and sizes changed.
inline constexpr DWORD ComCtlVersion471 = 0x00040047;
inline bool IsSeparator(const TBBUTTON& button)
{
    return (button.fsStyle & TBSTYLE_SEP) != 0;
}

inline bool IsHidden(const TBBUTTON& button)
{
    return (button.fsState & TBSTATE_HIDDEN) != 0;
}

inline bool Wraps(const TBBUTTON& button)
{
    return (button.fsState & TBSTATE_WRAP) != 0;
}

/// A separator that stands for a child control placed on the bar.
inline bool IsControlSeparator(const TBBUTTON& button)
{
    return IsSeparator(button) && button.idCommand != 0;
}

} // namespace Ryk::ToolBarSteps
