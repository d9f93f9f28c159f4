// Automatic tool tips for the children of a window.
// A window that enables them gets a tip for each child under the mouse, from one tool-tip control
// per thread.
#pragma once

#include <corvexwin/core/api.h>

#include <commctrl.h>

namespace Ryk {

class CWnd;

/// The size that the library gives tool records: the record without its application value.
inline constexpr UINT ToolRecordBytes = 40;
/// Characters of the text buffer that CToolTipCtrl::GetToolInfo expects right after the record.
inline constexpr int ToolTextLength = 256;

/// Flags of a tool record that the library uses; they are removed before the control sees it.
namespace ToolFlag {

/// The tool is not a button.
inline constexpr UINT NotButton = 0x80000000;
/// The tip shows also while the window's top-level parent is inactive.
inline constexpr UINT ShowInactive = 0x40000000;
inline constexpr UINT Library = NotButton | ShowInactive;

} // namespace ToolFlag

/// The filter that CWnd::PreTranslateMessage calls for each window of the chain: finds the tool
/// under the mouse, keeps the thread's tool-tip control, relays mouse messages to it and cancels
/// tips on clicks and keys.
YEX_API void YexFilterToolTipMessage(MSG* message, CWnd* window);

} // namespace Ryk
