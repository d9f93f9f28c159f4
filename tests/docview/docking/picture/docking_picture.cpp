// A frame with two bars docked at the top, one docked at the left and one floating.
#include <corvexwin/docview.h>

namespace {

constexpr int Length = 160;
constexpr int Thickness = 26;
constexpr int Margin = 8;

/// A bar that paints its own name.
class CNamedBar : public Ryk::CControlBar {
public:
    bool Make(Ryk::CFrameWnd* frame, UINT id, const wchar_t* name)
    {
        m_dwStyle = Ryk::BAR_STANDARD_TOP | Ryk::BAR_GRIPPER;
        m_bAutoDelete = TRUE;
        if (!Create(nullptr, name, WS_CHILD | WS_VISIBLE, Cvx::CRect(0, 0, 10, 10), frame, id))
            return false;
        EnableDocking(Ryk::BAR_ALIGN_ANY);
        return true;
    }
    Cvx::CSize CalcFixedLayout(BOOL /*stretch*/, BOOL horz) override
    {
        return horz ? Cvx::CSize(Length, Thickness) : Cvx::CSize(Thickness, Length);
    }
    void OnUpdateCmdUI(Ryk::CFrameWnd* /*target*/, BOOL /*disable*/) override {}
    void DoPaint(Ryk::CDC* dc) override
    {
        CControlBar::DoPaint(dc);
        wchar_t name[32];
        GetWindowText(name, 32);
        Cvx::CRect client;
        GetClientRect(&client);
        CalcInsideRect(client, (m_dwStyle & Ryk::BAR_ORIENT_HORZ) != 0);
        SetBkMode(dc->m_hOutputDC, TRANSPARENT);
        ::DrawTextW(dc->m_hOutputDC, name, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
};

class CPictureApp : public Ryk::CWinApp {
public:
    CPictureApp() : CWinApp(L"Docking") {}

    BOOL InitInstance() override
    {
        auto* frame = new Ryk::CFrameWnd;
        if (!frame->Create(nullptr, L"Docking", WS_OVERLAPPEDWINDOW, Cvx::CRect(40, 40, 600, 420)))
            return FALSE;
        m_pMainWindow = frame;
        frame->EnableDocking(Ryk::BAR_ALIGN_ANY);
        frame->ShowWindow(SW_SHOWNORMAL);
        const wchar_t* names[] = {L"Standard", L"Format", L"Drawing", L"Floating"};
        CNamedBar* bars[4] = {};
        for (int index = 0; index < 4; ++index) {
            bars[index] = new CNamedBar;
            if (!bars[index]->Make(frame, 0xE800 + index, names[index]))
                return FALSE;
        }
        frame->DockControlBar(bars[0]);
        Cvx::CRect top;
        frame->GetControlBar(YEX_WND_DOCK_BAR_TOP)->GetWindowRect(&top);
        frame->RecalcLayout();
        const Cvx::CRect beside(top.left + Length + Margin, top.top, top.left + 2 * Length + Margin,
                                top.top + Thickness);
        frame->DockControlBar(bars[1], YEX_WND_DOCK_BAR_TOP, &beside);
        frame->DockControlBar(bars[2], YEX_WND_DOCK_BAR_LEFT);
        frame->DockControlBar(bars[3]);
        frame->FloatControlBar(bars[3], Cvx::CPoint(300, 250));
        frame->RecalcLayout();
        frame->UpdateWindow();
        return TRUE;
    }
};

CPictureApp application;

} // namespace
