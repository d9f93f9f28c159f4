// A frame that docks, bars of a fixed shape, and posted mouse and key input for drags.
#pragma once

#include <support/testing.h>

#include <corvexwin/docview/dock_bar.h>
#include <corvexwin/docview/dock_context.h>
#include <corvexwin/docview/dock_state.h>
#include <corvexwin/docview/frame_wnd.h>
#include <corvexwin/framework/win_app.h>

#include <vector>

namespace Test {

inline constexpr int BarLength = 100;
inline constexpr int BarThickness = 24;
inline constexpr UINT IdBarA = 0xE800;
inline constexpr UINT IdBarB = 0xE810;
inline constexpr UINT IdBarC = 0xE811;

/// 100 x 24 lying, 24 x 100 standing.
class CShapeBar : public Ryk::CControlBar {
public:
    bool Make(Ryk::CFrameWnd* frame, UINT id, DWORD barStyle = Ryk::BAR_ALIGN_TOP);
    Cvx::CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(Ryk::CFrameWnd* target, BOOL disableIfNoHandler) override;

    int updates = 0;
};

class CDockingApp : public Ryk::CWinApp {
public:
    CDockingApp() : CWinApp(L"Docking Tests") {}
};

/// A shown frame, 600 x 400, that docks on every edge, with bars that may dock anywhere.
struct CDockingCase {
    CDockingApp application;
    Ryk::CFrameWnd* frame = new Ryk::CFrameWnd;

    CDockingCase();
    ~CDockingCase();

    /// A bar, docked at the top unless told otherwise. Owned by the frame's window.
    CShapeBar* AddBar(UINT id, UINT dockBarId = YEX_WND_DOCK_BAR_TOP);
    Ryk::CDockBar* DockBar(UINT id) const;
    /// The rows of a dock bar: bar ids, place holders as 0x10000 plus the id, 0 ending a row.
    std::vector<UINT_PTR> Rows(UINT dockBarId) const;
    void Layout();

    std::vector<CShapeBar*> bars;
};

/// Rows of element values, as CDockState keeps them.
std::vector<UINT_PTR> RowsOf(const Ryk::CDockBar& dockBar);

/// Posts mouse moves and keys to a window, each move with the cursor at the screen point, as the
/// system does.
void PostMouseMove(HWND window, POINT screen);
void PostButtonUp(HWND window, POINT screen);
void PostKey(HWND window, UINT key, bool down);

Cvx::CRect WindowRect(HWND window);

} // namespace Test
