// Dialog boxes made from dialog templates, modal or modeless.
#pragma once

#include <corvexwin/framework/wnd.h>

namespace Ryk {

class CFont;

class YEX_API CDialog : public CWnd {
    YEX_EXPORTED_CLASS(CDialog, CWnd)
    YEX_HANDLES_MESSAGES

public:
    /// The template comes later, from SetModalTemplate, Create or a derived class.
    CDialog() noexcept;
    /// An integer resource id (below 0x10000) also becomes the help id.
    explicit CDialog(const wchar_t* templateName, CWnd* parent = nullptr);
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    /// A window that still exists is destroyed.
    ~CDialog() override;

    // Templates for DoModal. The parent is stored only when none is set yet.

    /// The handle stays the caller's and must outlive the run.
    BOOL SetModalTemplate(HGLOBAL templateHandle, CWnd* parent = nullptr);
    /// Template and initialisation data stay the caller's. Null data: the dialog-initialisation
    /// resource of the template's name.
    BOOL SetModalTemplate(const DLGTEMPLATE* dialogTemplate, CWnd* parent = nullptr,
                          const void* dialogInit = nullptr);

    // Modeless creation. Each answers whether a window exists afterwards. A null parent becomes
    // the main window of the thread, else of the application.

    BOOL Create(const wchar_t* templateName, CWnd* parent = nullptr);
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(HGLOBAL templateHandle, CWnd* parent = nullptr);
    BOOL CreateIndirect(HGLOBAL templateHandle, CWnd* parent, HINSTANCE resources);
    BOOL CreateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent, const void* dialogInit);
    /// A null instance stands for the module's own.
    BOOL CreateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent, const void* dialogInit,
                        HINSTANCE resources);

    // Modal use.

    /// The value given to EndDialog, IDOK, IDCANCEL, or -1 when there is no template or the
    /// dialog cannot be made. The owner is disabled only while the dialog runs.
    virtual int DoModal();
    /// The owner to give a modal window, which the library's other modal windows also call;
    /// PostModal undoes it.
    HWND PreModal();
    void PostModal();
    /// Leaves the modal loop, when one runs, with the result.
    void EndDialog(int result);

    // Overridables.

    /// Applies the initialisation data and loads the controls. FALSE ends the dialog with -1.
    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* font);
    /// Saves and validates the controls and, when that succeeds, ends with IDOK.
    virtual void OnOK();
    /// Ends with IDCANCEL without data exchange.
    virtual void OnCancel();
    /// Runs before the controls of a template's ActiveX items are made.
    virtual void PreInitDialog();

    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL CheckAutoCenter() override;
    BOOL SetOccDialogInfo(YEX_CONTROL_DIALOG_INFO* info) override;

    // Handlers of the dialog's map, which derived classes may call from theirs.

    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
    /// Three-dimensional drawing for every kind of control.
    LRESULT OnQuery3dControls(WPARAM wParam, LPARAM lParam);

    /// The help context base; 0: none.
    UINT m_nIDHelp = 0;

protected:
    /// The template that DoModal and CheckAutoCenter use, with the module that holds it; null
    /// when none is set or it cannot be loaded.
    const DLGTEMPLATE* FindTemplate(HINSTANCE* resources) const;

    /// A string, or an integer resource id below 0x10000; null: none.
    const wchar_t* m_lpszTemplateName = nullptr;
    /// Not owned, except by the classes that say so.
    HGLOBAL m_hDialogTemplate = nullptr;
    /// Not owned.
    const DLGTEMPLATE* m_lpDialogTemplate = nullptr;
    /// Records of YEX_DLGINIT_ENTRY with their data; null: the resource of type 240 with the
    /// template's name.
    const void* m_lpDialogInit = nullptr;
    CWnd* m_pParentWnd = nullptr;
    /// The top-level window that a modal run disabled, to be enabled again.
    HWND m_hWndTop = nullptr;
    /// Set while a template with ActiveX items is being created. Not owned.
    YEX_CONTROL_DIALOG_INFO* m_pOccDialogInfo = nullptr;

private:
    int RunModal(const DLGTEMPLATE* dialogTemplate, HINSTANCE resources, HWND owner);
    void HideAfterModalRun();
    void ShowHelpButton();
};

/// The template of that name in the module that holds it: the base library's resource modules
/// first, then the module's resources. Locked; null when it is missing or cannot be loaded.
YEX_API const DLGTEMPLATE* YexLoadDialogTemplate(const wchar_t* name, HINSTANCE* resources);

/// The dialog procedure of every dialog, property page and common-dialog hook of the library.
/// Only WM_INITDIALOG is answered here; the rest reaches the object through its window procedure.
YEX_API INT_PTR CALLBACK YexDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Whether a Help command would be handled by the main window or the application.
YEX_API BOOL YexHasHelpHandler();

} // namespace Ryk
