// Modal dialogs: the owner is disabled while the library's own modal loop runs the dialog.
#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/framework/dialog.h>
#include <corvexwin/framework/message_boxes.h>

namespace Ryk {
namespace {

/// Hides a window without moving, sizing, reordering or activating it.
constexpr UINT HideInPlace =
    SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;

bool HasApplication()
{
    return YexGetModuleState()->m_pApplication != nullptr;
}

} // namespace

HWND CDialog::PreModal()
{
    if (HasApplication())
        YexEnableContainerModeless(FALSE);
    HWND owner = YexGetSafeOwner(m_pParentWnd, &m_hWndTop);
    YexHookWindowCreate(this);
    return owner;
}

void CDialog::PostModal()
{
    YexUnhookWindowCreate();
    Detach();
    if (m_hWndTop && ::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
    if (HasApplication())
        YexEnableContainerModeless(TRUE);
}

int CDialog::DoModal()
{
    HINSTANCE resources = nullptr;
    const DLGTEMPLATE* dialogTemplate = FindTemplate(&resources);
    if (!dialogTemplate)
        return -1;

    HWND owner = PreModal();
    YexUnhookWindowCreate();
    const bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);

    // Runs also when a framework exception passes, so that the owner is never left disabled.
    const CScopeExit cleanUp([&] {
        if (disabledOwner)
            ::EnableWindow(owner, TRUE);
        if (owner && m_hWnd && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        DestroyWindow();
        PostModal();
    });
    try {
        RunModal(dialogTemplate, resources, owner);
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        m_nModalResult = -1;
    }
    return m_nModalResult;
}

int CDialog::RunModal(const DLGTEMPLATE* dialogTemplate, HINSTANCE resources, HWND owner)
{
    YexHookWindowCreate(this);
    const BOOL created =
        CreateFromTemplateIndirect(dialogTemplate, CWnd::FromHandle(owner), resources);
    if (created && (m_nFlags & WndFlag::ContinueModal)) {
        DWORD flags = ModalFlag::ShowWhenIdle;
        if (GetStyle() & DS_NOIDLEMSG)
            flags |= ModalFlag::NoEnterIdle;
        RunModalLoop(flags);
    }
    HideAfterModalRun();
    return m_nModalResult;
}

void CDialog::HideAfterModalRun()
{
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0, HideInPlace);
}

void CDialog::EndDialog(int result)
{
    if (m_nFlags & (WndFlag::ModalLoop | WndFlag::ContinueModal))
        EndModalLoop(result);
    ::EndDialog(m_hWnd, result);
}

} // namespace Ryk
