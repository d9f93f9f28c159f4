// The multiple-document interface: its main frame and the child frames inside it.
// The main frame's client is the system's "mdiclient" window; each document window is a child
// frame.
#pragma once

#include <corvexwin/docview/frame_wnd.h>

namespace Ryk {

class CMDIChildWnd;

class YEX_API CMDIFrameWnd : public CFrameWnd {
    YEX_EXPORTED_CLASS(CMDIFrameWnd, CFrameWnd)
    YEX_HANDLES_MESSAGES

public:
    CMDIFrameWnd() = default;

    /// Makes the client window, whose window list goes into `windowMenu` (may be null).
    virtual BOOL CreateClient(CREATESTRUCTW* create, CMenu* windowMenu);
    /// The last pop-up of the menu bar that holds a command of the Window menu; null for none.
    virtual HMENU FindWindowMenuPopup(HMENU menu);

    /// The active child, or null: a child that hides while active counts as none. `maximized`
    /// may be null.
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    /// A child of that class, loaded from `resourceId`, shown at once. Null when it cannot be
    /// made; it has then deleted itself.
    CMDIChildWnd* CreateNewChild(CRuntimeClass* childClass, UINT resourceId, HMENU menu = nullptr,
                                 HACCEL accelerators = nullptr);

    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FRAME_ADDTOTITLE,
                   CWnd* parent = nullptr, YEX_CREATE_CONTEXT* context = nullptr) override;
    CFrameWnd* GetActiveFrame() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    void OnUpdateFrameMenu(HMENU menu) override;
    void DelayUpdateFrameMenu(HMENU menu) override;
    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Handlers of the MDI frame's map.

    void OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnUpdateMDIWindowCmd(CCmdUI* item);
    void OnSize(UINT type, int width, int height);
    BOOL OnMDIWindowCmd(UINT id);
    void OnWindowNew();
    void OnDestroy();
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuChar(UINT key, UINT flags, CMenu* menu);

    /// Null until CreateClient.
    HWND m_hWndMDIClient = nullptr;

protected:
    BOOL OnCreateClient(CREATESTRUCTW* create, YEX_CREATE_CONTEXT* context) override;
};

class YEX_API CMDIChildWnd : public CFrameWnd {
    YEX_EXPORTED_CLASS(CMDIChildWnd, CFrameWnd)
    YEX_HANDLES_MESSAGES

public:
    CMDIChildWnd() = default;

    /// Null for `frame`: the thread's main window. FALSE when the window cannot be made; the
    /// object has then deleted itself.
    virtual BOOL Create(const wchar_t* className, const wchar_t* title,
                        DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* frame = nullptr,
                        YEX_CREATE_CONTEXT* context = nullptr);
    using CFrameWnd::Create;
    /// Installs the child's menu when it is activated (`activate`), or the frame's when the last
    /// child goes.
    virtual void OnUpdateFrameMenu(BOOL activate, CWnd* activated, HMENU menu);
    using CFrameWnd::OnUpdateFrameMenu;

    /// Null when the frame around the MDI client has no CMDIFrameWnd object.
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    /// The menu shown while the child is active, and its accelerators. Neither is owned.
    void SetHandles(HMENU menu, HACCEL accelerators);
    /// Gives the client its sunken edge unless an active child is maximised without an edge of
    /// its own. TRUE when it changed; `clientRect` then holds the client's new rectangle.
    BOOL UpdateClientEdge(RECT* clientRect = nullptr);

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                   CWnd* parent = nullptr, YEX_CREATE_CONTEXT* context = nullptr) override;
    void ActivateFrame(int showCommand = -1) override;
    CWnd* GetMessageBar() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;

    // Handlers of the child's map.

    int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
    BOOL OnNcActivate(BOOL active);
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
    void OnSize(UINT type, int width, int height);
    void OnWindowPosChanging(WINDOWPOS* position);
    BOOL OnNcCreate(CREATESTRUCTW* create);
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

protected:
    /// Shown while the child is active. Not owned.
    HMENU m_hMenuShared = nullptr;
    /// Hidden while active: the system cannot deactivate the last child, so the frame does.
    BOOL m_bPseudoInactive = FALSE;

    friend class CMDIFrameWnd;
};

} // namespace Ryk
