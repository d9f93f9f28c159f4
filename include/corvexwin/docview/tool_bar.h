// The tool bar: command buttons with images from the application's resources.
// The buttons are laid out in rows for whatever length the bar is docked or floated at.
#pragma once

#include <corvexwin/docview/control_bar.h>
#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/resource_ids.h>

#include <commctrl.h>

namespace Ryk {

class CMapStringToPtr;
class CString;

/// A button's style word: the control's style byte in the low word, its state byte in the high
/// word with the enabled bit inverted, so that BUTTON_DISABLED means disabled.
inline constexpr UINT BUTTON_DISABLED = TBSTATE_ENABLED << 16;
inline constexpr UINT BUTTON_CHECKED = TBSTATE_CHECKED << 16;
inline constexpr UINT BUTTON_PRESSED = TBSTATE_PRESSED << 16;
inline constexpr UINT BUTTON_HIDDEN = TBSTATE_HIDDEN << 16;
inline constexpr UINT BUTTON_INDETERMINATE = TBSTATE_INDETERMINATE << 16;
inline constexpr UINT BUTTON_WRAP = TBSTATE_WRAP << 16;

/// The resource type of tool-bar resources, whose layout LoadToolBar describes. Resource scripts
/// that include corvexwin/resource_ids.h have it under the same name.
inline constexpr UINT YEX_RT_TOOLBAR = 241;

/// Command buttons on the system's tool-bar control. A separator with a command id stands for a
/// child control placed on the bar.
class YEX_API CToolBar : public CControlBar {
    YEX_EXPORTED_CLASS(CToolBar, CControlBar)
    YEX_HANDLES_MESSAGES

public:
    CToolBar();
    /// Deletes the image bitmap and the text map.
    ~CToolBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | BAR_STANDARD_TOP,
                UINT id = YEX_WND_TOOLBAR);
    /// `controlStyle` holds the control's own style bits (TBSTYLE_...); `borders` are the inner
    /// margins (left, top, right, bottom).
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = 0,
                  DWORD style = WS_CHILD | WS_VISIBLE | BAR_STANDARD_TOP,
                  RECT borders = RECT{0, 0, 0, 0}, UINT id = YEX_WND_TOOLBAR);

    /// The buttons of a tool-bar resource (type YEX_RT_TOOLBAR) and the bitmap of the same name.
    /// The resource is a row of WORDs, in a resource script
    ///
    ///     IdMainFrame YEX_RT_TOOLBAR BEGIN 1, 16, 15, 4, IdNew, IdOpen, 0, IdSave END
    ///
    /// the version, the pictures' width and height, the count of entries, and the entries: a
    /// command id for a button, 0 for a separator. The count counts every entry, separators
    /// included (4 above), not the pictures (3 above, one for each button, side by side in the
    /// bitmap). FALSE when the count claims more entries than follow; a count below them leaves
    /// the last entries out.
    BOOL LoadToolBar(const wchar_t* name);
    BOOL LoadToolBar(UINT id) { return LoadToolBar(MAKEINTRESOURCEW(id)); }
    /// The images, with their greys in the current system colours.
    BOOL LoadBitmap(const wchar_t* name);
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEW(id)); }
    /// The bar owns the bitmap from now on.
    BOOL SetBitmap(HBITMAP bitmap);
    /// One button for each id, 0 a separator; null: `count` blank buttons.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    /// Shares the space beside the buttons between the top and bottom margins.
    void SetHeight(int height);
    void SetOwner(CWnd* owner);

    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    /// Lays the buttons out first when a layout is pending.
    virtual void GetItemRect(int index, RECT* rect);
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    /// FALSE when the control does not take the text.
    BOOL SetButtonText(int index, const wchar_t* text);
    CString GetButtonText(int index) const;
    void GetButtonText(int index, CString& text) const;

    /// Commits a layout for the bar's docking state.
    void Layout();

    Cvx::CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    Cvx::CSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override;
    INT_PTR ToolHitTest(Cvx::CPoint point, TOOLINFOW* tool) const override;

    // Handlers of the bar's map.

    LRESULT OnNcHitTest(Cvx::CPoint point);
    void OnNcPaint();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNcCalcSize(BOOL validRects, NCCALCSIZE_PARAMS* sizes);
    void OnWindowPosChanging(WINDOWPOS* position);
    BOOL OnNcCreate(CREATESTRUCTW* create);
    LRESULT OnSetBitmapSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetButtonSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnPreserveZeroBorderHelper(WPARAM wParam, LPARAM lParam);
    void OnSysColorChange();

protected:
    /// The bitmap resource that the images came from, to remap them when colours change.
    HRSRC m_hRsrcImage = nullptr;
    HINSTANCE m_hInstImage = nullptr;
    /// Owned.
    HBITMAP m_hbmImages = nullptr;
    BOOL m_bLayoutPending = TRUE;
    Cvx::CSize m_sizeImage{DefaultImageWidth, DefaultImageHeight};
    Cvx::CSize m_sizeButton{DefaultImageWidth + ButtonFrame, DefaultImageHeight + ButtonFrame};
    /// Texts given to the control: text -> its string index. Owned; null until the first.
    CMapStringToPtr* m_pStringMap = nullptr;

    static constexpr int DefaultImageWidth = 16;
    static constexpr int DefaultImageHeight = 15;
    /// A button is this much larger than its image.
    static constexpr int ButtonFrame = 7;

private:
    BOOL AddReplaceBitmap(HBITMAP bitmap);
    void ReadButton(int index, TBBUTTON* button) const;
    void WriteButton(int index, const TBBUTTON& button);
    int ButtonCount() const;
    int SeparatorWidth() const;
    int WrapGap(const TBBUTTON& button) const;
    int ItemWidth(const TBBUTTON& button) const;
    Cvx::CSize CalcSize(const TBBUTTON* buttons, int count) const;
    int WrapToolBar(TBBUTTON* buttons, int count, int width) const;
    void SizeToolBar(TBBUTTON* buttons, int count, int length, BOOL vertical) const;
    void FitButtons(TBBUTTON* buttons, int count, DWORD mode, int length) const;
    Cvx::CSize CalcLayout(DWORD mode, int length);
    void CommitLayout(TBBUTTON* buttons, int count, Cvx::CSize size);
    Cvx::CSize BorderSpace(BOOL horz) const;
    /// Default processing with the flat style that keeps newer controls' zero borders; a size
    /// that the control took is stored in `field`, when given.
    LRESULT OnSetSizeHelper(Cvx::CSize* field, LPARAM lParam);
};

/// Updates one button: its other object is the bar, its index the button's.
class YEX_API CToolCmdUI : public CCmdUI {
public:
    /// Disabling also releases a pressed button.
    void Enable(BOOL on = TRUE) override;
    /// BST_INDETERMINATE makes the button indeterminate; every state makes it a check box.
    void SetCheck(int state = BST_CHECKED) override;
    void SetText(const wchar_t* text) override;
};

/// The common-control library's version, major << 16 | minor; 4.0 when it does not say.
YEX_API DWORD YexGetComCtlVersion();
/// The width of a drop-down arrow beside a button.
YEX_API int YexGetDropDownWidth();
/// The bitmap of a resource with its greys and black and white in the system's button colours,
/// or, in mono mode, white. Null when it cannot be made.
YEX_API HBITMAP YexLoadSysColorBitmap(HINSTANCE module, HRSRC resource, BOOL mono = FALSE);

} // namespace Ryk
