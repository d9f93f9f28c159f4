// What the standard object dialogs share beyond their base class.
#pragma once

#include <corvexwin/core/api.h>

#include <objidl.h>

namespace Ryk {

/// The record's show-help flag when the dialog is to have a Help button, else 0: the common
/// dialogs' rule.
DWORD YexOleHelpFlag(DWORD showHelpFlag);

/// Frees an icon picture that a dialog or an item handed over, and clears the handle.
void YexReleaseIconPicture(HGLOBAL& picture) noexcept;

/// The text "Unknown Type" in task memory, for the platform to show or free. Null when there
/// is no memory.
wchar_t* YexUnknownTypeText() noexcept;

} // namespace Ryk
