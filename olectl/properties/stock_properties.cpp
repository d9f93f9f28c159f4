// The stock colours, border style, enabled state and appearance: get and set with the standard
// validation, edit requests and notifications.
#include <corvexwin/resource_ids.h>

#include "olectl/properties/properties_internal.h"

namespace Ryk {

namespace {

bool IsZeroOrOne(short value)
{
    return value == 0 || value == 1;
}

bool CanTranslate(OLE_COLOR color)
{
    COLORREF translated = 0;
    return SUCCEEDED(OleTranslateColor(color, nullptr, &translated));
}

/// A value that the property cannot take raises the invalid-value error.
void RequireValid(COleControl& control, bool valid)
{
    if (!valid)
        control.ThrowError(CTL_E_INVALIDPROPERTYVALUE, YEX_STR_INVALID_PROPERTY_VALUE);
}

/// The container may refuse the edit of a bound property; the control is modified from here.
void BeginStockEdit(COleControl& control, DISPID id)
{
    if (!control.BoundPropertyRequestEdit(id))
        control.SetNotPermitted();
    control.SetModifiedFlag();
}

} // namespace

void YexApplyStyleBit(CWnd& window, int styleIndex, DWORD bit, bool set)
{
    if (!window.m_hWnd)
        return;
    // A window that stands for a hosted control answers its style through its control site.
    const DWORD current = styleIndex == GWL_EXSTYLE ? window.GetExStyle() : window.GetStyle();
    const DWORD changed = set ? current | bit : current & ~bit;
    ::SetWindowLongW(window.m_hWnd, styleIndex, static_cast<LONG>(changed));
    ::SetWindowPos(window.m_hWnd, nullptr, 0, 0, 0, 0, FrameChangedFlags);
}

OLE_COLOR COleControl::GetBackColor()
{
    return m_clrBackColor;
}

void COleControl::SetBackColor(OLE_COLOR color)
{
    if (color == m_clrBackColor)
        return;
    RequireValid(*this, CanTranslate(color));
    BeginStockEdit(*this, DISPID_BACKCOLOR);
    m_clrBackColor = color;
    OnBackColorChanged();
    BoundPropertyChanged(DISPID_BACKCOLOR);
}

OLE_COLOR COleControl::GetForeColor()
{
    return m_clrForeColor;
}

void COleControl::SetForeColor(OLE_COLOR color)
{
    if (color == m_clrForeColor)
        return;
    RequireValid(*this, CanTranslate(color));
    BeginStockEdit(*this, DISPID_FORECOLOR);
    m_clrForeColor = color;
    OnForeColorChanged();
    BoundPropertyChanged(DISPID_FORECOLOR);
}

short COleControl::GetBorderStyle()
{
    return m_sBorderStyle;
}

void COleControl::SetBorderStyle(short style)
{
    RequireValid(*this, IsZeroOrOne(style));
    if (style == m_sBorderStyle)
        return;
    BeginStockEdit(*this, DISPID_BORDERSTYLE);
    m_sBorderStyle = style;
    YexApplyStyleBit(*this, GWL_STYLE, WS_BORDER, style != 0);
    OnBorderStyleChanged();
    BoundPropertyChanged(DISPID_BORDERSTYLE);
}

short COleControl::GetAppearance()
{
    return m_sAppearance;
}

void COleControl::SetAppearance(short appearance)
{
    RequireValid(*this, IsZeroOrOne(appearance));
    if (appearance == m_sAppearance)
        return;
    BeginStockEdit(*this, DISPID_APPEARANCE);
    m_sAppearance = appearance;
    YexApplyStyleBit(*this, GWL_EXSTYLE, WS_EX_CLIENTEDGE, appearance != 0);
    OnAppearanceChanged();
    BoundPropertyChanged(DISPID_APPEARANCE);
}

BOOL COleControl::GetEnabled()
{
    return m_bEnabled;
}

void COleControl::SetEnabled(BOOL enabled)
{
    if (enabled == m_bEnabled)
        return;
    BeginStockEdit(*this, DISPID_ENABLED);
    m_bEnabled = enabled;
    if (m_hWnd)
        ::EnableWindow(m_hWnd, enabled);
    if (!enabled && (m_nState & ControlState::UIActive))
        m_xOleInPlaceObject.UIDeactivate();
    OnEnabledChanged();
    BoundPropertyChanged(DISPID_ENABLED);
}

HWND COleControl::GetHwnd()
{
    return (m_nState & (ControlState::InPlaceActive | ControlState::Open)) ? m_hWnd : nullptr;
}

long COleControl::GetReadyState()
{
    return m_lReadyState;
}

void COleControl::SetNotPermitted()
{
    ThrowError(CTL_E_SETNOTPERMITTED, YEX_STR_SET_NOT_PERMITTED);
}

void COleControl::SetNotSupported()
{
    ThrowError(CTL_E_SETNOTSUPPORTED, YEX_STR_SET_NOT_SUPPORTED);
}

void COleControl::GetNotSupported()
{
    ThrowError(CTL_E_GETNOTSUPPORTED, YEX_STR_GET_NOT_SUPPORTED);
}

} // namespace Ryk
