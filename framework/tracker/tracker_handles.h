// Where each resize handle of a tracker sits, and which coordinates it moves.
#pragma once

#include <windows.h>

namespace Ryk {

inline constexpr int TrackerHandleCount = 8;

struct YEX_TRACKER_HANDLE {
    /// The coordinates that give the handle's place.
    LONG RECT::*m_pX;
    LONG RECT::*m_pY;
    /// 1 when the handle sits at the middle of that side.
    int m_nCentreX;
    int m_nCentreY;
    /// How far the handle square is shifted from that place, in handle sizes.
    int m_nShiftX;
    int m_nShiftY;
    /// The handle that this one becomes when the rectangle is turned over in x or in y.
    int m_nInvertX;
    int m_nInvertY;
};

inline constexpr YEX_TRACKER_HANDLE TrackerHandles[TrackerHandleCount] = {
    {&RECT::left, &RECT::top, 0, 0, 0, 0, 1, 3},
    {&RECT::right, &RECT::top, 0, 0, -1, 0, 0, 2},
    {&RECT::right, &RECT::bottom, 0, 0, -1, -1, 3, 1},
    {&RECT::left, &RECT::bottom, 0, 0, 0, -1, 2, 0},
    {&RECT::left, &RECT::top, 1, 0, 0, 0, 4, 6},
    {&RECT::right, &RECT::top, 0, 1, -1, 0, 7, 5},
    {&RECT::left, &RECT::bottom, 1, 0, 0, -1, 6, 4},
    {&RECT::left, &RECT::top, 0, 1, 0, 0, 5, 7},
};

/// The x coordinate that dragging the handle moves; null for the top and bottom handles.
inline LONG RECT::*MovedX(int handle)
{
    const YEX_TRACKER_HANDLE& row = TrackerHandles[handle];
    return row.m_nInvertX == handle ? nullptr : row.m_pX;
}

/// The y coordinate that dragging the handle moves; null for the side handles.
inline LONG RECT::*MovedY(int handle)
{
    const YEX_TRACKER_HANDLE& row = TrackerHandles[handle];
    return row.m_nInvertY == handle ? nullptr : row.m_pY;
}

} // namespace Ryk
