// Form views: scrolling views whose window is a modeless child dialog made from a template.
#pragma once

#include <corvexwin/docview/scroll_view.h>

namespace Ryk {

/// A view that shows the controls of a dialog template, with data exchange and dialog keys.
class YEX_API CFormView : public CScrollView {
    YEX_EXPORTED_CLASS(CFormView, CScrollView)
    YEX_HANDLES_MESSAGES

public:
    /// The name must outlive the view.
    explicit CFormView(const wchar_t* templateName);
    explicit CFormView(UINT templateId);

    /// Makes the window from the template; FALSE when the template cannot be found or made, or
    /// its initialisation data cannot be applied.
    BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, YEX_CREATE_CONTEXT* context = nullptr) override;
    /// Remembers the focused control; FALSE when the focus is not inside the form.
    BOOL SaveFocusControl();

    BOOL PreTranslateMessage(MSG* message) override;
    /// Keeps the record: a form can host the ActiveX controls of its template.
    BOOL SetOccDialogInfo(YEX_CONTROL_DIALOG_INFO* info) override;
    /// Loads the controls from the data, then updates the view.
    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    void OnActivateFrame(UINT state, CFrameWnd* frame) override;
    /// Draws nothing: the controls paint themselves.
    void OnDraw(CDC* dc) override;

    // Handlers of the form's map.

    void OnSetFocus(CWnd* previous);
    int OnCreate(CREATESTRUCTW* create);
    LRESULT OnQuery3dControls(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);

protected:
    /// A string, or an integer resource id below 0x10000.
    const wchar_t* m_lpszTemplateName;
    /// Held only while Create runs. Not owned.
    YEX_CREATE_CONTEXT* m_pCreateContext = nullptr;
    /// The control that last had the focus.
    HWND m_hWndFocus = nullptr;
    /// Set while a template with ActiveX items is being created. Not owned.
    YEX_CONTROL_DIALOG_INFO* m_pOccDialogInfo = nullptr;

private:
    void RememberFocus();
    void ApplyCreateStyles(const CREATESTRUCTW& create);
};

} // namespace Ryk
