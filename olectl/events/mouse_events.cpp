// The stock mouse events, which the control fires by itself from its mouse messages.
#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

/// A button's bit in the state word is its code moved to the buttons' place.
constexpr int ButtonBitShift = 4;

DWORD DownBit(USHORT button)
{
    return static_cast<DWORD>(button) << ButtonBitShift;
}

DWORD DoubleClickBit(USHORT button)
{
    return DownBit(button) << ControlState::DoubleClickShift;
}

} // namespace

short YexShiftState()
{
    short shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ControlShift::Shift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ControlShift::Ctrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ControlShift::Alt;
    return shift;
}

void COleControl::FireStockMouseEvent(DISPID id, USHORT button, UINT /*keys*/, Cvx::CPoint point)
{
    FireEvent(id, YexEventParams<Detail::MouseEventSignature>, static_cast<int>(button),
              static_cast<int>(YexShiftState()), static_cast<long>(point.x),
              static_cast<long>(point.y));
}

void COleControl::ButtonDown(USHORT button, UINT keys, Cvx::CPoint point)
{
    const DWORD stock = GetStockEventMask();
    if (!(stock & StockEvent::ButtonEvents) && !(m_nState & ControlState::PendingUIActivation))
        return;
    if (!(m_nState & ControlState::ButtonsDown))
        SetCapture();
    m_nState |= DownBit(button);
    if (stock & StockEvent::MouseDown)
        FireStockMouseEvent(DISPID_MOUSEDOWN, button, keys, point);
    m_nState &= ~DoubleClickBit(button);
}

void COleControl::ButtonUp(USHORT button, UINT keys, Cvx::CPoint point)
{
    if (!(m_nState & ControlState::ButtonsDown))
        return;
    m_nState &= ~DownBit(button);
    if (!(m_nState & ControlState::ButtonsDown))
        ReleaseCapture();
    const DWORD stock = GetStockEventMask();
    if (stock & StockEvent::MouseUp)
        FireStockMouseEvent(DISPID_MOUSEUP, button, keys, point);
    if ((stock & StockEvent::Click) && !(m_nState & DoubleClickBit(button))) {
        RECT client{};
        GetClientRect(&client);
        if (PtInRect(&client, point))
            OnClick(button);
    }
    m_nState &= ~DoubleClickBit(button);
}

void COleControl::ButtonDblClk(USHORT button, UINT /*keys*/, Cvx::CPoint /*point*/)
{
    const DWORD stock = GetStockEventMask();
    if (!(stock & StockEvent::ButtonEvents))
        return;
    SetCapture();
    m_nState |= DownBit(button);
    if (stock & StockEvent::DblClick) {
        FireDblClick();
        m_nState |= DoubleClickBit(button);
    }
}

void COleControl::OnClick(USHORT /*button*/)
{
    if (GetStockEventMask() & StockEvent::Click)
        FireClick();
}

void COleControl::OnButtonDownMessage(USHORT button, UINT keys, Cvx::CPoint point)
{
    const HWND window = m_hWnd;
    ButtonDown(button, keys, point);
    if (m_hWnd == window)
        Default();
}

void COleControl::OnButtonUpMessage(USHORT button, UINT keys, Cvx::CPoint point)
{
    const HWND window = m_hWnd;
    Default();
    ButtonUp(button, keys, point);
    if (m_hWnd != window)
        return;
    const DWORD active = m_nState & (ControlState::InPlaceActive | ControlState::UIActive |
                                     ControlState::PendingUIActivation);
    if (active != (ControlState::InPlaceActive | ControlState::PendingUIActivation))
        return;
    m_nState &= ~ControlState::PendingUIActivation;
    const HWND focus = ::GetFocus();
    if (focus && m_hWnd && (focus == m_hWnd || ::IsChild(m_hWnd, focus)))
        OnActivateInPlace(TRUE, nullptr);
}

void COleControl::OnButtonDblClkMessage(USHORT button, UINT keys, Cvx::CPoint point)
{
    const HWND window = m_hWnd;
    ButtonDblClk(button, keys, point);
    if (m_hWnd == window)
        Default();
}

void COleControl::OnLButtonDown(UINT keys, Cvx::CPoint point)
{
    const HWND window = m_hWnd;
    SetFocus();
    if (m_hWnd == window)
        OnButtonDownMessage(ControlButton::Left, keys, point);
}

void COleControl::OnLButtonUp(UINT keys, Cvx::CPoint point)
{
    OnButtonUpMessage(ControlButton::Left, keys, point);
}

void COleControl::OnLButtonDblClk(UINT keys, Cvx::CPoint point)
{
    OnButtonDblClkMessage(ControlButton::Left, keys, point);
}

void COleControl::OnMButtonDown(UINT keys, Cvx::CPoint point)
{
    OnButtonDownMessage(ControlButton::Middle, keys, point);
}

void COleControl::OnMButtonUp(UINT keys, Cvx::CPoint point)
{
    OnButtonUpMessage(ControlButton::Middle, keys, point);
}

void COleControl::OnMButtonDblClk(UINT keys, Cvx::CPoint point)
{
    OnButtonDblClkMessage(ControlButton::Middle, keys, point);
}

void COleControl::OnRButtonDown(UINT keys, Cvx::CPoint point)
{
    OnButtonDownMessage(ControlButton::Right, keys, point);
}

void COleControl::OnRButtonUp(UINT keys, Cvx::CPoint point)
{
    OnButtonUpMessage(ControlButton::Right, keys, point);
}

void COleControl::OnRButtonDblClk(UINT keys, Cvx::CPoint point)
{
    OnButtonDblClkMessage(ControlButton::Right, keys, point);
}

void COleControl::OnMouseMove(UINT keys, Cvx::CPoint point)
{
    const HWND window = m_hWnd;
    if (GetStockEventMask() & StockEvent::MouseMove) {
        const auto buttons =
            static_cast<USHORT>((m_nState & ControlState::ButtonsDown) >> ButtonBitShift);
        FireStockMouseEvent(DISPID_MOUSEMOVE, buttons, keys, point);
    }
    if (m_hWnd == window)
        Default();
}

void COleControl::OnCancelMode()
{
    Default();
    if (!(m_nState & (ControlState::ButtonsDown | ControlState::DoubleClicks)))
        return;
    ReleaseCapture();
    m_nState &= ~(ControlState::ButtonsDown | ControlState::DoubleClicks);
}

} // namespace Ryk
