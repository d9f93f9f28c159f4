/*
 * Builds two tool bars and a status bar while the frame window is being created, then docks the
 * tool bars. OnCreate returns -1 at the first step that fails, and Windows then gives up the
 * window.
 */
#include "main_frame.h"

#include "notes_ids.h"

#include <iterator>

namespace {

constexpr DWORD BarStyle = WS_CHILD | WS_VISIBLE | Ryk::BAR_STANDARD_TOP | Ryk::BAR_GRIPPER |
                           Ryk::BAR_TOOLTIPS | Ryk::BAR_FLYBY | Ryk::BAR_SIZE_DYNAMIC;

/// The prompt pane, then the keyboard's lock states.
constexpr UINT Indicators[] = {0, YEX_CMD_INDICATOR_CAPS, YEX_CMD_INDICATOR_NUM,
                               YEX_CMD_INDICATOR_SCRL};

} // namespace

YEX_MESSAGE_MAP(CMainFrame, On::Create<&CMainFrame::OnCreate>())

int CMainFrame::OnCreate(CREATESTRUCTW* create)
{
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    if (!CreateBar(m_toolBar, IdMainFrame, L"Standard") ||
        !CreateBar(m_formatBar, IdFormatBar, L"Format"))
        return -1;
    if (!m_statusBar.Create(this) ||
        !m_statusBar.SetIndicators(Indicators, static_cast<int>(std::size(Indicators))))
        return -1;
    // The frame allows docking here, and CreateBar has allowed it for each bar; both come before
    // the bars are docked.
    EnableDocking(Ryk::BAR_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    DockControlBar(&m_formatBar);
    return 0;
}

BOOL CMainFrame::CreateBar(Ryk::CToolBar& bar, UINT id, const wchar_t* title)
{
    // One id serves both the bar's window and its button resource.
    if (!bar.Create(this, BarStyle, id) || !bar.LoadToolBar(id))
        return FALSE;
    bar.SetWindowText(title);
    bar.EnableDocking(Ryk::BAR_ALIGN_ANY);
    return TRUE;
}
