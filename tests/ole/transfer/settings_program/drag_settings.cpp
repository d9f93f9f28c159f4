// Writes the drag-scroll settings and the in-place border width as the library reads them. Each
// process reads them only once, so a test that changes them asks a process of its own.
#include <corvexwin/framework/rect_tracker.h>
#include <corvexwin/ole/drag_drop.h>

#include <cstdio>

int main()
{
    const Ryk::COleDropTarget target;
    const Ryk::CRectTracker tracker;
    std::printf("inset %u, delay %u, interval %u, border %d",
                Ryk::COleDropTarget::DragScrollInset(), Ryk::COleDropTarget::DragScrollDelay(),
                Ryk::COleDropTarget::DragScrollInterval(), tracker.m_nHandleSize);
    return 0;
}
