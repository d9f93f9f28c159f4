// The standard object dialogs' base, their hook procedure and what they share.
#include <corvexwin/ole/ole_dialogs.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/core/resources.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_app.h>
#include <corvexwin/resource_ids.h>

#include "ole/dialogs/dialog_steps.h"

namespace Ryk {
namespace {

/// The Help button of the system's object dialogs.
constexpr WORD HelpButtonId = 99;
constexpr UINT UnknownTypeBytes = 512;

} // namespace

// A nonzero answer tells the system's dialog that the hook has dealt with the message; zero leaves
// it to the dialog. The Help button's press is turned into YEX_CMD_HELP and sent to the same
// window.
UINT CALLBACK YexOleDialogHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return static_cast<UINT>(YexDialogProc(window, message, wParam, lParam));
    if (message == WM_COMMAND && LOWORD(wParam) == HelpButtonId) {
        ::SendMessageW(window, WM_COMMAND, YEX_CMD_HELP, 0);
        return TRUE;
    }
    return FALSE;
}

BOOL YexOlePropertiesEnabled()
{
    YEX_CMDHANDLERINFO handler;
    CWnd* main = YexGetMainWnd();
    if (main &&
        main->RouteCommand(YEX_CMD_OLE_EDIT_PROPERTIES, RouteCode::Command, nullptr, &handler))
        return TRUE;
    CWinApp* application = YexGetModuleState()->m_pApplication;
    return application && application->RouteCommand(YEX_CMD_OLE_EDIT_PROPERTIES, RouteCode::Command,
                                                    nullptr, &handler);
}

DWORD YexOleHelpFlag(DWORD showHelpFlag)
{
    return !YexSystemData.m_bNewShell && YexHasHelpHandler() ? showHelpFlag : 0;
}

void YexReleaseIconPicture(HGLOBAL& picture) noexcept
{
    if (!picture)
        return;
    // A metafile picture is a global block that itself holds a metafile handle, so freeing the
    // block alone would leak the metafile; ReleaseStgMedium frees both. Clearing the caller's
    // handle afterwards makes a second call do nothing.
    STGMEDIUM medium{};
    medium.tymed = TYMED_MFPICT;
    medium.hMetaFilePict = picture;
    ReleaseStgMedium(&medium);
    picture = nullptr;
}

wchar_t* YexUnknownTypeText() noexcept
{
    // The receiver must free the text with CoTaskMemFree, and gets null when memory runs out. The
    // size is in bytes but the load counts characters: 512 / 2 = 256.
    auto* text = static_cast<wchar_t*>(CoTaskMemAlloc(UnknownTypeBytes));
    if (text)
        YexLoadString(YEX_STR_UNKNOWN_TYPE, text, UnknownTypeBytes / sizeof(wchar_t));
    return text;
}

YEX_DEFINE_CLASS(COleDialog)

COleDialog::COleDialog(CWnd* parent) : CCommonDialog(parent) {}

COleDialog::~COleDialog() = default;

int COleDialog::MapResult(UINT result)
{
    // The raw code is kept because the return value folds every error into -1.
    m_nLastResult = result;
    switch (result) {
    case OLEUI_OK:
        return IDOK;
    case OLEUI_CANCEL:
        return IDCANCEL;
    default:
        return -1;
    }
}

} // namespace Ryk
