// Steps that the control bars, dock bars and the dock context share.
#pragma once

#include <corvexwin/docview/control_bar.h>

namespace Ryk::BarSteps {

/// Moving a window without sizing, raising or activating it.
inline constexpr UINT MoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
/// Positioning that changes nothing but what the other flags add.
inline constexpr UINT QuietFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
inline constexpr const wchar_t* PlainClassName = L"YexWnd42u";
inline constexpr const wchar_t* ControlBarClassName = L"YexControlBar42u";
/// The size of a tool record as the bars fill it: without its last field.
inline constexpr UINT ToolRecordSize = 40;
/// The longest window text that a dock bar or floating frame copies.
inline constexpr int TitleLength = 260;

/// Has the system ask the bar for its non-client area again, as after a change of borders.
void RecalcFrame(CWnd* bar);
/// Hides or shows a window without moving, sizing or activating it.
void ShowQuietly(CWnd* window, BOOL show);
/// Gives `to` the window text of `from`, when it differs.
void CopyWindowText(CWnd* to, const CWnd* from);
BOOL IsHorizontal(DWORD style);
/// The layout mode of a bar with the style where it is: a dynamic floating bar keeps its last
/// width, a docked one takes its dock's orientation.
DWORD DockedLayoutMode(DWORD style);
/// The control bar's handling of a move, for a bar that draws its borders in the non-client
/// area: no border strips need painting again.
void PositionWithoutBorders(CControlBar* bar, WINDOWPOS* position);

} // namespace Ryk::BarSteps
