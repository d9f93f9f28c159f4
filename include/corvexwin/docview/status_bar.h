// The status bar: the prompt pane and indicator panes along the bottom of a frame.
#pragma once

#include <corvexwin/core/string.h>
#include <corvexwin/docview/control_bar.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/resource_ids.h>

#include <commctrl.h>

namespace Ryk {

// Pane styles. The low word goes to the control with each text as its drawing type
// (SBT_NOBORDERS, SBT_POPOUT, SBT_OWNERDRAW); the high word holds the bar's own bits.

/// The text is kept but not shown.
inline constexpr UINT PANE_DISABLED = 0x04000000;
/// The pane takes a share of the free width.
inline constexpr UINT PANE_STRETCH = 0x08000000;

/// A frame's message bar (id YEX_WND_STATUS_BAR): pane 0, of id 0, shows the prompts that the
/// frame sets as the bar's window text; the other panes show indicators.
class YEX_API CStatusBar : public CControlBar {
    YEX_EXPORTED_CLASS(CStatusBar, CControlBar)
    YEX_HANDLES_MESSAGES

public:
    CStatusBar();
    /// Releases the pane texts.
    ~CStatusBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | BAR_STANDARD_BOTTOM,
                UINT id = YEX_WND_STATUS_BAR);
    /// `controlStyle` holds the control's own style bits (SBARS_...).
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = 0,
                  DWORD style = WS_CHILD | WS_VISIBLE | BAR_STANDARD_BOTTOM,
                  UINT id = YEX_WND_STATUS_BAR);

    /// One pane for each id: a string resource that sizes and labels it, or 0 for a text pane.
    /// FALSE when a string is missing; the panes before it are set up.
    BOOL SetIndicators(const UINT* ids, int count);
    /// FALSE leaves the bar without panes.
    BOOL AllocElements(int count, int size);

    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    UINT GetPaneStyle(int index) const;
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const;
    /// Null empties the pane. Without `update` the text reaches the control at the next paint.
    /// FALSE when the text could not be stored; the old one stays.
    BOOL SetPaneText(int index, const wchar_t* text, BOOL update = TRUE);
    void SetPaneStyle(int index, UINT style);
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    /// Gives the control the part edges and, with `texts`, the texts not yet given.
    void UpdateAllPanes(BOOL rects, BOOL texts);
    void CalcInsideRect(RECT& rect, BOOL horz) const;

    /// Draws an owner-drawn pane. Empty: applications override it.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    Cvx::CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override;
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Handlers of the bar's map.

    LRESULT OnNcHitTest(Cvx::CPoint point);
    void OnNcPaint();
    void OnPaint();
    void OnNcCalcSize(BOOL validRects, NCCALCSIZE_PARAMS* sizes);
    void OnSize(UINT type, int width, int height);
    void OnWindowPosChanging(WINDOWPOS* position);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMinHeight(WPARAM wParam, LPARAM lParam);

protected:
    /// The last height given with SB_SETMINHEIGHT.
    int m_nMinHeight = 0;

private:
    struct CPaneRecord;
    CPaneRecord* PaneAt(int index) const;
    void ReleasePaneTexts();
    BOOL SetIndicator(int index, UINT id, HDC screen);
    int FindTextPane() const;
    void SendPaneText(int index);
    void LayOutParts();
};

/// Updates one pane: its other object is the bar, its index the pane's.
class YEX_API CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int state = BST_CHECKED) override;
    void SetText(const wchar_t* text) override;
};

} // namespace Ryk
