// Dialog templates that hold ActiveX controls: the record that the dialog code keeps while such a
// dialog is created, and the messages of the dialog-initialisation records that the control
// manager acts on.
#pragma once

#include <windows.h>

namespace Ryk {

/// Filled by COccManager::PreCreateDialog, read by COccManager::CreateDlgControls and emptied by
/// COccManager::PostCreateDialog.
struct YEX_CONTROL_DIALOG_INFO {
    /// The template without its control items, in GlobalAlloc memory; null when it had none.
    DLGTEMPLATE* m_pNewTemplate = nullptr;
    /// From malloc: for each item of the source template, its address when it is a control,
    /// else null; then DialogItemsEnd.
    const BYTE** m_ppOleDlgItems = nullptr;
};

using YEX_CONTROL_DIALOG_INFO = YEX_CONTROL_DIALOG_INFO;

/// Ends the item array of a YEX_CONTROL_DIALOG_INFO.
inline const BYTE* const DialogItemsEnd = reinterpret_cast<const BYTE*>(0xFFFFFFFF);

/// The resource type of dialog-initialisation data.
inline const wchar_t* const DialogInitResourceType = MAKEINTRESOURCEW(240);

// The records of dialog-initialisation data that create a control. The bound forms start with a
// binding block.

/// The control's state as a stream.
inline constexpr WORD WM_YEX_CTL_LOADSTREAM = 0x0376;
/// The control's state as a compound-file image.
inline constexpr WORD WM_YEX_CTL_LOADSTORAGE = 0x0377;
/// No state: the control starts new.
inline constexpr WORD WM_YEX_CTL_INITNEW = 0x0378;
inline constexpr WORD WM_YEX_CTL_LOADSTREAM_BOUND = 0x037A;
inline constexpr WORD WM_YEX_CTL_LOADSTORAGE_BOUND = 0x037B;

} // namespace Ryk
