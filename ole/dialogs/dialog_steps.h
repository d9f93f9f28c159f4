// What the standard object dialogs share beyond their base class.
#pragma once

#include <corvexwin/core/api.h>

#include <objidl.h>

namespace Ryk {

// The help ids of the object dialogs. The system draws these dialogs, so they have no templates
// of ours; each still has an id of its own, after the library's own dialog templates, so that
// their Help buttons and F1 reach a topic of their own, as the other dialogs' do.
inline constexpr UINT InsertHelpId = 30724;
inline constexpr UINT ChangeIconHelpId = 30725;
inline constexpr UINT ConvertHelpId = 30726;
inline constexpr UINT PasteSpecialHelpId = 30727;
inline constexpr UINT LinksHelpId = 30728;
inline constexpr UINT PropertiesHelpId = 30732;
inline constexpr UINT ChangeSourceHelpId = 30733;

/// The record's show-help flag when the dialog is to have a Help button, else 0: the common
/// dialogs' rule.
DWORD YexOleHelpFlag(DWORD showHelpFlag);

/// Frees an icon picture that a dialog or an item handed over, and clears the handle.
void YexReleaseIconPicture(HGLOBAL& picture) noexcept;

/// The text "Unknown Type" in task memory, for the platform to show or free. Null when there
/// is no memory.
wchar_t* YexUnknownTypeText() noexcept;

} // namespace Ryk
