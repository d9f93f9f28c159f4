// What a frame saves of itself while a print preview takes its place.
#pragma once

#include <corvexwin/docview/frame_wnd.h>

namespace Ryk {

/// How a frame closes its preview: closes the preview view with id 0xE900. FALSE, so that the
/// frame stays open.
YEX_API BOOL YexPreviewCloseProc(CFrameWnd* frame);

/// Made by the preview command and owned by the preview view while the preview runs.
struct CPreviewStateInfo {
    /// The frame's main pane, which the preview hides.
    UINT nIDMainPane = YEX_WND_FIRST_PANE;
    /// The frame's menu, saved while the preview hides it.
    HMENU hMenu = nullptr;
    /// On entry, the bars that stay visible (bit n for the bar with id YEX_WND_TOOLBAR + n);
    /// afterwards, the bars that were visible before, to be restored.
    DWORD dwStates = 1u << (YEX_WND_STATUS_BAR - YEX_WND_TOOLBAR);
    CView* pViewActiveOld = nullptr;
    /// How the frame closes the preview, which the frame keeps while the preview runs.
    YEX_FRAME_CLOSE_PROC lpfnCloseProc = YexPreviewCloseProc;
    /// The frame's accelerators, saved while the preview runs.
    HACCEL hAccelTable = nullptr;
};

} // namespace Ryk
