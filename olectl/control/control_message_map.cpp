// The window messages that a control handles itself.
#include "olectl/control/control_internal.h"

namespace Ryk {

// TODO(olectl): the handlers of painting, creation, size, focus, text, menus and reflected
// colours of the control's window.
// clang-format off
YEX_MESSAGE_MAP(COleControl,
    On::NcCalcSize<&COleControl::OnNcCalcSize>(),
    On::NcPaint<&COleControl::OnNcPaint>(),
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
    On::CancelMode<&COleControl::OnCancelMode>(),
    On::SetCursor<&COleControl::OnSetCursor>())
// clang-format on

} // namespace Ryk
