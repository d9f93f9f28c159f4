// The common dialogs' base, their registered messages and the hook procedure that they share.
#include <corvexwin/core/bridge.h>
#include <corvexwin/framework/common_dialogs.h>
#include <corvexwin/framework/file_dialog.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/resource_ids.h>

#include "framework/common_dialogs/common_dialog_state.h"
#include "framework/windows/creation/activation.h"

#include <dlgs.h>

namespace Ryk {
namespace {

constinit CPerThread<CCommonDialogState> commonDialogState;

void RegisterMessages()
{
    YexLBSelChangedMessage = RegisterWindowMessageW(LBSELCHSTRINGW);
    YexShareViolationMessage = RegisterWindowMessageW(SHAREVISTRINGW);
    YexFileNameOKMessage = RegisterWindowMessageW(FILEOKSTRINGW);
    YexColorOKMessage = RegisterWindowMessageW(COLOROKSTRINGW);
    YexHelpMessage = RegisterWindowMessageW(HELPMSGSTRINGW);
    YexSetRGBColorMessage = RegisterWindowMessageW(SETRGBSTRINGW);
}

/// Binds a pending Explorer-style dialog to the first window of its hook that has no object yet.
void AttachPendingDialog(HWND window)
{
    CCommonDialogState* state = YexGetCommonDialogState();
    if (!state->m_pPendingExplorerDialog || CWnd::FromHandlePermanent(window))
        return;
    state->m_pPendingExplorerDialog->SubclassWindow(window);
    state->m_pPendingExplorerDialog = nullptr;
}

bool IsRegistered(UINT message, UINT registered)
{
    return registered != 0 && message == registered;
}

UINT_PTR AnswerRegisteredMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (auto* file = dynamic_cast<CFileDialog*>(object)) {
        // The Explorer style tells its dialog through notifications instead.
        if (file->m_ofn.Flags & OFN_EXPLORER)
            return 0;
        return YexAnswerFileDialogMessage(*file, message, wParam, lParam);
    }
    if (auto* colour = dynamic_cast<CColorDialog*>(object)) {
        if (IsRegistered(message, YexColorOKMessage))
            return colour->OnColorOK();
    }
    return 0;
}

UINT_PTR HookSteps(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    AttachPendingDialog(window);
    if (message == WM_INITDIALOG) {
        RegisterMessages();
        return YexDialogProc(window, message, wParam, lParam);
    }
    const bool helpButton = message == WM_COMMAND && LOWORD(wParam) == pshHelp;
    if (IsRegistered(message, YexHelpMessage) || helpButton) {
        ::SendMessageW(window, WM_COMMAND, YEX_CMD_HELP, 0);
        return TRUE;
    }
    if (message >= FirstRegisteredMessage)
        return AnswerRegisteredMessage(window, message, wParam, lParam);
    return 0;
}

} // namespace

UINT YexLBSelChangedMessage = 0;
UINT YexShareViolationMessage = 0;
UINT YexFileNameOKMessage = 0;
UINT YexColorOKMessage = 0;
UINT YexHelpMessage = 0;
UINT YexSetRGBColorMessage = 0;

UINT_PTR YexAnswerFileDialogMessage(CFileDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsRegistered(message, YexShareViolationMessage))
        return dialog.OnShareViolation(reinterpret_cast<const wchar_t*>(lParam));
    if (IsRegistered(message, YexFileNameOKMessage)) {
        if (!YexSystemData.m_bNewShell)
            return dialog.OnFileNameOK();
        dialog.m_pofnTemp = reinterpret_cast<OPENFILENAMEW*>(lParam);
        const CScopeExit forget([&] { dialog.m_pofnTemp = nullptr; });
        return dialog.OnFileNameOK();
    }
    if (IsRegistered(message, YexLBSelChangedMessage)) {
        dialog.OnLBSelChangedNotify(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return 0;
}

CCommonDialogState* YexGetCommonDialogState()
{
    return commonDialogState.Get();
}

UINT_PTR YexAnswerHookException(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG current = {};
    current.hwnd = window;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    return static_cast<UINT_PTR>(YexHandleWndProcException(current));
}

UINT_PTR CALLBACK YexCommonDialogHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window)
        return 0;
    // The system's dialog code lies between here and whoever sent the message.
    try {
        return HookSteps(window, message, wParam, lParam);
    } catch (...) {
        return YexAnswerHookException(window, message, wParam, lParam);
    }
}

YEX_MESSAGE_MAP(CCommonDialog, On::HelpInfo<&CCommonDialog::OnHelpInfo>())

CCommonDialog::~CCommonDialog() = default;

void CCommonDialog::OnOK()
{
    if (UpdateData(TRUE))
        Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

BOOL CCommonDialog::OnHelpInfo(HELPINFO* /*info*/)
{
    return static_cast<BOOL>(Default());
}

} // namespace Ryk
