// Steps that the control bars, dock bars and the dock context share.

#include "bar_steps.h"

#include <corvexwin/framework/drawing.h>

namespace Ryk::BarSteps {
void ShowQuietly(CWnd* window, BOOL show)
{
    window->SetWindowPos(nullptr, 0, 0, 0, 0,
                         QuietFlags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void RecalcFrame(CWnd* bar)
{
    bar->SetWindowPos(nullptr, 0, 0, 0, 0, QuietFlags | SWP_FRAMECHANGED);
}

void CopyWindowText(CWnd* to, const CWnd* from)
{
    // The buffer includes the terminator, so at most 259 characters are copied.
    wchar_t text[TitleLength] = {};
    from->GetWindowText(text, TitleLength);
    YexSetWindowTextIfChanged(to->m_hWnd, text);
}

BOOL IsHorizontal(DWORD style)
{
    return (style & BAR_ORIENT_HORZ) != 0;
}

DWORD DockedLayoutMode(DWORD style)
{
    // This is tested before orientation, so a dynamic floating bar gets the same mode whichever
    // way its style is oriented.
    if ((style & BAR_SIZE_DYNAMIC) && (style & BAR_FLOATING))
        return LAYOUT_HORZ | LAYOUT_MRUWIDTH;
    if (IsHorizontal(style))
        return LAYOUT_HORZ | LAYOUT_HORZDOCK;
    return LAYOUT_VERTDOCK;
}

void PositionWithoutBorders(CControlBar* bar, WINDOWPOS* position)
{
    const DWORD saved = bar->m_dwStyle;
    bar->m_dwStyle &= ~BAR_BORDER_ANY;
    // The handler repaints strips only for border bits that are set, and now there are none. The
    // qualified call cannot land in an override, and writing m_dwStyle directly avoids the
    // OnBarStyleChange that SetBarStyle would raise.
    bar->CControlBar::OnWindowPosChanging(position);
    bar->m_dwStyle = saved;
}

} // namespace Ryk::BarSteps
