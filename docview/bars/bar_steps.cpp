// Steps that the control bars, dock bars and the dock context share.

#include "bar_steps.h"

#include <corvexwin/framework/drawing.h>

namespace Ryk::BarSteps {
namespace {

/// Reaches the window flags of a bar, whose tool-tip bit the bar sets itself.
struct CFlagAccess : CWnd {
    static UINT& Of(CWnd* window) { return window->*(&CFlagAccess::m_nFlags); }
    static HWND& OwnerOf(CWnd* window) { return window->*(&CFlagAccess::m_hWndOwner); }
};

} // namespace

void SetToolTipMode(CWnd* window, BOOL enable)
{
    // TODO(framework): install the module's tool-tip filter, once tool tips exist.
    UINT& flags = CFlagAccess::Of(window);
    if (enable)
        flags |= WndFlag::ToolTips;
    else
        flags &= ~WndFlag::ToolTips;
}

void ShowQuietly(CWnd* window, BOOL show)
{
    window->SetWindowPos(nullptr, 0, 0, 0, 0,
                         QuietFlags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CopyWindowText(CWnd* to, const CWnd* from)
{
    wchar_t text[TitleLength] = {};
    from->GetWindowText(text, TitleLength);
    YexSetWindowTextIfChanged(to->m_hWnd, text);
}

HWND& OwnerOf(CWnd* window)
{
    return CFlagAccess::OwnerOf(window);
}

BOOL IsHorizontal(DWORD style)
{
    return (style & BAR_ORIENT_HORZ) != 0;
}

} // namespace Ryk::BarSteps
