// The open and save dialogs: their set-up, their run and their notifications.
#include <corvexwin/framework/file_dialog.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/resource_ids.h>

#include "framework/common_dialogs/common_dialog_state.h"

#include <algorithm>
#include <cwchar>

namespace Ryk {
namespace {

constexpr UINT OpenHelpId = 0x7004;
constexpr UINT SaveHelpId = 0x7005;
constexpr wchar_t FilterSeparator = L'|';

} // namespace

YEX_DEFINE_CLASS(CFileDialog)

CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExtension,
                         const wchar_t* fileName, DWORD flags, const wchar_t* filter, CWnd* parent)
    : CCommonDialog(parent),
      m_ofn{},
      m_bOpenFileDialog(openFileDialog),
      m_szFileTitle{},
      m_szFileName{}
{
    m_nIDHelp = openFileDialog ? OpenHelpId : SaveHelpId;

    m_ofn.lStructSize = sizeof(m_ofn);
    // OFN_ENABLESIZING is needed because a dialog with a hook is otherwise not resizable.
    m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    // The record points into this object's own arrays, so they receive the result directly. The
    // default extension below is kept as the caller's pointer and must stay valid as long as the
    // dialog is used.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = FileNameLength;
    m_ofn.lpstrDefExt = defaultExtension;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = FileTitleLength;
    m_ofn.lpfnHook = YexCommonDialogHook;
    // Only the old style asks for a Help button here, and only when the program handles help.
    if (YexSystemData.m_bNewShell) {
        m_ofn.Flags |= OFN_EXPLORER;
        m_ofn.hInstance = YexGetModuleState()->m_hResources;
    } else if (YexHasHelpHandler()) {
        m_ofn.Flags |= OFN_SHOWHELP;
    }

    // A longer name is cut to FileNameLength - 1 characters, since lstrcpynW always leaves room
    // for the terminator.
    if (fileName)
        lstrcpynW(m_szFileName, fileName, FileNameLength);

    // The system wants pairs of strings, each ended by a zero, with an empty string at the end.
    // "Text|*.txt||" becomes "Text", zero, "*.txt", zero, zero. Without the closing double bar the
    // list would end only at the string's own terminator.
    if (filter) {
        m_strFilter = filter;
        const int length = m_strFilter.GetLength();
        wchar_t* characters = m_strFilter.GetBuffer(length);
        std::replace(characters, characters + length, FilterSeparator, L'\0');
        // The length is passed because the text now has zeros inside; measuring it up to the first
        // one would cut the filter down to its first description.
        m_strFilter.ReleaseBuffer(length);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

CFileDialog::~CFileDialog() = default;

int CFileDialog::DoModal()
{
    // Names of an earlier multiple selection must not follow the initial name.
    const std::size_t used = wcsnlen(m_szFileName, FileNameLength);
    // For "a.txt" used is 5, so the terminator at 5 stays and clearing starts at 6. With no room
    // after the terminator there is nothing to clear.
    if (used + 1 < FileNameLength)
        std::fill(m_szFileName + used + 1, m_szFileName + FileNameLength, L'\0');

    const HWND focus = ::GetFocus();
    const HWND owner = PreModal();
    m_ofn.hwndOwner = owner;
    // From here the creation hook is off. It goes on again below for an old-style dialog only; an
    // Explorer-style one is bound through the pending pointer.
    YexUnhookWindowCreate();
    // Remembered so that an owner that was already disabled stays disabled afterwards.
    const bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);

    CCommonDialogState* state = YexGetCommonDialogState();
    // Runs on every way out, exceptions included. The owner is enabled before the focus goes back,
    // because a disabled window cannot take it, and the earlier focus window may have been
    // destroyed meanwhile.
    const CScopeExit end([&] {
        state->m_pPendingExplorerDialog = nullptr;
        if (disabledOwner)
            ::EnableWindow(owner, TRUE);
        if (focus && ::IsWindow(focus))
            ::SetFocus(focus);
        PostModal();
    });
    if (m_ofn.Flags & OFN_EXPLORER)
        state->m_pPendingExplorerDialog = this;
    else
        YexHookWindowCreate(this);

    const BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The base class goes first; what it handles does not reach the virtual functions below.
    if (CCommonDialog::OnNotify(wParam, lParam, result))
        return TRUE;

    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    LRESULT answer = 0;
    switch (notify->hdr.code) {
    case CDN_INITDONE:
        OnInitDone();
        break;
    case CDN_SELCHANGE:
        OnSelChange();
        break;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        break;
    case CDN_SHAREVIOLATION:
        answer = OnShareViolation(notify->pszFile);
        break;
    case CDN_HELP:
        // Help is first tried as an ordinary command; the help message follows only when no
        // handler took that command.
        if (!SendMessage(WM_COMMAND, YEX_CMD_HELP))
            SendMessage(WM_YEX_COMMANDHELP, 0, 0);
        break;
    case CDN_FILEOK:
        // Zero accepts the name and lets the dialog close; any other answer keeps it open.
        answer = OnFileNameOK();
        break;
    case CDN_TYPECHANGE:
        OnTypeChange();
        break;
    default:
        return FALSE;
    }
    // The dialog frame reads a notification's answer from the dialog's result slot.
    *result = answer;
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, answer);
    return TRUE;
}

void CFileDialog::SetTemplate(const wchar_t* oldStyle, const wchar_t* explorer)
{
    // The style is read at the time of the call, so a later change of OFN_EXPLORER would leave the
    // wrong template chosen.
    m_ofn.lpTemplateName = (m_ofn.Flags & OFN_EXPLORER) ? explorer : oldStyle;
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
}

// In the Explorer style m_hWnd is the hook dialog, a child of the real frame. The frame is what
// understands the CDM_ messages, hence GetParent here and in the next two methods.
void CFileDialog::SetControlText(int id, const wchar_t* text)
{
    ::SendMessageW(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, id, reinterpret_cast<LPARAM>(text));
}

void CFileDialog::HideControl(int id)
{
    ::SendMessageW(::GetParent(m_hWnd), CDM_HIDECONTROL, id, 0);
}

void CFileDialog::SetDefExt(const wchar_t* extension)
{
    ::SendMessageW(::GetParent(m_hWnd), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(extension));
}

UINT CFileDialog::OnShareViolation(const wchar_t* /*path*/)
{
    // Makes the system show its own sharing warning; an override may return OFN_SHAREFALLTHROUGH
    // to accept the name or OFN_SHARENOWARN to refuse it silently.
    return OFN_SHAREWARN;
}

BOOL CFileDialog::OnFileNameOK()
{
    return FALSE;
}

void CFileDialog::OnLBSelChangedNotify(UINT /*listId*/, UINT /*item*/, UINT /*code*/) {}

void CFileDialog::OnInitDone()
{
    // The frame is centred, not this window, which is only a child inside it.
    if (CWnd* frame = GetParent())
        frame->CenterWindow();
}

void CFileDialog::OnSelChange() {}

void CFileDialog::OnFolderChange() {}

void CFileDialog::OnTypeChange() {}

} // namespace Ryk
