// Menus. A CMenu owns its handle while it holds it, and is entered in the thread's menu table, so
// that a menu handle in a message leads back to the object.
#pragma once

#include <corvexwin/core/object.h>

namespace Ryk {

class CString;
class CWnd;

class YEX_API CMenu : public CObject {
    YEX_EXPORTED_CLASS(CMenu, CObject)

public:
    CMenu() noexcept = default;
    /// Destroys a held menu.
    ~CMenu() override;

    /// The object that holds the menu, or else a temporary wrapper that lasts until the thread is
    /// next idle and must not be kept. Null for null.
    static CMenu* FromHandle(HMENU handle);
    /// Only the object that holds the menu; null for a foreign one.
    static CMenu* FromHandlePermanent(HMENU handle);
    /// Deletes the calling thread's temporary wrappers, but not their menus.
    static void DeleteTempMap();

    /// Takes ownership. FALSE for null.
    BOOL Attach(HMENU handle);
    /// Gives ownership away.
    HMENU Detach();
    /// FALSE when the object holds nothing.
    BOOL DestroyMenu();

    /// Shows the menu as a pop-up, on behalf of the window (may be null). While it is shown, the
    /// thread's state names the window and menu, so that owner-drawn items can be measured.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* window, const RECT* rect = nullptr);

    /// At most 255 characters. Returns what the system returned.
    int GetMenuString(UINT item, CString& text, UINT flags) const;

    /// Owner-drawn items of the menu; these do nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);

    /// Always the first field: the handle table writes it in temporary wrappers.
    HMENU m_hMenuHandle = nullptr;
};

} // namespace Ryk
