// What all trackers of the process share.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk {

/// One cursor for each tracker part, and one for the hatched border outside the rectangle.
inline constexpr int TrackerCursorCount = 10;
inline constexpr int BorderCursorIndex = 9;

struct YEX_TRACKER_RESOURCES {
    HBRUSH m_hHatchBrush;
    HPEN m_hDottedPen;
    int m_nBorderWidth;
    HCURSOR m_cursors[TrackerCursorCount];
};

/// Made by the first call of the process and kept until the library unloads. Raises the resource
/// exception when the brush or the pen cannot be made.
const YEX_TRACKER_RESOURCES& YexGetTrackerResources();

} // namespace Ryk
