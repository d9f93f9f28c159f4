// Asking a container frame for idle work on behalf of an in-place object.
#pragma once

#include <corvexwin/docview/frame_wnd.h>

namespace Ryk::InPlace {

/// The bits that make the next idle step lay the frame out and tell its hook.
inline constexpr UINT LayoutIdleFlags = IdleFlag::Notify | IdleFlag::Layout;
/// What the in-place code calls the menu update: the frame's title step, which also brings the
/// frame's menu up to date. The shared menu itself comes through DelayUpdateFrameMenu.
inline constexpr UINT MenuIdleFlag = IdleFlag::Title;

} // namespace Ryk::InPlace
