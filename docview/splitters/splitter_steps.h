// What the splitter's sources share: the ids of its own children, the shell's metrics and the
// kinds of part under the mouse.
#pragma once

#include <corvexwin/docview/splitter_wnd.h>
#include <corvexwin/framework/sys_data.h>

namespace Ryk::SplitterSteps {

/// The shared horizontal bar of column c is FirstHorzBarId + c.
inline constexpr UINT FirstHorzBarId = 0xEA00;
/// The shared vertical bar of row r is FirstVertBarId + r.
inline constexpr UINT FirstVertBarId = 0xEA10;
inline constexpr UINT SizeBoxId = 0xEA20;

/// 1 on a version 4 or later shell, else 0: the metrics shift by it.
inline int ShellFlag()
{
    return YexSystemData.m_bVersion4Shell ? 1 : 0;
}

/// 0 on a version 4 or later shell, else 1: older shells overlap neighbours by a pixel.
inline int OldShellPixel()
{
    return 1 - ShellFlag();
}

/// What a part under the mouse splits: rows, columns, or both.
enum class HitKind { Other, Vertical, Horizontal, Both };

inline HitKind KindOf(int hit)
{
    if (hit == SplitterHit::VerticalBox ||
        (hit >= SplitterHit::FirstRowBar && hit <= SplitterHit::LastRowBar))
        return HitKind::Vertical;
    if (hit == SplitterHit::HorizontalBox ||
        (hit >= SplitterHit::FirstColumnBar && hit <= SplitterHit::LastColumnBar))
        return HitKind::Horizontal;
    if (hit == SplitterHit::BothBoxes ||
        (hit >= SplitterHit::FirstIntersection && hit <= SplitterHit::LastIntersection))
        return HitKind::Both;
    return HitKind::Other;
}

inline bool IsIntersection(int hit)
{
    return hit >= SplitterHit::FirstIntersection && hit <= SplitterHit::LastIntersection;
}

inline int IntersectionRow(int hit)
{
    return (hit - SplitterHit::FirstIntersection) / SplitterHit::BarsPerLine;
}

inline int IntersectionColumn(int hit)
{
    return (hit - SplitterHit::FirstIntersection) % SplitterHit::BarsPerLine;
}

/// Sizes one row or column of records into `available` pixels with `gap` between them.
void LayoutRowCol(CSplitterWnd::RowColExtent* extents, int count, int available, int gap);

} // namespace Ryk::SplitterSteps
