// What the wrappers of the common controls share.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/framework/wnd.h>

#include <functional>

namespace Ryk {

class CImageList;

/// The state images with which list and tree items show their check marks: the first image
/// unchecked, the second checked.
namespace StateImage {
inline constexpr UINT CheckedImage = INDEXTOSTATEIMAGEMASK(2);
inline constexpr UINT UncheckedImage = INDEXTOSTATEIMAGEMASK(1);
/// Where the image number lies in an item's state.
inline constexpr int StateImageShift = 12;
} // namespace StateImage

/// Registers the group of control classes, then creates the control as a child.
BOOL YexCreateCommonControl(CWnd& control, LONG classes, const wchar_t* className, DWORD style,
                            const RECT& rect, CWnd* parent, UINT id);

/// Reads a text of unknown length. `ask` fills the buffer of that many characters and tells
/// whether the text may have been cut, in which case the buffer is doubled and asked again.
CString YexReadGrowingText(const std::function<bool(wchar_t* buffer, int capacity)>& ask);

/// A drag image that a control made, now owned by a new object of the caller's; null for null.
/// Raises Cvx::CMemoryException.
CImageList* YexAdoptImageList(HIMAGELIST list);

/// The object for a control's image list, or null.
CImageList* YexImageListOf(LRESULT handle);

/// When an object still owns the control's image list of that type, takes it away from the
/// control, so that the control does not destroy it along with itself.
void YexReleaseOwnedImageList(CWnd& control, UINT getMessage, UINT setMessage, WPARAM type);

/// The module that holds the string's block, else the current module's resources.
HINSTANCE YexStringModule(UINT stringId);

} // namespace Ryk
