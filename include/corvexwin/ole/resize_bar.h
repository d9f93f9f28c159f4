// The hatched border with resize handles that an in-place object shows around itself.
#pragma once

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/framework/rect_tracker.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

/// Sent by a bar inside an in-place frame to its owner when the user has dragged it to a new
/// size; the LPARAM points to the wanted rectangle in the owner's client coordinates.
inline constexpr UINT WM_YEX_SIZECHILD = 0x0369;

/// Covers the whole layout rectangle that the other bars leave, and lets the user drag its
/// handles. It never moves itself: it asks its owner, which asks the container.
class YEX_API COleResizeBar : public CControlBar {
    YEX_EXPORTED_CLASS(COleResizeBar, CControlBar)
    YEX_HANDLES_MESSAGES

public:
    COleResizeBar();
    ~COleResizeBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_VISIBLE, UINT id = YEX_WND_RESIZE_BAR);

    /// The bar has no commands.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnSize(UINT type, int width, int height);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnLButtonDown(UINT keys, Cvx::CPoint point);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    /// Drawn over the client area, handles outside its rectangle.
    CRectTracker m_tracker;

    static constexpr UINT TrackerStyle =
        TrackerStyle::ResizeOutside | TrackerStyle::HatchedBorder | TrackerStyle::SolidLine;

private:
    /// Tells the owner of the rectangle that the user chose, when it differs from the bar's.
    void RequestSize(const RECT& tracked);
};

} // namespace Ryk
