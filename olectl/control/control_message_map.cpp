// The window messages that a control handles itself.
#include <corvexwin/framework/private_messages.h>

#include "olectl/control/control_internal.h"

namespace Ryk {

namespace {

/// A control's window gets its children's colour requests back at these numbers.
constexpr UINT ReflectedCtlColor(UINT message)
{
    return message + ReflectedNotificationOffset;
}

} // namespace

// clang-format off
YEX_MESSAGE_MAP(COleControl,
    On::Paint<&COleControl::OnPaint>(),
    On::EraseBkgnd<&COleControl::OnEraseBkgnd>(),
    On::NcCreate<&COleControl::OnNcCreate>(),
    On::NcCalcSize<&COleControl::OnNcCalcSize>(),
    On::Size<&COleControl::OnSize>(),
    On::Message<&COleControl::OnMoveOrShow>(WM_MOVE),
    On::Message<&COleControl::OnMoveOrShow>(WM_SHOWWINDOW),
    On::Create<&COleControl::OnCreate>(),
    On::Message<&COleControl::OnSetText>(WM_SETTEXT),
    On::NcPaint<&COleControl::OnNcPaint>(),
    On::Destroy<&COleControl::OnDestroy>(),
    On::EnterIdle<&COleControl::OnEnterIdle>(),
    On::KillFocus<&COleControl::OnKillFocus>(),
    On::SetFocus<&COleControl::OnSetFocus>(),
    On::Message<&COleControl::OnReflectedCtlColor>(ReflectedCtlColor(WM_CTLCOLORBTN)),
    On::Message<&COleControl::OnReflectedCtlColor>(ReflectedCtlColor(WM_CTLCOLORDLG)),
    On::Message<&COleControl::OnReflectedCtlColor>(ReflectedCtlColor(WM_CTLCOLOREDIT)),
    On::Message<&COleControl::OnReflectedCtlColor>(ReflectedCtlColor(WM_CTLCOLORLISTBOX)),
    On::Message<&COleControl::OnReflectedCtlColor>(ReflectedCtlColor(WM_CTLCOLORMSGBOX)),
    On::Message<&COleControl::OnReflectedCtlColor>(ReflectedCtlColor(WM_CTLCOLORSCROLLBAR)),
    On::Message<&COleControl::OnReflectedCtlColor>(ReflectedCtlColor(WM_CTLCOLORSTATIC)),
    On::MouseMove<&COleControl::OnMouseMove>(),
    On::NcHitTest<&COleControl::OnNcHitTest>(),
    On::MouseActivate<&COleControl::OnMouseActivate>(),
    On::NcLButtonDown<&COleControl::OnNcLButtonDown>(),
    On::LButtonDown<&COleControl::OnLButtonDown>(),
    On::LButtonUp<&COleControl::OnLButtonUp>(),
    On::LButtonDblClk<&COleControl::OnLButtonDblClk>(),
    On::MButtonDown<&COleControl::OnMButtonDown>(),
    On::MButtonUp<&COleControl::OnMButtonUp>(),
    On::MButtonDblClk<&COleControl::OnMButtonDblClk>(),
    On::RButtonDown<&COleControl::OnRButtonDown>(),
    On::RButtonUp<&COleControl::OnRButtonUp>(),
    On::RButtonDblClk<&COleControl::OnRButtonDblClk>(),
    On::KeyDown<&COleControl::OnKeyDown>(),
    On::KeyUp<&COleControl::OnKeyUp>(),
    On::Char<&COleControl::OnChar>(),
    On::SysKeyDown<&COleControl::OnSysKeyDown>(),
    On::SysKeyUp<&COleControl::OnSysKeyUp>(),
    On::InitMenuPopup<&COleControl::OnInitMenuPopup>(),
    On::MenuSelect<&COleControl::OnMenuSelect>(),
    On::CancelMode<&COleControl::OnCancelMode>(),
    On::SetCursor<&COleControl::OnSetCursor>(),
    On::GetDlgCode<&COleControl::OnGetDlgCode>(),
    On::Message<&COleControl::OnSetMessageString>(WM_YEX_SETMESSAGESTRING))
// clang-format on

} // namespace Ryk
