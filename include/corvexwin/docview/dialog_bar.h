// The dialog bar: a control bar whose contents come from a dialog template.
#pragma once

#include <corvexwin/docview/control_bar.h>

namespace Ryk {

/// A modeless child dialog placed and docked like any bar; it keeps the template's size.
class YEX_API CDialogBar : public CControlBar {
    YEX_EXPORTED_CLASS(CDialogBar, CControlBar)
    YEX_HANDLES_MESSAGES

public:
    CDialogBar() = default;
    /// Destroys the window (or its floating frame) first.
    ~CDialogBar() override;

    /// The window's style is the template's; `style` gives the bar style and WS_ bits for the
    /// bar's own placement. FALSE when any step fails; a window made by then stays.
    BOOL Create(CWnd* parent, const wchar_t* templateName, UINT style, UINT id);
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id)
    {
        return Create(parent, MAKEINTRESOURCEW(templateId), style, id);
    }

    /// The size that the template gave the window.
    Cvx::CSize GetDefaultSize() const noexcept { return m_sizeDefault; }

    Cvx::CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL SetOccDialogInfo(YEX_CONTROL_DIALOG_INFO* info) override;

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

protected:
    Cvx::CSize m_sizeDefault;
    /// Handed over while the template is being created. Not owned.
    YEX_CONTROL_DIALOG_INFO* m_pOccDialogInfo = nullptr;
    /// Set only while the template is being created.
    const wchar_t* m_lpszTemplateName = nullptr;
};

} // namespace Ryk
