// The fixed dock bars of a frame: their ids and placements, in the order in which they are
// searched.
#pragma once

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/resource_ids.h>

namespace Ryk::DockSites {

struct YEX_DOCK_SITE {
    UINT m_nId;
    DWORD m_dwStyle;
};

inline constexpr YEX_DOCK_SITE Sites[] = {
    {YEX_WND_DOCK_BAR_TOP, BAR_STANDARD_TOP},
    {YEX_WND_DOCK_BAR_BOTTOM, BAR_STANDARD_BOTTOM},
    {YEX_WND_DOCK_BAR_LEFT, BAR_STANDARD_LEFT},
    {YEX_WND_DOCK_BAR_RIGHT, BAR_STANDARD_RIGHT},
};

inline bool IsFixedDockBarId(UINT id)
{
    return id >= YEX_WND_DOCK_BAR_TOP && id <= YEX_WND_DOCK_BAR_BOTTOM;
}

} // namespace Ryk::DockSites
