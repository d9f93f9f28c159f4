// The edit menu that a right click shows.
#include <corvexwin/ext/unicode_rich_edit.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/resource_ids.h>

using namespace Ryk;

namespace {

/// The application supplies the menu; the library has none of this name.
constexpr wchar_t LocalMenuName[] = L"IDR_RICHEDIT_LOCAL_MENU";
constexpr int FirstPopupIndex = 0;
constexpr LRESULT Handled = 0;
constexpr long ToTheEnd = -1;
constexpr WORD CoordinateSignBit = 0x8000;

/// A coordinate of WM_CONTEXTMENU with its sign bit set: the keyboard asked for the menu.
bool FromKeyboard(WORD coordinate)
{
    return (coordinate & CoordinateSignBit) != 0;
}

UINT Enabled(bool enabled)
{
    return enabled ? MF_ENABLED : MF_GRAYED;
}

} // namespace

BOOL CUnicodeRichEdit::CustomWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Until the first WM_CONTEXTMENU has tried to load the menu, messages go on to the switch.
    // Once that attempt has failed, the control's own procedure gets them all.
    if (!m_bContextMenuEnabled || (initializedShowContextMenu && !showContextMenu))
        return TRUE;
    switch (message) {
    case WM_CONTEXTMENU:
        if (!initializedShowContextMenu) {
            // Any menu that this object already holds is released before LoadLocalMenu attaches a
            // new one.
            m_localMenu.DestroyMenu();
            // The outcome is shared by all objects, so the menu is tried once for the whole
            // program, not once per control.
            showContextMenu = LoadLocalMenu();
            initializedShowContextMenu = TRUE;
            if (!showContextMenu)
                return TRUE;
        }
        onContextMenu(lParam);
        break;
    // Popups other than this menu's, such as those of a system menu, pass through untouched.
    case WM_INITMENUPOPUP:
        if (!m_localMenu.m_hMenuHandle || reinterpret_cast<HMENU>(wParam) != FirstPopup())
            return TRUE;
        enableMenuItems();
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case YEX_CMD_EDIT_CLEAR:
        case YEX_CMD_EDIT_COPY:
        case YEX_CMD_EDIT_CUT:
        case YEX_CMD_EDIT_PASTE:
        case YEX_CMD_EDIT_SELECT_ALL:
        case YEX_CMD_EDIT_UNDO:
            RunMenuCommand(LOWORD(wParam));
            break;
        // Commands with other ids are left to the control's own procedure.
        default:
            return TRUE;
        }
        break;
    default:
        return TRUE;
    }
    // Only the handled cases get here; the others have returned TRUE without touching the result.
    result = Handled;
    return FALSE;
}

void CUnicodeRichEdit::RunMenuCommand(UINT command)
{
    switch (command) {
    case YEX_CMD_EDIT_CLEAR:
        Clear();
        break;
    case YEX_CMD_EDIT_COPY:
        Copy();
        break;
    case YEX_CMD_EDIT_CUT:
        Cut();
        break;
    case YEX_CMD_EDIT_PASTE:
        Paste();
        break;
    case YEX_CMD_EDIT_SELECT_ALL:
        // From 0 to -1 selects the whole text.
        SetSel(0, ToTheEnd);
        break;
    case YEX_CMD_EDIT_UNDO:
        Undo();
        break;
    default:
        break;
    }
}

bool CUnicodeRichEdit::LoadLocalMenu()
{
    const HINSTANCE module = YexFindResourceHandle(LocalMenuName, RT_MENU);
    return m_localMenu.Attach(LoadMenuW(module, LocalMenuName));
}

// Needed by objects other than the one that made the first attempt: the shared flag is already set
// for them, but their own m_localMenu is still empty.
void CUnicodeRichEdit::createLocalMenu()
{
    if (!YEX_EXPECT(!m_localMenu.m_hMenuHandle))
        return;
    YEX_EXPECT(LoadLocalMenu());
}

// The resource is a menu bar, and TrackPopupMenu needs a popup, so the bar's first submenu is
// used.
HMENU CUnicodeRichEdit::FirstPopup() const
{
    return GetSubMenu(m_localMenu.m_hMenuHandle, FirstPopupIndex);
}

void CUnicodeRichEdit::onContextMenu(LPARAM position)
{
    if (!YEX_EXPECT(showContextMenu))
        return;
    if (!m_localMenu.m_hMenuHandle)
        createLocalMenu();
    const HMENU popup = FirstPopup();
    if (!popup)
        return;

    Cvx::CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    POINT point = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    // The menu key sends -1, so both words are 0xFFFF and the menu opens in the middle: a client
    // area from 100 to 500 across gives x = 300.
    if (FromKeyboard(LOWORD(position)))
        point.x = (client.left + client.right) / 2;
    if (FromKeyboard(HIWORD(position)))
        point.y = (client.top + client.bottom) / 2;
    // This control owns the popup, so WM_INITMENUPOPUP and the chosen WM_COMMAND come back through
    // CustomWindowProc, which sets the items and runs the command.
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
}

void CUnicodeRichEdit::enableMenuItems()
{
    if (!YEX_EXPECT(showContextMenu) || !HasWindow())
        return;
    const bool readOnly = (Send(EM_GETOPTIONS) & ECO_READONLY) != 0;
    CHARRANGE selection = {};
    GetSel(selection);
    const bool selected = selection.cpMin != selection.cpMax;
    const long length = GetTextLength();
    // With a length of 3, both 0 to 3 and 0 to -1 count as everything selected, and Select All is
    // greyed.
    const bool allSelected =
        selection.cpMin == 0 && (selection.cpMax == ToTheEnd || selection.cpMax == length);

    const HMENU popup = FirstPopup();
    EnableMenuItem(popup, YEX_CMD_EDIT_UNDO, Enabled(!readOnly && CanUndo()));
    // The system offers CF_TEXT for Unicode text on the clipboard too, so this test covers both.
    EnableMenuItem(popup, YEX_CMD_EDIT_PASTE,
                   Enabled(!readOnly && IsClipboardFormatAvailable(CF_TEXT)));
    EnableMenuItem(popup, YEX_CMD_EDIT_CUT, Enabled(!readOnly && selected));
    EnableMenuItem(popup, YEX_CMD_EDIT_CLEAR, Enabled(!readOnly && selected));
    // Copying changes nothing, so it stays available in a read-only control.
    EnableMenuItem(popup, YEX_CMD_EDIT_COPY, Enabled(selected));
    EnableMenuItem(popup, YEX_CMD_EDIT_SELECT_ALL, Enabled(length > 0 && !allSelected));
    ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}
