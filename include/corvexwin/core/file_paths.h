// Paths, shell shortcuts, in-process COM servers found through the registry, and GUIDs.
// The paths are treated as the document architecture needs them.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/core/time_value.h>

#include <unknwn.h>

namespace Ryk {

/// Backslash or slash.
YEX_API BOOL YexIsPathSeparator(wchar_t character) noexcept;

/// The full path into a buffer of MAX_PATH, upper-cased on volumes that ignore case and with the
/// last component as the disk stores it. FALSE when that fails: the buffer then holds the path
/// as far as it got, or the path itself.
YEX_API BOOL YexGetFullPath(wchar_t* fullPath, const wchar_t* path);

/// "\\server\share\" of a network path, "C:\" of a local one, and a bare name itself. Returns the
/// root's length.
YEX_API int YexGetRoot(const wchar_t* path, CString& root);

/// Compares without regard to case, and on double-byte systems also by character kind.
YEX_API BOOL YexComparePath(const wchar_t* path1, const wchar_t* path2);

/// The title of the file as the shell shows it. With a buffer, 0 on success; without one, the
/// length the title needs with its terminator.
YEX_API int YexGetFileTitle(const wchar_t* path, wchar_t* title, UINT capacity);

/// The short form of the module's path, or the long one when there is no short form. Returns
/// the path's length.
YEX_API int YexGetModuleShortFileName(HINSTANCE module, CString& path);

/// A local time as a UTC file time. A failed conversion raises the file error.
YEX_API void YexTimeToFileTime(const CTimeValue& time, FILETIME* fileTime);

/// Creates an object of an in-process server found in the registry, without COM's own service.
YEX_API HRESULT YexCreateInProcInstance(REFCLSID classId, IUnknown* outer, REFIID interfaceId,
                                        void** object);
/// Loads the server, which stays loaded, and asks it for its class object.
YEX_API HRESULT YexGetInProcClassObject(REFCLSID classId, REFIID interfaceId, void** object);
/// The server's path from the registry. FALSE when there is none.
YEX_API BOOL YexGetInProcServerPath(const wchar_t* classId, CString& path);

/// The target of a shell shortcut into a buffer of that many characters. FALSE, with an empty
/// buffer, for a path that is not a shortcut or that cannot be resolved.
YEX_API BOOL YexResolveShortcut(HWND owner, const wchar_t* path, wchar_t* target, int capacity);

/// The registry form: upper-case hexadecimal digits in braces, grouped 8-4-4-4-12 as in
/// "{0123ABCD-4567-89EF-0123-456789ABCDEF}".
YEX_API void YexFormatGuid(CString& text, REFGUID guid);
YEX_API BOOL YexIsEqualGuid(REFGUID guid1, REFGUID guid2) noexcept;

} // namespace Ryk
