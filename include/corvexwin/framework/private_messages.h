// The library's own window messages, from 0x0360.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// The one message into which the framework turns the seven WM_CTLCOLOR... messages. The long
/// parameter points to a YEX_CTLCOLOR.
inline constexpr UINT WM_CTLCOLOR = 0x0019;

/// A window that runs the framework's window procedure answers 1.
inline constexpr UINT WM_YEX_ISFRAMEWORKWINDOW = 0x0360;
/// The long parameter points to a YEX_BAR_LAYOUT, from which a control bar takes its place.
inline constexpr UINT WM_YEX_SIZEPARENT = 0x0361;
inline constexpr UINT WM_YEX_SETMESSAGESTRING = 0x0362;
inline constexpr UINT WM_YEX_IDLEUPDATECMDUI = 0x0363;
/// Sent to the children once a dialog's initialisation data is in place.
inline constexpr UINT WM_YEX_INITIALUPDATE = 0x0364;
inline constexpr UINT WM_YEX_COMMANDHELP = 0x0365;
inline constexpr UINT WM_YEX_HELPHITTEST = 0x0366;
inline constexpr UINT WM_YEX_EXITHELPMODE = 0x0367;
inline constexpr UINT WM_YEX_RECALCPARENT = 0x0368;
/// The long parameter is the idle count; an answer of 0 ends the idle calls of a modal loop.
inline constexpr UINT WM_YEX_KICKIDLE = 0x036A;
/// The answer is the window to centre on, or 0.
inline constexpr UINT WM_YEX_QUERYCENTERWND = 0x036B;
inline constexpr UINT WM_YEX_DISABLEMODAL = 0x036C;
inline constexpr UINT WM_YEX_FLOATSTATUS = 0x036D;
/// Activation moves between top-level parents. The word parameter is the state of WM_ACTIVATE,
/// the long one points to two handles: the window (de)activated, then the other one or null.
inline constexpr UINT WM_YEX_ACTIVATETOPLEVEL = 0x036E;
/// A nonzero answer is the three-dimensional drawing that a window being created asks for.
inline constexpr UINT WM_YEX_QUERY3DCONTROLS = 0x036F;
inline constexpr UINT WM_YEX_POPMESSAGESTRING = 0x0375;
inline constexpr UINT WM_YEX_HELPPROMPTADDR = 0x0376;

} // namespace Ryk
