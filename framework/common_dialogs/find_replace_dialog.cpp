// The modeless find and replace dialog, which deletes itself when its window goes.
#include <corvexwin/framework/common_dialogs.h>

#include <corvexwin/core/module_state.h>
#include <corvexwin/framework/sys_data.h>
#include <corvexwin/framework/win_thread.h>

#include <cstddef>

namespace Ryk {
namespace {

constexpr UINT FindHelpId = 0x700A;
constexpr UINT ReplaceHelpId = 0x700B;

/// The parent's window, else the main window of the thread, or of the application.
HWND OwnerFor(CWnd* parent)
{
    if (parent)
        return parent->GetSafeHwnd();
    CWinThread* thread = YexGetThread();
    if (thread && thread->m_pMainWindow)
        return thread->m_pMainWindow->GetSafeHwnd();
    return nullptr;
}

} // namespace

YEX_DEFINE_CLASS(CFindReplaceDialog)

CFindReplaceDialog::CFindReplaceDialog()
    : CCommonDialog(nullptr), m_fr{}, m_szFindWhat{}, m_szReplaceWith{}
{
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.Flags = FR_ENABLEHOOK;
    if (!YexSystemData.m_bNewShell && YexHasHelpHandler())
        m_fr.Flags |= FR_SHOWHELP;
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.lpfnHook = YexCommonDialogHook;
}

BOOL CFindReplaceDialog::Create(BOOL findOnly, const wchar_t* findWhat, const wchar_t* replaceWith,
                                DWORD flags, CWnd* parent)
{
    m_nIDHelp = findOnly ? FindHelpId : ReplaceHelpId;
    m_fr.Flags |= flags;
    m_fr.wFindWhatLen = TextLength;
    m_fr.wReplaceWithLen = TextLength;
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.hwndOwner = OwnerFor(parent);
    if (findWhat)
        lstrcpynW(m_szFindWhat, findWhat, TextLength);
    if (replaceWith)
        lstrcpynW(m_szReplaceWith, replaceWith, TextLength);

    YexHookWindowCreate(this);
    const HWND made = findOnly ? FindTextW(&m_fr) : ReplaceTextW(&m_fr);
    if (!YexUnhookWindowCreate()) {
        // No window was made, so none will ever end the object.
        PostNcDestroy();
        return FALSE;
    }
    // A window that the system made and destroyed again has taken the object with it.
    return made != nullptr;
}

CFindReplaceDialog* CFindReplaceDialog::FromFindReplaceParam(LPARAM lParam)
{
    auto* record = reinterpret_cast<FINDREPLACEW*>(lParam);
    // The class has a single line of bases, so the record lies at a fixed offset.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    const std::size_t offset = offsetof(CFindReplaceDialog, m_fr);
#pragma GCC diagnostic pop
    return reinterpret_cast<CFindReplaceDialog*>(reinterpret_cast<BYTE*>(record) - offset);
}

CString CFindReplaceDialog::GetFindWhat() const
{
    return m_fr.lpstrFindWhat;
}

CString CFindReplaceDialog::GetReplaceWith() const
{
    return m_fr.lpstrReplaceWith;
}

void CFindReplaceDialog::PostNcDestroy()
{
    delete this;
}

} // namespace Ryk
