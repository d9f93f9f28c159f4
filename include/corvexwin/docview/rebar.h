// The rebar: a control bar around the system's rebar control, whose bands hold other bars.
#pragma once

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

class CBitmap;

/// Keeps the frame's layout in step with the rebar's height and the bands' visibility in step
/// with their bars.
class YEX_API CReBar : public CControlBar {
    YEX_EXPORTED_CLASS(CReBar, CControlBar)
    YEX_HANDLES_MESSAGES

public:
    CReBar();
    ~CReBar() override;

    /// `controlStyle` holds the rebar control's styles, `style` bar and window styles.
    BOOL Create(CWnd* parent, DWORD controlStyle = RBS_BANDBORDERS,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                              BAR_ALIGN_TOP,
                UINT id = YEX_WND_REBAR);
    /// A band with a text and a background picture, either of which may be null.
    BOOL AddBar(CWnd* child, const wchar_t* text = nullptr, CBitmap* background = nullptr,
                DWORD bandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    BOOL AddBar(CWnd* child, COLORREF foreground, COLORREF background,
                const wchar_t* text = nullptr, DWORD bandStyle = RBBS_GRIPPERALWAYS);
    /// Completes the record with the child and its size, and appends the band.
    BOOL AddBarBand(CWnd* child, REBARBANDINFOW* band);

    Cvx::CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    INT_PTR ToolHitTest(Cvx::CPoint point, TOOLINFOW* tool) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Handlers of the rebar's map.

    BOOL OnNcCreate(CREATESTRUCTW* create);
    void OnPaint();
    void OnNcCalcSize(BOOL validRects, NCCALCSIZE_PARAMS* sizes);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNcPaint();
    void OnHeightChange(NMHDR* header, LRESULT* result);
    LRESULT OnShowBand(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecalcParent(WPARAM wParam, LPARAM lParam);

    /// The size that the band record's size field says: the record of the first rebar release
    /// with ideal width, application value and header width.
    static constexpr UINT BandRecordSize = 80;

private:
    /// Set while RB_SHOWBAND runs: a layout then would undo the show before the bar follows.
    BOOL m_bShowingBand = FALSE;

    static BOOL IsChildVisible(HWND child);
    void SyncBandVisibility();
    Cvx::CRect BandBounds() const;
};

} // namespace Ryk
