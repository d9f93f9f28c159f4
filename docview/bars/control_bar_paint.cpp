// Painting control bars: the borders, the gripper and the non-client area.

#include "bar_steps.h"

#include <corvexwin/framework/dc.h>
#include <corvexwin/framework/sys_data.h>

namespace Ryk {
namespace {

constexpr int GripperOffset = 2;
constexpr int GripperThickness = 3;

} // namespace

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    if (IsVisible())
        DoPaint(&dc);
}

void CControlBar::DoPaint(CDC* dc)
{
    Cvx::CRect rect;
    GetClientRect(&rect);
    DrawBorders(dc, rect);
    DrawGripper(dc, rect);
}

void CControlBar::DrawBorders(CDC* dc, RECT& rect)
{
    const DWORD style = m_dwStyle;
    if (!(style & BAR_BORDER_ANY))
        return;
    const int cx = YexSystemData.m_cxThinBorder;
    const int cy = YexSystemData.m_cyThinBorder;
    const COLORREF dark = YexSystemData.m_bVersion4Shell ? YexSystemData.m_clrButtonShadow
                                                         : YexSystemData.m_clrWindowFrame;
    const COLORREF light = YexSystemData.m_clrButtonHighlight;
    const int top2 = rect.top + ((style & BAR_BORDER_TOP) ? cy : 0);
    const int height2 = rect.bottom - ((style & BAR_BORDER_BOTTOM) ? cy : 0) - top2;
    const int inset = (style & BAR_BORDER_3D) ? 1 : 0;

    if (style & BAR_BORDER_LEFT)
        dc->FillSolidRect(0, top2, 1, height2, dark);
    if (style & BAR_BORDER_TOP)
        dc->FillSolidRect(0, 0, rect.right, 1, dark);
    if (style & BAR_BORDER_RIGHT)
        dc->FillSolidRect(rect.right - inset, top2, -1, height2, dark);
    if (style & BAR_BORDER_BOTTOM)
        dc->FillSolidRect(0, rect.bottom - inset, rect.right, -1, dark);

    if (style & BAR_BORDER_3D) {
        if (style & BAR_BORDER_LEFT)
            dc->FillSolidRect(1, top2, 1, height2, light);
        if (style & BAR_BORDER_TOP)
            dc->FillSolidRect(0, 1, rect.right, 1, light);
        if (style & BAR_BORDER_RIGHT)
            dc->FillSolidRect(rect.right, top2, -1, height2, light);
        if (style & BAR_BORDER_BOTTOM)
            dc->FillSolidRect(0, rect.bottom, rect.right, -1, light);
    }

    if (style & BAR_BORDER_LEFT)
        rect.left += cx;
    if (style & BAR_BORDER_TOP)
        rect.top += cy;
    if (style & BAR_BORDER_RIGHT)
        rect.right -= cx;
    if (style & BAR_BORDER_BOTTOM)
        rect.bottom -= cy;
}

void CControlBar::DrawGripper(CDC* dc, const RECT& rect)
{
    if (!(m_dwStyle & BAR_GRIPPER) || (m_dwStyle & BAR_FLOATING))
        return;
    const COLORREF light = YexSystemData.m_clrButtonHighlight;
    const COLORREF shadow = YexSystemData.m_clrButtonShadow;
    const int across = m_cyTopBorder + m_cyBottomBorder;
    if (m_dwStyle & BAR_ORIENT_HORZ) {
        dc->Draw3dRect(rect.left + GripperOffset, rect.top + m_cyTopBorder, GripperThickness,
                       rect.bottom - rect.top - across, light, shadow);
    } else {
        dc->Draw3dRect(rect.left + m_cyTopBorder, rect.top + GripperOffset,
                       rect.right - rect.left - across, GripperThickness, light, shadow);
    }
}

void CControlBar::EraseNonClient()
{
    CWindowDC dc(this);
    Cvx::CRect client;
    GetClientRect(&client);
    Cvx::CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    client.Offset(-window.left, -window.top);
    dc.ExcludeClipRect(client);

    window.Offset(-window.left, -window.top);
    DrawBorders(&dc, window);
    dc.IntersectClipRect(window);
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hOutputDC));
    DrawGripper(&dc, window);
}

} // namespace Ryk
