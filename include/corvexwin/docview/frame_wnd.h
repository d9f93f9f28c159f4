// Frame windows: the windows that hold the views of documents and the control bars.
// A frame routes commands to the active view first, and keeps the caption, menu and status text
// in step.
#pragma once

#include <corvexwin/core/intrusive_list.h>
#include <corvexwin/core/lists.h>
#include <corvexwin/core/scopes.h>
#include <corvexwin/core/string.h>
#include <corvexwin/docview/control_bar.h>
#include <corvexwin/framework/window_messages.h>
#include <corvexwin/framework/wnd.h>
#include <corvexwin/resource_ids.h>

namespace Ryk {

class CDockBar;
class CDockState;
class CMiniFrameWnd;
class CDocTemplate;
class CDocument;
class COleFrameHook;
class CView;
struct CPreviewStateInfo;
struct CRuntimeClass;

/// What a frame and its first view are made from. It travels in CREATESTRUCT's creation
/// parameter; nothing in it is owned.
struct YEX_CREATE_CONTEXT {
    /// The class of the view to create, or null for none.
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Frame style bits, beside the system's style bits.

/// The caption shows the active document's title.
inline constexpr DWORD FRAME_ADDTOTITLE = 0x8000;
/// The document's title comes before the application's.
inline constexpr DWORD FRAME_PREFIXTITLE = 0x4000;
/// The frame sizes itself around its bars and view.
inline constexpr DWORD FRAME_SNAPTOBARS = 0x2000;

/// The bits of CWnd::m_nFlags that frames use.
namespace FrameFlag {

/// Hidden by ShowOwnedWindows, to be shown again by it.
inline constexpr UINT HiddenWithOwner = 0x02;
inline constexpr UINT StayDisabled = 0x04;
inline constexpr UINT StayActive = 0x20;
/// A menu prompt is showing, which a popped status text must not replace.
inline constexpr UINT MenuPromptShowing = 0x40;
inline constexpr UINT DisabledByModalState = 0x80;
/// A mini frame keeps its caption active while its owner is activated.
inline constexpr UINT KeepCaptionActive = 0x200;

} // namespace FrameFlag

/// The idle work that a frame has pending, in CFrameWnd::m_nIdleFlags.
namespace IdleFlag {

inline constexpr UINT Menu = 0x01;
inline constexpr UINT Title = 0x02;
/// The next layout tells the in-place hook.
inline constexpr UINT Notify = 0x04;
inline constexpr UINT Layout = 0x08;

} // namespace IdleFlag

/// The kinds of CFrameWnd::NegotiateBorderSpace.
namespace BorderRequest {

inline constexpr UINT Get = 1;
inline constexpr UINT Request = 2;
inline constexpr UINT Set = 3;

} // namespace BorderRequest

/// What is added to an id to make its help context.
namespace HelpContext {

inline constexpr DWORD Command = 0x10000;
/// Frames and dialogs, by the resource id they were made from.
inline constexpr DWORD Resource = 0x20000;
/// Message boxes, by their prompt's string id.
inline constexpr DWORD Prompt = 0x30000;
/// Parts of a window's frame, by their hit-test code.
inline constexpr DWORD NonClient = 0x40000;

} // namespace HelpContext

/// How a print preview closes. FALSE: the preview has closed itself.
using YEX_FRAME_CLOSE_PROC = BOOL (*)(CFrameWnd* frame);

/// Makes a frame the thread's routing frame for a scope.
class YEX_API CRoutingFrameScope : CNonCopyable {
public:
    explicit CRoutingFrameScope(CFrameWnd* frame);
    ~CRoutingFrameScope();

private:
    CFrameWnd* m_pSaved;
};

/// A frame lives on the heap: its window's end deletes it.
class YEX_API CFrameWnd : public CWnd {
    YEX_EXPORTED_CLASS(CFrameWnd, CWnd)
    YEX_HANDLES_MESSAGES

public:
    /// Links the frame into the calling module thread's list of frames.
    CFrameWnd();
    /// Unlinks the frame, and stops it routing commands.
    ~CFrameWnd() override;

    // Creation.

    /// Makes the window from one resource id: its string's first line is the title, and the
    /// menu, accelerators and icon of that id are used. FALSE without a message; the object
    /// has then deleted itself.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FRAME_ADDTOTITLE,
                           CWnd* parent = nullptr, YEX_CREATE_CONTEXT* context = nullptr);
    /// FALSE when the menu or the window cannot be made; the object has then deleted itself.
    BOOL Create(const wchar_t* className, const wchar_t* title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr,
                const wchar_t* menuName = nullptr, DWORD exStyle = 0,
                YEX_CREATE_CONTEXT* context = nullptr);
    using CWnd::Create;
    /// A view of the context's class, as child `id`. Null when it cannot be made.
    CView* CreateView(YEX_CREATE_CONTEXT* context, UINT id = YEX_WND_FIRST_PANE);
    /// A window class like the frame's own with the icon of `resourceId`; null when the module
    /// has no such icon or the frame's class has it already.
    const wchar_t* GetIconWndClass(DWORD style, UINT resourceId);
    /// Updates the views, shows the frame and titles it.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);

    // The active view and document.

    virtual CDocument* GetActiveDocument();
    /// The frame itself; an MDI frame gives its active child.
    virtual CFrameWnd* GetActiveFrame();
    CView* GetActiveView() const noexcept { return m_pViewActive; }
    /// The view is not owned. With `notify`, the views hear of the change.
    void SetActiveView(CView* view, BOOL notify = TRUE);

    // Status text.

    /// The first line of string `id`; empty when there is none.
    virtual void GetMessageString(UINT id, CString& text) const;
    /// The status bar, or null.
    virtual CWnd* GetMessageBar();
    void SetMessageText(const wchar_t* text);
    void SetMessageText(UINT id);
    /// Whether a menu item's prompt is being shown.
    BOOL IsTrackingPrompt() const noexcept;

    // Layout and control bars.

    virtual void RecalcLayout(BOOL notify = TRUE);
    /// -1 shows the frame as it needs to be.
    virtual void ActivateFrame(int showCommand = -1);
    virtual void OnSetPreviewMode(BOOL preview, CPreviewStateInfo* state);
    /// Border space for an in-place container: one of BorderRequest.
    virtual BOOL NegotiateBorderSpace(UINT kind, RECT* border);
    /// Null for id 0 and when no bar has the id.
    CControlBar* GetControlBar(UINT id);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    void RemoveControlBar(CControlBar* bar);
    void DestroyDockBars();
    /// Brings the last active pop-up to the top, unless the command hides or does not activate.
    void BringToTop(int showCommand);

    // Docking.

    /// Makes the dock bars for the alignments in `dockStyle` that have none yet. Raises the
    /// resource exception when one cannot be made.
    void EnableDocking(DWORD dockStyle);
    /// Id 0, or an id of no bar: the dock bar of the bar's alignment.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    /// `rect` in screen coordinates; null appends the bar in a row of its own.
    void DockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect = nullptr);
    /// Null: the dock bar that holds the bar's place, else that of its alignment.
    void ReDockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect = nullptr);
    /// Floats the bar in a floating frame whose top-left corner is `point`.
    void FloatControlBar(CControlBar* bar, POINT point, DWORD style = BAR_ALIGN_TOP);
    /// Raises the memory or the resource exception when it cannot be made.
    CMiniFrameWnd* CreateFloatingFrame(DWORD style);
    /// The alignments, and BAR_FLOAT_MULTI, of the first dock bar that `rect` meets; 0 for none.
    DWORD CanDock(RECT rect, DWORD dockStyle, CDockBar** dockBar = nullptr);

    // Saved bar arrangements.

    void SaveBarState(const wchar_t* profileName) const;
    /// A layout that the profile lacks, or holds damaged, changes nothing.
    void LoadBarState(const wchar_t* profileName);
    void GetDockState(CDockState& state) const;
    /// Records of bars that the frame does not have are ignored.
    void SetDockState(const CDockState& state);

    // Titles, menus and accelerators.

    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    /// Null: the active document's menu, else the frame's own.
    virtual void OnUpdateFrameMenu(HMENU menu);
    virtual HACCEL GetDefaultAccelerator();
    /// Installs the menu at the next idle update.
    virtual void DelayUpdateFrameMenu(HMENU menu);
    /// Adds IdleFlag bits to the work of the next idle update; an in-place object asks its
    /// container's frame this way.
    void RequestIdleWork(UINT flags) noexcept { m_nIdleFlags |= flags; }
    void UpdateFrameTitleForDocument(const wchar_t* documentTitle);
    BOOL LoadAccelTable(const wchar_t* resourceName);
    CString GetTitle() const;
    void SetTitle(const wchar_t* title);

    // Context help.

    BOOL CanEnterHelpMode();
    void EnterContextHelpMode();
    virtual void ExitHelpMode();
    /// F1: help for the message box shown, else for what is being pointed at.
    void OnHelpRequest();
    /// Asks the capture, focus and last active windows for help, and else sends `window` the
    /// default help command. Any main window may ask, frame or not.
    static void RouteCommandHelp(CWnd* window);
    CWnd* SetHelpCapture(POINT point, BOOL* descendant);
    /// FALSE ends help mode; `context` then holds what was picked, or 0.
    BOOL ProcessHelpMsg(MSG& message, DWORD* context);
    DWORD MapClientArea(HWND window, POINT point);

    // Activation and modal state.

    void ShowOwnedWindows(BOOL show);
    void NotifyFloatingWindows(DWORD flags);
    BOOL IsDescendantOrOwned(HWND window, HWND handle) const;

    // Overrides.

    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void BeginModalState() override;
    void EndModalState() override;
    BOOL PreTranslateMessage(MSG* message) override;
    void PostNcDestroy() override;
    BOOL IsFrameWnd() const override;

    // Handlers of the frame's map, which derived classes call from theirs.

    void OnInitMenu(CMenu* menu);
    void OnInitMenuPopup(CMenu* menu, UINT index, BOOL system);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpPromptAddr(WPARAM wParam, LPARAM lParam);
    void OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnEnterIdle(UINT reason, CWnd* window);
    void OnHScroll(int code, int position, CWnd* scrollBar);
    void OnVScroll(int code, int position, CWnd* scrollBar);
    void OnSetFocus(CWnd* previous);
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT type, int width, int height);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    BOOL OnNcActivate(BOOL active);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnDropFiles(HDROP drop);
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL ending);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnEnable(BOOL enable);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* realizing);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
    void OnUpdateControlBarMenu(CCmdUI* item);
    BOOL OnToggleControlBar(UINT id);
    void OnUpdateKeyIndicator(CCmdUI* item);
    void OnUpdateContextHelp(CCmdUI* item);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnDDEInitiate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDDEExecute(WPARAM wParam, LPARAM lParam);
    LRESULT OnDDETerminate(WPARAM wParam, LPARAM lParam);
    LRESULT OnRegisteredMouseWheel(WPARAM wParam, LPARAM lParam);

    /// Where LoadFrame places a frame: wherever the system chooses.
    static const RECT rectDefault;

    /// Menu commands below 0xF000 that no handler serves are disabled.
    BOOL m_bAutoMenuEnable = TRUE;
    /// Among the frames of one document: -1 unset, 0 the only one, else 1 to n.
    int m_nWindow = -1;
    /// The frame's own menu.
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    /// The help context of the message box on screen.
    DWORD m_dwPromptContext = 0;
    /// Context-help mode: HelpModeOff, HelpModeActive or HelpModeEntering.
    int m_bHelpMode = HelpModeOff;
    /// The next frame of the module thread's list.
    CFrameWnd* m_pNextFrameWnd = nullptr;
    /// Border space granted by an in-place container.
    Cvx::CRect m_rectBorder;
    /// Set while an in-place item uses the frame. Not owned.
    COleFrameHook* m_pNotifyHook = nullptr;
    /// CControlBar pointers, in the order in which the bars registered.
    CPtrList m_listControlBars{ControlBarBlockSize};
    /// The show command that the next idle step applies to a floating frame; -1 none.
    int m_nShowDelay = -1;

    /// The values of m_bHelpMode.
    enum : int {
        HelpModeOff = 0,
        HelpModeActive = 1,
        /// The mode was asked for and starts with a posted command.
        HelpModeEntering = 2,
    };

protected:
    /// The end of WM_CREATE: the client view and the first layout. -1 on failure.
    int FinishCreate(CREATESTRUCTW* create, YEX_CREATE_CONTEXT* context);
    /// Makes the view that the context asks for. FALSE fails the frame's creation.
    virtual BOOL OnCreateClient(CREATESTRUCTW* create, YEX_CREATE_CONTEXT* context);

    static constexpr int ControlBarBlockSize = 10;

    /// The resource id that the frame was loaded from.
    UINT m_nIDHelp = 0;
    /// The status text wanted: the id of the menu item being tracked.
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;
    /// Not owned.
    CView* m_pViewActive = nullptr;
    /// Set while a print preview runs.
    YEX_FRAME_CLOSE_PROC m_lpfnCloseProc = nullptr;
    int m_cModalStack = 0;
    /// The windows that the modal state disabled, ended by null. Owned.
    HWND* m_phWndDisable = nullptr;
    /// The menu that the next idle update installs.
    HMENU m_hMenuAlt = nullptr;
    /// The application's part of the caption.
    CString m_strTitle;
    BOOL m_bInRecalcLayout = FALSE;
    /// The class of floating frames for the bars.
    CRuntimeClass* m_pFloatingFrameClass = nullptr;
    /// IdleFlag bits.
    UINT m_nIdleFlags = 0;

    friend class CMDIFrameWnd;
    friend class CMDIChildWnd;
    friend class CMiniFrameWnd;
    friend class CControlBar;
    friend class CDockBar;
    friend class CDockContext;
    friend class CMiniDockFrameWnd;
    friend class CReBar;
    friend class COleServerDoc;

private:
    /// Links the frame into, and out of, the module thread's list of frames.
    void AddFrameWnd();
    void RemoveFrameWnd();
    void RelayScrollToView();
    void ShowPreviewBars(CPreviewStateInfo* state);
    void EnterPreview(CPreviewStateInfo* state);
    void LeavePreview(CPreviewStateInfo* state);
    void RunHelpLoop(DWORD* context);
    BOOL HandleHelpClick(MSG& message, CWnd* window, DWORD* context);
    void HandleHelpKey(MSG& message);
    void UpdateMenuPopup(CMenu* menu, HMENU parentMenu);
    void FreeModalWindows();
};

template <>
struct CIntrusiveLink<CFrameWnd> {
    static CFrameWnd*& Next(CFrameWnd& frame) noexcept { return frame.m_pNextFrameWnd; }
};

/// The cursor of context-help mode, loaded on first use; null when there is none at all.
YEX_API HCURSOR YexLoadHelpCursor();

/// The number of the registered message "MSWHEEL_ROLLMSG", or 0 where it is not registered.
extern YEX_API UINT YexWheelRollMessage;
/// Registers "MSWHEEL_ROLLMSG" on the systems that send it and returns its number; elsewhere 0.
YEX_API UINT YexRegisterWheelMessage();

} // namespace Ryk
