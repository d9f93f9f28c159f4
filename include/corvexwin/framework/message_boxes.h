// Message boxes of the library and its applications, and the texts that they show.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

class CString;
class CWnd;

/// Shows a box through the application's DoMessageBox, in the default memory manager's scope, and
/// returns the button chosen. A help id other than 0 becomes the prompt context meanwhile.
YEX_API int YexMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);

/// The same with a string resource. A help id of -1 stands for the string's id.
YEX_API int YexMessageBoxById(UINT stringId, UINT type = MB_OK,
                              UINT helpId = static_cast<UINT>(-1));

/// The window that is to own a box or dialog: the top-level window of the parent, else of the
/// routing frame or the main window, and without a parent its last active pop-up. With
/// `topLevel`, the top-level window is disabled when it is enabled and not the owner, and
/// returned there for the caller to enable again; otherwise null is stored there.
YEX_API HWND YexGetSafeOwner(CWnd* parent, HWND* topLevel);

/// Lets an in-place container show or hide its modeless windows while the library shows one.
YEX_API void YexEnableContainerModeless(BOOL enable);

/// Replaces %1 to %9 and %A to %Z by the texts 0 to 34. A placeholder without a text gives "?",
/// a null text nothing; any other % is kept.
YEX_API void YexFormatStrings(CString& out, const wchar_t* format, const wchar_t* const* texts,
                              int count);
/// FALSE when the string resource does not exist.
YEX_API BOOL YexFormatStringsById(CString& out, UINT formatId, const wchar_t* const* texts,
                                  int count);
YEX_API void YexFormatString1(CString& out, UINT formatId, const wchar_t* text);
YEX_API void YexFormatString2(CString& out, UINT formatId, const wchar_t* text1,
                              const wchar_t* text2);

} // namespace Ryk
