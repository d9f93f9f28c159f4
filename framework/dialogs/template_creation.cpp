// Making a window from a dialog template, and the one dialog procedure of the library.
#include <corvexwin/core/exception.h>
#include <corvexwin/core/module_state.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/dialog.h>
#include <corvexwin/framework/dialog_template.h>
#include <corvexwin/olectl/dialog_controls.h>
#include <corvexwin/olectl/occ_manager.h>

#include "framework/dialogs/template_fields.h"
#include "framework/windows/creation/activation.h"

#include <corvex/resources.h>

namespace Ryk {
namespace {

/// The point size that stands for the system font's own on double-byte systems.
constexpr WORD DefaultShellPointSize = 8;

/// Faces that double-byte systems replace by their own GUI font.
bool IsReplacedFace(const CString& face)
{
    return face.Compare(L"MS Shell Dlg") == 0 || face.Compare(L"MS Sans Serif") == 0 ||
           face.Compare(L"Helv") == 0;
}

/// A copy of the template in the system's GUI font, when it needs one; null otherwise or when
/// the copy cannot be had. The caller frees the copy.
HGLOBAL SubstituteFont(const DLGTEMPLATE* dialogTemplate)
{
    CString face;
    WORD pointSize = 0;
    int newSize = 0;
    if (CDialogTemplateBuffer::GetFont(dialogTemplate, face, pointSize)) {
        if (!GetSystemMetrics(SM_DBCSENABLED) || !IsReplacedFace(face))
            return nullptr;
        newSize = pointSize == DefaultShellPointSize ? 0 : pointSize;
    }
    CDialogTemplateBuffer copy(dialogTemplate);
    if (!copy.SetSystemFont(newSize))
        return nullptr;
    return copy.Detach();
}

} // namespace

HWND CWnd::CreateBoundDialog(const DLGTEMPLATE* dialogTemplate, CWnd* parent, HINSTANCE resources,
                             HGLOBAL* fontCopy)
{
    if (!dialogTemplate)
        return nullptr;
    *fontCopy = SubstituteFont(dialogTemplate);
    if (*fontCopy)
        dialogTemplate = static_cast<const DLGTEMPLATE*>(static_cast<void*>(*fontCopy));

    m_nFlags |= WndFlag::ContinueModal;
    m_nModalResult = -1;
    YexHookWindowCreate(this);
    return CreateDialogIndirectParamW(resources, dialogTemplate, parent ? parent->m_hWnd : nullptr,
                                      YexDialogProc, 0);
}

const DLGTEMPLATE* YexLoadDialogTemplate(const wchar_t* name, HINSTANCE* resources)
{
    HINSTANCE module = Cvx::FindResourceW(name, RT_DIALOG);
    if (!module)
        module = YexGetModuleState()->m_hResources;
    *resources = module;
    HRSRC resource = module ? FindResourceW(module, name, RT_DIALOG) : nullptr;
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

BOOL CWnd::CreateFromTemplate(const wchar_t* templateName, CWnd* parent)
{
    HINSTANCE resources = nullptr;
    const DLGTEMPLATE* dialogTemplate = YexLoadDialogTemplate(templateName, &resources);
    return CreateFromTemplateIndirect(dialogTemplate, parent, resources);
}

BOOL CWnd::CreateFromTemplateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent,
                                      HINSTANCE resources)
{
    if (!resources)
        resources = YexGetModuleState()->m_hModuleInstance;
    TemplateFields::EnsureControlClasses();

    HGLOBAL fontCopy = nullptr;
    const CScopeExit freeCopy([&] {
        if (fontCopy)
            GlobalFree(fontCopy);
    });
    COccManager* manager = YexGetModuleState()->m_pControlManager;
    YEX_CONTROL_DIALOG_INFO controls;
    HWND created = nullptr;
    try {
        if (manager) {
            if (!SetOccDialogInfo(&controls))
                return FALSE;
            dialogTemplate = manager->PreCreateDialog(&controls, dialogTemplate);
        }
        created = CreateBoundDialog(dialogTemplate, parent, resources, &fontCopy);
    } catch (Cvx::CException* caught) {
        const CCaught<Cvx::CException> exception(caught);
        m_nModalResult = -1;
    }
    if (manager) {
        manager->PostCreateDialog(&controls);
        if (created)
            SetOccDialogInfo(nullptr);
    }
    if (!YexUnhookWindowCreate()) {
        PostNcDestroy();
        return FALSE;
    }
    if (created && !(m_nFlags & WndFlag::ContinueModal)) {
        // The dialog was ended while it initialised itself.
        DestroyWindow();
        return FALSE;
    }
    return created != nullptr;
}

INT_PTR CALLBACK YexDialogProc(HWND window, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (message != WM_INITDIALOG)
        return 0;
    // The system's dialog procedure lies between here and the window procedure that sent the
    // message, so nothing may leave.
    try {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window));
        return dialog ? dialog->OnInitDialog() : TRUE;
    } catch (...) {
        return YexHandleWndProcException(*CWnd::GetCurrentMessage());
    }
}

} // namespace Ryk
