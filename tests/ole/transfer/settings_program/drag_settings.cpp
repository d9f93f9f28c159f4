// Writes the drag settings of source and target and the in-place border width as the library
// reads them. Each process reads them only once, so a test that changes them asks a process of
// its own.
#include <corvexwin/framework/rect_tracker.h>
#include <corvexwin/ole/drag_drop.h>

#include <cstdio>

int main()
{
    const Ryk::COleDropTarget target;
    const Ryk::CRectTracker tracker;
    std::printf("distance %u, wait %u, inset %u, delay %u, interval %u, border %d",
                Ryk::COleDropSource::DragMinDist(), Ryk::COleDropSource::DragDelay(),
                Ryk::COleDropTarget::DragScrollInset(), Ryk::COleDropTarget::DragScrollDelay(),
                Ryk::COleDropTarget::DragScrollInterval(), tracker.m_nHandleSize);
    return 0;
}
