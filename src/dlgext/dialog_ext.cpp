/*
 * Extends a dialog with a second data exchange, a refresh of its controls, a stored screen
 * position and help. OnInitDialog loads both exchanges under the update lock, restores the
 * position and then calls UpdateControls. From then on commands and notifications end in
 * RefreshAfter, which passes the lock and UpdateControls on to ExtSteps. OnDestroy hands out the
 * last position and sets the lock again. The hooks for exchange, refresh and stored position do
 * nothing here.
 */
#include <corvexwin/ext/dialog_ext.h>

#include <corvexwin/core/errors.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/ext/help_error_handler.h>
#include <corvexwin/framework/window_messages.h>

#include "src/dlgext/ext_window_steps.h"

using namespace Ryk;

YEX_DEFINE_CLASS(CDialogExt)

YEX_MESSAGE_MAP(CDialogExt, On::Message<&CDialogExt::OnCommandHelp>(WM_YEX_COMMANDHELP),
                On::SysCommand<&CDialogExt::OnSysCommand>(),
                On::ContextMenu<&CDialogExt::OnContextMenu>(),
                On::HelpInfo<&CDialogExt::OnHelpInfo>(), On::Destroy<&CDialogExt::OnDestroy>())

namespace {

/// Repaints the frame after the help that the caption's button showed.
constexpr WPARAM RepaintWholeFrame = 1;

} // namespace

CDialogExt::CDialogExt(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CDialogExt::CDialogExt(const wchar_t* templateName, CWnd* parent) : CDialog(templateName, parent) {}

CDialogExt::CDialogExt() noexcept = default;

CDialogExt::~CDialogExt() = default;

BOOL CDialogExt::UpdateDataExt(BOOL save)
{
    // The framework's exchange runs first; if it fails, the extended one is skipped.
    return UpdateData(save) && updateOnlyExtData(save);
}

// Runs the validation pass alone, so values can be checked without a save pass.
BOOL CDialogExt::ValidateDataExt()
{
    return ExtSteps::RunPass(this, UDS_Validate,
                             [this](CDataExchangeExt* exchange) { DoDataExchangeExt(exchange); });
}

BOOL CDialogExt::updateOnlyExtData(BOOL save)
{
    return ExtSteps::UpdateOnlyExtData(
        this, save, [this](CDataExchangeExt* exchange) { DoDataExchangeExt(exchange); });
}

BOOL CDialogExt::SetUpdateLock(BOOL lock)
{
    // Returns the previous state, so that a caller can put it back afterwards and nested locks
    // work.
    return std::exchange(m_bUpdateLock, lock);
}

Cvx::CUnicodeString CDialogExt::GetHelpTopic() const
{
    // An integer template id gives the empty string, and is not read as text.
    return m_strHelpTopic.IsEmpty() ? Cvx::CUnicodeString(m_lpszTemplateName) : m_strHelpTopic;
}

void CDialogExt::SetHelpTopic(const Cvx::CUnicodeString& topic)
{
    m_strHelpTopic = topic;
}

void CDialogExt::EnableContextHelp(BOOL enable)
{
    m_bContextHelp = enable;
}

void CDialogExt::EnableContextHelpDetails(BOOL enable)
{
    m_bContextHelpDetails = enable;
}

int CDialogExt::DoModal()
{
    HWND top = LumiGetTopParent(m_pParentWnd);
    // Otherwise the dialog's own run disables its owner, which is that window.
    const bool disable = top && top != m_pParentWnd->GetSafeHwnd() && ::IsWindowEnabled(top);
    // Only a window found enabled is disabled here, so one that was disabled before the call is
    // not enabled by mistake at the end.
    if (disable)
        ::EnableWindow(top, FALSE);
    // Runs after the modal loop has finished, also when that loop ends with an exception.
    const CScopeExit enableAgain([&] {
        if (disable)
            ::EnableWindow(top, TRUE);
    });
    return CDialog::DoModal();
}

BOOL CDialogExt::OnInitDialog()
{
    // Filling controls sends notifications that come back through OnCommand. The lock given to
    // RefreshAfter holds back UpdateControls until both exchanges have loaded their data.
    m_bUpdateLock = TRUE;
    CDialog::OnInitDialog();
    updateOnlyExtData(FALSE);
    if (Cvx::CRect stored; LoadScreenRect(stored))
        RestorePosition(this, stored);
    m_bUpdateLock = FALSE;
    // One explicit refresh after the lock is lifted makes up for those held back during loading.
    UpdateControls();
    if (m_bContextHelp)
        ExtSteps::AddContextHelpStyle(this);
    // TRUE leaves the choice of the first focused control to the system.
    return TRUE;
}

void CDialogExt::OnOK()
{
    // The dialog ends only after both exchanges have saved; a failure in either leaves it open.
    if (UpdateData(TRUE) && updateOnlyExtData(TRUE))
        EndDialog(IDOK);
}

BOOL CDialogExt::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Read before the handler runs, because the handler may destroy the window, and m_hWnd would
    // no longer tell which one the command was for.
    HWND window = m_hWnd;
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    RefreshAfter(window);
    return handled;
}

BOOL CDialogExt::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    HWND window = m_hWnd;
    const BOOL handled = CDialog::OnNotify(wParam, lParam, result);
    RefreshAfter(window);
    return handled;
}

void CDialogExt::RefreshAfter(HWND window)
{
    ExtSteps::RefreshAfter(this, window, m_bUpdateLock, [this] { UpdateControls(); });
}

void CDialogExt::OnDestroy()
{
    // The rectangle has to be read here, while the window still exists.
    Cvx::CRect rect;
    CWnd::GetWindowRect(&rect);
    SaveScreenRect(rect);
    // Notifications that arrive during destruction must not refresh controls that are going away.
    m_bUpdateLock = TRUE;
    CWnd::OnDestroy();
}

LRESULT CDialogExt::OnCommandHelp(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const Cvx::CUnicodeString topic = GetHelpTopic();
    // 0 reports the help command as not handled, so that it can be offered elsewhere.
    return ExtSteps::HasTopic(topic) ? ProcessCommandHelp(this, topic) : 0;
}

BOOL CDialogExt::OnHelpInfo(HELPINFO* info)
{
    const Cvx::CUnicodeString topic = GetHelpTopic();
    // ProcessWMHelp is reached only with context help enabled and a topic present; in the other
    // cases, and when it declines, the base class answers.
    if (m_bContextHelp && ExtSteps::HasTopic(topic) && ProcessWMHelp(this, topic, info))
        return TRUE;
    return CWnd::OnHelpInfo(info);
}

void CDialogExt::OnContextMenu(CWnd* window, Cvx::CPoint point)
{
    const Cvx::CUnicodeString topic = GetHelpTopic();
    // The context menu needs the details flag as well as context help, whereas OnHelpInfo does
    // without it.
    if (m_bContextHelp && m_bContextHelpDetails && ExtSteps::HasTopic(topic) &&
        ProcessWMContextMenu(this, topic, window, point))
        return;
    Default();
}

void CDialogExt::OnSysCommand(UINT command, LPARAM /*lParam*/)
{
    // With details enabled the caption's question mark starts the system's mode for picking a
    // control. Without them no control has help of its own, so the dialog's topic is shown at
    // once.
    if (m_bContextHelpDetails || command != SC_CONTEXTHELP) {
        Default();
        return;
    }
    OnCommandHelp(0, 0);
    SendMessage(WM_NCPAINT, RepaintWholeFrame, 0);
}

void CDialogExt::DoDataExchangeExt(CDataExchangeExt* /*exchange*/) {}

void CDialogExt::UpdateControls() {}

void CDialogExt::SaveScreenRect(const Cvx::CRect& /*rect*/) {}

BOOL CDialogExt::LoadScreenRect(Cvx::CRect& /*rect*/)
{
    return FALSE;
}

// The system shows the question mark only on a caption without minimise and maximise buttons.
void ExtSteps::AddContextHelpStyle(CWnd* window)
{
    ::SetWindowLongW(window->m_hWnd, GWL_EXSTYLE,
                     static_cast<LONG>(window->GetExStyle() | WS_EX_CONTEXTHELP));
}
