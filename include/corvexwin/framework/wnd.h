// The framework's window object: a command target bound to one window handle.
#pragma once

#include <corvexwin/framework/cmd_target.h>
#include <corvexwin/framework/handle_table.h>
#include <corvexwin/framework/private_messages.h>
#include <corvexwin/framework/wnd_classes.h>

#include <corvex/geometry.h>

#include <commctrl.h>
#include <cstdarg>

namespace Ryk {

class CDC;
class CDataExchange;
class CFile;
class CFont;
class CFrameWnd;
class CMenu;
class COleControlContainer;
class COleControlSite;
class COleDropTarget;
class CRgn;
class CString;
class CWnd;
struct YEX_CREATE_CONTEXT;
struct YEX_CONTROL_DIALOG_INFO;

/// How CWnd::RepositionBars works.
enum class RepositionMode : UINT {
    Normal = 0,
    /// Only measures: no window moves.
    Query = 1,
    /// The rectangle given holds borders to leave free around the leftover window.
    Extra = 2,
};

/// The record that WM_YEX_SIZEPARENT hands to each control bar.
struct YEX_BAR_LAYOUT {
    /// Null while only measuring.
    HDWP m_hDeferredPositions;
    /// The part of the client area that no bar has taken yet.
    Cvx::CRect m_remaining;
    /// What the bars have taken so far.
    Cvx::CSize m_taken;
    BOOL m_bStretch;
};

/// One record of a dialog-initialisation resource. The data follows it.
#pragma pack(push, 1)
struct YEX_DLGINIT_ENTRY {
    WORD m_nControlId;
    WORD m_nMessage;
    DWORD m_nDataBytes;
};
#pragma pack(pop)
static_assert(sizeof(YEX_DLGINIT_ENTRY) == 8);

/// The control-colour record of the framework's WM_CTLCOLOR.
struct YEX_CTLCOLOR {
    HWND m_hControl;
    HDC m_hDC;
    UINT m_nControlType;
};

/// Bits of CWnd::m_nFlags that the library uses; derived classes use others.
namespace WndFlag {

inline constexpr UINT ToolTips = 0x01;
inline constexpr UINT ModalLoop = 0x08;
inline constexpr UINT ContinueModal = 0x10;
inline constexpr UINT HostsDialogControls = 0x100;
inline constexpr UINT TrackingToolTips = 0x400;

} // namespace WndFlag

/// The flags of CWnd::RunModalLoop.
namespace ModalFlag {

inline constexpr DWORD NoEnterIdle = 0x01;
inline constexpr DWORD NoKickIdle = 0x02;
inline constexpr DWORD ShowWhenIdle = 0x04;

} // namespace ModalFlag

class YEX_API CWnd : public CCmdTarget {
    YEX_EXPORTED_CLASS(CWnd, CCmdTarget)
    YEX_HANDLES_MESSAGES

public:
    CWnd() noexcept;
    /// A plain wrapper, which no table knows, for a handle that stays the caller's.
    explicit CWnd(HWND window) noexcept;
    /// A window that still exists is destroyed.
    ~CWnd() override;

    // Handles and objects.

    /// May be called on null.
    HWND GetSafeHwnd() const noexcept;
    operator HWND() const noexcept { return GetSafeHwnd(); }

    /// The object for a handle, permanent or temporary; null for null. Raises
    /// Cvx::CMemoryException.
    static CWnd* FromHandle(HWND window);
    /// Null unless an object has been attached to the handle.
    static CWnd* FromHandlePermanent(HWND window);
    /// Deletes the calling thread's temporary window objects.
    static void DeleteTempMap();

    /// Binds the object to the handle, which is not subclassed. FALSE for null.
    BOOL Attach(HWND window);
    HWND Detach();

    // Creation and subclassing.

    /// FALSE when PreCreateWindow declines or the window cannot be made; PostNcDestroy has run
    /// then. A window made without a class is of class "YexWnd42u".
    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                  int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                  void* parameter = nullptr);
    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id, void* parameter = nullptr);
    /// A child window.
    virtual BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id,
                        YEX_CREATE_CONTEXT* context = nullptr);
    virtual BOOL DestroyWindow();

    /// Binds the object to an existing window and sends its messages through the framework.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    /// Gives the window its old procedure back and returns its handle.
    HWND UnsubclassWindow();
    /// The three-dimensional look of the 3-D library for this dialog (flags -1: all its
    /// controls) or this control. FALSE without the library, and in a DLL's module state.
    BOOL SubclassDialog3d(DWORD flags);
    BOOL SubclassControl3d(DWORD flags);

    // Tool tips.

    /// The window's tool tips on or off. TRUE.
    BOOL EnableToolTips(BOOL enable = TRUE);
    /// Tracking tips follow the mouse. TRUE.
    BOOL EnableTrackingToolTips(BOOL enable = TRUE);
    /// Hides the calling thread's tip; `withStatusText` also clears a fly-by text in a control
    /// bar while the left mouse button is up.
    static void CancelToolTips(BOOL withStatusText = FALSE);

    // Messages.

    /// The message that the calling thread is handling, with its time and cursor position.
    static const MSG* GetCurrentMessage();
    /// Default processing of the current message.
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    /// Offers the thread's last message to this object as a child's notification.
    BOOL SendChildNotifyLastMessage(LRESULT* result = nullptr);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL deep = TRUE, BOOL permanentOnly = FALSE) const;
    /// With `permanentOnly`, only children with objects, which get it through their objects.
    static void SendMessageToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam,
                                         BOOL deep, BOOL permanentOnly);
    /// Offers the message to PreTranslateMessage of its window and then of each parent, up to
    /// and including `stop`.
    static BOOL PreTranslateChain(HWND stop, MSG* message);
    /// Keyboard and mouse messages go to IsDialogMessage.
    BOOL PreTranslateInput(MSG* message);

    // Relations. Each may be called on null, and gives null then or without a handle. A window
    // without an object of its own gets a temporary one, which must not be kept past idle time.

    CWnd* GetParent() const;
    /// The owner that SetOwner gave, else the parent.
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner) noexcept;
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    /// The first ancestor, or this window, that is not a child.
    CWnd* GetParentOwner() const;
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    BOOL IsTopParentActive() const;
    void ActivateTopParent();
    static CWnd* GetSafeOwner(CWnd* parent = nullptr, HWND* top = nullptr);
    CWnd* GetDescendantWindow(int id, BOOL permanentOnly = FALSE) const;
    static CWnd* GetDescendantWindow(HWND parent, int id, BOOL permanentOnly);
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    BOOL IsChild(const CWnd* window) const;
    CWnd* GetDlgItem(int id) const;
    /// Stores the item's window, or null, and returns it.
    HWND GetDlgItem(int id, HWND* window) const;

    // State and style. These go to the control site for a hosted control.

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    /// FALSE when the style does not change. With `flags`, the frame is redrawn.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    static BOOL ModifyStyle(HWND window, DWORD remove, DWORD add, UINT flags);
    static BOOL ModifyStyleEx(HWND window, DWORD remove, DWORD add, UINT flags);
    void SetWindowText(const wchar_t* text);
    int GetWindowText(wchar_t* buffer, int capacity) const;
    /// Returns the length.
    int GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    int GetDlgCtrlID() const;
    /// Returns the previous id.
    int SetDlgCtrlID(int id);
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    /// `insertAfter` may be null, or one of the placement objects.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    BOOL ShowWindow(int command);
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowVisible() const;
    /// The window that had the focus.
    CWnd* SetFocus();
    static CWnd* GetFocus();

    // Geometry.

    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ClientToScreen(POINT* point) const;
    /// Both corners; right-to-left windows get left and right swapped.
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(RECT* rect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();
    /// Centres the window over `over`, else its parent or owner, inside the work area.
    void CenterWindow(CWnd* over = nullptr);
    /// Lays out the control bars with ids from `first` to `last` and gives the rest of the client
    /// area to the window with id `leftover`.
    void RepositionBars(UINT first, UINT last, UINT leftover,
                        RepositionMode mode = RepositionMode::Normal, RECT* rect = nullptr,
                        const RECT* client = nullptr, BOOL stretch = TRUE);
    void ScrollWindow(int dx, int dy, const RECT* scroll = nullptr, const RECT* clip = nullptr);
    int ScrollWindowEx(int dx, int dy, const RECT* scroll, const RECT* clip, CRgn* update,
                       RECT* updateRect, UINT flags);

    // Scroll bars: a scroll-bar control that GetScrollBarCtrl gives stands in for the window's
    // own bar.

    int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* minimum, int* maximum) const;
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL);
    /// The highest position that the bar can reach.
    int GetScrollLimit(int bar);

    // Dialog items. These go to the control container of a window that hosts controls.

    void CheckDlgButton(int id, UINT check);
    void CheckRadioButton(int firstId, int lastId, int checkedId);
    UINT IsDlgButtonChecked(int id) const;
    /// The first button from `firstId` to `lastId` that is checked; 0 when none is. A window
    /// that hosts ActiveX controls asks its control container.
    int GetCheckedRadioButton(int firstId, int lastId) const;
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    int GetDlgItemText(int id, wchar_t* buffer, int capacity) const;
    /// Returns the length.
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemText(int id, const wchar_t* text);
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL IsDialogMessage(MSG* message);
    /// Exchanges the dialog's data; FALSE when a validation failed or an exception was reported.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    /// Applies a dialog-initialisation resource (type 240); a name that has none is success.
    BOOL ExecuteDlgInit(const wchar_t* resourceName);
    BOOL ExecuteDlgInit(const void* data);
    /// Enables and checks the child controls through `target`'s update handlers.
    void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);

    // Modal loops.

    /// Makes the window from a dialog template: for a form view, a dialog bar or a dialog. TRUE
    /// when a window exists afterwards. A null template (none found) gives FALSE and leaves the
    /// object to the caller; a window that was never attached to it has run PostNcDestroy.
    BOOL CreateFromTemplate(const wchar_t* templateName, CWnd* parent);
    /// A null instance stands for the module's own.
    BOOL CreateFromTemplateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent,
                                    HINSTANCE resources = nullptr);

    /// Returns the result that EndModalLoop gave, or -1 when the quit message came.
    int RunModalLoop(DWORD flags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int result);
    virtual void BeginModalState();
    virtual void EndModalState();

    // Other services.

    /// Through the base library's message handler; a null caption gives the application's name.
    int MessageBox(const wchar_t* text, const wchar_t* caption = nullptr, UINT type = MB_OK);
    virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
    void DragAcceptFiles(BOOL accept = TRUE);
    /// A system command of a floating window, handled on behalf of its top-level parent.
    BOOL HandleFloatingSysCommand(UINT command, LPARAM lParam);

    // Hosting ActiveX controls.

    /// Creates a control, for this object, as a child of `parent`. The class is a class id in
    /// braces or a prog id; the rectangle gives the control exactly its size. FALSE when the
    /// class is unknown, the parent is null, or the module cannot host controls.
    BOOL CreateControl(const wchar_t* classText, const wchar_t* windowName, DWORD style,
                       const RECT& rect, CWnd* parent, UINT id, CFile* persist = nullptr,
                       BOOL storage = FALSE);
    BOOL CreateControl(REFCLSID classId, const wchar_t* windowName, DWORD style, const RECT& rect,
                       CWnd* parent, UINT id, CFile* persist = nullptr, BOOL storage = FALSE);
    /// A null size takes the control's own extent.
    BOOL CreateControl(REFCLSID classId, const wchar_t* windowName, DWORD style,
                       const POINT* position, const SIZE* size, CWnd* parent, UINT id,
                       CFile* persist = nullptr, BOOL storage = FALSE);
    /// Gives the window a control container when it has none; FALSE when it cannot have one.
    BOOL EnsureControlContainer();
    /// The window's font, through a temporary object when it has no permanent one; null for none.
    CFont* GetFont() const;

    // A hosted ActiveX control.

    /// The control's object interface, not added to; null for other windows.
    IUnknown* GetControlInterface();
    void InvokeHelper(DISPID member, WORD flags, VARTYPE resultType, void* result,
                      const BYTE* parameterTypes, ...);
    void GetProperty(DISPID member, VARTYPE type, void* result) const;
    void SetProperty(DISPID member, VARTYPE type, ...);
    IUnknown* GetDataSourceCursor();
    void BindDefaultProperty(DISPID member, VARTYPE type, const wchar_t* column, CWnd* dataSource);
    void BindProperty(DISPID member, CWnd* dataSource);
    /// Links this object to the control site that the parent's container has for its handle.
    COleControlSite* AttachControlSite(CWnd* parent);
    /// The same, finding the parent's object in the table.
    void AttachControlSite(CHandleTable* table);

    // Overridables.

    /// Called before the object sees the first message of its window.
    virtual void PreSubclassWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCTW& create);
    virtual void CalcWindowRect(RECT* rect, UINT adjustType = 0);
    virtual INT_PTR ToolHitTest(Cvx::CPoint point, TOOLINFOW* tool) const;
    /// A control that stands in for the window's own scroll bar, or null.
    virtual CWnd* GetScrollBarCtrl(int bar) const;
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    /// Where the procedure that subclassing replaced is kept.
    virtual WNDPROC* GetOldWndProcAddr();
    virtual void DoDataExchange(CDataExchange* exchange);
    virtual BOOL PreTranslateMessage(MSG* message);
    virtual BOOL OnAmbientProperty(COleControlSite* site, DISPID member, VARIANT* value);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// TRUE when a handler took the message; its result goes through `result` when given.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// The last call for a window; an object that deletes itself does it here.
    virtual void PostNcDestroy();
    /// A parent offers a notification to the object of the child that sent it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL CheckAutoCenter();
    virtual BOOL IsFrameWnd() const;
    /// FALSE: the window cannot host controls from a dialog template.
    virtual BOOL SetOccDialogInfo(YEX_CONTROL_DIALOG_INFO* info);

    void OnLastRelease() override;

    /// Dispatches a child's notification that its parent handed back.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Handlers of CWnd's own map, which derived classes call from theirs.

    void OnPaint();
    void OnCancelMode();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnShowWindow(BOOL show, UINT status);
    void OnSize(UINT type, int width, int height);
    void OnDestroy();
    void OnNcDestroy();
    void OnSysColorChange();
    void OnDevModeChange(const wchar_t* device);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnSettingChange(UINT flags, const wchar_t* section);
    void OnWinIniChange(const wchar_t* section);
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
    LRESULT OnNewCtlColor(WPARAM wParam, LPARAM lParam);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);
    /// For dialogs' maps: paints controls on the application's dialog background.
    HBRUSH OnDialogCtlColor(CDC* dc, CWnd* control, UINT type);
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    void OnMeasureItem(int id, MEASUREITEMSTRUCT* item);
    int OnCompareItem(int id, COMPAREITEMSTRUCT* item);
    void OnDeleteItem(int id, DELETEITEMSTRUCT* item);
    int OnItemKey(UINT key, CWnd* listBox, UINT caret);
    void OnScrollMessage(int code, int position, CWnd* scrollBar);
    void OnEnterIdle(UINT reason, CWnd* window);
    void OnParentNotify(UINT message, LPARAM lParam);
    LRESULT OnDragListMessage(WPARAM wParam, LPARAM lParam);

    /// Owned by the window; null unless it hosts ActiveX controls.
    COleControlContainer* GetControlContainer() const noexcept { return m_pControlContainer; }
    /// Null unless the object stands for a hosted control.
    COleControlSite* GetControlSite() const noexcept { return m_pControlSite; }

    /// The window. Null when there is none.
    HWND m_hWnd;
    /// Explicit owner for GetOwner and the parent-or-owner walk; null: the system parent. A dock
    /// bar gives its floating frame the first bar it takes as the owner.
    HWND m_hWndOwner;
    /// WndFlag bits, and the bits of derived classes. Neighbouring objects read and set them:
    /// a page asks about its sheet's modal run, a document keeps its frame disabled.
    UINT m_nFlags;

protected:
    /// The procedure that subclassing replaced.
    WNDPROC m_pfnOldWndProc;
    int m_nModalResult;
    /// The drop target that registered the window; it sets and clears this itself.
    COleDropTarget* m_pDropTarget;
    friend class COleDropTarget;
    /// The site and the object that stands for its control are linked both ways.
    friend class COleControlSite;
    /// Owned.
    COleControlContainer* m_pControlContainer;
    /// Set while the object stands for a hosted control. Not owned.
    COleControlSite* m_pControlSite;

private:
    /// `modeBit` is WndFlag::ToolTips or WndFlag::TrackingToolTips. Enabling installs the filter
    /// in the window's module; disabling cancels the window's visible tip and removes its tool.
    BOOL EnableToolTipMode(UINT modeBit, BOOL enable);
    BOOL DestroyOwnWindow();
    void LinkToParentSite();
    /// Creates the dialog window with this object as the window being created; the font copy,
    /// if one is made, is the caller's to free.
    HWND CreateBoundDialog(const DLGTEMPLATE* dialogTemplate, CWnd* parent, HINSTANCE resources,
                           HGLOBAL* fontCopy);
};

/// Insert-after objects of CWnd::SetWindowPos.
extern YEX_API const CWnd YexWndPlaceTop;
extern YEX_API const CWnd YexWndPlaceBottom;
extern YEX_API const CWnd YexWndPlaceTopmost;
extern YEX_API const CWnd YexWndPlaceNotopmost;

/// The framework's window procedure, in the current module's state.
YEX_API LRESULT CALLBACK YexWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// The current module's entry to YexWndProc, which first installs the module's state.
YEX_API WNDPROC YexGetWndProc();
/// Hands one message to the object's WindowProc. No exception leaves it.
YEX_API LRESULT YexCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam,
                               LPARAM lParam);

/// The next window created on this thread gets bound to `window` before its first message.
/// Raises Cvx::CMemoryException when the hook cannot be installed.
YEX_API void YexHookWindowCreate(CWnd* window);
/// FALSE when the window that was waiting never came.
YEX_API BOOL YexUnhookWindowCreate();

/// The parent of a child window, else the owner; an object's explicit owner comes first.
YEX_API HWND YexGetParentOrOwner(HWND window);
/// Offers the thread's last message to the object of a child window.
YEX_API BOOL YexReflectToChild(HWND child, LRESULT* result);
/// The first entry with that message and code whose id range holds the id, or null.
YEX_API const YEX_MSGMAP_ENTRY* YexFindMessageEntry(const YEX_MSGMAP* map, UINT message, UINT code,
                                                    UINT id);
/// Forgets every message look-up; run when maps go away with their DLL.
YEX_API void YexClearMessageCache();

/// Gives the control the background of `brush`. FALSE for a kind of control that it does not
/// colour, or for a null DC or brush. A text colour of -1 is the system's window text.
YEX_API BOOL YexSetControlColors(HDC dc, HWND control, UINT type, HBRUSH brush, COLORREF textColor);
/// Changes nothing in query mode, or when the child is in place already.
YEX_API void YexRepositionWindow(YEX_BAR_LAYOUT* layout, HWND child, const RECT& rect);

/// The number of the registered message "commctrl_DragListMsg".
extern YEX_API UINT YexDragListMessage;

} // namespace Ryk
