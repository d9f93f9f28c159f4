// Small helpers for fonts, windows and memory that drawing code shares.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// Reads a font from a string resource "face\npoints": the face name and, after the line feed,
/// a size in points for the screen. FALSE when the string is missing.
YEX_API BOOL YexLoadLogFontFromString(UINT stringId, LOGFONTW* font);

/// Whether the window is a combo box of that style (CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST).
YEX_API BOOL YexIsComboBoxOfStyle(HWND window, UINT comboStyle);

/// The first visible child, in z-order, whose window contains the point (in the parent's client
/// coordinates). Children with control id 0xFFFF are passed over.
YEX_API HWND YexChildWindowFromPoint(POINT point, HWND parent);

/// Sets the text only when it differs, to spare the window a repaint.
YEX_API void YexSetWindowTextIfChanged(HWND window, const wchar_t* text);

/// Deletes a graphic object and clears the handle. Does nothing for null.
YEX_API void YexDeleteObject(HGDIOBJ* handle);

/// Closes the drop-down list of the combo box inside the window that has the focus.
YEX_API LRESULT YexCloseComboDropDown(HWND window);

/// Unlocks the block as often as it is locked, then frees it. Null stays null.
YEX_API HGLOBAL YexGlobalUnlockAndFree(HGLOBAL memory);

} // namespace Ryk
