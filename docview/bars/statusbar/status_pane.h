// The status bar's record of one pane, kept in the control bar's calloc'd element array.
#pragma once

#include <corvexwin/docview/status_bar.h>

namespace Ryk {

/// Zero-filled by calloc; its text is constructed and destroyed by hand.
struct CStatusBar::CPaneRecord {
    /// The indicator's string and command id; 0 for a text pane.
    UINT id;
    /// The text area's width; the pane is PaneFrame wider.
    int width;
    UINT style;
    /// StatusPane::NotGiven.
    UINT flags;
    CString text;
};

namespace StatusPane {

/// The stored text has not yet been given to the control.
inline constexpr UINT NotGiven = 0x01;
/// A 3-pixel gap and a 1-pixel border on each side of the text.
inline constexpr int PaneFrame = 6;
/// The drawing type that goes to the control with each text.
inline constexpr UINT DrawingTypeMask = 0xFFFF;

/// SB_GETBORDERS fills horizontal, vertical and the gap between parts.
inline constexpr int BorderCount = 3;
inline constexpr int HorizontalBorder = 0;
inline constexpr int VerticalBorder = 1;
inline constexpr int PartGap = 2;

} // namespace StatusPane

} // namespace Ryk
