// A frame with a tool bar docked at each of its edges, a dialog bar beside the top one, a
// floating tool bar and a status bar.
#include "../test_ids.h"

#include <corvexwin/docview.h>

namespace {

constexpr DWORD ToolBarStyle = WS_CHILD | WS_VISIBLE | Ryk::BAR_STANDARD_TOP | Ryk::BAR_GRIPPER |
                               Ryk::BAR_TOOLTIPS | Ryk::BAR_SIZE_DYNAMIC;
constexpr UINT FirstToolBar = 0xE810;
constexpr UINT DialogBarId = 0xE820;
constexpr UINT Edges[] = {YEX_WND_DOCK_BAR_TOP, YEX_WND_DOCK_BAR_BOTTOM, YEX_WND_DOCK_BAR_LEFT,
                          YEX_WND_DOCK_BAR_RIGHT};
constexpr Cvx::CPoint FloatingPlace(360, 260);

class CDockedFrame : public Ryk::CFrameWnd {
public:
    Ryk::CToolBar toolBars[5];
    Ryk::CDialogBar dialogBar;
    Ryk::CStatusBar statusBar;

    BOOL MakeBars()
    {
        const UINT indicators[] = {0, YEX_CMD_INDICATOR_CAPS, YEX_CMD_INDICATOR_NUM};
        if (!statusBar.Create(this) || !statusBar.SetIndicators(indicators, 3))
            return FALSE;
        EnableDocking(Ryk::BAR_ALIGN_ANY);
        for (UINT index = 0; index < 5; ++index) {
            Ryk::CToolBar& bar = toolBars[index];
            if (!bar.Create(this, ToolBarStyle, FirstToolBar + index) ||
                !bar.LoadToolBar(IDR_TEST_TOOLBAR))
                return FALSE;
            bar.SetWindowText(L"Floating");
            bar.EnableDocking(Ryk::BAR_ALIGN_ANY);
        }
        if (!dialogBar.Create(this, IDD_TEST_DIALOG_BAR,
                              WS_CHILD | WS_VISIBLE | Ryk::BAR_STANDARD_TOP | Ryk::BAR_GRIPPER,
                              DialogBarId))
            return FALSE;
        dialogBar.EnableDocking(Ryk::BAR_ALIGN_ANY);
        for (int edge = 0; edge < 4; ++edge)
            DockControlBar(&toolBars[edge], Edges[edge]);
        RecalcLayout();
        Cvx::CRect top;
        toolBars[0].GetWindowRect(&top);
        top.Offset(top.Width() + 4, 0);
        DockControlBar(&dialogBar, YEX_WND_DOCK_BAR_TOP, &top);
        return TRUE;
    }

    void FloatLastBar()
    {
        DockControlBar(&toolBars[4]);
        FloatControlBar(&toolBars[4], FloatingPlace, Ryk::BAR_ALIGN_TOP);
    }
};

class CPictureApp : public Ryk::CWinApp {
public:
    CPictureApp() : CWinApp(L"Docked Bars") {}

    BOOL InitInstance() override
    {
        auto* frame = new CDockedFrame;
        m_pMainWindow = frame;
        if (!frame->Create(nullptr, L"Docked bars", WS_OVERLAPPEDWINDOW,
                           Cvx::CRect(40, 40, 560, 420)))
            return FALSE;
        if (!frame->MakeBars())
            return FALSE;
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->RecalcLayout();
        frame->UpdateWindow();
        return TRUE;
    }

    /// The last bar floats once the program runs, in front of the frame.
    BOOL OnIdle(LONG count) override
    {
        if (!m_bFloated) {
            m_bFloated = true;
            static_cast<CDockedFrame*>(m_pMainWindow)->FloatLastBar();
        }
        return CWinApp::OnIdle(count);
    }

private:
    bool m_bFloated = false;
};

CPictureApp application;

} // namespace
