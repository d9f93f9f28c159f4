// What a control does where its class says nothing else.
#include "olectl/control/control_internal.h"

namespace Ryk {

void COleControl::OnDraw(CDC* /*dc*/, const RECT& /*bounds*/, const RECT& /*invalid*/) {}

void COleControl::OnDrawMetafile(CDC* dc, const RECT& bounds)
{
    OnDraw(dc, bounds, bounds);
}

void COleControl::OnAppearanceChanged()
{
    InvalidateControl();
}

void COleControl::OnBackColorChanged()
{
    InvalidateControl();
}

void COleControl::OnBorderStyleChanged()
{
    InvalidateControl();
}

void COleControl::OnEnabledChanged()
{
    InvalidateControl();
}

void COleControl::OnTextChanged()
{
    InvalidateControl();
}

void COleControl::OnForeColorChanged()
{
    InvalidateControl();
}

HMENU COleControl::OnGetInPlaceMenu()
{
    return nullptr;
}

void COleControl::OnShowToolBars()
{
    if (m_pInPlaceFrame)
        m_pInPlaceFrame->SetBorderSpace(nullptr);
}

void COleControl::OnHideToolBars() {}

BOOL COleControl::OnGetColorSet(DVTARGETDEVICE* /*device*/, HDC /*deviceContext*/,
                                LOGPALETTE** /*colors*/)
{
    return FALSE;
}

BOOL COleControl::IsSubclassedControl()
{
    // A class that subclasses a system control keeps that control's procedure elsewhere.
    return !m_pfnOldWndProc && GetOldWndProcAddr() != &m_pfnOldWndProc;
}

void COleControl::ReparentControlWindow(HWND window, HWND parent)
{
    ::SetParent(window, parent);
}

DWORD COleControl::GetControlFlags()
{
    return ControlFlag::Default;
}

DWORD COleControl::GetActivationPolicy()
{
    return 0;
}

void COleControl::OnReflectorDestroyed()
{
    m_pReflect = nullptr;
}

} // namespace Ryk
