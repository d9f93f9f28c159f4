/*
 * Builds the frame's tool bar and status bar when the window is created, and carries their layout
 * from one run to the next. OnCreate makes both bars before it restores the layout, and OnClose
 * saves the layout before the base class handles the close. A bar that cannot be made fails the
 * creation of the window.
 */
#include "main_frame.h"

#include "sketch_ids.h"

#include <iterator>

namespace {

constexpr DWORD ToolBarStyle = WS_CHILD | WS_VISIBLE | Ryk::BAR_STANDARD_TOP | Ryk::BAR_GRIPPER |
                               Ryk::BAR_TOOLTIPS | Ryk::BAR_FLYBY | Ryk::BAR_SIZE_DYNAMIC;

/// The prompt pane, then the keyboard's lock states.
constexpr UINT Indicators[] = {0, YEX_CMD_INDICATOR_CAPS, YEX_CMD_INDICATOR_NUM,
                               YEX_CMD_INDICATOR_SCRL};

} // namespace

YEX_MESSAGE_MAP(CMainFrame, On::Create<&CMainFrame::OnCreate>(), On::Close<&CMainFrame::OnClose>())

int CMainFrame::OnCreate(CREATESTRUCTW* create)
{
    if (CMDIFrameWnd::OnCreate(create) == -1)
        return -1;
    if (!CreateToolBar() || !CreateStatusBar())
        return -1;
    EnableDocking(Ryk::BAR_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    // Runs last, so that a stored layout can override the default docking above.
    LoadBarState(BarLayout);
    return 0;
}

void CMainFrame::OnClose()
{
    SaveBarState(BarLayout);
    CMDIFrameWnd::OnClose();
}

BOOL CMainFrame::CreateToolBar()
{
    if (!m_toolBar.Create(this, ToolBarStyle) || !m_toolBar.LoadToolBar(IdMainFrame))
        return FALSE;
    m_toolBar.SetWindowText(L"Sketch");
    m_toolBar.EnableDocking(Ryk::BAR_ALIGN_ANY);
    return TRUE;
}

BOOL CMainFrame::CreateStatusBar()
{
    // The indicators are set only once the bar itself has been created.
    return m_statusBar.Create(this) &&
           m_statusBar.SetIndicators(Indicators, static_cast<int>(std::size(Indicators)));
}
