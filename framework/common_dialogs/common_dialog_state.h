// What the common dialogs keep per thread and per process, and the run of a modal one.
#pragma once

#include <corvexwin/core/local_values.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/common_dialogs.h>

namespace Ryk {

class CFileDialog;

class CCommonDialogState : public CNoTrackObject {
public:
    /// The Explorer-style dialog whose system call runs; the hook binds it to the hook dialog.
    CFileDialog* m_pPendingExplorerDialog = nullptr;
};

/// The calling thread's. Raises Cvx::CMemoryException when it cannot be made.
CCommonDialogState* YexGetCommonDialogState();

/// Reports the exception being handled in a hook, as the window procedure would, and gives the
/// hook's answer: the system's dialog code lies between the hook and whoever sent the message.
UINT_PTR YexAnswerHookException(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// A registered message of the common-dialog library for an old-style file dialog.
UINT_PTR YexAnswerFileDialogMessage(CFileDialog& dialog, UINT message, WPARAM wParam,
                                    LPARAM lParam);

/// Runs the system's dialog between PreModal and PostModal, with the owner in the record; the
/// creation hook binds the system's window to the object.
template <class Call>
int YexRunCommonDialog(CCommonDialog& dialog, HWND& owner, Call&& call)
{
    owner = dialog.PreModal();
    const CScopeExit end([&] { dialog.PostModal(); });
    return call() ? IDOK : IDCANCEL;
}

} // namespace Ryk
