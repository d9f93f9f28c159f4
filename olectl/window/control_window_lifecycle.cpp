// Making a control's window again in the control's current state, and giving a subclassed
// control a window while it has no container window.
#include "olectl/window/window_internal.h"

namespace Ryk {

namespace {

/// The control's extent in pixels, at the parking window's origin.
RECT ParkedRect(COleControl& control)
{
    int width = 0;
    int height = 0;
    control.GetControlSize(&width, &height);
    return RECT{0, 0, width, height};
}

} // namespace

void COleControl::RecreateControlWindow()
{
    if (m_nState & ControlState::InPlaceActive) {
        const BOOL uiActive = (m_nState & ControlState::UIActive) != 0;
        m_xOleInPlaceObject.InPlaceDeactivate();
        DestroyWindow();
        OnActivateInPlace(uiActive, nullptr);
    } else if ((m_nState & ControlState::Open) && m_pControlFrame) {
        DestroyWindow();
        RECT client{};
        ::GetClientRect(m_pControlFrame->m_hWnd, &client);
        CreateControlWindow(m_pControlFrame->m_hWnd, &client, &client);
    } else {
        DestroyWindow();
        if (const HWND parking = YexGetParkingWindow()) {
            const RECT position = ParkedRect(*this);
            CreateControlWindow(parking, &position, nullptr);
        }
    }
}

void COleControl::CreateWindowForSubclassedControl()
{
    if (!IsSubclassedControl() || m_hWnd)
        return;
    if (const HWND parking = YexGetParkingWindow()) {
        const RECT position = ParkedRect(*this);
        CreateControlWindow(parking, &position, nullptr);
    }
}

} // namespace Ryk
