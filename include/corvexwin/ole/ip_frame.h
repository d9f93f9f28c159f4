// The frame that holds a server document's view while the document is active in place inside a
// container's window, and the wrappers through which it places tool bars in the container's own
// frame and document windows.
#pragma once

#include <corvexwin/docview/frame_wnd.h>

#include <oleidl.h>

namespace Ryk {

class COleIPFrameWnd;
class COleServerDoc;

/// Stands for a window of the container while a document of ours is active in place in it: tool
/// bars of the server live in it. It is never made for a window of this library, and it never
/// destroys its window. Frame enumeration and idle processing do not see it.
class YEX_API COleCntrFrameWnd : public CFrameWnd {
    YEX_DERIVED_CLASS(COleCntrFrameWnd, CFrameWnd)

public:
    /// The in-place frame is not owned: it owns the wrapper.
    explicit COleCntrFrameWnd(COleIPFrameWnd* inPlaceFrame);
    /// Leaves the container's window alone, and takes it out of the handle map.
    ~COleCntrFrameWnd() override;

    /// Commands go to the in-place frame, with the wrapper as the routing frame.
    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;
    /// Asks the active document to lay its bars out in the container's border again.
    void RecalcLayout(BOOL notify = TRUE) override;
    /// The in-place frame deletes the wrapper; the window's end does not.
    void PostNcDestroy() override;

    COleIPFrameWnd* m_pInPlaceFrame;

private:
    friend class COleIPFrameWnd;
};

/// A document template's in-place frame (SetServerResources). It is a child of the container's
/// window; its position and clipping come from the container through RepositionFrame.
class YEX_API COleIPFrameWnd : public CFrameWnd {
    YEX_EXPORTED_CLASS(COleIPFrameWnd, CFrameWnd)
    YEX_HANDLES_MESSAGES

public:
    COleIPFrameWnd();
    /// Deletes the wrappers, destroys a shared menu that is left, and releases the container's
    /// interfaces.
    ~COleIPFrameWnd() override;

    /// Creates the window as a child of `parent`, with the accelerators of the resource id and
    /// no menu.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS,
                   CWnd* parent = nullptr, YEX_CREATE_CONTEXT* context = nullptr) override;
    /// Places the frame over the position rectangle, widened by the bars' and the pane's
    /// borders, and cut by the clip rectangle.
    void RecalcLayout(BOOL notify = TRUE) override;
    /// The frame's accelerators first, then the container's.
    BOOL PreTranslateMessage(MSG* message) override;

    // Overridables, in this order.

    /// Forwards to the overload that takes the wrappers.
    virtual BOOL OnCreateControlBars(CWnd* frame, CWnd* documentFrame);
    /// Creates the server's tool bars, with the container's frames as parents. `documentFrame`
    /// is null for a container without document windows. The base makes none.
    virtual BOOL OnCreateControlBars(CFrameWnd* frame, CFrameWnd* documentFrame);
    /// Stores the rectangles, in the container window's client coordinates, and lays out.
    virtual void RepositionFrame(const RECT* position, const RECT* clip);
    /// Shows the text of the id (or the given one) in the container's status line. Returns the
    /// id shown before.
    virtual LRESULT OnSetMessageString(WPARAM id, LPARAM text);
    /// The container's groups and the template's in-place menu in one menu. FALSE when the
    /// container refused.
    virtual BOOL BuildSharedMenu();
    /// Takes both sides' popups out of the shared menu and destroys it.
    virtual void DestroySharedMenu();
    /// The in-place server menu of the active document's template; null when there is none.
    virtual HMENU GetInPlaceMenu();
    /// Asks the container to move the object.
    virtual void RequestPositionChange(const RECT* position);

    /// The context-help command: enters help mode together with the container.
    void OnContextHelp();

    // Handlers of the frame's map, which derived classes call from theirs.

    void OnSize(UINT type, int width, int height);
    LRESULT OnRecalcParent(WPARAM wParam, LPARAM lParam);
    void OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanging(WINDOWPOS* position);
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    LRESULT OnResizeChild(WPARAM wParam, LPARAM lParam);
    /// The frame among this one and the wrappers that has the bar of the command's id answers;
    /// without one, the next target is asked.
    void OnUpdateBarMenu(CCmdUI* item);
    BOOL OnToggleBar(UINT id);

    /// Set by the document once in-place activation is complete.
    BOOL m_bUIActive = FALSE;
    /// Filled by the container's GetWindowContext.
    OLEINPLACEFRAMEINFO m_frameInfo = {sizeof(OLEINPLACEFRAMEINFO), FALSE, nullptr, nullptr, 0};
    /// The container's frame; one reference. Null until the document activates in place.
    IOleInPlaceFrame* m_lpFrame = nullptr;
    /// The container's document window; one reference. Null for a container without one.
    IOleInPlaceUIWindow* m_lpDocFrame = nullptr;
    /// Wrappers of the container's frame and document window; owned. The second may be null.
    COleCntrFrameWnd* m_pMainFrame = nullptr;
    COleCntrFrameWnd* m_pDocFrame = nullptr;
    /// Owned.
    HMENU m_hSharedMenu = nullptr;
    OLEMENUGROUPWIDTHS m_menuWidths = {};
    /// Owned; null when the shared menu holds nothing of the server.
    HOLEMENU m_hOleMenu = nullptr;
    /// In the container window's client coordinates.
    Cvx::CRect m_rectPos;
    Cvx::CRect m_rectClip;
    /// Set while RepositionFrame runs.
    BOOL m_bInsideRecalc = FALSE;

protected:
    /// The in-place layout, with the adjust types that CalcWindowRect gets for the pane and for
    /// the frame.
    void LayOutInPlace(UINT paneAdjust, UINT frameAdjust);
    /// The active document when it is a server document.
    COleServerDoc* GetServerDocument();

private:
    /// This frame or a wrapper that has the bar; null when none has it.
    CFrameWnd* FindBarFrame(UINT id);

protected:
    /// The shared menu with the server's menu merged in; with `mergeHelp` the merge's help popup
    /// goes to `helpPopup`.
    BOOL BuildSharedMenuWith(BOOL mergeHelp, HMENU* helpPopup);
    void DestroySharedMenuWith(HMENU helpPopup);
};

/// The in-place frame of an active document: its shared menu also carries the server's help
/// menu, and it fills the area that the container gives it.
class YEX_API COleDocIPFrameWnd : public COleIPFrameWnd {
    YEX_EXPORTED_CLASS(COleDocIPFrameWnd, COleIPFrameWnd)

public:
    COleDocIPFrameWnd();
    ~COleDocIPFrameWnd() override;

    void RecalcLayout(BOOL notify = TRUE) override;
    BOOL BuildSharedMenu() override;
    void DestroySharedMenu() override;
    /// Only when the document is not served as an active document.
    void RequestPositionChange(const RECT* position) override;

    /// The server's help popup that the merge put into the container's help menu, or null.
    HMENU m_hMenuHelpPopup = nullptr;
};

} // namespace Ryk
