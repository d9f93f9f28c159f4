// Control bars: the strips that a frame lines up along its edges or lets float.
// A bar has its styles, delayed showing, layout answer, fly-by status texts and docking hooks.
#pragma once

#include <corvexwin/framework/wnd.h>

namespace Ryk {

class CCmdUI;
class CControlBarState;
class CDockBar;
class CDockContext;
class CFrameWnd;

// Bar style bits, kept in CControlBar::m_dwStyle and not in the window style.

inline constexpr DWORD BAR_FLOATING = 0x00000001;
/// Layouts keep the bar's shape; a drag uses its fixed horizontal and vertical shapes.
inline constexpr DWORD BAR_SIZE_FIXED = 0x00000002;
/// The bar computes its shape for a requested length.
inline constexpr DWORD BAR_SIZE_DYNAMIC = 0x00000004;
/// Hidden while an embedded item is active in place.
inline constexpr DWORD BAR_HIDE_INPLACE = 0x00000008;
inline constexpr DWORD BAR_TOOLTIPS = 0x00000010;
/// Prompts of the item under the mouse appear in the status bar.
inline constexpr DWORD BAR_FLYBY = 0x00000020;
/// Several bars may share one floating frame.
inline constexpr DWORD BAR_FLOAT_MULTI = 0x00000040;
/// Borders are a shadow line with a highlight line inside.
inline constexpr DWORD BAR_BORDER_3D = 0x00000080;
inline constexpr DWORD BAR_BORDER_LEFT = 0x00000100;
inline constexpr DWORD BAR_BORDER_TOP = 0x00000200;
inline constexpr DWORD BAR_BORDER_RIGHT = 0x00000400;
inline constexpr DWORD BAR_BORDER_BOTTOM = 0x00000800;
inline constexpr DWORD BAR_ALIGN_LEFT = 0x00001000;
inline constexpr DWORD BAR_ALIGN_TOP = 0x00002000;
inline constexpr DWORD BAR_ALIGN_RIGHT = 0x00004000;
inline constexpr DWORD BAR_ALIGN_BOTTOM = 0x00008000;
/// A gripper at the leading edge while docked.
inline constexpr DWORD BAR_GRIPPER = 0x00400000;

inline constexpr DWORD BAR_ALL_STYLES = 0x0040FFFF;
inline constexpr DWORD BAR_BORDER_ANY = 0x00000F00;
inline constexpr DWORD BAR_ALIGN_ANY = 0x0000F000;
inline constexpr DWORD BAR_ORIENT_HORZ = BAR_ALIGN_TOP | BAR_ALIGN_BOTTOM;
inline constexpr DWORD BAR_ORIENT_VERT = BAR_ALIGN_LEFT | BAR_ALIGN_RIGHT;
/// The border and alignment bits together.
inline constexpr DWORD BAR_PLACEMENT = BAR_BORDER_ANY | BAR_ALIGN_ANY;

// The four standard placements: an alignment with the border that faces the frame's inside.

inline constexpr DWORD BAR_STANDARD_LEFT = BAR_ALIGN_LEFT | BAR_BORDER_RIGHT;
inline constexpr DWORD BAR_STANDARD_TOP = BAR_ALIGN_TOP | BAR_BORDER_BOTTOM;
inline constexpr DWORD BAR_STANDARD_RIGHT = BAR_ALIGN_RIGHT | BAR_BORDER_LEFT;
inline constexpr DWORD BAR_STANDARD_BOTTOM = BAR_ALIGN_BOTTOM | BAR_BORDER_TOP;

// Modes of CControlBar::CalcDynamicLayout.

/// Fill the whole length of the row.
inline constexpr DWORD LAYOUT_STRETCH = 0x01;
inline constexpr DWORD LAYOUT_HORZ = 0x02;
/// Use the remembered floating width.
inline constexpr DWORD LAYOUT_MRUWIDTH = 0x04;
inline constexpr DWORD LAYOUT_HORZDOCK = 0x08;
inline constexpr DWORD LAYOUT_VERTDOCK = 0x10;
/// The length given is a height.
inline constexpr DWORD LAYOUT_LENGTHY = 0x20;
/// Keep the computed layout, remembering the width.
inline constexpr DWORD LAYOUT_COMMIT = 0x40;
/// The length that asks a bar for its own.
inline constexpr int LAYOUT_OWN_LENGTH = -1;

/// The delay before a fly-by text first shows.
inline constexpr UINT BAR_TIMER_WAIT = 0xE000;
/// The check that the mouse is still over a bar that shows a fly-by text.
inline constexpr UINT BAR_TIMER_CHECK = 0xE001;

/// The bits of CControlBar::m_nStateFlags.
namespace BarState {

inline constexpr UINT DelayHide = 0x01;
inline constexpr UINT DelayShow = 0x02;
/// Hidden while an embedded item is active in place.
inline constexpr UINT TempHide = 0x04;
/// A fly-by text is shown.
inline constexpr UINT StatusSet = 0x08;

} // namespace BarState

/// The abstract base of every bar. A child of a frame, or of a floating frame; never a top-level
/// window.
class YEX_API CControlBar : public CWnd {
    YEX_EXPORTED_CLASS(CControlBar, CWnd)
    YEX_HANDLES_MESSAGES

public:
    CControlBar();
    /// Destroys the window, leaves the frame's list and the dock bar, and frees the elements.
    ~CControlBar() override;

    // Set-up.

    void SetBorders(int left = 0, int top = 0, int right = 0, int bottom = 0);
    DWORD GetBarStyle() const noexcept { return m_dwStyle; }
    void SetBarStyle(DWORD style);
    /// Alignment bits and BAR_FLOAT_MULTI. Makes the dock context on first use.
    void EnableDocking(DWORD dockStyle);
    /// The parent frame, else the dock site.
    CFrameWnd* GetDockingFrame() const;
    BOOL IsFloating() const;
    int GetCount() const noexcept { return m_nCount; }

    // Layout.

    virtual Cvx::CSize CalcFixedLayout(BOOL stretch, BOOL horz);
    /// `length` LAYOUT_OWN_LENGTH: the bar's own length.
    virtual Cvx::CSize CalcDynamicLayout(int length, DWORD mode);
    /// Shrinks `rect` by the drawn borders, the inner margins and the gripper.
    void CalcInsideRect(RECT& rect, BOOL horz) const;

    /// Whether the bar is, or is about to be, shown.
    virtual BOOL IsVisible() const;
    /// The show or hide is carried out at the next layout or idle update.
    virtual void DelayShow(BOOL show);
    /// The style that the bar has after this layout; a pending show or hide joins the layout.
    virtual DWORD RecalcDelayShow(YEX_BAR_LAYOUT* layout);
    /// Every concrete bar updates its items through `target`.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;
    virtual BOOL IsDockBar() const;
    virtual void OnBarStyleChange(DWORD oldStyle, DWORD newStyle);

    // Painting.

    virtual void DoPaint(CDC* dc);
    /// Draws the borders and shrinks `rect` by them.
    void DrawBorders(CDC* dc, RECT& rect);
    void DrawGripper(CDC* dc, const RECT& rect);
    /// Paints the non-client borders and the gripper.
    void EraseNonClient();

    // Fly-by status texts.

    /// -1 restores the idle text. TRUE when something changed.
    virtual BOOL SetStatusText(INT_PTR id);
    void ResetTimer(UINT id, UINT elapse);

    // Saved state.

    /// Fills a record of this bar; a dock bar adds its rows.
    void GetBarInfo(CControlBarState* info);
    /// Applies a record to this bar; a dock bar takes its rows from it.
    void SetBarInfo(CControlBarState* info, CFrameWnd* frame);

    // Overrides.

    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // Handlers of the bar's map, which derived classes call from theirs.

    void OnTimer(UINT_PTR id);
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnLButtonDown(UINT keys, Cvx::CPoint point);
    void OnLButtonDblClk(UINT keys, Cvx::CPoint point);
    int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuery3dControls(WPARAM wParam, LPARAM lParam);

    /// The object deletes itself once its window is gone.
    BOOL m_bAutoDelete = FALSE;
    int m_cxLeftBorder = DefaultSideMargin;
    int m_cxRightBorder = DefaultSideMargin;
    int m_cyTopBorder = DefaultCrossMargin;
    int m_cyBottomBorder = DefaultCrossMargin;
    /// The gap between items, for derived bars.
    int m_cxDefaultGap = DefaultGap;
    /// The width last chosen while floating with a dynamic size; NoMRUWidth until then.
    UINT m_nMRUWidth = NoMRUWidth;

protected:
    int m_nCount = 0;
    /// calloc memory, whose records the derived bar defines.
    void* m_pData = nullptr;

public:
    /// BarState bits.
    UINT m_nStateFlags = 0;
    DWORD m_dwStyle = 0;
    /// The alignments that the bar may dock to, and BAR_FLOAT_MULTI.
    DWORD m_dwDockStyle = 0;
    /// The frame that owns and lays out the bar. Not owned.
    CFrameWnd* m_pDockSite = nullptr;
    /// Null when the bar is not docked. Not owned.
    CDockBar* m_pDockBar = nullptr;
    /// Owned; null until EnableDocking.
    CDockContext* m_pDockContext = nullptr;

    static constexpr UINT NoMRUWidth = 32767;
    /// The length that stands for "all there is".
    static constexpr int StretchLength = 32767;

protected:
    /// The part of GetBarInfo that every bar shares.
    void GetCommonBarInfo(CControlBarState* info);

    /// `count` zero-filled records of `size` bytes, from calloc. FALSE keeps the old ones.
    BOOL AllocElements(int count, int size);

    static constexpr int DefaultSideMargin = 6;
    static constexpr int DefaultCrossMargin = 1;
    static constexpr int DefaultGap = 2;
    /// The width that a gripper takes from the leading edge.
    static constexpr int GripperSpace = 7;

private:
    void TakeLayoutSpace(YEX_BAR_LAYOUT* layout, DWORD style);
    void CarryOutDelayedShow();
    void UpdateFlyBy(MSG* message);
    INT_PTR HitTestFlyBy(Cvx::CPoint clientPoint, BOOL* notOnButton) const;
    INT_PTR HitTestForTimer() const;
    void LeaveDockBar();
};

} // namespace Ryk
