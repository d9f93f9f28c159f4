// Mini frames: frames with a small caption, for floating tool windows.
#pragma once

#include <corvexwin/docview/frame_wnd.h>

namespace Ryk {

// Mini-frame style bits, beside the system's style bits.

/// The caption follows the activation of the frame that owns the mini frame.
inline constexpr DWORD MINIFRAME_SYNCACTIVE = 0x0100;
/// Sized only at its edges.
inline constexpr DWORD MINIFRAME_4THICKFRAME = 0x0200;
inline constexpr DWORD MINIFRAME_THICKFRAME = 0x0400;
/// Every border moves the frame.
inline constexpr DWORD MINIFRAME_MOVEFRAME = 0x0800;
/// The caption's icon moves the frame instead of opening the system menu.
inline constexpr DWORD MINIFRAME_BLOCKSYSMENU = 0x1000;

/// Where the system draws small captions itself, a tool window; elsewhere it draws its own
/// border, caption and close box.
class YEX_API CMiniFrameWnd : public CFrameWnd {
    YEX_EXPORTED_CLASS(CMiniFrameWnd, CFrameWnd)
    YEX_HANDLES_MESSAGES

public:
    CMiniFrameWnd();
    /// Destroys the window first.
    ~CMiniFrameWnd() override;

    /// Makes the caption's picture and font for the process, once. Raises the resource
    /// exception when the picture cannot be loaded.
    static void Initialize();
    /// Whether the system draws the small caption; otherwise the mini frame draws its own.
    static BOOL HasSystemSmallCaptions() noexcept;

    BOOL Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                CWnd* parent = nullptr, UINT id = 0);
    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                  const RECT& rect, CWnd* parent = nullptr, UINT id = 0);

    /// Grows a client rectangle to the window rectangle of a mini frame of that style.
    static void CalcBorders(RECT* rect, DWORD style, DWORD exStyle = 0);
    /// Inverts the close box in the window's picture.
    void InvertSysMenu();

    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    void CalcWindowRect(RECT* rect, UINT adjustType = 0) override;
    /// The end of the window deletes the object, unless the object is being destroyed already.
    void PostNcDestroy() override;

    // Handlers of the mini frame's map.

    void OnNcPaint();
    BOOL OnNcActivate(BOOL active);
    void OnNcCalcSize(BOOL validRects, NCCALCSIZE_PARAMS* sizes);
    LRESULT OnNcHitTest(Cvx::CPoint point);
    void OnNcLButtonDown(UINT hitTest, Cvx::CPoint point);
    void OnMouseMove(UINT keys, Cvx::CPoint point);
    void OnLButtonUp(UINT keys, Cvx::CPoint point);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    BOOL OnNcCreate(CREATESTRUCTW* create);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryCenterWnd(WPARAM wParam, LPARAM lParam);

protected:
    /// The close box is pressed.
    BOOL m_bSysTracking = FALSE;
    /// The pointer is on the pressed close box.
    BOOL m_bInSys = FALSE;
    /// The caption is drawn active.
    BOOL m_bActive = FALSE;
    /// The caption text, which the frame keeps when it draws itself.
    CString m_strCaption;

    /// The hit code of the self-drawn frame: borders, caption and close box.
    LRESULT HitTestOwnFrame(Cvx::CPoint point);

private:
    LRESULT HitTestSmallCaption(Cvx::CPoint point);
    void PaintBorders(HDC dc, const RECT& window);
    void PaintCaption(HDC dc, const RECT& window);

    BOOL m_bDestroyingObject = FALSE;
};

} // namespace Ryk
