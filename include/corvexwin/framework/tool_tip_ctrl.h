// The tool-tip control. Its members that do more than send one message live with the framework's
// automatic tool tips, in framework/tooltips/.
#pragma once

#include <corvexwin/core/maps.h>
#include <corvexwin/framework/wnd.h>

#include <commctrl.h>

namespace Ryk {

class YEX_API CToolTipCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CToolTipCtrl, CWnd)
    YEX_HANDLES_MESSAGES

public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    /// A pop-up window of `parent`, which becomes its owner.
    virtual BOOL Create(CWnd* parent, DWORD style = 0);
    /// Destroys and deletes the control when it belongs to the current module.
    BOOL DestroyToolTipCtrl();

    /// A tool with a nonzero id is a part of `window`; id 0 stands for the window itself.
    BOOL AddTool(CWnd* window, const wchar_t* text, const RECT* rect = nullptr, UINT_PTR id = 0);
    BOOL AddTool(CWnd* window, UINT textId, const RECT* rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* window, UINT_PTR id = 0);
    void GetText(CString& text, CWnd* window, UINT_PTR id = 0) const;
    /// The record's text points into a buffer that follows it.
    BOOL GetToolInfo(TOOLINFOW* tool, CWnd* window, UINT_PTR id = 0) const;
    BOOL HitTest(CWnd* window, Cvx::CPoint point, TOOLINFOW* tool) const;
    void SetToolRect(CWnd* window, UINT_PTR id, const RECT* rect);
    void UpdateTipText(const wchar_t* text, CWnd* window, UINT_PTR id = 0);
    void UpdateTipText(UINT textId, CWnd* window, UINT_PTR id = 0);
    /// A zeroed record of the size that the control expects, for that tool.
    void PrepareToolInfo(TOOLINFOW* tool, CWnd* window, UINT_PTR id) const;

    // Single messages.

    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    void SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, delay); }
    void SetDelayTime(DWORD which, int delay)
    {
        SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(delay, 0));
    }
    int GetDelayTime(DWORD which) const
    {
        return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which));
    }
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    BOOL EnumTools(UINT index, TOOLINFOW* tool) const
    {
        return static_cast<BOOL>(
            SendMessage(TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(tool)));
    }
    void SetToolInfo(TOOLINFOW* tool)
    {
        SendMessage(TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(tool));
    }
    void RelayEvent(MSG* message)
    {
        SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
    }
    void Pop() { SendMessage(TTM_POP); }
    void Update() { SendMessage(TTM_UPDATE); }
    int SetMaxTipWidth(int width)
    {
        return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width));
    }
    int GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
    void SetTipBkColor(COLORREF colour) { SendMessage(TTM_SETTIPBKCOLOR, colour); }
    COLORREF GetTipBkColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR)); }
    void SetTipTextColor(COLORREF colour) { SendMessage(TTM_SETTIPTEXTCOLOR, colour); }
    COLORREF GetTipTextColor() const
    {
        return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR));
    }
    void SetMargin(RECT* margin)
    {
        SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(margin));
    }
    void GetMargin(RECT* margin) const
    {
        SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(margin));
    }
    void TrackActivate(BOOL activate, TOOLINFOW* tool)
    {
        SendMessage(TTM_TRACKACTIVATE, activate, reinterpret_cast<LPARAM>(tool));
    }
    void TrackPosition(int x, int y) { SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(x, y)); }
    BOOL AdjustRect(RECT* rect, BOOL larger = TRUE)
    {
        return static_cast<BOOL>(
            SendMessage(TTM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect)));
    }
    BOOL SetTitle(UINT icon, const wchar_t* title)
    {
        return static_cast<BOOL>(SendMessage(TTM_SETTITLEW, icon, reinterpret_cast<LPARAM>(title)));
    }

    // Handlers of the control's map.

    LRESULT OnDisableModal(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowFromPoint(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddTool(WPARAM wParam, LPARAM lParam);
    void OnEnable(BOOL enabled);

protected:
    /// The texts of tools added with a plain text. The control points into these keys, so they
    /// live as long as the control does.
    CMapStringToPtr m_mapTexts;
};

} // namespace Ryk
