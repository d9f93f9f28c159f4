// Splitter windows: a frame's client area divided into rows and columns of panes.
// They have shared scroll bars, split bars that the user drags, and keyboard split mode.
#pragma once

#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

#include <functional>

namespace Ryk {

class CDC;
class CView;
struct CRuntimeClass;
struct YEX_CREATE_CONTEXT;

/// The window style of a splitter that the user may split.
inline constexpr DWORD SPLITTER_DYNAMIC_SPLIT = 0x0001;

/// What lies under a point of a splitter, and what is being dragged.
namespace SplitterHit {

inline constexpr int None = 0;
/// The box above the vertical scroll bars, which splits rows.
inline constexpr int VerticalBox = 1;
/// The box left of the horizontal scroll bars, which splits columns.
inline constexpr int HorizontalBox = 2;
/// Both boxes at once; only keyboard split mode drags them.
inline constexpr int BothBoxes = 3;
/// The bar below row r is FirstRowBar + r.
inline constexpr int FirstRowBar = 101;
inline constexpr int LastRowBar = 115;
/// The bar right of column c is FirstColumnBar + c.
inline constexpr int FirstColumnBar = 201;
inline constexpr int LastColumnBar = 215;
/// The crossing of row bar r and column bar c is FirstIntersection + r * BarsPerLine + c.
inline constexpr int FirstIntersection = 301;
inline constexpr int LastIntersection = 525;
inline constexpr int BarsPerLine = 15;

} // namespace SplitterHit

/// The elements that CSplitterWnd::OnDrawSplitter draws.
enum class SplitterElement { SplitBox, SplitBar, Intersection, PaneBorder };

/// A frame's child that holds panes (normally views) in a grid of at most 16 x 16. A static
/// splitter's panes are made by the application; a dynamic one makes and destroys views of one
/// class as the user splits it. The panes and shared scroll bars are the splitter's children.
class YEX_API CSplitterWnd : public CWnd {
    YEX_EXPORTED_CLASS(CSplitterWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    /// One row or column.
    struct RowColExtent {
        /// Below it the pane is hidden.
        int m_nMinSize;
        /// Set by the application or by a drag.
        int m_nIdealSize;
        /// Computed by the layout: 0 hidden, NotLaidOut before the first layout.
        int m_nCurrentSize;
    };

    static constexpr int NotLaidOut = -1;
    /// The grid can have no more rows or columns: ids and hit codes have room for no more.
    static constexpr int MaxGrid = 16;

    CSplitterWnd();
    /// Frees the row and column records. The panes go with the window.
    ~CSplitterWnd() override;

    // Creation.

    /// A dynamic splitter of up to `maxRows` x `maxColumns` panes of the context's view class,
    /// starting with one pane. FALSE, with no window left, when the first pane cannot be made.
    BOOL Create(CWnd* parent, int maxRows, int maxColumns, Cvx::CSize minimumSize,
                YEX_CREATE_CONTEXT* context,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL |
                              SPLITTER_DYNAMIC_SPLIT,
                UINT id = YEX_WND_FIRST_PANE);
    using CWnd::Create;
    /// A fixed grid; the application then makes every pane with CreateView.
    BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = YEX_WND_FIRST_PANE);
    /// Makes pane (row, column) of `viewClass`. Without a context the new view shows the active
    /// pane's document and gets its initial update.
    virtual BOOL CreateView(int row, int column, CRuntimeClass* viewClass, Cvx::CSize initialSize,
                            YEX_CREATE_CONTEXT* context);
    /// Destroys the pane; a view deletes itself with its window.
    virtual void DeleteView(int row, int column);

    // Grid.

    int GetRowCount() const noexcept { return m_nRowCount; }
    int GetColumnCount() const noexcept { return m_nColumnCount; }
    int GetMaxRowCount() const noexcept { return m_nRowLimit; }
    int GetMaxColumnCount() const noexcept { return m_nColumnLimit; }
    int IdFromRowCol(int row, int column) const;
    /// Null when the place has no window.
    CWnd* GetPane(int row, int column) const;
    /// TRUE, with the pane's place, when `window` is a pane of this splitter; else -1 and -1.
    BOOL IsChildPane(const CWnd* window, int* row, int* column) const;
    void GetRowInfo(int row, int& current, int& minimum) const;
    /// Takes effect at the next RecalcLayout.
    void SetRowInfo(int row, int ideal, int minimum);
    void GetColumnInfo(int column, int& current, int& minimum) const;
    void SetColumnInfo(int column, int ideal, int minimum);
    /// WS_HSCROLL and WS_VSCROLL, as the splitter shares them.
    DWORD GetScrollStyle() const;
    /// Makes or hides the shared bars. Raises the resource exception when a bar cannot be made.
    void SetScrollStyle(DWORD style);
    /// The window whose size box this splitter shows, or null.
    CWnd* GetSizingParent() const;
    /// A split bar is being dragged.
    BOOL IsTracking() const noexcept { return m_bTracking; }

    // Overridables.

    virtual void RecalcLayout();
    /// Without a DC the rectangle is only invalidated.
    virtual void OnDrawSplitter(CDC* dc, SplitterElement element, const RECT& rect);
    virtual void OnInvertTracker(const RECT& rect);
    virtual BOOL CreateScrollBarCtrl(DWORD style, UINT id);
    /// FALSE when either pane would be smaller than its minimum, or nothing more can be split.
    virtual BOOL SplitRow(int y);
    virtual BOOL SplitColumn(int x);
    /// Nothing for the last row or column left.
    virtual void DeleteRow(int row);
    virtual void DeleteColumn(int column);
    /// The active pane when it is one of this splitter's, with its place; else null.
    virtual CWnd* GetActivePane(int* row = nullptr, int* column = nullptr);
    /// `window` null: pane (row, column).
    virtual void SetActivePane(int row, int column, CWnd* window = nullptr);
    virtual BOOL CanActivateNext(BOOL previous = FALSE);
    virtual void ActivateNext(BOOL previous = FALSE);
    /// Starts keyboard split mode; FALSE when the splitter cannot split at all.
    virtual BOOL DoKeyboardSplit();
    /// Scrolls the pane and those that share its bars; TRUE when any pane scrolled.
    virtual BOOL DoScroll(CView* view, UINT code, BOOL doScroll = TRUE);
    virtual BOOL DoScrollBy(CView* view, Cvx::CSize by, BOOL doScroll = TRUE);
    /// A SplitterHit code.
    virtual int HitTest(Cvx::CPoint point) const;
    virtual void GetInsideRect(RECT& rect) const;
    /// The tracker rectangle of a box or bar; sets the track offset and narrows the limit.
    virtual void GetHitRect(int hit, RECT& rect);
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int column);
    /// Invalidates the bars without a DC.
    virtual void DrawAllSplitBars(CDC* dc, int insideRight, int insideBottom);
    virtual void SetSplitCursor(int hit);
    virtual void StartTracking(int hit);
    virtual void StopTracking(BOOL accept);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Handlers of the splitter's map.

    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnMouseMove(UINT keys, Cvx::CPoint point);
    void OnPaint();
    void OnLButtonDown(UINT keys, Cvx::CPoint point);
    void OnLButtonDblClk(UINT keys, Cvx::CPoint point);
    void OnLButtonUp(UINT keys, Cvx::CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSize(UINT type, int width, int height);
    void OnHScroll(int code, int position, CWnd* scrollBar);
    void OnVScroll(int code, int position, CWnd* scrollBar);
    BOOL OnNcCreate(CREATESTRUCTW* create);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnCancelMode();
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    void OnSettingChange(UINT flags, const wchar_t* section);
    BOOL OnMouseWheel(UINT keys, short delta, Cvx::CPoint point);

protected:
    BOOL CreateCommon(CWnd* parent, Cvx::CSize minimumSize, DWORD style, UINT id);

    /// The class of the views that a dynamic splitter makes. Not owned.
    CRuntimeClass* m_pPaneClass = nullptr;
    int m_nRowLimit = 0;
    int m_nColumnLimit = 0;
    int m_cxBar = 0;
    int m_cyBar = 0;
    /// The space on each side of a split bar that belongs to the panes.
    int m_cxBarShare = 0;
    int m_cyBarShare = 0;
    /// The distance between two panes.
    int m_cxPaneGap = 0;
    int m_cyPaneGap = 0;
    /// The border inside the client area.
    int m_cxInset = 0;
    int m_cyInset = 0;
    int m_nRowCount = 0;
    int m_nColumnCount = 0;
    BOOL m_bSharedHorzBars = FALSE;
    BOOL m_bSharedVertBars = FALSE;
    /// One for each possible column and row; owned.
    RowColExtent* m_pColumns = nullptr;
    RowColExtent* m_pRows = nullptr;
    BOOL m_bTracking = FALSE;
    /// Two trackers: an intersection or both boxes.
    BOOL m_bTrackingBoth = FALSE;
    /// From the cursor to the tracker.
    Cvx::CPoint m_trackOffset;
    Cvx::CRect m_trackLimit;
    Cvx::CRect m_tracker;
    Cvx::CRect m_tracker2;
    int m_nTrackedHit = SplitterHit::None;

private:
    void GetClientInsideBorders(RECT& rect) const;
    void LayoutPanes(YEX_BAR_LAYOUT& layout, const RECT& client);
    void LayoutScrollBars(YEX_BAR_LAYOUT& layout, const RECT& client, const RECT& inside);
    void DeferClientPos(YEX_BAR_LAYOUT& layout, HWND child, RECT rect, BOOL scrollBar) const;
    void DrawBarsAlong(CDC* dc, BOOL columns, int insideEnd);
    void DrawPaneBorders(CDC* dc);
    void DrawOldShellIntersections(CDC* dc, const RECT& inside);
    void TakeTrackers(int hit);
    void MoveTracker(Cvx::CRect& tracker, Cvx::CPoint to, BOOL vertical);
    void ApplyTracker(int hit);
    BOOL MakeScrollBar(DWORD style, UINT id);
    struct CAxis;
    CAxis Axis(BOOL rows);
    CWnd* PaneOnAxis(const CAxis& axis, int line, int across) const;
    BOOL SplitLine(const CAxis& axis, int at);
    BOOL MakePanesOfLine(const CAxis& axis, int line, int size);
    void DeleteLine(const CAxis& axis, int line);
    BOOL IsDynamic() const;
    void DeleteBesideBar(BOOL rows, int bar);
    /// Which panes a scroll reaches: the one asked for, those of its row or of its column.
    enum class Scope { Self, Row, Column };
    BOOL ScrollTogether(CView* view, const std::function<BOOL(CView*, Scope)>& scroll);
    void ForwardScroll(UINT message, int code, int position, CWnd* scrollBar);
};

} // namespace Ryk
