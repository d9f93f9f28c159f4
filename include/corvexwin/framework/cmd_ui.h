// Whether a command is enabled, checked or shown with another text.
// The question is asked before a menu drops down, and at idle time.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

class CCmdTarget;
class CMenu;
class CWnd;

/// Stands for one menu item or one control while the command targets are asked about it. The
/// handler of an update entry answers by calling its operations.
class YEX_API CCmdUI {
public:
    CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    virtual void Enable(BOOL on = TRUE);
    /// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE, which a menu item shows as checked.
    virtual void SetCheck(int state = BST_CHECKED);
    /// Checks the item, and gives a menu item the radio dot in place of the check mark.
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const wchar_t* text);

    /// Asks the target (and whom it routes to) about the command. With `disableIfNoHandler`, an
    /// item for which no handler has changed the state is enabled only when some command
    /// handler exists. Returns whether an update handler took the question.
    BOOL RouteUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nId = 0;
    /// The item's position in its menu.
    UINT m_nIndex = 0;
    /// The menu that holds the item; null when the object stands for a control. Not owned.
    CMenu* m_pMenu = nullptr;
    /// The pop-up that the item opens, or null. Such items are left alone.
    CMenu* m_pSubMenu = nullptr;
    /// The control, when the object does not stand for a menu item. Not owned.
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    /// Set by an update handler that wants the next target to be asked too.
    BOOL m_bContinueRouting = FALSE;
    /// One past the last index, while a menu is walked.
    UINT m_nIndexLimit = 0;
    /// The menu one level up, or null when it is not at hand.
    CMenu* m_pParentMenu = nullptr;

private:
    HMENU MenuItemHandle() const;
    HWND ControlHandle() const;
};

/// The monochrome bitmap of a radio dot in the size of a check mark, made on first use; null when
/// neither it nor the system's replacement could be had. The process owns it.
YEX_API HBITMAP YexGetRadioDotBitmap();

} // namespace Ryk
