// Context help through pages of a compiled HTML help file. A topic is a page name: the topic
// "Intro" of the file F opens "F::/Intro.htm". A topic pointer below 0x10000 is an integer
// resource value, for which the Process functions do nothing and return FALSE.
#pragma once

#include <corvexwin/core/api.h>

#include <corvex/geometry.h>
#include <corvex/unicode_string.h>

namespace Ryk {
class CWnd;
}

/// Reports what keeps help from being shown. The base class shows message boxes; install a
/// derived one with SetHelpErrorHandler to do otherwise.
class YEX_API CHelpErrorHandler {
public:
    constexpr CHelpErrorHandler() noexcept = default;
    constexpr CHelpErrorHandler(const CHelpErrorHandler&) noexcept {}
    CHelpErrorHandler& operator=(const CHelpErrorHandler&) noexcept { return *this; }

    /// The help file does not exist. TRUE launches the viewer all the same.
    virtual BOOL OnNoFileError(const Cvx::CUnicodeString& helpFile);
    /// The viewer did not open.
    virtual void OnLaunchError();
};

/// Null: errors are not reported. At start, a handler of the base class.
YEX_API CHelpErrorHandler* GetHelpErrorHandler();
/// Returns the previous handler. The caller keeps ownership of what it installs.
YEX_API CHelpErrorHandler* SetHelpErrorHandler(CHelpErrorHandler* handler);

/// The name set with SetDefaultHelpFileName, else the help file of the current module's
/// application; empty without either.
YEX_API Cvx::CUnicodeString GetDefaultHelpFileName();
/// The empty name falls back to the application's help file again.
YEX_API void SetDefaultHelpFileName(const Cvx::CUnicodeString& helpFile);

/// For WM_HELP: the topic of the default file, unless SHIFT, CONTROL or ALT is down. TRUE when the
/// viewer opened. Every help request of a window shows the same topic.
YEX_API BOOL ProcessWMHelp(Ryk::CWnd* window, const wchar_t* topic, HELPINFO* info);
/// For WM_CONTEXTMENU: the topic, when the screen point lies in the window's client area. FALSE
/// lets the message go on.
YEX_API BOOL ProcessWMContextMenu(Ryk::CWnd* window, const wchar_t* topic, Ryk::CWnd* clicked,
                                  Cvx::CPoint screenPoint);
/// For WM_YEX_COMMANDHELP: ends modes of the window and opens the topic. TRUE when it opened.
YEX_API LRESULT ProcessCommandHelp(Ryk::CWnd* window, const wchar_t* topic);
/// The topic named by the upper-cased class of the window, or of its nearest ancestor whose class
/// is not a framework one; the table of contents when there is no such window.
YEX_API void ShowHelpForWindow(Ryk::CWnd* window);
/// Maps the WinHelp commands for the index, the finder and a context to the viewer's index and
/// table of contents; others are ignored.
YEX_API void ProcessWinHelp(Ryk::CWnd* window, DWORD data, UINT command);
/// A topic of the file; null: the default file.
YEX_API void OpenHelpTopic(Ryk::CWnd* window, const wchar_t* topic, const wchar_t* helpFile);
