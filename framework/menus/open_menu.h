// What a window does while one of its menus is open: the prompt that follows the selected item,
// and the command-update walk of a pop-up about to drop down. Frames and controls share it.
#pragma once

#include <corvexwin/core/string.h>

#include <windows.h>

namespace Ryk {
class CCmdTarget;
class CMenu;
class CWnd;
} // namespace Ryk

namespace Ryk::OpenMenu {

/// The string id that prompts for a selected item: 0 for no item and for items with any of the
/// `silentFlags`, the system command's prompt, the window-list prompt, else the item itself.
UINT PromptIdOf(UINT item, UINT flags, UINT silentFlags);

/// The prompt of a string resource: its text up to the first line feed; empty when it is missing.
CString PromptText(UINT id);

/// The menu above the pop-up: the pop-up itself when the thread tracks it, else the menu bar of
/// the top-level window when the pop-up hangs from it; null otherwise.
HMENU ParentOf(HMENU popup, CWnd* top);

/// Asks the target about each item of the pop-up. A pop-up entry follows its first item and is
/// never disabled for want of a handler; with `autoDisable`, other items below the system's are.
/// A handler may remove items while the walk goes on.
void UpdateItems(CCmdTarget& target, CMenu& popup, HMENU parentMenu, BOOL autoDisable);

} // namespace Ryk::OpenMenu
