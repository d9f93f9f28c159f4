// A frame window that holds one view for a test, and what a test asks of the view's commands
// and controls.
#pragma once

#include "testing.h"

#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/docview/view.h>

#include <string>

namespace Test {

/// A visible frame, destroyed at the end of the scope with the view it holds.
class ViewHost {
public:
    ViewHost();
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    /// Creates the view as the frame's first pane, filling its client area.
    bool Adopt(Ryk::CView* view);

private:
    Ryk::CFrameWnd* m_pFrame;
};

/// Routes a view's commands as a menu or a toolbar would.
class CommandProbe {
public:
    explicit CommandProbe(Ryk::CView& view) : m_view(view) {}

    /// Whether the view's update handler enables the command.
    bool Enabled(UINT id);
    void Run(UINT id);

private:
    Ryk::CView& m_view;
};

} // namespace Test
