// The steps of dialog navigation that reach controls.
#pragma once

#include <windows.h>

namespace Ryk {

class COleControlSite;

namespace Navigation {

/// Passes over control parents that are invisible.
inline constexpr UINT SkipInvisible = 1;
/// Passes over control parents that are disabled.
inline constexpr UINT SkipDisabled = 2;

/// The site of the window, linking its object to the site its parent's container has for it;
/// null for a window that is no control.
COleControlSite* SiteOf(HWND window);
/// The dialog code that the window gives for the message; 0 without a window.
UINT DialogCodeOf(HWND window, const MSG* message = nullptr);
bool IsControlParent(HWND window);
/// The window after `current` among the root's descendants, control parents entered.
HWND NextInControlParentWalk(HWND root, HWND current, UINT flags);
/// The control or window with that id: a child, a control of the dialog's container, else any
/// descendant; null when there is none.
HWND FindItemById(HWND dialog, int id);
/// The item that DM_GETDEFID names, IDOK when it names none.
int DefaultIdOf(HWND dialog);
/// Through the site for a control.
bool IsItemEnabled(HWND window);
/// 0, DLGC_DEFPUSHBUTTON or DLGC_UNDEFPUSHBUTTON.
DWORD DefButtonCodeOf(HWND window);
/// The window whose mnemonic the message is, or null.
HWND FindMnemonicTarget(HWND dialog, HWND messageWindow, const MSG* message);
/// The default push button follows the focus.
void UpdateDefaultButton(HWND dialog, HWND oldFocus, HWND newFocus);

} // namespace Navigation
} // namespace Ryk
