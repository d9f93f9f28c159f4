// The steps that the help functions share.
#pragma once

#include <corvexwin/ext/help_error_handler.h>

namespace Help {

/// The viewer's commands that the library gives.
inline constexpr UINT DisplayTopic = 0;
inline constexpr UINT DisplayTableOfContents = 1;
inline constexpr UINT DisplayIndex = 2;

/// Opens the viewer on the file (null: the default one) at the topic (null: the file alone).
/// Returns the viewer's window; null when the file is missing or the viewer does not open, which
/// the error handler has been told.
HWND LaunchHtmlHelp(const wchar_t* helpFile, const wchar_t* topic, UINT command, DWORD_PTR data);

/// Ends the modes of the window, its top-level window and the window with the capture, under the
/// application's wait cursor. Does nothing for null.
void PrepareWindowForHelp(Ryk::CWnd* window);

/// A topic pointer below 0x10000 is an integer resource value.
bool IsTextTopic(const wchar_t* topic);

} // namespace Help
